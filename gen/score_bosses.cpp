// The five boss fights' tracks.
#include "music.h"

// Stage 1 boss, the ghost swordswoman: D minor with the "in" scale's flat
// second, shakuhachi and koto over taiko, 138 BPM. The taiko and bass stay
// under the flute so the tune carries.
void ComposeBoss0(Song& s) {
  // Each chord lasts 4 beats, one bar, so sections follow one another: the four intro chords fill
  // bars 0–3, a starts at 4 and runs 8 bars, b starts at 12, a2 at 20, the break at 28 and the
  // outro at 32–35.
  auto intro = ParseChords("Dm Dm Bb A", BarBeat(s, 0), 4);
  auto a = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 4), 4);
  auto b = ParseChords("Gm Dm Bb A Gm Dm Eb A", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 20), 4);
  auto brk = ParseChords("Dm Dm Eb A", BarBeat(s, 28), 4);
  auto out = ParseChords("Dm Bb Eb A", BarBeat(s, 32), 4);
  // Pad and bass run under every section. The bass row has 16 steps of a quarter beat, so it spans
  // one 4-beat bar.
  for (auto* ch : {&intro, &a, &b, &a2, &brk, &out}) {
    PadChords(s, Inst::Strings, *ch, 50, 0.16);
    BassLine(s, Inst::Bass, *ch, "R - - R - - 8 - R - - R - - 5 -", 0.25, 38, 0.2);
  }
  // The plucked arpeggio plays only in the intro, b and the outro, which leaves a and a2 to the
  // flute tune.
  for (auto* ch : {&intro, &b, &out})
    Arpeggio(s, Inst::Pluck, *ch, "0 2 1 3 2 4 3 2", 0.5, 62, 0.26, 0.35);
  // Every bar of the tune has eight half-beat steps, 4 beats, so its eight bars exactly fill one
  // 8-bar a section.
  const char* tune =
      "d5 - - eb5 d5 - a4 - | bb4 - - a4 g4 - - - | d5 - - - g5 - f5 eb5 | d5 - - - - - r r |"
      "a5 - - bb5 a5 - g5 - | f5 - d5 - bb4 - - - | eb5 - - d5 eb5 - g5 - | a5 - - - - - r r";
  // The tune is laid over a at bar 4, then again a little softer over a2 at bar 20, where the
  // pluck doubles it.
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.62, -0.05);
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.56, -0.05);
  Notes(s, Inst::Pluck, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.28, 0.3, 12);
  Notes(s, Inst::Pluck,
        ParseMelody("g5 a5 bb5 a5 g5 d5 bb4 d5 | a5 - d6 - c6 - a5 - | bb5 a5 g5 f5 d5 - f5 - | e5 - a4 - c#5 - e5 - |"
                    "g5 - bb5 - d6 - bb5 - | a5 - f5 - d5 - a4 - | bb4 - eb5 - g5 - bb5 - | a5 - - - c#6 - - -",
                    BarBeat(s, 12), 0.5),
        0.4, -0.2);
  // Each note lasts 8 half-beat steps, one bar, so the eight held notes change with the chords
  // under b's plucked counter-line.
  Notes(s, Inst::Shakuhachi,
        ParseMelody("d6:8 | a5:8 | bb5:8 | a5:8 | g5:8 | a5:8 | bb5:8 | c#6:8", BarBeat(s, 12), 0.5),
        0.18, 0.2);
  // A lane takes a start bar and a bar count, and each 16-character row is one bar. This taiko row
  // covers bars 0–27, and the shime and kick rows cover bars 4–27.
  Lane(s, Drum::Taiko, 0, 28, "x.....x...x.x...", 0.4);
  Lane(s, Drum::Shime, 4, 24, "..x...x...x...xo", 0.36, 0.35);
  Lane(s, Drum::Kick, 4, 24, "x.......x.......", 0.18);
  // The break is bars 28–31: a denser taiko for three bars, then a fill in bar 31 before the
  // outro's taiko returns at 32.
  Lane(s, Drum::Taiko, 28, 3, "x..x..x.x..x.x.x", 0.45);
  Lane(s, Drum::Shime, 28, 4, "xoxoxoxoxoxoxoxo", 0.25, 0.35);
  Lane(s, Drum::Taiko, 31, 1, "x.x.x.x.xxxxxxxx", 0.4);
  Lane(s, Drum::Taiko, 32, 4, "x.....x...x.x...", 0.4);
  // The crashes mark the starts of a, b, a2 and the outro.
  for (int bar : {4, 12, 20, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.25, 0.3);
}

// Stage 2 boss, the knife thrower who stops time: clockwork harpsichord in
// C# harmonic minor at 168 BPM, with four bars where only the clock ticks.
void ComposeBoss1(Song& s) {
  // Sections run intro 0–3, a 4–11, b 12–19, stop 20–23, a2 24–31, c 32–39 and out 40–43.
  auto intro = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 0), 4);
  auto a = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 4), 4);
  auto b = ParseChords("A B E C#m F#m G#7 C#m G#7", BarBeat(s, 12), 4);
  auto stop = ParseChords("C#m - - -", BarBeat(s, 20), 4);
  auto a2 = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 24), 4);
  auto c = ParseChords("F#m C#m F#m G#7 A B G#7 G#7", BarBeat(s, 32), 4);
  auto out = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 40), 4);
  // The a-type sections use half-beat steps. b and c use the same eight-step length at quarter
  // beats, twice as fast.
  for (auto* ch : {&intro, &a, &a2, &out})
    Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 2 1 2 1", 0.5, 61, 0.3, 0.3);
  for (auto* ch : {&b, &c}) Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 4 3 2 1", 0.25, 61, 0.25, 0.3);
  // The bass skips the intro and the stop bars.
  for (auto* ch : {&a, &b, &a2, &c, &out})
    BassLine(s, Inst::Bass, *ch, "R . R 5 R . 8 5", 0.5, 37, 0.45);
  for (auto* ch : {&b, &c}) PadChords(s, Inst::Strings, *ch, 56, 0.12);
  // Only the pad sounds the stop chord. The kick and snare lanes cover bars 4–19 and 24–39, so
  // bars 20–23 keep just this pad, the tick and the anvil.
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
  // The tick lane spans all 44 bars, including the stop.
  Lane(s, Drum::Tick, 0, 44, "x.o.x.o.x.o.x.o.", 0.3, 0.45);
  for (int from : {4, 24}) {
    Lane(s, Drum::Kick, from, 16, "x.......x.x.....", 0.6);
    Lane(s, Drum::Snare, from, 16, "....x.......x...", 0.45);
  }
  // The outro has kick in all four bars 40–43 and snare in 40–42, and bar 43 takes the snare fill.
  Lane(s, Drum::Kick, 40, 4, "x.......x.x.....", 0.6);
  Lane(s, Drum::Snare, 40, 3, "....x.......x...", 0.45);
  Lane(s, Drum::Snare, 43, 1, "....x...x.x.xxxx", 0.45);
  Lane(s, Drum::HatClosed, 12, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  Lane(s, Drum::HatClosed, 32, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  // A single anvil hit falls on the first beat of the stop.
  Hit(s, Drum::Anvil, BarBeat(s, 20), 1, 0.3, 0);
  for (int bar : {4, 12, 24, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.3, -0.3);
}

// Stage 3 boss, the guarding knight: a brass gallop in E minor, triplet
// feel at 126 BPM.
void ComposeBoss2(Song& s) {
  // Twelve triplet steps make a 4-beat bar, so the 12-character rows and patterns in this track
  // each span one bar.
  const double t = 1.0 / 3;  // a triplet eighth
  auto intro = ParseChords("Em Em", BarBeat(s, 0), 4);
  auto a = ParseChords("Em C D B Em C Am B", BarBeat(s, 2), 4);
  auto b = ParseChords("C D G Em C D B B", BarBeat(s, 10), 4);
  auto a2 = ParseChords("Em C D B Em C Am B", BarBeat(s, 18), 4);
  auto c = ParseChords("Am Em Am B C G Am B", BarBeat(s, 26), 4);
  // Strings and bass gallop under every section, from the 2-bar intro through c, which ends at bar
  // 33.
  for (auto* ch : {&intro, &a, &b, &a2, &c}) {
    Arpeggio(s, Inst::Strings, *ch, "0 0 1 0 0 2 0 0 1 0 0 2", t, 52, 0.16, 0.3, 0.9);
    BassLine(s, Inst::Bass, *ch, "R . R R . R R . R R . 5", t, 28, 0.45);
  }
  PadChords(s, Inst::Pad, c, 55, 0.14);
  // Each bar's counts sum to 12 triplet steps, for example 3+3+5+1, so the eight bars fill a from
  // bar 2 to bar 9.
  const char* tuneA =
      "e4:3 b4:3 e5:5 f#5:1 | g5:6 e5:3 c5:3 | d5:3 f#5:3 a5:5 g5:1 | f#5:9 r:3 |"
      "e5:2 f#5:1 g5:3 b5:3 a5:2 g5:1 | g5:3 e5:3 c5:5 d5:1 | e5:3 c5:3 a4:3 c5:3 | b4:9 d#5:3";
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 2), t), 0.4, 0);
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 18), t), 0.34, -0.15);
  // A quiet lead doubles the brass over a2.
  Notes(s, Inst::Lead, ParseMelody(tuneA, BarBeat(s, 18), t), 0.16, 0.25, 12);
  Notes(s, Inst::Brass,
        ParseMelody("e5:6 g5:3 c6:3 | a5:6 f#5:3 d5:3 | g5:3 a5:3 b5:3 d6:3 | b5:9 r:3 |"
                    "c6:5 b5:1 a5:3 g5:3 | a5:5 g5:1 f#5:3 d5:3 | d#5:6 f#5:3 a5:3 | b5:9 r:3",
                    BarBeat(s, 10), t),
        0.4, 0);
  // The flute carries c, bars 26–33, over the pad. "d#5:12" holds a whole bar.
  Notes(s, Inst::Flute,
        ParseMelody("a4:6 c5:6 | b4:6 g4:6 | a4:3 c5:3 e5:6 | d#5:12 | e5:6 g5:6 | d5:6 b4:6 | c5:3 e5:3 a5:6 | b5:6 d#5:6",
                    BarBeat(s, 26), t),
        0.42, 0.1);
  // The galloping kick plays bars 0–25, with snare and hat from bar 2. From bar 26 the kick thins
  // and a rim takes the snare's place.
  Lane(s, Drum::Kick, 0, 26, "x.xx.xx.xx.x", 0.55);
  Lane(s, Drum::Snare, 2, 24, "...x.....x..", 0.5);
  Lane(s, Drum::HatClosed, 2, 24, "x..x..x..x..", 0.2, 0.3);
  Lane(s, Drum::Kick, 26, 8, "x.....x.....", 0.55);
  Lane(s, Drum::Rim, 26, 8, "...x.....x..", 0.25);
  // The two tom rows interleave in bar 33, c's last bar, as the closing fill.
  Lane(s, Drum::TomLow, 33, 1, "......x.xx.x", 0.5, -0.2);
  Lane(s, Drum::TomMid, 33, 1, "...x.x......", 0.5, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}

// Stage 4 boss, the iron-ball brute: a slow heavy riff in C# phrygian at 96
// BPM, toms and an anvil over a distorted bass.
void ComposeBoss3(Song& s) {
  // A quarter-beat step: the riff's counts 3+1+2+2+3+1+2+2 make 16 steps, one bar per pass of the
  // loop.
  const double st = 0.25;
  const char* riff = "c#2:3 c#2:1 r:2 c#2:2 d2:3 c#2:1 r:2 e2:2";
  const char* turn = "c#2:3 c#2:1 r:2 c#2:2 g2:2 f#2:2 e2:2 d2:2";
  // The riff runs for 26 bars, 0–25, under everything else.
  for (int bar = 0; bar < 26; ++bar) {
    // Every fourth bar (3, 7, 11, … 23) plays the turn instead of the riff. The turn also sums to
    // 16 steps.
    const char* line = (bar % 4 == 3) ? turn : riff;
    Notes(s, Inst::DistBass, ParseMelody(line, BarBeat(s, bar), st), 0.5, 0);
    Notes(s, Inst::Bass, ParseMelody(line, BarBeat(s, bar), st), 0.25, 0, 12);
  }
  auto a = ParseChords("C#m D C#m Bm C#m D E D", BarBeat(s, 2), 4);
  auto b = ParseChords("A B C#m C#m A B C#m D", BarBeat(s, 10), 4);
  // a2 has six chords, bars 18–23, which leaves bars 24–25 to the riff and the tom fills.
  auto a2 = ParseChords("C#m D C#m Bm C#m D", BarBeat(s, 18), 4);
  PadChords(s, Inst::Strings, a, 49, 0.12);
  PadChords(s, Inst::Choir, b, 56, 0.3);
  PadChords(s, Inst::Strings, a2, 49, 0.12);
  // Each bar sums to 16 quarter-beat steps, for example 8+4+4.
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
  // Snare, low tom and hat run bars 2–23. The anvil lane runs two bars further, to 25, under the
  // fills.
  Lane(s, Drum::Snare, 2, 22, "........x.......", 0.6);
  Lane(s, Drum::TomLow, 2, 22, "..............x.", 0.45, 0.2);
  Lane(s, Drum::HatClosed, 2, 22, "x...x...x...x...", 0.2, -0.3);
  Lane(s, Drum::Anvil, 2, 24, "............x...", 0.22, 0.35);
  // The mid-tom fill takes bar 24 and the low-tom roll closes bar 25.
  Lane(s, Drum::TomLow, 25, 1, "x..x..x.x.x.xxxx", 0.5, -0.2);
  Lane(s, Drum::TomMid, 24, 1, "........x.x.x.x.", 0.45, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.4, -0.3);
}

// Stage 5 boss, the winged one with the light cannon: the final fight, F
// minor at 176 BPM, choir, supersaw and driving sixteenths.
void ComposeBoss4(Song& s) {
  // Sections run intro 0–3, a 4–11, b 12–19, a2 20–27, c 28–35, d 36–43 and out 44–47.
  auto intro = ParseChords("Fm Db Eb C", BarBeat(s, 0), 4);
  auto a = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 4), 4);
  auto b = ParseChords("Db Eb Fm Fm Db Eb C C", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 20), 4);
  auto c = ParseChords("Bbm Fm Db Eb Bbm Fm G C", BarBeat(s, 28), 4);
  auto d = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 36), 4);
  auto out = ParseChords("Fm Db Eb C", BarBeat(s, 44), 4);
  // The square arpeggio and the choir pad sound under all seven sections.
  for (auto* ch : {&intro, &a, &b, &a2, &c, &d, &out}) {
    Arpeggio(s, Inst::Square, *ch, "0 1 2 3 4 3 2 1", 0.25, 53, 0.14, 0.35, 0.7);
    PadChords(s, Inst::Choir, *ch, 56, 0.22);
  }
  for (auto* ch : {&a, &b, &a2, &d, &out})
    BassLine(s, Inst::Bass, *ch, "R R 8 R R 8 R 8", 0.5, 29, 0.45);
  // The intro and c get sparser bass rows of their own in place of the driving eighths.
  BassLine(s, Inst::Bass, intro, "R - - - - - - -", 0.5, 29, 0.45);
  BassLine(s, Inst::Bass, c, "R - - - R - 5 -", 0.5, 29, 0.45);
  const char* tune =
      "f5 - g5 - ab5 - c6 - | db6 - c6 - ab5 - f5 - | g5 - ab5 - bb5 - eb6 - | e5 - g5 - c6 - - - |"
      "f5 - g5 - ab5 - c6 - | db6 - f6 - eb6 - db6 - | c6 - bb5 - ab5 - bb5 - | c6 - - - e5 - - -";
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.36, 0);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.32, 0);
  // Section d layers the tune twice, on brass with an extra argument of -12 and on supersaw.
  Notes(s, Inst::Brass, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, -0.2, -12);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, 0.2);
  Notes(s, Inst::SuperSaw,
        ParseMelody("ab5 - - - bb5 - c6 - | bb5 - - - ab5 - g5 - | ab5 - - - c6 - f6 - | f6 - - - - - r r |"
                    "db6 - - - c6 - bb5 - | eb6 - - - db6 - c6 - | e6 - - - g6 - - - | f6 - e6 - c6 - bb5 -",
                    BarBeat(s, 12), 0.5),
        0.34, 0);
  // With one-beat steps, each bar's counts (2+2 or 4) make 4 beats, so the eight choir bars line
  // up with c, bars 28–35.
  Notes(s, Inst::Choir,
        ParseMelody("bb4:2 db5:2 | c5:4 | ab4:2 f4:2 | g4:2 bb4:2 | bb4:2 db5:2 | f5:4 | d5:2 b4:2 | c5:4",
                    BarBeat(s, 28), 1.0),
        0.5, 0);
  // The kick plays four to the bar through bar 27, thins in c, then plays eighths from bar 36 to
  // 47.
  Lane(s, Drum::Kick, 0, 28, "x...x...x...x...", 0.65);
  Lane(s, Drum::Kick, 28, 8, "x.......x.x.....", 0.65);
  Lane(s, Drum::Kick, 36, 12, "x.x.x.x.x.x.x.x.", 0.55);
  Lane(s, Drum::Snare, 4, 24, "....x.......x...", 0.5);
  Lane(s, Drum::Snare, 28, 8, "........x.......", 0.55);
  Lane(s, Drum::Snare, 36, 12, "....x.......x...", 0.5);
  Lane(s, Drum::HatClosed, 4, 44, "xoxoxoxoxoxoxoxo", 0.16, 0.3);
  Lane(s, Drum::Clap, 12, 8, "....x.......x...", 0.3, -0.2);
  // The snare roll in bar 47 lands on top of the snare lane that covers 36–47, so both rows sound
  // in the last bar.
  Lane(s, Drum::Snare, 47, 1, "x.x.x.x.xxxxxxxx", 0.4);
  for (int bar : {4, 12, 20, 28, 36}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}
