/*
 * Generates audio sample by sample and finishes whole buffers. Phase-accumulating oscillators read
 * a shared interpolated sine table or apply polyBLEP corrections at their jumps. Adsr shapes
 * levels, and the Svf and OnePole filters keep state between calls, so one instance serves one
 * signal stream. Buffer helpers zero, normalise, de-offset and fade Samples before WriteWav
 * quantises them to 16-bit PCM. ShortLoudness measures a finished buffer.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Correction for a unit step at phase 0, nonzero only within dt of the wrap: t < dt is just after
// it, t > 1 - dt just before. t = 0 gives -1 and t just under 1 gives +1, cancelling the jump.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

constexpr int SinSize = 4096;

const std::vector<double>& SinTable() {
  // One extra entry, so that SinCycles can read i + 1 at i = SinSize - 1 without wrapping.
  static const std::vector<double> table = [] {
    std::vector<double> t(SinSize + 1);
    for (int i = 0; i <= SinSize; ++i) t[i] = std::sin(TwoPi * i / SinSize);
    return t;
  }();
  return table;
}

}  // namespace

double SinCycles(double x) {
  static const std::vector<double>& table = SinTable();
  // Reduces x to 0..1 so that any number of whole cycles is accepted. x = 1.25 becomes 0.25, p =
  // 1024, and table[1024] = sin(pi/2) = 1.
  x -= std::floor(x);
  double p = x * SinSize;
  int i = static_cast<int>(p);
  double f = p - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

double Osc::Sine(double freq) {
  double v = SinCycles(phase);
  phase += freq / SampleRate;
  phase -= std::floor(phase);
  return v;
}

double Osc::Tri(double freq) {
  // Triangle: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
  double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  phase += freq / SampleRate;
  phase -= std::floor(phase);
  return v;
}

double Osc::Saw(double freq) {
  double dt = freq / SampleRate;
  // The naive saw 2 * phase - 1 jumps from +1 to -1 at the wrap, and PolyBlep smooths that edge
  // over one sample each side.
  double v = 2 * phase - 1 - PolyBlep(phase, dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

double Osc::Square(double freq, double duty) {
  double dt = freq / SampleRate;
  // Two edges: the rise at phase 0 gets +PolyBlep, and the fall at duty gets -PolyBlep evaluated
  // on the phase measured from duty.
  double v = phase < duty ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  double shifted = phase - duty;
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  // Level while the gate is held: a linear rise over attack (instant when attack is 0), then a
  // linear fall to sustain over decay. With attack 0.1, decay 0.2 and sustain 0.5, u = 0.2 gives 1
  // - 0.5 * 0.5 = 0.75.
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  double r = t - gate;
  if (release <= 0 || r >= release) return 0.0;
  // Release starts from the level reached at gate time and falls along a square curve. Halfway
  // through the release the factor is 0.25.
  return held(gate) * (1.0 - r / release) * (1.0 - r / release);
}

void Svf::Run(double x, double cutoff, double resonance) {
  cutoff = std::clamp(cutoff, 10.0, SampleRate * 0.45);
  // The -1 initial values force the first call to compute. After that, a 1000 Hz cutoff recomputes
  // only once it moves more than 2 Hz.
  if (resonance != lastResonance || std::fabs(cutoff - lastCutoff) > lastCutoff * 0.002) {
    double g = std::tan(3.141592653589793 * cutoff / SampleRate);
    // Resonance 0 gives k = 2 (damped), and 0.98 gives k = 0.04, near self-oscillation.
    k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
    lastCutoff = cutoff;
    lastResonance = resonance;
  }
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2 * v1 - ic1;
  ic2 = 2 * v2 - ic2;
  low = v2;
  band = v1;
  high = x - k * v1 - v2;
}

double OnePole::Low(double x, double cutoff) {
  // Exact one-pole coefficient: 20 Hz gives a of about 0.00285 per sample.
  double a = 1.0 - std::exp(-TwoPi * cutoff / SampleRate);
  z += a * (x - z);
  return z;
}

double OnePole::High(double x, double cutoff) { return x - Low(x, cutoff); }

Samples Silence(double seconds) {
  // Truncates to whole samples: 0.5 s gives 22050 zeros.
  return Samples(static_cast<size_t>(seconds * SampleRate), 0.0f);
}

void Normalize(Samples& s, double peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // An all-zero or empty buffer is left as it is.
  if (m <= 0) return;
  float g = static_cast<float>(peak / m);
  for (float& v : s) v *= g;
}

void RemoveDc(Samples& s) {
  // The mean first (a sweep can leave an offset), then a 20 Hz high-pass.
  double mean = 0;
  for (float v : s) mean += v;
  mean /= std::max<size_t>(1, s.size());
  OnePole hp;
  for (float& v : s) v = static_cast<float>(hp.High(v - mean, 20.0));
  // the filter's own settling leaves a trace of offset on short sounds
  mean = 0;
  for (float v : s) mean += v;
  mean /= std::max<size_t>(1, s.size());
  for (float& v : s) v -= static_cast<float>(mean);
}

void FadeEdges(Samples& s, double in, double out) {
  size_t n = s.size();
  // Lengths longer than the buffer are cut to it. When fade-in and fade-out overlap, both gains
  // multiply.
  size_t a = std::min(n, static_cast<size_t>(in * SampleRate));
  size_t b = std::min(n, static_cast<size_t>(out * SampleRate));
  for (size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / a;
  // Mirror of the fade-in: the last sample gets gain 0.
  for (size_t i = 0; i < b; ++i) s[n - 1 - i] *= static_cast<float>(i) / b;
}

bool WriteWav(const std::string& path, const Samples& samples, int channels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return false;
  }
  auto u32 = [&](uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  // Counts every stored value, so interleaved stereo doubles it correctly.
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size covers the 36 header bytes after this field plus the data. One second of mono
  // gives 88200 + 36.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(SampleRate);
  // Byte rate, then block align: 88200 and 2 for mono at 16 bits.
  u32(SampleRate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::vector<unsigned char> pcm(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
    // Values are clamped first, so ±1 map to ±32767 and never overflow int16.
    int16_t q = static_cast<int16_t>(std::lrint(v * 32767.0));
    pcm[2 * i] = static_cast<unsigned char>(q & 255);
    pcm[2 * i + 1] = static_cast<unsigned char>((q >> 8) & 255);
  }
  std::fwrite(pcm.data(), 1, pcm.size(), f);
  bool ok = std::ferror(f) == 0;
  // Succeeds only if no write error occurred and the close also succeeded.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

double ShortLoudness(const Samples& s) {
  if (s.empty()) return -200;
  constexpr double Cutoff = 150, Window = 0.2, Step = 0.01;
  const double rc = 1 / (TwoPi * Cutoff), dt = 1.0 / SampleRate, a = rc / (rc + dt);
  std::vector<double> sq(s.size());
  double y = 0, prev = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // First-order RC high-pass at 150 Hz, storing the squared output per sample.
    y = a * (y + s[i] - prev);
    prev = s[i];
    sq[i] = y * y;
  }
  // The window is 8820 samples, advancing by 441. Shorter sounds make one window of the whole
  // buffer.
  size_t win = std::min(s.size(), static_cast<size_t>(Window * SampleRate));
  size_t step = static_cast<size_t>(Step * SampleRate);
  double best = 0;
  for (size_t at = 0; at + win <= s.size(); at += step) {
    double sum = 0;
    for (size_t i = at; i < at + win; ++i) sum += sq[i];
    best = std::max(best, sum / win);
    if (at + win == s.size()) break;
  }
  // The 1e-20 floor maps silence to -200 dB.
  return 10 * std::log10(std::max(best, 1e-20));
}

// Note 69 gives 440 Hz and note 81 gives 880 Hz.
double MidiToFreq(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
