// The instruments and drums the music plays: each note or hit synthesized on
// its own from oscillators, filters and noise.
#include <algorithm>
#include <cmath>
#include <vector>

#include "music.h"

namespace {

// Seconds a note keeps sounding after its gate ends. RenderNote adds this to the gate to size the
// buffer, and Bell and Pluck also use it as the length of their linear fade-out. Bell rings
// longest at 1.6 s, Flute and Shakuhachi share 0.2 s, and any instrument not listed, such as Bass
// or Lead, gets 0.12 s.
double Release(Inst inst) {
  switch (inst) {
    case Inst::Bell: return 1.6;
    case Inst::Pluck: return 1.2;
    case Inst::Harpsi: return 0.7;
    case Inst::Pad: return 0.9;
    case Inst::Choir: return 0.8;
    case Inst::Strings: return 0.4;
    case Inst::Flute:
    case Inst::Shakuhachi: return 0.2;
    default: return 0.12;
  }
}

}  // namespace

// The buffer holds gate plus release seconds, with one sample more so that even a zero length
// yields a sample. For example, a Flute with a 0.5 s gate gets 0.7 s of samples. Each case builds
// its own envelope, and vel scales every sample only at the very end.
void RenderNote(Inst inst, double freq, double gate, double vel, uint32_t seed, Samples& out) {
  double len = gate + Release(inst);
  out.assign(static_cast<size_t>(len * SampleRate) + 1, 0.0f);
  Osc o1, o2, o3, o4;
  // The stacked oscillators start at different points of their cycle, so detuned voices are not
  // aligned at the first sample.
  o2.phase = 0.33;
  o3.phase = 0.61;
  Svf f, f2;
  // Play hands each note a fresh seed, so two notes of the same pitch still get different noise.
  Noise n(seed);
  // Karplus-Strong string for the plucked instruments.
  std::vector<double> line;
  size_t lp = 0;
  if (inst == Inst::Pluck) {
    // The delay line is one period long in samples, so the loop rings at about freq. Truncation
    // leaves the pitch slightly sharp. The line is never shorter than 2, so the averaging step
    // always has a neighbour.
    line.resize(std::max<size_t>(2, static_cast<size_t>(SampleRate / freq)));
    Svf shape;
    for (auto& v : line) {
      // The line starts as noise low-passed around six times the note's frequency, which softens
      // the pluck's attack.
      shape.Run(n.Next(), freq * 6, 0.1);
      v = shape.low;
    }
  }
  // The previous raw sample, used by the two-point smoothing after the switch.
  double prev = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / SampleRate;
    double v = 0;
    switch (inst) {
      case Inst::Flute: {
        // Vibrato of 0.6% at 5.2 cycles per second, faded in over the first 0.4 s.
        double vib = 1 + 0.006 * SinCycles(5.2 * t) * std::min(1.0, t / 0.4);
        double env = Adsr(t, gate, 0.06, 0.1, 0.85, 0.2);
        // Band-passed noise near the second harmonic gives the breath.
        f.Run(n.Next(), freq * 2, 0.9);
        v = (o1.Sine(freq * vib) * 0.8 + o2.Tri(freq * vib) * 0.15 + f.band * 0.1) * env;
        break;
      }
      case Inst::Shakuhachi: {
        // breathy, sliding up into the note, deep vibrato
        double slide = 1 - 0.035 * std::exp(-t / 0.06);
        // Vibrato waits 0.2 s and reaches its full 1.2% depth at 0.5 s.
        double vib = 1 + 0.012 * SinCycles(5.5 * t) * std::min(1.0, std::max(0.0, t - 0.2) / 0.3);
        double env = Adsr(t, gate, 0.08, 0.15, 0.8, 0.2);
        f.Run(n.Next(), freq * 1.5, 0.9);
        v = (o1.Sine(freq * slide * vib) * 0.75 + f.band * 0.22 + o2.Sine(freq * 2 * slide) * 0.08) * env;
        break;
      }
      case Inst::Bell: {
        // The FM index falls from 2.2 with a 0.25 s time constant, so the bright strike mellows
        // into a purer tone.
        double idx = 2.2 * std::exp(-t / 0.25);
        double mod = o2.Sine(freq * 3.5) * idx;
        // The carrier is read from o1's current phase plus the modulation converted to cycles,
        // before o1.Sine moves the phase on.
        double car = SinCycles(o1.phase + mod / TwoPi);
        o1.Sine(freq);  // only advances the carrier's phase
        // A 2 ms ramp keeps the strike from clicking; the tone then decays with a 0.9 s time
        // constant.
        v = car * std::exp(-t / 0.9) * std::min(1.0, t / 0.002);
        if (t > gate) v *= std::max(0.0, 1 - (t - gate) / Release(inst));
        break;
      }
      case Inst::Pluck: {
        // Karplus-Strong: each sample averages this slot with the next and damps the result by
        // 0.996. Every lap round the line therefore loses level and high frequencies, like a
        // string dying away.
        double cur = line[lp];
        size_t next = (lp + 1) % line.size();
        double avg = 0.5 * (cur + line[next]) * 0.996;
        line[lp] = avg;
        lp = next;
        v = cur * (t < gate ? 1.0 : std::max(0.0, 1 - (t - gate) / Release(inst)));
        break;
      }
      case Inst::Harpsi: {
        double env = std::exp(-t / 0.45) * (t < gate ? 1 : std::max(0.0, 1 - (t - gate) / 0.3));
        double raw = o1.Saw(freq) * 0.6 + o2.Square(freq * 2, 0.3) * 0.3;
        // The cutoff sweeps from 12 times freq down towards 2 times freq within tens of
        // milliseconds, which gives the bright plucked edge.
        f.Run(raw, freq * (2 + 10 * std::exp(-t / 0.05)), 0.2);
        v = f.low * env * std::min(1.0, t / 0.001);
        break;
      }
      case Inst::Pad:
      case Inst::Strings: {
        bool pad = inst == Inst::Pad;
        // Pad swells in over 0.4 s and releases over 0.9 s. Strings respond faster.
        double env = pad ? Adsr(t, gate, 0.4, 0.3, 0.8, 0.9) : Adsr(t, gate, 0.12, 0.2, 0.85, 0.4);
        // Two saws detuned by ±0.3% beat against each other. The third saw sits about an octave up
        // for Pad and at unison for Strings.
        double raw = o1.Saw(freq * 0.997) + o2.Saw(freq * 1.003) + o3.Saw(freq * (pad ? 2.002 : 1.0)) * 0.5;
        f.Run(raw, pad ? 1400 : 2800, 0.15);
        v = f.low * env * 0.4;
        break;
      }
      case Inst::Choir: {
        double env = Adsr(t, gate, 0.25, 0.2, 0.85, 0.8);
        double vib = 1 + 0.005 * SinCycles(4.8 * t);
        double raw = o1.Saw(freq * vib * 0.996) + o2.Saw(freq * vib * 1.004) + o3.Saw(freq * vib);
        f.Run(raw, 750, 0.75);   // "ah": first formant
        f2.Run(raw, 1150, 0.75); // second formant
        v = (f.band + f2.band * 0.6) * env * 0.5;
        break;
      }
      case Inst::Bass: {
        double env = Adsr(t, gate, 0.004, 0.15, 0.7, 0.08);
        // A square wave an octave below the saw thickens the low end.
        double raw = o1.Saw(freq) * 0.7 + o2.Square(freq * 0.5) * 0.4;
        // The cutoff falls from 1620 Hz towards 220 Hz with a 0.08 s time constant.
        f.Run(raw, 220 + 1400 * std::exp(-t / 0.08), 0.35);
        v = f.low * env;
        break;
      }
      case Inst::SoftBass: {
        double env = Adsr(t, gate, 0.02, 0.3, 0.8, 0.15);
        v = (o1.Sine(freq) * 0.85 + o2.Tri(freq) * 0.25) * env;
        break;
      }
      case Inst::DistBass: {
        double env = Adsr(t, gate, 0.004, 0.2, 0.8, 0.08);
        double raw = o1.Saw(freq) + o2.Saw(freq * 1.005) + o3.Square(freq * 0.5) * 0.6;
        // Boosting by 2.5 and then taking tanh soft-clips the sum into ±1 and adds harmonics.
        raw = std::tanh(raw * 2.5);
        f.Run(raw, 900 + 1500 * std::exp(-t / 0.1), 0.3);
        v = f.low * env * 0.8;
        break;
      }
      case Inst::Lead:
      case Inst::SuperSaw: {
        bool wide = inst == Inst::SuperSaw;
        double vib = 1 + 0.005 * SinCycles(5.8 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
        double env = Adsr(t, gate, 0.008, 0.2, 0.75, 0.12);
        double raw = o1.Saw(freq * vib * 0.996) + o2.Saw(freq * vib * 1.004);
        // SuperSaw adds two saws spread wider, at ±1.1%. Its lower final gain of 0.35, against
        // 0.5, offsets the extra voices.
        if (wide) raw += o3.Saw(freq * vib * 1.011) * 0.8 + o4.Saw(freq * vib * 0.989) * 0.8;
        f.Run(raw, 1800 + 3500 * std::exp(-t / 0.15), 0.25);
        v = f.low * env * (wide ? 0.35 : 0.5);
        break;
      }
      case Inst::Square: {
        double vib = 1 + 0.006 * SinCycles(6 * t) * std::min(1.0, std::max(0.0, t - 0.1) / 0.2);
        double env = Adsr(t, gate, 0.005, 0.15, 0.7, 0.1);
        f.Run(o1.Square(freq * vib, 0.25), 3500, 0.1);
        v = f.low * env * 0.5;
        break;
      }
      case Inst::Brass: {
        double env = Adsr(t, gate, 0.04, 0.2, 0.85, 0.12);
        double vib = 1 + 0.004 * SinCycles(5 * t) * std::min(1.0, t / 0.3);
        double raw = o1.Saw(freq * vib) + o2.Saw(freq * vib * 1.006) * 0.8;
        // The cutoff opens from 500 Hz over the first 80 ms and follows the envelope. At a sustain
        // of 0.85 the factor is 0.955.
        f.Run(raw, 500 + 2600 * std::min(1.0, t / 0.08) * (0.7 + 0.3 * env), 0.2);
        v = f.low * env * 0.5;
        break;
      }
    }
    // a touch of smoothing against stray edges
    double s = 0.5 * (v + prev);
    prev = v;
    out[i] = static_cast<float>(s * vel);
  }
}

Samples RenderDrum(Drum d) {
  // The seed comes only from the drum's index, so each drum has its own noise and identical
  // samples on every run. Hit caches the result per song.
  Noise n(static_cast<uint32_t>(d) * 977 + 5);
  Osc o1, o2, o3;
  Svf f, f2;
  // The default length is 0.4 s; only the longer-ringing drums below override it.
  double len = 0.4;
  switch (d) {
    case Drum::Crash: len = 1.6; break;
    case Drum::HatOpen: len = 0.45; break;
    case Drum::Taiko: len = 0.9; break;
    case Drum::Anvil: len = 0.8; break;
    default: break;
  }
  Samples s(static_cast<size_t>(len * SampleRate), 0.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / SampleRate;
    double v = 0;
    double nz = n.Next();
    switch (d) {
      case Drum::Kick:
        // The pitch drops from 158 Hz towards 48 Hz with a 30 ms time constant under a 0.22 s body
        // decay. A 4 ms burst of low-passed noise adds the click.
        v = o1.Sine(48 + 110 * std::exp(-t / 0.03)) * std::exp(-t / 0.22);
        f.Run(nz, 3000, 0.1);
        v += f.low * std::exp(-t / 0.004) * 0.6;
        break;
      case Drum::Snare:
        f.Run(nz, 4200, 0.2);
        v = o1.Sine(185 * (1 + 0.3 * std::exp(-t / 0.01))) * std::exp(-t / 0.05) * 0.6 +
            (f.band + f.high * 0.4) * std::exp(-t / 0.11) * 0.9;
        break;
      case Drum::Clap: {
        f.Run(nz, 1400, 0.5);
        double env = 0;
        // Three bursts at 0, 11 and 23 ms, each decaying over 8 ms. Taking the maximum keeps
        // overlapping bursts from adding up.
        for (double at : {0.0, 0.011, 0.023}) if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.008));
        // A 0.1 s tail at 70% follows the third burst.
        env = std::max(env, t >= 0.023 ? 0.7 * std::exp(-(t - 0.023) / 0.1) : 0.0);
        v = f.band * env * 1.6;
        break;
      }
      case Drum::HatClosed:
      case Drum::HatOpen:
        f.Run(nz, 8000, 0.3);
        // Open and closed hats share the filter and differ only in decay: 0.16 s against 0.03 s.
        v = f.high * std::exp(-t / (d == Drum::HatOpen ? 0.16 : 0.03)) * 0.6;
        break;
      case Drum::Shaker:
        f.Run(nz, 6500, 0.4);
        v = f.band * std::min(1.0, t / 0.012) * std::exp(-t / 0.04) * 0.7;
        break;
      case Drum::TomLow:
      case Drum::TomMid:
      case Drum::TomHigh: {
        // The toms sit at 90, 130 and 180 Hz. Each starts 50% above its pitch and falls to it.
        double base = d == Drum::TomLow ? 90 : d == Drum::TomMid ? 130 : 180;
        v = o1.Sine(base * (1 + 0.5 * std::exp(-t / 0.04))) * std::exp(-t / 0.25);
        f.Run(nz, 1500, 0.2);
        v += f.low * std::exp(-t / 0.01) * 0.4;
        break;
      }
      case Drum::Taiko:
        v = o1.Sine(62 + 40 * std::exp(-t / 0.05)) * std::exp(-t / 0.32) +
            o2.Sine(140 + 30 * std::exp(-t / 0.05)) * std::exp(-t / 0.15) * 0.3;
        f.Run(nz, 800, 0.3);
        v += f.low * std::exp(-t / 0.015) * 1.2;
        break;
      case Drum::Shime:
        v = o1.Sine(420 * (1 + 0.2 * std::exp(-t / 0.01))) * std::exp(-t / 0.06);
        f.Run(nz, 2500, 0.4);
        v += f.band * std::exp(-t / 0.01) * 0.8;
        break;
      case Drum::Crash:
        f.Run(nz, 5500, 0.2);
        v = (f.high * 0.7 + f.band * 0.3) * std::exp(-t / 0.55) * std::min(1.0, t / 0.002) * 0.7;
        break;
      case Drum::Rim:
        v = o1.Sine(820) * std::exp(-t / 0.012) + nz * std::exp(-t / 0.003) * 0.5;
        break;
      case Drum::Tick:
        v = (o1.Sine(3100) + o2.Sine(5270) * 0.5) * std::exp(-t / 0.006) * 0.8;
        break;
      case Drum::Anvil:
        // Three inharmonic partials give the metallic ring.
        v = (o1.Sine(870) + o2.Sine(2170) * 0.6 + o3.Sine(3510) * 0.4) * std::exp(-t / 0.25) * 0.6;
        f2.Run(nz, 5000, 0.2);
        v += f2.high * std::exp(-t / 0.005);
        break;
    }
    s[i] = static_cast<float>(v);
  }
  FadeEdges(s, 0.0, 0.01);
  return s;
}
