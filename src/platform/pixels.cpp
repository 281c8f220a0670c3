// The software screen's own picture drawing. An upright picture goes in
// bands of screen columns whose picture columns are worked out once for
// every row; smoothed, each picture row is mixed across once and pairs of
// them are mixed down on the way to the screen. A turned picture is sampled
// a row at a time from the nearest pixel. Rows are modulated and blended
// four pixels at a time where SSE2 is there (every x86-64), wholly
// transparent groups skipped.
#include "platform/pixels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace backend {

namespace {

constexpr int FixedShift = 16;
constexpr double FixedOne = 65536.0;
constexpr int32_t FixedHalf = 1 << (FixedShift - 1);
constexpr int RowChunk = 256;  // screen pixels of a band, or of a row sampled at once

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// a + (b - a) * f / 256 on all four channels at once, two per multiply.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
  const uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return rb | ag;
}

// A factor 0..255 as a multiplier 0..256, so that x * m >> 8 keeps x
// whole at 255 and loses at most one step elsewhere.
inline uint32_t Widen(uint32_t m) { return m + (m >> 7); }

// The draw's modulation, as multipliers of the picture's b, g, r, a.
struct Factors {
  uint16_t m[4];
};

// One sample onto one screen pixel; the SSE2 loop below does the very same
// arithmetic four pixels at a time.
template <PixelBlend Blend>
inline uint32_t BlendOne(uint32_t d, uint32_t s, const Factors& f) {
  uint32_t c[4];
  for (int i = 0; i < 4; ++i) c[i] = (s >> (8 * i) & 255) * f.m[i] >> 8;
  if (Blend == PixelBlend::Copy) return 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
  const uint32_t a = Widen(c[3]);
  uint32_t out = 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    const uint32_t p = c[i] * a >> 8;
    const uint32_t dc = d >> (8 * i) & 255;
    const uint32_t v = Blend == PixelBlend::Add ? std::min<uint32_t>(dc + p, 255)
                                                : p + (dc * (256 - a) >> 8);
    out |= v << (8 * i);
  }
  return out;
}

// Whether four pixels all have alpha 0.
inline bool Clear4(const uint32_t* p) {
#ifdef __SSE2__
  const __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                      _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
#else
  return ((p[0] | p[1] | p[2] | p[3]) >> 24) == 0;
#endif
}

// One row of samples onto the screen: `in`, or with `Mix` `in` mixed with
// `below` at weight/256 first (the two picture rows around a smoothed
// screen row). `Clear`: the picture's alpha counts, so groups of four that
// are wholly transparent are skipped. `plain`: nothing modulated, so an
// opaque group laid over is just copied.
template <PixelBlend Blend, bool Clear, bool Mix>
void BlendRow(uint32_t* out, const uint32_t* in, const uint32_t* below, uint32_t weight,
              int count, const Factors& f, bool plain) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i factors = _mm_set_epi16(static_cast<short>(f.m[3]), static_cast<short>(f.m[2]),
                                        static_cast<short>(f.m[1]), static_cast<short>(f.m[0]),
                                        static_cast<short>(f.m[3]), static_cast<short>(f.m[2]),
                                        static_cast<short>(f.m[1]), static_cast<short>(f.m[0]));
  const __m128i full = _mm_set1_epi16(256);
  const __m128i upper = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i lower = _mm_set1_epi16(static_cast<short>(weight));
  // Two pixels in 16-bit lanes: mixed, modulated, then premultiplied by
  // their alpha.
  auto blendHalf = [&](__m128i s, __m128i t, __m128i d) {
    if (Mix) s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, upper), _mm_mullo_epi16(t, lower)), 8);
    s = _mm_srli_epi16(_mm_mullo_epi16(s, factors), 8);
    if (Blend == PixelBlend::Copy) return s;
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i p = _mm_srli_epi16(_mm_mullo_epi16(s, a), 8);
    if (Blend == PixelBlend::Add) return p;
    const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8);
    return _mm_add_epi16(p, kept);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i t = Mix ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i)) : s;
    if (Clear && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(s, t), opaque),
                                                   zero)) == 0xFFFF) {
      continue;
    }
    if (Blend == PixelBlend::Over && !Mix && plain &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, opaque), s)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    // Light added to four pixels already white (as an earlier addition
    // left them) changes nothing.
    if (Blend == PixelBlend::Add &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(d, _mm_set1_epi32(-1))) == 0xFFFF) {
      continue;
    }
    const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero),
                                 _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero),
                                 _mm_unpackhi_epi8(d, zero));
    __m128i result = _mm_packus_epi16(lo, hi);
    if (Blend == PixelBlend::Add) result = _mm_adds_epu8(d, result);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(result, opaque));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t s = Mix ? Lerp(in[i], below[i], weight) : in[i];
    if (!Clear || s >> 24) out[i] = BlendOne<Blend>(out[i], s, f);
  }
}

// How one draw's rows go onto the screen.
class Blender {
 public:
  Blender(PixelBlend blend, bool clear, const Factors& factors, bool plain)
      : clear_(clear), factors_(factors), plain_(plain) {
    switch (blend) {
      case PixelBlend::Copy:
        row_ = BlendRow<PixelBlend::Copy, false, false>;
        mixed_ = BlendRow<PixelBlend::Copy, false, true>;
        break;
      case PixelBlend::Over:
        row_ = clear ? BlendRow<PixelBlend::Over, true, false> : BlendRow<PixelBlend::Over, false, false>;
        mixed_ = clear ? BlendRow<PixelBlend::Over, true, true> : BlendRow<PixelBlend::Over, false, true>;
        break;
      case PixelBlend::Add:
        row_ = clear ? BlendRow<PixelBlend::Add, true, false> : BlendRow<PixelBlend::Add, false, false>;
        mixed_ = clear ? BlendRow<PixelBlend::Add, true, true> : BlendRow<PixelBlend::Add, false, true>;
        break;
    }
  }

  bool Clear() const { return clear_; }

  void Row(uint32_t* out, const uint32_t* in, int count) const {
    row_(out, in, nullptr, 0, count, factors_, plain_);
  }

  // `in` and `below` mixed at weight/256 on the way.
  void Mixed(uint32_t* out, const uint32_t* in, const uint32_t* below, uint32_t weight,
             int count) const {
    mixed_(out, in, below, weight, count, factors_, plain_);
  }

 private:
  using RowFunction = void (*)(uint32_t*, const uint32_t*, const uint32_t*, uint32_t, int,
                               const Factors&, bool);
  bool clear_;
  Factors factors_;
  bool plain_;
  RowFunction row_ = nullptr, mixed_ = nullptr;
};

struct Sampler {
  const uint32_t* pixels;
  int stride;
  int left, top, right, bottom;  // inclusive
  uint32_t forcedAlpha;          // 0xFF000000 when the picture's alpha is ignored

  const uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }

  void Nearest(uint32_t* row, int count, int32_t u, int32_t v, int32_t du, int32_t dv) const {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
      const int x = Clamp(u >> FixedShift, left, right);
      const int y = Clamp(v >> FixedShift, top, bottom);
      row[i] = pixels[y * stride + x] | forcedAlpha;
    }
  }

  // The columns of row y whose alpha is not 0: [*first, *last], or
  // *first > *last when there are none.
  void Visible(int y, int* first, int* last) const {
    const uint32_t* row = Row(y);
    int a = left, b = right;
    while (a + 3 <= b && Clear4(row + a)) a += 4;
    while (a <= b && row[a] >> 24 == 0) ++a;
    while (b - 3 >= a && Clear4(row + b - 3)) b -= 4;
    while (b >= a && row[b] >> 24 == 0) --b;
    *first = a;
    *last = b;
  }
};

// in[count - 1], ..., in[0] into out.
void Reverse(uint32_t* out, const uint32_t* in, int count) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= count; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + count - 4 - i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi32(four, 0x1B));
  }
#endif
  for (; i < count; ++i) out[i] = in[count - 1 - i];
}

// An upright picture, scaled or mirrored: in bands of up to RowChunk screen
// columns, whose picture columns (and smoothing weights) hold for every
// row. Smoothed, each picture row is mixed across once and pairs of those
// rows are mixed down as they are blended; a picture scaled up reuses each
// row mixed across for several screen rows.
class UprightBand {
 public:
  UprightBand(const Sampler& sampler, const Blender& blender, bool smooth)
      : s_(sampler), blender_(blender), smooth_(smooth) {}

  // The band's n columns from picture point u (16.16), du a column.
  void Columns(int n, int32_t u, int32_t du) {
    n_ = n;
    rising_ = du >= 0;
    across_[0].row = across_[1].row = -1;  // rows mixed for another band
    if (!smooth_) {
      for (int i = 0; i < n; ++i, u += du) x0_[i] = Clamp(u >> FixedShift, s_.left, s_.right);
      // At its own size rows are read straight from the picture, mirrored
      // ones backwards.
      const bool whole = std::abs(x0_[n - 1] - x0_[0]) == n - 1 && s_.forcedAlpha == 0;
      direct_ = whole && du == (1 << FixedShift);
      backwards_ = whole && du == -(1 << FixedShift);
      return;
    }
    // Scaled up, a picture row is read by more pixels than it has: finding
    // its transparent ends first pays.
    scan_ = blender_.Clear() && std::abs(du) < (1 << FixedShift);
    // Each pixel mixes the column left of its point with the next; past
    // either end of the area the end column alone.
    u -= FixedHalf;
    for (int i = 0; i < n; ++i, u += du) {
      const int x = u >> FixedShift;
      const bool inside = x >= s_.left && x < s_.right;
      x0_[i] = Clamp(x, s_.left, s_.right);
      x1_[i] = inside ? x0_[i] + 1 : x0_[i];
      weight_[i] = inside ? static_cast<uint8_t>(u >> 8) : 0;
    }
  }

  // One screen row at picture row v (16.16).
  void Draw(uint32_t* out, int32_t v) {
    if (smooth_) {
      DrawSmooth(out, v);
      return;
    }
    const uint32_t* row = s_.Row(Clamp(v >> FixedShift, s_.top, s_.bottom));
    if (direct_) {
      blender_.Row(out, row + x0_[0], n_);
      return;
    }
    if (backwards_) {
      Reverse(samples_, row + x0_[n_ - 1], n_);
    } else {
      for (int i = 0; i < n_; ++i) samples_[i] = row[x0_[i]] | s_.forcedAlpha;
    }
    blender_.Row(out, samples_, n_);
  }

 private:
  // A picture row mixed across the band's columns. [from, to): the pixels
  // drawn from columns that are not wholly transparent; [made, end): the
  // pixels mixed so far, at least those.
  struct Across {
    int row;
    int from, to;
    int made, end;
    uint32_t pixels[RowChunk];
  };

  // The first pixel of the band at or after which `past(i)` holds; past
  // must turn from false to true once along the band.
  template <typename Past>
  int FirstPast(Past past) const {
    int lo = 0, hi = n_;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (past(mid)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }

  void Mix(Across& a, int from, int to) const {
    const uint32_t* row = s_.Row(a.row);
    int i = from;
#ifdef __SSE2__
    // Four pixels at a time: their column pairs fetched, each weighted in
    // 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i forced = _mm_set1_epi32(static_cast<int>(s_.forcedAlpha));
    const __m128i full = _mm_set1_epi16(256);
    auto mix = [&](__m128i l, __m128i r, __m128i w) {
      const __m128i products =
          _mm_add_epi16(_mm_mullo_epi16(l, _mm_sub_epi16(full, w)), _mm_mullo_epi16(r, w));
      return _mm_srli_epi16(products, 8);
    };
    for (; i + 4 <= to; i += 4) {
      const __m128i l = _mm_set_epi32(static_cast<int>(row[x0_[i + 3]]), static_cast<int>(row[x0_[i + 2]]),
                                      static_cast<int>(row[x0_[i + 1]]), static_cast<int>(row[x0_[i]]));
      const __m128i r = _mm_set_epi32(static_cast<int>(row[x1_[i + 3]]), static_cast<int>(row[x1_[i + 2]]),
                                      static_cast<int>(row[x1_[i + 1]]), static_cast<int>(row[x1_[i]]));
      int32_t four;
      std::memcpy(&four, weight_ + i, 4);
      __m128i w = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
      w = _mm_unpacklo_epi16(w, w);  // w0 w0 w1 w1 w2 w2 w3 w3
      const __m128i lo = mix(_mm_unpacklo_epi8(l, zero), _mm_unpacklo_epi8(r, zero),
                             _mm_unpacklo_epi32(w, w));
      const __m128i hi = mix(_mm_unpackhi_epi8(l, zero), _mm_unpackhi_epi8(r, zero),
                             _mm_unpackhi_epi32(w, w));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(a.pixels + i),
                       _mm_or_si128(_mm_packus_epi16(lo, hi), forced));
    }
#endif
    for (; i < to; ++i) a.pixels[i] = Lerp(row[x0_[i]], row[x1_[i]], weight_[i]) | s_.forcedAlpha;
  }

  // Row y mixed across, made in the slot that does not hold row `keep`;
  // only the pixels that show are mixed.
  Across& MixedAcross(int y, int keep) {
    for (Across& a : across_) {
      if (a.row == y) return a;
    }
    Across& a = across_[0].row == keep ? across_[1] : across_[0];
    a.row = y;
    a.from = 0;
    a.to = n_;
    if (scan_) {
      int first, last;
      s_.Visible(y, &first, &last);
      if (first > last) {
        a.from = a.to = 0;
      } else if (rising_) {
        a.from = FirstPast([&](int i) { return x1_[i] >= first; });
        a.to = FirstPast([&](int i) { return x0_[i] > last; });
      } else {
        a.from = FirstPast([&](int i) { return x0_[i] <= last; });
        a.to = FirstPast([&](int i) { return x1_[i] < first; });
      }
      if (a.from > a.to) a.to = a.from;
    }
    Mix(a, a.from, a.to);
    a.made = a.from;
    a.end = a.to;
    return a;
  }

  // Makes sure pixels [from, to) of the row are mixed.
  void Cover(Across& a, int from, int to) const {
    if (a.made == a.end) {
      Mix(a, from, to);
      a.made = from;
      a.end = to;
      return;
    }
    if (from < a.made) Mix(a, from, a.made);
    if (to > a.end) Mix(a, a.end, to);
    a.made = std::min(a.made, from);
    a.end = std::max(a.end, to);
  }

  void DrawSmooth(uint32_t* out, int32_t v) {
    v -= FixedHalf;
    const uint32_t f = static_cast<uint32_t>(v >> 8) & 255;
    const int ya = Clamp(v >> FixedShift, s_.top, s_.bottom);
    const int yb = Clamp((v >> FixedShift) + 1, s_.top, s_.bottom);
    Across& a = MixedAcross(ya, yb);
    if (f == 0 || ya == yb) {
      if (a.from < a.to) blender_.Row(out + a.from, a.pixels + a.from, a.to - a.from);
      return;
    }
    Across& b = MixedAcross(yb, ya);
    const bool aShows = a.from < a.to, bShows = b.from < b.to;
    if (!aShows && !bShows) return;
    const int from = !aShows ? b.from : !bShows ? a.from : std::min(a.from, b.from);
    const int to = !aShows ? b.to : !bShows ? a.to : std::max(a.to, b.to);
    Cover(a, from, to);
    Cover(b, from, to);
    blender_.Mixed(out + from, a.pixels + from, b.pixels + from, f, to - from);
  }

  const Sampler& s_;
  const Blender& blender_;
  bool smooth_;
  bool rising_ = true;
  bool scan_ = false;
  bool direct_ = false;
  bool backwards_ = false;
  int n_ = 0;
  int x0_[RowChunk], x1_[RowChunk];
  uint8_t weight_[RowChunk];
  Across across_[2];
  uint32_t samples_[RowChunk];
};

// The first pixel whose centre lies at or after the edge, kept within
// 0..size so that a picture far off the screen converts safely.
int ScreenIndex(double edge, int size) {
  return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, static_cast<double>(size)));
}

// Steps of a sliver thinner than a pixel may be huge: they are only ever
// taken within the picture, so a bound keeps the conversion defined.
int32_t ToFixed(double v) {
  constexpr double Bound = 1 << 30;
  const double scaled = std::clamp(v * FixedOne, -Bound, Bound);
  return static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// Corners clockwise or not, a rectangle with upright sides.
bool IsUprightRectangle(const PixelPoint* c, int count) {
  return count == 4 && ((c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) ||
                        (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y));
}

// ---- the second core ----------------------------------------------------------

// The rows of a large fill are dealt out in chunks to the drawing thread
// and one helper thread. Every row is drawn whole by one of them from the
// same inputs, so the picture never depends on who drew which row or when;
// the drawing thread takes every chunk the helper has not claimed yet, so a
// helper that is slow to wake only costs the time it was not there.
using RowJob = void (*)(const void* context, int firstRow, int endRow);

class RowCrew {
 public:
  // Draws rows [firstRow, endRow) in chunks of `chunk` rows; back once all are drawn.
  void Run(RowJob job, const void* context, int firstRow, int endRow, int chunk) {
    const int chunks = (endRow - firstRow + chunk - 1) / chunk;
    if (chunks < 2 || !StartHelper()) {
      job(context, firstRow, endRow);
      return;
    }
    uint32_t generation;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      generation = ++posted_;
      job_ = Job{job, context, firstRow, endRow, chunk, chunks};
      done_.store(0, std::memory_order_relaxed);
      next_.store(static_cast<uint64_t>(generation) << 32, std::memory_order_release);
    }
    wake_.notify_one();
    Work(generation, job_);
    // Only chunks the helper is drawing right now are left.
    while (done_.load(std::memory_order_acquire) < chunks) std::this_thread::yield();
  }

 private:
  struct Job {
    RowJob job;
    const void* context;
    int firstRow, endRow, chunk, chunks;
  };

  // Claims and draws chunks of job `generation` until none is left.
  void Work(uint32_t generation, const Job& job) {
    uint64_t next = next_.load(std::memory_order_acquire);
    for (;;) {
      if (static_cast<uint32_t>(next >> 32) != generation ||
          static_cast<int>(next & 0xFFFFFFFFu) >= job.chunks) {
        return;
      }
      if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
      const int first = job.firstRow + static_cast<int>(next & 0xFFFFFFFFu) * job.chunk;
      job.job(job.context, first, std::min(first + job.chunk, job.endRow));
      done_.fetch_add(1, std::memory_order_release);
      next = next_.load(std::memory_order_acquire);
    }
  }

  void Help() {
    uint32_t seen = 0;
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return posted_ != seen; });
        seen = posted_;
        job = job_;
      }
      Work(seen, job);
    }
  }

  // The helper lives as long as the process; without one every fill is
  // drawn on the drawing thread alone.
  bool StartHelper() {
    if (helperState_ == 0) {
      helperState_ = 2;
      if (std::thread::hardware_concurrency() > 1) {
        try {
          std::thread([this] { Help(); }).detach();
          helperState_ = 1;
        } catch (const std::system_error&) {
        }
      }
    }
    return helperState_ == 1;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  uint32_t posted_ = 0;  // guarded by mutex_, as job_
  Job job_{};
  std::atomic<uint64_t> next_{0};  // the job's generation, then the next chunk to claim
  std::atomic<int> done_{0};
  int helperState_ = 0;  // 0 not tried, 1 running, 2 none
};

// Never destroyed: the helper may sleep in it while the process exits.
RowCrew& Crew() {
  static RowCrew* crew = new RowCrew;
  return *crew;
}

bool SharedFills = true;

// A fill shares its rows only when it is big enough to pay for waking the
// helper.
constexpr int64_t SharedFillPixels = 24 * 1024;
constexpr int SharedChunkRows = 16;

// Runs draw(firstRow, endRow) over the rows, on both cores when the fill
// is large.
template <typename Rows>
void DrawRows(int firstRow, int endRow, int64_t pixelsPerRow, const Rows& draw) {
  if (endRow <= firstRow) return;
  const int rows = endRow - firstRow;
  if (!SharedFills || rows < 2 * SharedChunkRows || rows * pixelsPerRow < SharedFillPixels) {
    draw(firstRow, endRow);
    return;
  }
  const int chunk = std::max(SharedChunkRows, rows / 16);
  Crew().Run([](const void* context, int first, int end) {
    (*static_cast<const Rows*>(context))(first, end);
  }, &draw, firstRow, endRow, chunk);
}

}  // namespace

void FillPolygon(const PixelBuffer& target, const PixelBuffer& picture, const PixelArea& area,
                 const PixelPoint* corners, const PixelPoint* uv, int count,
                 const PixelPaint& paint) {
  if (count < 3 || count > 4 || area.right <= area.left || area.bottom <= area.top) return;
  if (paint.blend != PixelBlend::Copy && paint.alpha == 0) return;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
  }
  // Screen point to picture point: u = u0 + dudx (x - x0) + dudy (y - y0).
  const double e1x = corners[1].x - corners[0].x, e1y = corners[1].y - corners[0].y;
  const double e2x = corners[2].x - corners[0].x, e2y = corners[2].y - corners[0].y;
  const double det = e1x * e2y - e1y * e2x;
  if (std::fabs(det) < 1e-9) return;
  const double du1 = uv[1].x - uv[0].x, du2 = uv[2].x - uv[0].x;
  const double dv1 = uv[1].y - uv[0].y, dv2 = uv[2].y - uv[0].y;
  const double dudx = (e2y * du1 - e1y * du2) / det, dudy = (e1x * du2 - e2x * du1) / det;
  const double dvdx = (e2y * dv1 - e1y * dv2) / det, dvdy = (e1x * dv2 - e2x * dv1) / det;

  const bool sourceAlpha = paint.sourceAlpha && paint.blend != PixelBlend::Copy;
  // Copying ignores alpha; a blend of a picture whose alpha does not count
  // takes every pixel as opaque.
  const bool forceOpaque = paint.blend != PixelBlend::Copy && !paint.sourceAlpha;
  const Sampler sampler{picture.pixels, picture.stride, area.left, area.top, area.right - 1,
                        area.bottom - 1, forceOpaque ? 0xFF000000u : 0u};
  const Blender blender(paint.blend, sourceAlpha,
                        Factors{{static_cast<uint16_t>(Widen(paint.b)),
                                 static_cast<uint16_t>(Widen(paint.g)),
                                 static_cast<uint16_t>(Widen(paint.r)),
                                 static_cast<uint16_t>(Widen(paint.alpha))}},
                        (paint.r & paint.g & paint.b & paint.alpha) == 255);
  // Picture point at the centre of screen pixel (x, y).
  auto pictureU = [&](double cx, double cy) {
    return ToFixed(uv[0].x + dudx * (cx - corners[0].x) + dudy * (cy - corners[0].y));
  };
  auto pictureV = [&](double cx, double cy) {
    return ToFixed(uv[0].y + dvdx * (cx - corners[0].x) + dvdy * (cy - corners[0].y));
  };

  if (dvdx == 0 && dudy == 0 && IsUprightRectangle(corners, count)) {
    const int firstRow = ScreenIndex(std::min(corners[0].y, corners[2].y), target.height);
    const int endRow = ScreenIndex(std::max(corners[0].y, corners[2].y), target.height);
    const int firstColumn = ScreenIndex(std::min(corners[0].x, corners[2].x), target.width);
    const int endColumn = ScreenIndex(std::max(corners[0].x, corners[2].x), target.width);
    // Each run of rows works out its bands' columns afresh: the very same
    // columns, as they do not depend on the row.
    DrawRows(firstRow, endRow, endColumn - firstColumn, [&](int rowFrom, int rowTo) {
      UprightBand band(sampler, blender, paint.smooth);
      for (int x = firstColumn; x < endColumn; x += RowChunk) {
        const double cx = x + 0.5;
        band.Columns(std::min(RowChunk, endColumn - x), pictureU(cx, firstRow + 0.5),
                     ToFixed(dudx));
        for (int y = rowFrom; y < rowTo; ++y) {
          band.Draw(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride + x,
                    pictureV(cx, y + 0.5));
        }
      }
    });
    return;
  }

  // Any other shape, a row at a time from the nearest picture pixel.
  struct Edge {
    double top, bottom, x, slope;
  };
  Edge edges[4];
  int edgeCount = 0;
  double top = corners[0].y, bottom = corners[0].y;
  for (int i = 0; i < count; ++i) {
    // Each edge from its upper end, so an edge two polygons share gives
    // both the same crossing to the last bit.
    PixelPoint a = corners[i], b = corners[(i + 1) % count];
    top = std::min<double>(top, a.y);
    bottom = std::max<double>(bottom, a.y);
    if (a.y == b.y) continue;
    if (b.y < a.y) std::swap(a, b);
    edges[edgeCount++] = Edge{a.y, b.y, a.x,
                              (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y)};
  }
  const int firstRow = ScreenIndex(top, target.height);
  const int endRow = ScreenIndex(bottom, target.height);
  // The widest row bounds the pixels a row may cost.
  double leftmost = corners[0].x, rightmost = corners[0].x;
  for (int i = 1; i < count; ++i) {
    leftmost = std::min<double>(leftmost, corners[i].x);
    rightmost = std::max<double>(rightmost, corners[i].x);
  }
  const int64_t widest = ScreenIndex(rightmost, target.width) - ScreenIndex(leftmost, target.width);
  DrawRows(firstRow, endRow, widest, [&](int rowFrom, int rowTo) {
    uint32_t samples[RowChunk];
    for (int y = rowFrom; y < rowTo; ++y) {
      const double cy = y + 0.5;
      double left = 0, right = 0;
      bool crossed = false;
      for (int i = 0; i < edgeCount; ++i) {
        const Edge& e = edges[i];
        if (cy < e.top || cy >= e.bottom) continue;
        const double x = e.x + (cy - e.top) * e.slope;
        left = crossed ? std::min(left, x) : x;
        right = crossed ? std::max(right, x) : x;
        crossed = true;
      }
      if (!crossed) continue;
      const int first = ScreenIndex(left, target.width);
      const int end = ScreenIndex(right, target.width);
      uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
      for (int x = first; x < end; x += RowChunk) {
        const int n = std::min(RowChunk, end - x);
        const double cx = x + 0.5;
        sampler.Nearest(samples, n, pictureU(cx, cy), pictureV(cx, cy), ToFixed(dudx),
                        ToFixed(dvdx));
        blender.Row(out + x, samples, n);
      }
    }
  });
}

void SetSharedFills(bool on) { SharedFills = on; }

}  // namespace backend
