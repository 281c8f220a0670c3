// Building blocks shared by the sound effects and the music: oscillators,
// envelopes, noise, filters, and the WAV and buffer utilities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SampleRate = 44100;
using Samples = std::vector<float>;

constexpr double TwoPi = 6.283185307179586;

// White noise in -1..1 from a seeded generator.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
  }
};

// sin(2 pi x) from a table: the synth's hot loops call it per sample.
double SinCycles(double x);

// Phase-accumulating oscillator; the saw and square are band-limited with
// polyBLEP so high notes do not alias into hiss.
struct Osc {
  double phase = 0;  // 0..1
  double Sine(double freq);
  double Tri(double freq);
  double Saw(double freq);
  double Square(double freq, double duty = 0.5);
};

// Attack / decay / sustain / release, t in seconds since the note began,
// gate the held length; returns 0 once the release has run out.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);

// Trapezoidal state-variable filter (stable under fast cutoff changes).
struct Svf {
  double ic1 = 0, ic2 = 0;
  double low = 0, band = 0, high = 0;
  void Run(double x, double cutoff, double resonance);  // resonance 0..~0.95
  // coefficients, recomputed only when the cutoff moves noticeably
  double lastCutoff = -1, lastResonance = -1, a1 = 0, a2 = 0, a3 = 0, k = 0;
};

struct OnePole {
  double z = 0;
  double Low(double x, double cutoff);
  double High(double x, double cutoff);
};

// ---- buffers ---------------------------------------------------------------

Samples Silence(double seconds);
void Normalize(Samples& s, double peak);
void RemoveDc(Samples& s);                 // gentle high-pass at 20 Hz
void FadeEdges(Samples& s, double in, double out);
// 16-bit PCM, 44100 Hz; one channel, or two interleaved.
bool WriteWav(const std::string& path, const Samples& samples, int channels);
double MidiToFreq(double note);
// How loud a short sound seems: the mean square after a 150 Hz one-pole
// high-pass (small speakers give nothing below it), over the loudest 200 ms
// window (the whole sound when shorter), in dB relative to full scale.
double ShortLoudness(const Samples& s);
