// The music: a small sequencer with synthesized instruments and drums, the
// seven tracks written in a compact note notation, and the Ogg Vorbis
// writer. Every track is rendered with its tail folded back onto its start
// and its reverb run round the loop, so the end leads into the beginning
// without a seam.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "synth.h"
#include "toolkit.h"

namespace {

std::atomic<bool> MusicFailed{false};

// ---- instruments ------------------------------------------------------------------

enum class Inst { Flute, Bell, Pluck, Pad, Bass, SoftBass, Lead, Square, Harpsi, Brass, Choir,
                  Shakuhachi, DistBass, Strings, SuperSaw };

struct NoteEvent {
  double beat, beats;
  double midi;
  double vel;
};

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

// Renders one note into `out` (mono), `gate` seconds held.
void RenderNote(Inst inst, double freq, double gate, double vel, uint32_t seed, Samples& out) {
  double len = gate + Release(inst);
  out.assign(static_cast<size_t>(len * SampleRate) + 1, 0.0f);
  Osc o1, o2, o3, o4;
  o2.phase = 0.33;
  o3.phase = 0.61;
  Svf f, f2;
  Noise n(seed);
  // Karplus-Strong string for the plucked instruments.
  std::vector<double> line;
  size_t lp = 0;
  if (inst == Inst::Pluck) {
    line.resize(std::max<size_t>(2, static_cast<size_t>(SampleRate / freq)));
    Svf shape;
    for (auto& v : line) {
      shape.Run(n.Next(), freq * 6, 0.1);
      v = shape.low;
    }
  }
  double prev = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / SampleRate;
    double v = 0;
    switch (inst) {
      case Inst::Flute: {
        double vib = 1 + 0.006 * SinCycles(5.2 * t) * std::min(1.0, t / 0.4);
        double env = Adsr(t, gate, 0.06, 0.1, 0.85, 0.2);
        f.Run(n.Next(), freq * 2, 0.9);
        v = (o1.Sine(freq * vib) * 0.8 + o2.Tri(freq * vib) * 0.15 + f.band * 0.1) * env;
        break;
      }
      case Inst::Shakuhachi: {
        // breathy, sliding up into the note, deep vibrato
        double slide = 1 - 0.035 * std::exp(-t / 0.06);
        double vib = 1 + 0.012 * SinCycles(5.5 * t) * std::min(1.0, std::max(0.0, t - 0.2) / 0.3);
        double env = Adsr(t, gate, 0.08, 0.15, 0.8, 0.2);
        f.Run(n.Next(), freq * 1.5, 0.9);
        v = (o1.Sine(freq * slide * vib) * 0.75 + f.band * 0.22 + o2.Sine(freq * 2 * slide) * 0.08) * env;
        break;
      }
      case Inst::Bell: {
        double idx = 2.2 * std::exp(-t / 0.25);
        double mod = o2.Sine(freq * 3.5) * idx;
        double car = SinCycles(o1.phase + mod / TwoPi);
        o1.Sine(freq);  // only advances the carrier's phase
        v = car * std::exp(-t / 0.9) * std::min(1.0, t / 0.002);
        if (t > gate) v *= std::max(0.0, 1 - (t - gate) / Release(inst));
        break;
      }
      case Inst::Pluck: {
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
        f.Run(raw, freq * (2 + 10 * std::exp(-t / 0.05)), 0.2);
        v = f.low * env * std::min(1.0, t / 0.001);
        break;
      }
      case Inst::Pad:
      case Inst::Strings: {
        bool pad = inst == Inst::Pad;
        double env = pad ? Adsr(t, gate, 0.4, 0.3, 0.8, 0.9) : Adsr(t, gate, 0.12, 0.2, 0.85, 0.4);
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
        double raw = o1.Saw(freq) * 0.7 + o2.Square(freq * 0.5) * 0.4;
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

// ---- drums ---------------------------------------------------------------------------

enum class Drum { Kick, Snare, HatClosed, HatOpen, Clap, TomLow, TomMid, TomHigh, Taiko, Shime,
                  Crash, Shaker, Rim, Tick, Anvil };

Samples RenderDrum(Drum d) {
  Noise n(static_cast<uint32_t>(d) * 977 + 5);
  Osc o1, o2, o3;
  Svf f, f2;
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
        for (double at : {0.0, 0.011, 0.023}) if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.008));
        env = std::max(env, t >= 0.023 ? 0.7 * std::exp(-(t - 0.023) / 0.1) : 0.0);
        v = f.band * env * 1.6;
        break;
      }
      case Drum::HatClosed:
      case Drum::HatOpen:
        f.Run(nz, 8000, 0.3);
        v = f.high * std::exp(-t / (d == Drum::HatOpen ? 0.16 : 0.03)) * 0.6;
        break;
      case Drum::Shaker:
        f.Run(nz, 6500, 0.4);
        v = f.band * std::min(1.0, t / 0.012) * std::exp(-t / 0.04) * 0.7;
        break;
      case Drum::TomLow:
      case Drum::TomMid:
      case Drum::TomHigh: {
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

// ---- the song and its notation -------------------------------------------------------

struct Song {
  const char* file;
  double bpm;
  int beatsPerBar;
  int bars;
  double reverb;  // wet level
  std::vector<float> l, r;
  std::map<Drum, Samples> drums;
  uint32_t seed = 1;

  double Sec(double beat) const { return beat * 60.0 / bpm; }
  size_t LoopLength() const {
    return static_cast<size_t>(std::llround(Sec(bars * beatsPerBar) * SampleRate));
  }
};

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

// "c#5", "bb3", "e4" -> MIDI number; -1 when the token is not a note.
int ParseNote(const std::string& tok) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  if (tok.empty() || tok[0] < 'a' || tok[0] > 'g') return -1;
  int n = base[tok[0] - 'a'];
  size_t i = 1;
  while (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) n += tok[i++] == '#' ? 1 : -1;
  if (i >= tok.size()) return -1;
  int octave = std::atoi(tok.c_str() + i);
  return n + 12 * (octave + 1);
}

// Melody notation: tokens of one `step` beat each; "-" holds the last note,
// "r" rests, "note:n" or "r:n" lasts n steps, "|" is only a bar line.
std::vector<NoteEvent> ParseMelody(const std::string& text, double startBeat, double step,
                                   double vel = 1.0) {
  std::vector<NoteEvent> notes;
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');  // bar lines only guide the eye
  std::istringstream in(spaced);
  std::string tok;
  double beat = startBeat;
  bool open = false;
  while (in >> tok) {
    int count = 1;
    size_t colon = tok.find(':');
    if (colon != std::string::npos) {
      count = std::atoi(tok.c_str() + colon + 1);
      tok = tok.substr(0, colon);
    }
    double len = step * count;
    if (tok == "-") {
      if (open) notes.back().beats += len;
    } else if (tok == "r") {
      open = false;
    } else {
      int m = ParseNote(tok);
      if (m < 0) {
        std::fprintf(stderr, "datagen: bad note '%s'\n", tok.c_str());
        MusicFailed = true;
      } else {
        notes.push_back({beat, len, static_cast<double>(m), vel});
        open = true;
      }
    }
    beat += len;
  }
  return notes;
}

struct Chord {
  double beat, beats;
  int root;  // pitch class 0..11
  std::vector<int> tones;
};

// Chord names, one per `beats`: "Am", "F#m", "Bb", "G7", "Ebmaj7", "Gdim",
// "Dsus4", "E5"; "-" holds the last chord.
std::vector<Chord> ParseChords(const std::string& text, double startBeat, double beats) {
  std::vector<Chord> chords;
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in(spaced);
  std::string tok;
  double beat = startBeat;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
  while (in >> tok) {
    if (tok == "-") {
      if (!chords.empty()) chords.back().beats += beats;
      beat += beats;
      continue;
    }
    Chord c{beat, beats, base[(tok[0] | 32) - 'a'], {}};
    size_t i = 1;
    if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) c.root += tok[i++] == '#' ? 1 : -1;
    c.root = (c.root + 12) % 12;
    std::string q = tok.substr(i);
    if (q == "m") c.tones = {0, 3, 7};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "dim") c.tones = {0, 3, 6};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "5") c.tones = {0, 7};
    else c.tones = {0, 4, 7};
    chords.push_back(c);
    beat += beats;
  }
  return chords;
}

// Sustained chord voiced close above `low`.
void PadChords(Song& s, Inst inst, const std::vector<Chord>& chords, int low, double gain,
               double pan = 0) {
  for (const Chord& c : chords) {
    for (int iv : c.tones) {
      int m = low + ((c.root + iv - low) % 12 + 12) % 12;
      Play(s, inst, {c.beat, c.beats, static_cast<double>(m), 1.0}, gain, pan);
    }
  }
}

// Broken chords: the pattern names chord tones by index (a tone past the
// chord's last wraps up an octave), one per step; "." rests.
void Arpeggio(Song& s, Inst inst, const std::vector<Chord>& chords, const std::string& pattern,
              double step, int low, double gain, double pan, double hold = 1.0) {
  std::vector<std::string> toks;
  std::istringstream in(pattern);
  for (std::string t; in >> t;) toks.push_back(t);
  for (const Chord& c : chords) {
    int k = 0;
    for (double b = 0; b < c.beats - 1e-9; b += step, ++k) {
      const std::string& t = toks[k % toks.size()];
      if (t == ".") continue;
      int idx = std::atoi(t.c_str());
      int n = static_cast<int>(c.tones.size());
      int root = low + ((c.root - low) % 12 + 12) % 12;
      int m = root + c.tones[idx % n] + 12 * (idx / n);
      Play(s, inst, {c.beat + b, step * hold, static_cast<double>(m), 1.0}, gain, pan);
    }
  }
}

// Bass line: per step "R" root, "5" fifth, "8" octave, "3" third, "-" holds,
// "." rests.
void BassLine(Song& s, Inst inst, const std::vector<Chord>& chords, const std::string& pattern,
              double step, int low, double gain) {
  std::vector<std::string> toks;
  std::istringstream in(pattern);
  for (std::string t; in >> t;) toks.push_back(t);
  for (const Chord& c : chords) {
    int root = low + ((c.root - low) % 12 + 12) % 12;
    int k = 0;
    std::vector<NoteEvent> line;
    bool open = false;
    for (double b = 0; b < c.beats - 1e-9; b += step, ++k) {
      const std::string& t = toks[k % toks.size()];
      if (t == "-") {
        if (open) line.back().beats += step;
        continue;
      }
      if (t == ".") {
        open = false;
        continue;
      }
      int m = root;
      if (t == "5") m = root + 7;
      else if (t == "8") m = root + 12;
      else if (t == "3") m = root + c.tones[1 % c.tones.size()];
      line.push_back({c.beat + b, step, static_cast<double>(m), 1.0});
      open = true;
    }
    for (const NoteEvent& e : line) Play(s, inst, e, gain, 0);
  }
}

void Notes(Song& s, Inst inst, const std::vector<NoteEvent>& notes, double gain, double pan,
           int transpose = 0) {
  for (NoteEvent e : notes) {
    e.midi += transpose;
    Play(s, inst, e, gain, pan);
  }
}

// One drum lane over `bars` bars from `bar`: the pattern spans one bar, one
// character per step; 'x' hits, 'o' hits softly, anything else rests.
void Lane(Song& s, Drum d, int bar, int bars, const std::string& pattern, double gain,
          double pan = 0) {
  double step = static_cast<double>(s.beatsPerBar) / pattern.size();
  for (int b = 0; b < bars; ++b)
    for (size_t i = 0; i < pattern.size(); ++i) {
      char c = pattern[i];
      if (c == 'x' || c == 'o')
        Hit(s, d, (bar + b) * s.beatsPerBar + i * step, c == 'x' ? 1.0 : 0.55, gain, pan);
    }
}

double BarBeat(const Song& s, int bar) { return static_cast<double>(bar) * s.beatsPerBar; }

// ---- mastering and encoding ------------------------------------------------------------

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
  // saturating limiter and the final level.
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
      v = static_cast<float>((1.5 * x - 0.5 * x * x * x) * 0.85);
    }
}

bool WriteOgg(const std::string& path, const Song& s, int serial) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, SampleRate, 0.0f) != 0) {
    std::fprintf(stderr, "datagen: the Vorbis encoder refused its settings\n");
    vorbis_info_clear(&vi);
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", s.file);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);  // fixed serial: the same bytes every run
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  bool ok = true;
  auto write = [&](const ogg_page& p) {
    ok = ok && std::fwrite(p.header, 1, p.header_len, out) == static_cast<size_t>(p.header_len);
    ok = ok && std::fwrite(p.body, 1, p.body_len, out) == static_cast<size_t>(p.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) write(og);
  size_t n = s.l.size(), pos = 0;
  bool eos = false;
  while (!eos) {
    size_t chunk = std::min<size_t>(4096, n - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      std::memcpy(buf[0], s.l.data() + pos, chunk * sizeof(float));
      std::memcpy(buf[1], s.r.data() + pos, chunk * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          write(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

// ---- the tracks ----------------------------------------------------------------------

// Title: calm, D major, 76 BPM. Harp and pad alone, then the flute's tune,
// then the bells take it higher and hand back to the harp.
void ComposeTitle(Song& s) {
  auto intro = ParseChords("D Bm G A", BarBeat(s, 0), 4);
  auto a = ParseChords("D A Bm F#m G D Em A", BarBeat(s, 4), 4);
  auto b = ParseChords("G A F#m Bm Em A D D", BarBeat(s, 12), 4);
  for (auto* ch : {&intro, &a, &b}) {
    PadChords(s, Inst::Pad, *ch, 57, 0.16);
    Arpeggio(s, Inst::Pluck, *ch, "0 1 2 3 4 3 2 1", 0.5, 50, 0.3, -0.3, 1.5);
  }
  BassLine(s, Inst::SoftBass, a, "R - - - 5 - - -", 0.5, 38, 0.45);
  BassLine(s, Inst::SoftBass, b, "R - - - 5 - 8 -", 0.5, 38, 0.45);
  BassLine(s, Inst::SoftBass, intro, "R - - - - - - -", 0.5, 38, 0.35);
  auto tuneA = ParseMelody(
      "f#5 - - e5 d5 - e5 f#5 | e5 - - - a4 - - - | d5 - - c#5 b4 - c#5 d5 | c#5 - - - f#4 - - - |"
      "b4 - d5 - g5 - f#5 e5 | f#5 - - - d5 - a4 - | g4 - b4 - e5 - d5 c#5 | e5 - - - - - r r",
      BarBeat(s, 4), 0.5);
  Notes(s, Inst::Flute, tuneA, 0.42, 0.1);
  auto tuneB = ParseMelody(
      "d6 - - c#6 b5 - a5 - | c#6 - - b5 a5 - e5 - | a5 - - g#5 f#5 - c#5 - | d5 - f#5 - b5 - - - |"
      "g5 - - f#5 e5 - b4 - | c#5 - e5 - a5 - g5 - | f#5 - - e5 d5 - - - | - - - - r r r r",
      BarBeat(s, 12), 0.5);
  Notes(s, Inst::Bell, tuneB, 0.22, 0.25);
  Notes(s, Inst::Flute, tuneB, 0.3, -0.1, -12);
  Lane(s, Drum::Kick, 4, 16, "x.......x.......", 0.35);
  Lane(s, Drum::Shaker, 4, 16, "..o...x...o...x.", 0.25, 0.4);
  Lane(s, Drum::Rim, 12, 8, "....x.......x...", 0.2, -0.3);
}

// Stage: driving, A minor, 150 BPM: riff, tune, tune an octave up, a
// lifting middle, a bridge, and the riff again leading back in.
void ComposeStage(Song& s) {
  auto intro = ParseChords("Am Am F G", BarBeat(s, 0), 4);
  auto a1 = ParseChords("Am F G Em Am F G E", BarBeat(s, 4), 4);
  auto a2 = ParseChords("Am F G Em Am F G E", BarBeat(s, 12), 4);
  auto b = ParseChords("F G Am Am F G E E", BarBeat(s, 20), 4);
  auto c = ParseChords("Dm Am Dm E F G Am G", BarBeat(s, 28), 4);
  auto out = ParseChords("Am F G E", BarBeat(s, 36), 4);
  for (auto* ch : {&intro, &a1, &a2, &b, &out})
    BassLine(s, Inst::Bass, *ch, "R R 8 R R R 8 R", 0.5, 33, 0.5);
  BassLine(s, Inst::Bass, c, "R - . R 5 - 8 -", 0.5, 33, 0.5);
  for (auto* ch : {&a1, &a2, &b, &c}) PadChords(s, Inst::Strings, *ch, 55, 0.13);
  PadChords(s, Inst::Pad, intro, 55, 0.12);
  Arpeggio(s, Inst::Square, a2, "0 1 2 1 3 2 1 2", 0.25, 57, 0.12, 0.4, 0.8);
  Arpeggio(s, Inst::Square, b, "0 1 2 3 2 1 2 3", 0.25, 57, 0.12, 0.4, 0.8);
  Arpeggio(s, Inst::Square, out, "0 . 2 . 1 . 2 3", 0.25, 57, 0.12, 0.4, 0.8);
  const char* tune =
      "a4 - c5 - e5 - a5 g5 | f5 - e5 - c5 - a4 - | g4 - b4 - d5 - g5 f5 | e5 - - - b4 - - - |"
      "a4 - c5 - e5 - a5 b5 | c6 - b5 - a5 - f5 - | g5 - f5 - d5 - b4 - | g#4 - b4 - e5 - - -";
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.36, 0.05);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 12), 0.5), 0.3, 0.05, 12);
  Notes(s, Inst::Square, ParseMelody(tune, BarBeat(s, 12), 0.5), 0.12, -0.3);
  Notes(s, Inst::Lead,
        ParseMelody("c5 - - d5 e5 - f5 - | g5 - - f5 e5 - d5 - | e5 - - - a5 - - - | a5 - g5 - e5 - c5 - |"
                    "c5 - - d5 e5 - f5 - | g5 - - a5 b5 - d6 - | b5 - - - g#5 - - - | e5 - - - - - r r",
                    BarBeat(s, 20), 0.5),
        0.36, 0.05);
  Notes(s, Inst::Brass,
        ParseMelody("f5 - - - e5 - d5 - | e5 - - - c5 - - - | f5 - - - a5 - f5 - | g#5 - - - e5 - - - |"
                    "a5 - - - c6 - a5 - | b5 - - - g5 - d5 - | e5 - - - a5 - - - | b5 - - - d6 - - -",
                    BarBeat(s, 28), 0.5),
        0.34, 0.0);
  Lane(s, Drum::Kick, 0, 40, "x.....x.x.......", 0.7);
  Lane(s, Drum::Snare, 2, 38, "....x.......x...", 0.5);
  Lane(s, Drum::HatClosed, 0, 20, "x.x.x.x.x.x.x.x.", 0.25, 0.3);
  Lane(s, Drum::HatClosed, 20, 8, "x.x.x.x.x.x.x.x.", 0.2, 0.3);
  Lane(s, Drum::HatOpen, 20, 8, "..x...x...x...x.", 0.22, 0.3);
  Lane(s, Drum::HatClosed, 28, 12, "xxxxxxxxxxxxxxxx", 0.14, 0.3);
  for (int bar : {4, 12, 20, 28, 36}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, -0.3);
  Lane(s, Drum::Snare, 35, 1, "........x.xxxxxx", 0.45);
  Lane(s, Drum::TomMid, 39, 1, "........x.x.....", 0.5, -0.2);
  Lane(s, Drum::TomLow, 39, 1, "............x.x.", 0.55, 0.2);
}

// Stage 1 boss, the ghost swordswoman: D minor with the "in" scale's flat
// second, shakuhachi and koto over taiko, 138 BPM. The taiko and bass stay
// under the flute so the tune carries.
void ComposeBoss0(Song& s) {
  auto intro = ParseChords("Dm Dm Bb A", BarBeat(s, 0), 4);
  auto a = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 4), 4);
  auto b = ParseChords("Gm Dm Bb A Gm Dm Eb A", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 20), 4);
  auto brk = ParseChords("Dm Dm Eb A", BarBeat(s, 28), 4);
  auto out = ParseChords("Dm Bb Eb A", BarBeat(s, 32), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &brk, &out}) {
    PadChords(s, Inst::Strings, *ch, 50, 0.16);
    BassLine(s, Inst::Bass, *ch, "R - - R - - 8 - R - - R - - 5 -", 0.25, 38, 0.2);
  }
  for (auto* ch : {&intro, &b, &out})
    Arpeggio(s, Inst::Pluck, *ch, "0 2 1 3 2 4 3 2", 0.5, 62, 0.26, 0.35);
  const char* tune =
      "d5 - - eb5 d5 - a4 - | bb4 - - a4 g4 - - - | d5 - - - g5 - f5 eb5 | d5 - - - - - r r |"
      "a5 - - bb5 a5 - g5 - | f5 - d5 - bb4 - - - | eb5 - - d5 eb5 - g5 - | a5 - - - - - r r";
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.62, -0.05);
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.56, -0.05);
  Notes(s, Inst::Pluck, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.28, 0.3, 12);
  Notes(s, Inst::Pluck,
        ParseMelody("g5 a5 bb5 a5 g5 d5 bb4 d5 | a5 - d6 - c6 - a5 - | bb5 a5 g5 f5 d5 - f5 - | e5 - a4 - c#5 - e5 - |"
                    "g5 - bb5 - d6 - bb5 - | a5 - f5 - d5 - a4 - | bb4 - eb5 - g5 - bb5 - | a5 - - - c#6 - - -",
                    BarBeat(s, 12), 0.5),
        0.4, -0.2);
  Notes(s, Inst::Shakuhachi,
        ParseMelody("d6:8 | a5:8 | bb5:8 | a5:8 | g5:8 | a5:8 | bb5:8 | c#6:8", BarBeat(s, 12), 0.5),
        0.18, 0.2);
  Lane(s, Drum::Taiko, 0, 28, "x.....x...x.x...", 0.4);
  Lane(s, Drum::Shime, 4, 24, "..x...x...x...xo", 0.36, 0.35);
  Lane(s, Drum::Kick, 4, 24, "x.......x.......", 0.18);
  Lane(s, Drum::Taiko, 28, 3, "x..x..x.x..x.x.x", 0.45);
  Lane(s, Drum::Shime, 28, 4, "xoxoxoxoxoxoxoxo", 0.25, 0.35);
  Lane(s, Drum::Taiko, 31, 1, "x.x.x.x.xxxxxxxx", 0.4);
  Lane(s, Drum::Taiko, 32, 4, "x.....x...x.x...", 0.4);
  for (int bar : {4, 12, 20, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.25, 0.3);
}

// Stage 2 boss, the knife thrower who stops time: clockwork harpsichord in
// C# harmonic minor at 168 BPM, with four bars where only the clock ticks.
void ComposeBoss1(Song& s) {
  auto intro = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 0), 4);
  auto a = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 4), 4);
  auto b = ParseChords("A B E C#m F#m G#7 C#m G#7", BarBeat(s, 12), 4);
  auto stop = ParseChords("C#m - - -", BarBeat(s, 20), 4);
  auto a2 = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 24), 4);
  auto c = ParseChords("F#m C#m F#m G#7 A B G#7 G#7", BarBeat(s, 32), 4);
  auto out = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 40), 4);
  for (auto* ch : {&intro, &a, &a2, &out})
    Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 2 1 2 1", 0.5, 61, 0.3, 0.3);
  for (auto* ch : {&b, &c}) Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 4 3 2 1", 0.25, 61, 0.25, 0.3);
  for (auto* ch : {&a, &b, &a2, &c, &out})
    BassLine(s, Inst::Bass, *ch, "R . R 5 R . 8 5", 0.5, 37, 0.45);
  for (auto* ch : {&b, &c}) PadChords(s, Inst::Strings, *ch, 56, 0.12);
  PadChords(s, Inst::Pad, stop, 56, 0.2);
  const char* tune =
      "c#5 - g#4 - c#5 d#5 e5 - | d#5 - b#4 - g#4 - - - | e5 - c#5 - e5 f#5 g#5 - | f#5 - d#5 - b#4 - - - |"
      "a5 - g#5 f#5 e5 - c#5 - | f#5 - e5 d#5 c#5 - a4 - | g#4 - b#4 - d#5 - f#5 - | e5 - - - c#5 - - -";
  Notes(s, Inst::Square, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.32, -0.15);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 24), 0.5), 0.3, -0.1, 12);
  Notes(s, Inst::Lead,
        ParseMelody("c#6 - b5 - a5 - e5 - | d#6 - c#6 - b5 - f#5 - | g#5 - - - b5 - e6 - | e6 - - d#6 c#6 - - - |"
                    "a5 - c#6 - f#6 - e6 - | d#6 - c#6 - b#5 - g#5 - | c#6 - - - g#5 - e5 - | b#4 - - - d#5 - g#5 -",
                    BarBeat(s, 12), 0.5),
        0.3, -0.1);
  Notes(s, Inst::Strings,
        ParseMelody("a5:8 | g#5:8 | a5:8 | b#5:8 | c#6:8 | d#6:8 | b#5:8 | g#5:8", BarBeat(s, 32), 0.5),
        0.3, -0.2);
  Lane(s, Drum::Tick, 0, 44, "x.o.x.o.x.o.x.o.", 0.3, 0.45);
  for (int from : {4, 24}) {
    Lane(s, Drum::Kick, from, 16, "x.......x.x.....", 0.6);
    Lane(s, Drum::Snare, from, 16, "....x.......x...", 0.45);
  }
  Lane(s, Drum::Kick, 40, 4, "x.......x.x.....", 0.6);
  Lane(s, Drum::Snare, 40, 3, "....x.......x...", 0.45);
  Lane(s, Drum::Snare, 43, 1, "....x...x.x.xxxx", 0.45);
  Lane(s, Drum::HatClosed, 12, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  Lane(s, Drum::HatClosed, 32, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  Hit(s, Drum::Anvil, BarBeat(s, 20), 1, 0.3, 0);
  for (int bar : {4, 12, 24, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.3, -0.3);
}

// Stage 3 boss, the guarding knight: a brass gallop in E minor, triplet
// feel at 126 BPM.
void ComposeBoss2(Song& s) {
  const double t = 1.0 / 3;  // a triplet eighth
  auto intro = ParseChords("Em Em", BarBeat(s, 0), 4);
  auto a = ParseChords("Em C D B Em C Am B", BarBeat(s, 2), 4);
  auto b = ParseChords("C D G Em C D B B", BarBeat(s, 10), 4);
  auto a2 = ParseChords("Em C D B Em C Am B", BarBeat(s, 18), 4);
  auto c = ParseChords("Am Em Am B C G Am B", BarBeat(s, 26), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &c}) {
    Arpeggio(s, Inst::Strings, *ch, "0 0 1 0 0 2 0 0 1 0 0 2", t, 52, 0.16, 0.3, 0.9);
    BassLine(s, Inst::Bass, *ch, "R . R R . R R . R R . 5", t, 28, 0.45);
  }
  PadChords(s, Inst::Pad, c, 55, 0.14);
  const char* tuneA =
      "e4:3 b4:3 e5:5 f#5:1 | g5:6 e5:3 c5:3 | d5:3 f#5:3 a5:5 g5:1 | f#5:9 r:3 |"
      "e5:2 f#5:1 g5:3 b5:3 a5:2 g5:1 | g5:3 e5:3 c5:5 d5:1 | e5:3 c5:3 a4:3 c5:3 | b4:9 d#5:3";
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 2), t), 0.4, 0);
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 18), t), 0.34, -0.15);
  Notes(s, Inst::Lead, ParseMelody(tuneA, BarBeat(s, 18), t), 0.16, 0.25, 12);
  Notes(s, Inst::Brass,
        ParseMelody("e5:6 g5:3 c6:3 | a5:6 f#5:3 d5:3 | g5:3 a5:3 b5:3 d6:3 | b5:9 r:3 |"
                    "c6:5 b5:1 a5:3 g5:3 | a5:5 g5:1 f#5:3 d5:3 | d#5:6 f#5:3 a5:3 | b5:9 r:3",
                    BarBeat(s, 10), t),
        0.4, 0);
  Notes(s, Inst::Flute,
        ParseMelody("a4:6 c5:6 | b4:6 g4:6 | a4:3 c5:3 e5:6 | d#5:12 | e5:6 g5:6 | d5:6 b4:6 | c5:3 e5:3 a5:6 | b5:6 d#5:6",
                    BarBeat(s, 26), t),
        0.42, 0.1);
  Lane(s, Drum::Kick, 0, 26, "x.xx.xx.xx.x", 0.55);
  Lane(s, Drum::Snare, 2, 24, "...x.....x..", 0.5);
  Lane(s, Drum::HatClosed, 2, 24, "x..x..x..x..", 0.2, 0.3);
  Lane(s, Drum::Kick, 26, 8, "x.....x.....", 0.55);
  Lane(s, Drum::Rim, 26, 8, "...x.....x..", 0.25);
  Lane(s, Drum::TomLow, 33, 1, "......x.xx.x", 0.5, -0.2);
  Lane(s, Drum::TomMid, 33, 1, "...x.x......", 0.5, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}

// Stage 4 boss, the iron-ball brute: a slow heavy riff in C# phrygian at 96
// BPM, toms and an anvil over a distorted bass.
void ComposeBoss3(Song& s) {
  const double st = 0.25;
  const char* riff = "c#2:3 c#2:1 r:2 c#2:2 d2:3 c#2:1 r:2 e2:2";
  const char* turn = "c#2:3 c#2:1 r:2 c#2:2 g2:2 f#2:2 e2:2 d2:2";
  for (int bar = 0; bar < 26; ++bar) {
    const char* line = (bar % 4 == 3) ? turn : riff;
    Notes(s, Inst::DistBass, ParseMelody(line, BarBeat(s, bar), st), 0.5, 0);
    Notes(s, Inst::Bass, ParseMelody(line, BarBeat(s, bar), st), 0.25, 0, 12);
  }
  auto a = ParseChords("C#m D C#m Bm C#m D E D", BarBeat(s, 2), 4);
  auto b = ParseChords("A B C#m C#m A B C#m D", BarBeat(s, 10), 4);
  auto a2 = ParseChords("C#m D C#m Bm C#m D", BarBeat(s, 18), 4);
  PadChords(s, Inst::Strings, a, 49, 0.12);
  PadChords(s, Inst::Choir, b, 56, 0.3);
  PadChords(s, Inst::Strings, a2, 49, 0.12);
  const char* tune =
      "c#4:8 e4:4 d4:4 | c#4:6 b3:2 a3:8 | g#3:8 a3:4 b3:4 | c#4:12 r:4 |"
      "e4:8 f#4:4 g#4:4 | a4:6 g#4:2 f#4:8 | e4:4 d4:4 c#4:4 d4:4 | c#4:12 r:4";
  Notes(s, Inst::Square, ParseMelody(tune, BarBeat(s, 2), st), 0.34, 0.15, 12);
  Notes(s, Inst::Lead,
        ParseMelody("e5:8 d5:8 | f#5:8 e5:8 | g#5:12 e5:4 | c#5:16 | e5:8 d5:8 | f#5:8 a5:8 | g#5:16 | a5:8 g#5:4 f#5:4",
                    BarBeat(s, 10), st),
        0.34, -0.1);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 18), st), 0.3, -0.1, 12);
  Lane(s, Drum::Kick, 0, 26, "x.....x...x.....", 0.7);
  Lane(s, Drum::Snare, 2, 22, "........x.......", 0.6);
  Lane(s, Drum::TomLow, 2, 22, "..............x.", 0.45, 0.2);
  Lane(s, Drum::HatClosed, 2, 22, "x...x...x...x...", 0.2, -0.3);
  Lane(s, Drum::Anvil, 2, 24, "............x...", 0.22, 0.35);
  Lane(s, Drum::TomLow, 25, 1, "x..x..x.x.x.xxxx", 0.5, -0.2);
  Lane(s, Drum::TomMid, 24, 1, "........x.x.x.x.", 0.45, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.4, -0.3);
}

// Stage 5 boss, the winged one with the light cannon: the final fight, F
// minor at 176 BPM, choir, supersaw and driving sixteenths.
void ComposeBoss4(Song& s) {
  auto intro = ParseChords("Fm Db Eb C", BarBeat(s, 0), 4);
  auto a = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 4), 4);
  auto b = ParseChords("Db Eb Fm Fm Db Eb C C", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 20), 4);
  auto c = ParseChords("Bbm Fm Db Eb Bbm Fm G C", BarBeat(s, 28), 4);
  auto d = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 36), 4);
  auto out = ParseChords("Fm Db Eb C", BarBeat(s, 44), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &c, &d, &out}) {
    Arpeggio(s, Inst::Square, *ch, "0 1 2 3 4 3 2 1", 0.25, 53, 0.14, 0.35, 0.7);
    PadChords(s, Inst::Choir, *ch, 56, 0.22);
  }
  for (auto* ch : {&a, &b, &a2, &d, &out})
    BassLine(s, Inst::Bass, *ch, "R R 8 R R 8 R 8", 0.5, 29, 0.45);
  BassLine(s, Inst::Bass, intro, "R - - - - - - -", 0.5, 29, 0.45);
  BassLine(s, Inst::Bass, c, "R - - - R - 5 -", 0.5, 29, 0.45);
  const char* tune =
      "f5 - g5 - ab5 - c6 - | db6 - c6 - ab5 - f5 - | g5 - ab5 - bb5 - eb6 - | e5 - g5 - c6 - - - |"
      "f5 - g5 - ab5 - c6 - | db6 - f6 - eb6 - db6 - | c6 - bb5 - ab5 - bb5 - | c6 - - - e5 - - -";
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.36, 0);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.32, 0);
  Notes(s, Inst::Brass, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, -0.2, -12);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, 0.2);
  Notes(s, Inst::SuperSaw,
        ParseMelody("ab5 - - - bb5 - c6 - | bb5 - - - ab5 - g5 - | ab5 - - - c6 - f6 - | f6 - - - - - r r |"
                    "db6 - - - c6 - bb5 - | eb6 - - - db6 - c6 - | e6 - - - g6 - - - | f6 - e6 - c6 - bb5 -",
                    BarBeat(s, 12), 0.5),
        0.34, 0);
  Notes(s, Inst::Choir,
        ParseMelody("bb4:2 db5:2 | c5:4 | ab4:2 f4:2 | g4:2 bb4:2 | bb4:2 db5:2 | f5:4 | d5:2 b4:2 | c5:4",
                    BarBeat(s, 28), 1.0),
        0.5, 0);
  Lane(s, Drum::Kick, 0, 28, "x...x...x...x...", 0.65);
  Lane(s, Drum::Kick, 28, 8, "x.......x.x.....", 0.65);
  Lane(s, Drum::Kick, 36, 12, "x.x.x.x.x.x.x.x.", 0.55);
  Lane(s, Drum::Snare, 4, 24, "....x.......x...", 0.5);
  Lane(s, Drum::Snare, 28, 8, "........x.......", 0.55);
  Lane(s, Drum::Snare, 36, 12, "....x.......x...", 0.5);
  Lane(s, Drum::HatClosed, 4, 44, "xoxoxoxoxoxoxoxo", 0.16, 0.3);
  Lane(s, Drum::Clap, 12, 8, "....x.......x...", 0.3, -0.2);
  Lane(s, Drum::Snare, 47, 1, "x.x.x.x.xxxxxxxx", 0.4);
  for (int bar : {4, 12, 20, 28, 36}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}

struct Track {
  const char* file;
  double bpm;
  int beatsPerBar, bars;
  double reverb;
  void (*compose)(Song&);
  int serial;
};

const Track Tracks[] = {
    {"bgm/ttl_0.ogg", 76, 4, 20, 0.35, ComposeTitle, 0x7100},
    {"bgm/stg_0.ogg", 150, 4, 40, 0.18, ComposeStage, 0x7101},
    {"bgm/boss_0.ogg", 138, 4, 36, 0.22, ComposeBoss0, 0x7102},
    {"bgm/boss_1.ogg", 168, 4, 44, 0.2, ComposeBoss1, 0x7103},
    {"bgm/boss_2.ogg", 126, 4, 34, 0.2, ComposeBoss2, 0x7104},
    {"bgm/boss_3.ogg", 96, 4, 26, 0.22, ComposeBoss3, 0x7105},
    {"bgm/boss_4.ogg", 176, 4, 48, 0.2, ComposeBoss4, 0x7106},
};

void MakeTrack(const Track& t) {
  Song s{t.file, t.bpm, t.beatsPerBar, t.bars, t.reverb, {}, {}, {}};
  s.seed = static_cast<uint32_t>(t.serial);
  s.l.reserve(s.LoopLength() + 8 * SampleRate);
  s.r.reserve(s.LoopLength() + 8 * SampleRate);
  t.compose(s);
  Master(s);
  if (WriteOgg(OutputPath(t.file), s, t.serial))
    CountWrittenFile();
  else
    MusicFailed = true;
}

}  // namespace

void MakeMusic() {
  // Two workers share the tracks; each track's bytes depend only on itself.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < std::size(Tracks);) MakeTrack(Tracks[i]);
  };
  std::thread helper(work);
  work();
  helper.join();
}

bool AudioFailed() { return MusicFailed || SoundsFailed(); }
