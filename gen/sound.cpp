// The 40 sound slots' files, synthesized: whooshes from swept band-passed
// noise, thuds from falling sines, clanks from inharmonic partials, chimes
// from bells. Each is short, starts and ends at silence, has no offset,
// peaks at -1 dBFS at most and leaves at the same short-term loudness.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>

#include "audio.h"
#include "synth.h"
#include "toolkit.h"

namespace {

std::atomic<bool> Failed{false};

constexpr double Peak = 0.891;  // -1 dBFS

using Voice = std::function<double(double t)>;

Samples Render(double seconds, const Voice& v) {
  Samples s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(v(static_cast<double>(i) / SampleRate));
  FadeEdges(s, 0.0, 0.005);  // a part cut off mid-ring would click
  return s;
}

void Add(Samples& dst, const Samples& src, double gain, double at = 0) {
  size_t off = static_cast<size_t>(at * SampleRate);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += static_cast<float>(src[i] * gain);
}

double Exp(double t, double tau) { return std::exp(-t / tau); }
double LogSweep(double f0, double f1, double x) {
  return f0 * std::pow(f1 / f0, std::clamp(x, 0.0, 1.0));
}

// Band-passed noise whose centre sweeps from f0 through fPeak to f1; the
// loudness rises for `rise` of the length and then dies away.
Samples Whoosh(double seconds, double f0, double fPeak, double f1, double q, double rise,
               uint32_t seed) {
  Noise n(seed);
  Svf f;
  return Render(seconds, [&, seconds](double t) {
    double x = t / seconds;
    double fc = x < rise ? LogSweep(f0, fPeak, x / rise) : LogSweep(fPeak, f1, (x - rise) / (1 - rise));
    f.Run(n.Next(), fc, q);
    double env = x < rise ? std::sin(x / rise * Pi / 2) : std::pow(1 - (x - rise) / (1 - rise), 2);
    return f.band * env;
  });
}

// A sine whose pitch falls exponentially: the body of every thud and drum.
Samples Thud(double seconds, double f0, double f1, double pitchTau, double ampTau) {
  Osc o;
  return Render(seconds, [&](double t) {
    double f = f1 + (f0 - f1) * Exp(t, pitchTau);
    return o.Sine(f) * Exp(t, ampTau);
  });
}

// Struck metal: inharmonic partials, the high ones dying first.
Samples Clank(double seconds, double base, const std::vector<double>& ratios, double tau,
              uint32_t seed) {
  std::vector<Osc> oscs(ratios.size());
  Noise n(seed);
  Svf hp;
  return Render(seconds, [&](double t) {
    double v = 0;
    for (size_t i = 0; i < ratios.size(); ++i) {
      double decay = tau / (1 + i * 0.6);
      v += oscs[i].Sine(base * ratios[i]) * Exp(t, decay) / (1 + i * 0.35);
    }
    hp.Run(n.Next(), 4000, 0.2);
    v += hp.high * Exp(t, 0.008) * 1.5;
    return v;
  });
}

// A pitched tone of a given wave with its own pitch curve and envelope.
enum class Wave { Sine, Tri, Square, Saw };
Samples Tone(double seconds, Wave w, const std::function<double(double)>& freq,
             const std::function<double(double)>& env, double lowpass = 8000) {
  Osc o;
  Svf f;
  return Render(seconds, [&](double t) {
    double fr = freq(t);
    double v = 0;
    switch (w) {
      case Wave::Sine: v = o.Sine(fr); break;
      case Wave::Tri: v = o.Tri(fr); break;
      case Wave::Square: v = o.Square(fr); break;
      case Wave::Saw: v = o.Saw(fr); break;
    }
    f.Run(v, lowpass, 0.1);
    return f.low * env(t);
  });
}

// Soft bell: two sines at 1 and 2.76 with a quick shimmer.
Samples Bell(double seconds, double freq, double tau) {
  Osc a, b, c;
  return Render(seconds, [&](double t) {
    double attack = std::min(1.0, t / 0.003);
    return attack * (a.Sine(freq) * Exp(t, tau) + 0.4 * b.Sine(freq * 2.76) * Exp(t, tau * 0.4) +
                     0.2 * c.Sine(freq * 5.4) * Exp(t, tau * 0.15));
  });
}

// Rattling chain: a run of tiny metallic ticks.
Samples Rattle(double seconds, double rate, double pitch, uint32_t seed) {
  Samples s = Silence(seconds);
  Rng rng(seed);
  for (double at = 0.0; at < seconds - 0.05; at += (1.0 / rate) * rng.Range(0.6, 1.4)) {
    Samples tick = Clank(0.05, pitch * rng.Range(0.85, 1.2), {1.0, 1.71, 2.93}, 0.012, rng.Next());
    Add(s, tick, rng.Range(0.3, 0.6), at);
  }
  return s;
}

// Keeps peaks under the ceiling without clipping: the gain follows the
// signal's envelope, rising back over 40 ms after a peak and easing down
// over 4 ms before one.
void Limit(Samples& s, double ceiling) {
  std::vector<double> env(s.size());
  const double rel = std::exp(-1.0 / (0.040 * SampleRate));
  const double att = std::exp(-1.0 / (0.004 * SampleRate));
  double e = 0;
  for (size_t i = 0; i < s.size(); ++i) e = env[i] = std::max<double>(std::fabs(s[i]), e * rel);
  e = 0;
  for (size_t i = s.size(); i-- > 0;) {
    e = std::max<double>(std::fabs(s[i]), e * att);
    env[i] = std::max(env[i], e);
  }
  for (size_t i = 0; i < s.size(); ++i)
    if (env[i] > ceiling) s[i] = static_cast<float>(s[i] * ceiling / env[i]);
}

// Every effect leaves at the same short-term loudness, so a sound the game
// plays at a low slot volume is still heard over the music. Peaky sounds
// reach it through the limiter.
constexpr double TargetLoudness = -13.0;  // dB, as ShortLoudness measures

void MatchLoudness(Samples& s) {
  Normalize(s, Peak);
  for (int pass = 0; pass < 8; ++pass) {
    double gain = std::pow(10.0, (TargetLoudness - ShortLoudness(s)) / 20);
    if (std::fabs(gain - 1) < 0.02) break;
    for (float& v : s) v = static_cast<float>(v * gain);
    Limit(s, Peak);
  }
}

void Save(Samples s, const char* file) {
  RemoveDc(s);
  FadeEdges(s, 0.002, 0.012);
  // the fades tilt the mean of a short thud: take it out once more, then a
  // last millisecond of fade so both ends still sit on zero
  double mean = 0;
  for (float v : s) mean += v;
  mean /= std::max<size_t>(1, s.size());
  for (float& v : s) v -= static_cast<float>(mean);
  FadeEdges(s, 0.001, 0.001);
  MatchLoudness(s);
  std::string path = OutputPath(std::string("se/tavi/") + file);
  if (WriteWav(path, s, 1))
    CountWrittenFile();
  else
    Failed = true;
}

// ---- the sounds -------------------------------------------------------------------

void MenuSounds() {
  {  // decide: a bright two-bell rise
    Samples s = Bell(0.5, 1046.5, 0.18);
    Add(s, Bell(0.45, 1568.0, 0.2), 0.9, 0.06);
    Save(s, "decide.wav");
  }
  {  // cursor: a short soft tick
    Samples s = Tone(0.07, Wave::Square, [](double) { return 1318.5; },
                     [](double t) { return Exp(t, 0.018); }, 5000);
    Add(s, Bell(0.07, 2637.0, 0.02), 0.3);
    Save(s, "cursor.wav");
  }
  {  // cancel: two tones falling
    Samples s = Tone(0.1, Wave::Square, [](double) { return 784.0; },
                     [](double t) { return Exp(t, 0.05); }, 3000);
    Add(s, Tone(0.16, Wave::Square, [](double) { return 523.3; },
                [](double t) { return Exp(t, 0.06); }, 3000),
        1.0, 0.08);
    Save(s, "cancel1.wav");
  }
  {  // decide2: the title's confirm, a quick major arpeggio of bells
    Samples s = Silence(0.7);
    const double notes[4] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i) Add(s, Bell(0.55, notes[i], 0.22), 0.8, i * 0.045);
    Save(s, "decide2.wav");
  }
  {  // hp up: a rising sparkle
    Samples s = Silence(0.8);
    const double notes[5] = {659.3, 784.0, 987.8, 1318.5, 1568.0};
    for (int i = 0; i < 5; ++i) Add(s, Bell(0.45, notes[i], 0.15), 0.7, i * 0.07);
    Save(s, "hp_up.wav");
  }
}

void PlayerSounds() {
  {  // jump: a springy upward sweep with a puff of air
    Samples s = Tone(0.2, Wave::Tri, [](double t) { return LogSweep(260, 720, t / 0.2); },
                     [](double t) { return std::min(1.0, t / 0.005) * Exp(t, 0.07); });
    Add(s, Whoosh(0.15, 800, 2500, 1200, 0.3, 0.2, 3), 0.35);
    Save(s, "jump_1.wav");
  }
  {  // dash: a fast rush of air and a scuff
    Samples s = Whoosh(0.32, 400, 2600, 900, 0.45, 0.25, 4);
    Add(s, Thud(0.12, 140, 60, 0.03, 0.04), 0.5);
    Save(s, "dash.wav");
  }
  {  // sword slash: a sharp whoosh with a faint ring of steel
    Samples s = Whoosh(0.24, 1200, 5200, 1500, 0.55, 0.3, 5);
    Add(s, Clank(0.25, 2200, {1.0, 1.37, 2.11}, 0.06, 55), 0.08, 0.03);
    Save(s, "ch_attack1.wav");
  }
  {  // death start: a heavy blow and a falling cry
    Samples s = Thud(0.3, 160, 50, 0.04, 0.09);
    Add(s, Tone(0.5, Wave::Square, [](double t) { return LogSweep(420, 90, t / 0.5); },
                [](double t) { return std::min(1.0, t / 0.01) * Exp(t, 0.18); }, 1800),
        0.5, 0.03);
    Save(s, "ch_attack2.wav");
  }
  {  // heavier slash, lower and longer
    Samples s = Whoosh(0.32, 700, 3600, 800, 0.5, 0.35, 7);
    Add(s, Thud(0.1, 120, 70, 0.02, 0.03), 0.25, 0.05);
    Save(s, "ch_attack3.wav");
  }
  {  // anchor thrown: a rising whistle over the rattle of the chain
    Samples s = Tone(0.45, Wave::Sine,
                     [](double t) { return LogSweep(500, 1400, t / 0.45) * (1 + 0.03 * std::sin(t * 60)); },
                     [](double t) { return std::min(1.0, t / 0.02) * (1 - t / 0.45); });
    Add(s, Rattle(0.45, 38, 3200, 8), 0.6);
    Save(s, "pyoro04.wav");
  }
  {  // anchor hooks: struck metal, a ringing body under bright, inharmonic
     // partials that die first
    Samples s = Clank(0.7, 523, {1.0, 2.38, 3.51, 5.02, 6.48}, 0.22, 9);
    Add(s, Clank(0.45, 1870, {1.0, 1.59, 2.14, 2.87, 3.93, 4.61}, 0.11, 90), 1.2);
    Add(s, Clank(0.3, 2613, {1.0, 1.0063, 2.71, 3.37}, 0.07, 91), 0.9);  // a beating pair
    Add(s, Clank(0.2, 5230, {1.0, 1.27, 1.71}, 0.05, 92), 0.6);
    Add(s, Thud(0.1, 200, 90, 0.02, 0.03), 0.4);
    Save(s, "metal11.wav");
  }
  {  // hurt: a punch and a short falling yelp
    Samples s = Thud(0.2, 220, 70, 0.03, 0.06);
    Add(s, Whoosh(0.08, 2000, 3000, 1500, 0.3, 0.1, 10), 0.5);
    Add(s, Tone(0.22, Wave::Square, [](double t) { return LogSweep(700, 300, t / 0.22); },
                [](double t) { return Exp(t, 0.07); }, 2500),
        0.35, 0.02);
    Save(s, "ch_damage.wav");
  }
  {  // death: a long falling tone breaking into noise
    Samples s = Tone(1.0, Wave::Saw, [](double t) { return LogSweep(600, 60, t); },
                     [](double t) { return std::min(1.0, t / 0.01) * Exp(t, 0.35); }, 1500);
    Add(s, Whoosh(0.9, 3000, 1200, 200, 0.2, 0.05, 11), 0.6);
    Save(s, "ch_death.wav");
  }
}

void EnemySounds() {
  {  // enemy shot: a quick falling "pew"
    Samples s = Tone(0.16, Wave::Square, [](double t) { return LogSweep(1600, 380, t / 0.16); },
                     [](double t) { return Exp(t, 0.05); }, 4000);
    Save(s, "e_shot.wav");
  }
  {  // enemy attack: a snarling buzz
    Osc a, b;
    Svf f;
    Samples s = Render(0.32, [&](double t) {
      double v = a.Saw(110 + 20 * std::sin(t * 40)) + b.Saw(117);
      f.Run(v, LogSweep(300, 2400, std::sin(t / 0.32 * Pi)), 0.6);
      return f.low * std::min(1.0, t / 0.02) * (1 - t / 0.32);
    });
    Save(s, "e_attack.wav");
  }
  {  // hit: a knock under a sharp crack that carries on small speakers
    Samples s = Thud(0.2, 190, 55, 0.025, 0.05);
    for (float& v : s) v *= 0.45f;
    Noise n(14);
    Svf mid, high;
    Samples crack = Render(0.09, [&](double t) {
      double x = n.Next();
      mid.Run(x, LogSweep(2200, 900, t / 0.09), 0.55);
      high.Run(x, 5500, 0.3);
      return mid.band * Exp(t, 0.018) * 1.6 + high.band * Exp(t, 0.006) * 1.2;
    });
    Add(s, crack, 2.2);
    // the snap of the blow: a quick falling square in the mids
    Add(s, Tone(0.06, Wave::Square, [](double t) { return LogSweep(900, 420, t / 0.06); },
                [](double t) { return Exp(t, 0.015); }, 4000),
        0.7);
    Save(s, "e_damage.wav");
  }
  {  // second hit: crunchier, with a crack of noise
    Samples s = Thud(0.22, 240, 80, 0.02, 0.05);
    Add(s, Whoosh(0.12, 5000, 2500, 900, 0.2, 0.05, 15), 0.9);
    Save(s, "e_damage2");
  }
  {  // small explosion: a boom under a burst of crackling noise
    Samples s = Thud(0.6, 110, 38, 0.06, 0.16);
    Noise n(16);
    Svf f;
    Samples burst = Render(0.6, [&](double t) {
      f.Run(n.Next(), LogSweep(4000, 300, t / 0.6), 0.2);
      return f.low * Exp(t, 0.12) * (1 + 0.5 * (n.Next() > 0.96f));
    });
    Add(s, burst, 1.4);
    Save(s, "e_death1.wav");
  }
}

void BossSounds() {
  {  // flash cut: a bright "shing" and a long sweep of air
    Samples s = Clank(0.7, 1800, {1.0, 1.51, 2.33, 3.1}, 0.18, 17);
    Add(s, Whoosh(0.6, 6000, 2500, 400, 0.4, 0.08, 170), 1.2);
    Save(s, "orbe_issen1.wav");
  }
  {  // charge: a rising, trembling tone with a swelling hiss
    Osc a, b;
    Noise n(18);
    Svf f;
    Samples s = Render(1.2, [&](double t) {
      double x = t / 1.2;
      double fr = LogSweep(110, 440, x);
      double v = a.Saw(fr) * 0.5 + b.Saw(fr * 1.503) * 0.3 + n.Next() * 0.3 * x;
      f.Run(v, LogSweep(300, 5000, x), 0.5);
      double trem = 0.75 + 0.25 * std::sin(TwoPi * (6 + 14 * x) * t);
      return f.low * trem * std::min(1.0, t / 0.1) * std::min(1.0, (1.2 - t) / 0.08);
    });
    Save(s, "boss_tame.wav");
  }
  {  // knife volley: three thin whooshes with glints
    Samples s = Silence(0.5);
    for (int i = 0; i < 3; ++i) {
      Add(s, Whoosh(0.16, 3000, 7000, 2500, 0.6, 0.3, 190 + i), 0.8, i * 0.09);
      Add(s, Bell(0.12, 3520 + i * 300, 0.03), 0.2, i * 0.09 + 0.02);
    }
    Save(s, "velna_knife.wav");
  }
  {  // time stop: a reversed swell into a deep gong and a clock tick
    Samples s = Silence(1.4);
    Noise n(20);
    Svf f;
    Samples swell = Render(0.5, [&](double t) {
      f.Run(n.Next(), LogSweep(500, 6000, t / 0.5), 0.4);
      return f.band * std::pow(t / 0.5, 2);
    });
    Add(s, swell, 0.8);
    Add(s, Clank(0.9, 98, {1.0, 2.01, 2.76, 4.07}, 0.5, 21), 1.0, 0.5);
    Add(s, Clank(0.06, 3000, {1.0, 1.6}, 0.01, 22), 0.5, 0.5);
    Add(s, Clank(0.06, 3000, {1.0, 1.6}, 0.01, 23), 0.4, 1.0);
    Save(s, "velna_time_stop.wav");
  }
  {  // guard struck: a bright clang
    Samples s = Clank(0.55, 740, {1.0, 1.93, 2.87, 4.23, 5.61}, 0.16, 24);
    Add(s, Whoosh(0.05, 6000, 4000, 3000, 0.2, 0.1, 25), 0.6);
    Save(s, "tesca_gurd2.wav");
  }
  {  // dash cut: a rush then the cut
    Samples s = Whoosh(0.3, 300, 2000, 600, 0.45, 0.6, 26);
    Add(s, Whoosh(0.2, 2500, 6500, 2000, 0.6, 0.25, 27), 1.0, 0.2);
    Save(s, "tesca_dash_cut.wav");
  }
  {  // light shot: a shimmering chirp
    Osc a, b;
    Samples s = Render(0.4, [&](double t) {
      double fr = LogSweep(900, 2400, t / 0.4);
      return (a.Sine(fr) + 0.5 * b.Sine(fr * 1.5 + 7 * std::sin(t * 90))) * Exp(t, 0.12) *
             std::min(1.0, t / 0.005);
    });
    Add(s, Bell(0.3, 3136, 0.08), 0.3);
    Save(s, "lisse_shot1.wav");
  }
  {  // boss dash: a low rush
    Samples s = Whoosh(0.38, 200, 1300, 350, 0.45, 0.3, 28);
    Add(s, Thud(0.15, 100, 50, 0.03, 0.05), 0.5);
    Save(s, "bdash.wav");
  }
  {  // stage 1 boss dash cut: rush and ring
    Samples s = Whoosh(0.3, 800, 4800, 1200, 0.55, 0.35, 29);
    Add(s, Clank(0.35, 1500, {1.0, 1.41, 2.2}, 0.1, 30), 0.25, 0.06);
    Save(s, "orba_cut.wav");
  }
  {  // boss jump: a heavy upward push
    Samples s = Tone(0.25, Wave::Tri, [](double t) { return LogSweep(110, 320, t / 0.25); },
                     [](double t) { return std::min(1.0, t / 0.005) * Exp(t, 0.08); });
    Add(s, Whoosh(0.2, 500, 1500, 700, 0.3, 0.2, 31), 0.5);
    Save(s, "bjump.wav");
  }
  {  // rising spirits: wavering ghostly voices and a whisper
    Samples s = Silence(1.3);
    const double notes[3] = {293.7, 349.2, 415.3};
    for (int i = 0; i < 3; ++i) {
      double base = notes[i];
      Add(s,
          Tone(1.2, Wave::Sine,
               [base, i](double t) { return base * (1 + 0.1 * t) * (1 + 0.02 * std::sin(t * (30 + i * 7))); },
               [](double t) { return std::sin(std::min(1.0, t / 1.2) * Pi); }),
          0.4, i * 0.05);
    }
    Add(s, Whoosh(1.2, 1500, 3500, 1200, 0.5, 0.5, 32), 0.4);
    Save(s, "orba_onryo.wav");
  }
  {  // counter-cut: a hard "shing"
    Samples s = Whoosh(0.2, 2500, 7000, 2000, 0.6, 0.2, 33);
    Add(s, Clank(0.4, 2100, {1.0, 1.33, 1.98, 2.71}, 0.1, 34), 0.4);
    Save(s, "tesca_cut1.wav");
  }
  {  // spinning iron ball: whoom-whoom with the chain
    Noise n(35);
    Svf f;
    Samples s = Render(1.0, [&](double t) {
      double spin = 0.5 + 0.5 * std::sin(TwoPi * 3.2 * t - Pi / 2);
      f.Run(n.Next(), 250 + 900 * spin, 0.5);
      return f.band * spin * std::min(1.0, t / 0.05);
    });
    Add(s, Rattle(1.0, 20, 2000, 36), 0.35);
    Save(s, "dorma_tekkyu_mawasi.wav");
  }
  {  // iron ball lands: a heavy thud and a dull clang
    Samples s = Thud(0.7, 90, 35, 0.05, 0.2);
    Add(s, Clank(0.5, 180, {1.0, 2.17, 3.3}, 0.15, 37), 0.35);
    Save(s, "dorma_tekkyu.wav");
  }
  {  // ball thrown: a big whoosh dragging the chain
    Samples s = Whoosh(0.6, 150, 900, 250, 0.45, 0.4, 38);
    Add(s, Rattle(0.5, 30, 2400, 39), 0.4, 0.05);
    Save(s, "dorma_tekkyu_nage.wav");
  }
  {  // cannon widening: a deepening hum under rising air
    Osc a, b, c;
    Noise n(40);
    Svf f;
    Samples s = Render(1.5, [&](double t) {
      double x = t / 1.5;
      double v = a.Saw(55) * 0.5 + b.Saw(82.6) * 0.35 + c.Sine(110 + 40 * x) * 0.4 +
                 n.Next() * 0.4 * x;
      f.Run(v, LogSweep(200, 3000, x), 0.4);
      return f.low * std::min(1.0, t / 0.1) * std::min(1.0, (1.5 - t) / 0.1);
    });
    Save(s, "lisse_kakuhou.wav");
  }
  {  // cannon fires: a boom and a roaring beam
    Samples s = Thud(1.0, 120, 30, 0.08, 0.3);
    Noise n(41);
    Svf f;
    Samples roar = Render(1.5, [&](double t) {
      f.Run(n.Next(), LogSweep(5000, 600, t / 1.5), 0.3);
      return f.low * std::min(1.0, t / 0.01) * (1 - t / 1.5);
    });
    Add(s, roar, 1.0);
    Save(s, "lisse_kakuhou1.wav");
  }
  {  // wing beats: three soft feathery whooshes
    Samples s = Silence(0.7);
    for (int i = 0; i < 3; ++i) Add(s, Whoosh(0.2, 300, 1100, 400, 0.3, 0.4, 42 + i), 0.9 - i * 0.15, i * 0.2);
    Save(s, "lisse_wing.wav");
  }
}

void StageSounds() {
  {  // wind: noise gusting through a slowly moving filter
    Noise n(43);
    Svf f;
    Samples s = Render(2.2, [&](double t) {
      double gust = 0.55 + 0.45 * std::sin(TwoPi * 0.6 * t - Pi / 2);
      f.Run(n.Next(), 300 + 1100 * gust + 200 * std::sin(t * 7), 0.7);
      return f.band * gust * std::min(1.0, t / 0.25) * std::min(1.0, (2.2 - t) / 0.4);
    });
    Save(s, "wind.wav");
  }
  {  // taiko: a deep skin, a slap of the stick and the drum's ring
    Samples s = Thud(1.6, 95, 58, 0.07, 0.4);
    Add(s, Thud(1.2, 150, 110, 0.1, 0.2), 0.35);
    Noise n(44);
    Svf f;
    Samples slap = Render(0.1, [&](double t) {
      f.Run(n.Next(), 900, 0.3);
      return f.low * Exp(t, 0.015);
    });
    Add(s, slap, 1.5);
    // the hall answers once
    Samples echo = s;
    Add(s, echo, 0.18, 0.11);
    Save(s, "taiko.wav");
  }
}

}  // namespace

void MakeSounds() {
  MenuSounds();
  PlayerSounds();
  EnemySounds();
  BossSounds();
  StageSounds();
}

bool SoundsFailed() { return Failed; }
