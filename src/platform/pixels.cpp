// The software screen's own picture drawing. Each row of the polygon is
// done in two passes: the picture is sampled into a row of pixels (16.16
// fixed point), then the row is modulated and blended onto the screen,
// four pixels at a time where SSE2 is there (every x86-64).
#include "platform/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace backend {

namespace {

constexpr int FixedShift = 16;
constexpr double FixedOne = 65536.0;
constexpr int32_t FixedHalf = 1 << (FixedShift - 1);
constexpr int RowChunk = 256;        // pixels sampled before they are blended
constexpr int MaxPictureWidth = 8192;  // as the picture loader allows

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

template <PixelBlend Blend>
void BlendRow(uint32_t* out, const uint32_t* in, int count, const Factors& f) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i factors = _mm_set_epi16(static_cast<short>(f.m[3]), static_cast<short>(f.m[2]),
                                        static_cast<short>(f.m[1]), static_cast<short>(f.m[0]),
                                        static_cast<short>(f.m[3]), static_cast<short>(f.m[2]),
                                        static_cast<short>(f.m[1]), static_cast<short>(f.m[0]));
  const __m128i full = _mm_set1_epi16(256);
  // Two pixels in 16-bit lanes: modulated, then premultiplied by their alpha.
  auto blendHalf = [&](__m128i s, __m128i d) {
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
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i result = _mm_packus_epi16(lo, hi);
    if (Blend == PixelBlend::Add) result = _mm_adds_epu8(d, result);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(result, opaque));
  }
#endif
  for (; i < count; ++i) out[i] = BlendOne<Blend>(out[i], in[i], f);
}

struct Sampler {
  const uint32_t* pixels;
  int stride;
  int left, top, right, bottom;  // inclusive
  uint32_t forcedAlpha;          // 0xFF000000 when the picture's alpha is ignored

  void Nearest(uint32_t* row, int count, int32_t u, int32_t v, int32_t du, int32_t dv) const {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
      const int x = Clamp(u >> FixedShift, left, right);
      const int y = Clamp(v >> FixedShift, top, bottom);
      row[i] = pixels[y * stride + x] | forcedAlpha;
    }
  }

  // Bilinear along an upright row (v fixed): the two picture rows are
  // mixed once per picture column, then each screen pixel mixes two
  // neighbouring columns. At the area's edge the edge pixel repeats.
  void Smooth(uint32_t* row, int count, int32_t u, int32_t v, int32_t du) const {
    static uint32_t columns[MaxPictureWidth + 2];
    v -= FixedHalf;
    const uint32_t fy = static_cast<uint32_t>(v >> 8) & 255;
    const uint32_t* rowA = pixels + Clamp(v >> FixedShift, top, bottom) * stride;
    const uint32_t* rowB = pixels + Clamp((v >> FixedShift) + 1, top, bottom) * stride;
    u -= FixedHalf;
    // Only the columns this row reaches.
    const int32_t uEnd = u + du * (count - 1);
    const int from = Clamp(std::min(u, uEnd) >> FixedShift, left, right);
    const int to = Clamp((std::max(u, uEnd) >> FixedShift) + 1, left, right);
    for (int x = from; x <= to; ++x) columns[x - from] = Lerp(rowA[x], rowB[x], fy) | forcedAlpha;
    const int last = to - from;
    columns[last + 1] = columns[last];
    // The column left of the point and its weight against the next; past
    // either end the end column alone.
    auto place = [&](int32_t at, uint32_t* f) {
      const int x = (at >> FixedShift) - from;
      *f = x < 0 || x >= last ? 0 : static_cast<uint32_t>(at >> 8) & 255;
      return Clamp(x, 0, last);
    };
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // Two pixels at a time: each the pair of columns around it, weighted in
    // 16-bit lanes and summed.
    auto mix = [&](int x, uint32_t f) {
      const __m128i pair =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns + x)), zero);
      const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)),
                                                 _mm_set1_epi16(static_cast<short>(f)));
      const __m128i products = _mm_mullo_epi16(pair, weights);
      return _mm_add_epi16(products, _mm_srli_si128(products, 8));
    };
    for (; i + 2 <= count; i += 2) {
      uint32_t fa, fb;
      const int xa = place(u, &fa);
      const int xb = place(u + du, &fb);
      u += 2 * du;
      const __m128i both = _mm_srli_epi16(_mm_unpacklo_epi64(mix(xa, fa), mix(xb, fb)), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(both, both));
    }
#endif
    for (; i < count; ++i, u += du) {
      uint32_t f;
      const int x = place(u, &f);
      row[i] = Lerp(columns[x], columns[x + 1], f);
    }
  }
};

void BlendRowAs(PixelBlend blend, uint32_t* out, const uint32_t* in, int count, const Factors& f) {
  switch (blend) {
    case PixelBlend::Copy:
      BlendRow<PixelBlend::Copy>(out, in, count, f);
      break;
    case PixelBlend::Over:
      BlendRow<PixelBlend::Over>(out, in, count, f);
      break;
    case PixelBlend::Add:
      BlendRow<PixelBlend::Add>(out, in, count, f);
      break;
  }
}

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

}  // namespace

void FillPolygon(const PixelBuffer& target, const PixelBuffer& picture, const PixelArea& area,
                 const PixelPoint* corners, const PixelPoint* uv, int count,
                 const PixelPaint& paint) {
  if (count < 3 || count > 4 || area.right <= area.left || area.bottom <= area.top) return;
  if (area.right - area.left > MaxPictureWidth) return;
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
  // Only an upright picture is smoothed: along its rows v stays put.
  const bool smooth = paint.smooth && dvdx == 0;

  double top = corners[0].y, bottom = corners[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<double>(top, corners[i].y);
    bottom = std::max<double>(bottom, corners[i].y);
  }
  const int firstRow = ScreenIndex(top, target.height);
  const int endRow = ScreenIndex(bottom, target.height);

  const bool sourceAlpha = paint.sourceAlpha && paint.blend != PixelBlend::Copy;
  const Sampler sampler{picture.pixels, picture.stride, area.left, area.top, area.right - 1,
                        area.bottom - 1, sourceAlpha ? 0u : 0xFF000000u};
  const Factors factors{{static_cast<uint16_t>(Widen(paint.b)), static_cast<uint16_t>(Widen(paint.g)),
                         static_cast<uint16_t>(Widen(paint.r)), static_cast<uint16_t>(Widen(paint.alpha))}};
  uint32_t samples[RowChunk];
  for (int y = firstRow; y < endRow; ++y) {
    const double cy = y + 0.5;
    double left = 0, right = 0;
    bool crossed = false;
    for (int i = 0; i < count; ++i) {
      // Each edge from its upper end, so an edge two polygons share gives
      // both the same crossing to the last bit.
      PixelPoint a = corners[i], b = corners[(i + 1) % count];
      if (a.y == b.y) continue;
      if (b.y < a.y) std::swap(a, b);
      if (cy < a.y || cy >= b.y) continue;
      const double x = a.x + (cy - a.y) * (static_cast<double>(b.x) - a.x) /
                                 (static_cast<double>(b.y) - a.y);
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
      const int32_t u = ToFixed(uv[0].x + dudx * (cx - corners[0].x) + dudy * (cy - corners[0].y));
      const int32_t v = ToFixed(uv[0].y + dvdx * (cx - corners[0].x) + dvdy * (cy - corners[0].y));
      if (smooth) {
        sampler.Smooth(samples, n, u, v, ToFixed(dudx));
      } else {
        sampler.Nearest(samples, n, u, v, ToFixed(dudx), ToFixed(dvdx));
      }
      BlendRowAs(paint.blend, out + x, samples, n, factors);
    }
  }
}

}  // namespace backend
