// The song being mixed: notes and drum hits placed into its two channels,
// then mastered as a loop. Every track is rendered with its tail folded back
// onto its start and its reverb run round the loop, so the end leads into
// the beginning without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "music.h"
#include "toolkit.h"

namespace {

constexpr double MasterLevel = 0.6;

void MixInto(Song& s, const Samples& src, double atSec, double gain, double pan) {
  size_t off = static_cast<size_t>(std::llround(atSec * SampleRate));
  double a = (pan + 1) * Pi / 4;
  float gl = static_cast<float>(gain * std::cos(a)), gr = static_cast<float>(gain * std::sin(a));
  size_t need = off + src.size();
  if (s.l.size() < need) {
    s.l.resize(need, 0.0f);
    s.r.resize(need, 0.0f);
  }
  for (size_t i = 0; i < src.size(); ++i) {
    s.l[off + i] += src[i] * gl;
    s.r[off + i] += src[i] * gr;
  }
}

// Freeverb-style room run round the loop twice, keeping the second lap, so
// the reverb of the last bars rings on into the first.
void LoopReverb(Song& s, size_t n) {
  if (s.reverb <= 0) return;
  const int combLen[4] = {1557, 1617, 1491, 1422};
  const int apLen[2] = {556, 441};
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<float>& x = ch ? s.r : s.l;
    std::vector<std::vector<float>> comb(4), ap(2);
    std::vector<size_t> ci(4, 0), ai(2, 0);
    std::vector<float> damp(4, 0.0f);
    for (int i = 0; i < 4; ++i) comb[i].assign(combLen[i] + ch * 23, 0.0f);
    for (int i = 0; i < 2; ++i) ap[i].assign(apLen[i] + ch * 23, 0.0f);
    std::vector<float> wet(n);
    // The room forgets within a few seconds: warming it on the loop's last
    // four seconds gives the same state as a whole first lap.
    size_t warm = std::min(n, static_cast<size_t>(4 * SampleRate));
    for (size_t lap = 0; lap < 2; ++lap) {
      for (size_t i = lap == 0 ? n - warm : 0; i < n; ++i) {
        float in = x[i] * 0.015f;
        float out = 0;
        for (int c = 0; c < 4; ++c) {
          float y = comb[c][ci[c]];
          damp[c] = y * 0.6f + damp[c] * 0.4f;
          comb[c][ci[c]] = in + damp[c] * 0.84f;
          if (++ci[c] == comb[c].size()) ci[c] = 0;
          out += y;
        }
        for (int a = 0; a < 2; ++a) {
          float b = ap[a][ai[a]];
          ap[a][ai[a]] = out + b * 0.5f;
          out = b - out;
          if (++ai[a] == ap[a].size()) ai[a] = 0;
        }
        if (lap == 1) wet[i] = out;
      }
    }
    for (size_t i = 0; i < n; ++i) x[i] += static_cast<float>(wet[i] * s.reverb * 3.0);
  }
}

}  // namespace

void Play(Song& s, Inst inst, const NoteEvent& e, double gain, double pan) {
  Samples buf;
  RenderNote(inst, MidiToFreq(e.midi), s.Sec(e.beats) * 0.97, e.vel, s.seed++, buf);
  MixInto(s, buf, s.Sec(e.beat), gain, pan);
}

void Hit(Song& s, Drum d, double beat, double vel, double gain, double pan) {
  auto it = s.drums.find(d);
  if (it == s.drums.end()) it = s.drums.emplace(d, RenderDrum(d)).first;
  MixInto(s, it->second, s.Sec(beat), gain * vel, pan);
}

void Master(Song& s) {
  size_t n = s.LoopLength();
  s.l.resize(std::max(s.l.size(), n), 0.0f);
  s.r.resize(std::max(s.r.size(), n), 0.0f);
  // Fold whatever rings past the end back onto the start.
  for (size_t i = n; i < s.l.size(); ++i) {
    s.l[i % n] += s.l[i];
    s.r[i % n] += s.r[i];
  }
  s.l.resize(n);
  s.r.resize(n);
  LoopReverb(s, n);
  // DC out by the mean (a filter would break the loop), then a gentle
  // saturating limiter and the final level. The level sits 3 dB under the
  // loudest the limiter allows, so the quiet-slot effects (a boss's cut, an
  // enemy shot, a kill) stand within 6 dB of the music's loud passages.
  for (auto* ch : {&s.l, &s.r}) {
    double mean = 0;
    for (float v : *ch) mean += v;
    mean /= n;
    for (float& v : *ch) v -= static_cast<float>(mean);
  }
  float peak = 1e-9f;
  for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(s.l[i]), std::fabs(s.r[i])});
  for (auto* ch : {&s.l, &s.r})
    for (float& v : *ch) {
      double x = v / peak;
      v = static_cast<float>((1.5 * x - 0.5 * x * x * x) * MasterLevel);
    }
}
