// The stage's track.
#include "music.h"

// Stage: driving, A minor, 150 BPM: riff, tune, tune an octave up, a
// lifting middle, a bridge, and the riff again leading back in.
void ComposeStage(Song& s) {
  // One bar per chord: each section starts where the previous one's chords end (0, 4, 12, 20, 28,
  // 36), so the piece spans bars 0 to 39.
  auto intro = ParseChords("Am Am F G", BarBeat(s, 0), 4);
  auto a1 = ParseChords("Am F G Em Am F G E", BarBeat(s, 4), 4);
  auto a2 = ParseChords("Am F G Em Am F G E", BarBeat(s, 12), 4);
  auto b = ParseChords("F G Am Am F G E E", BarBeat(s, 20), 4);
  auto c = ParseChords("Dm Am Dm E F G Am G", BarBeat(s, 28), 4);
  auto out = ParseChords("Am F G E", BarBeat(s, 36), 4);
  // All sections except c share this bass pattern; c gets its own just below.
  for (auto* ch : {&intro, &a1, &a2, &b, &out})
    BassLine(s, Inst::Bass, *ch, "R R 8 R R R 8 R", 0.5, 33, 0.5);
  BassLine(s, Inst::Bass, c, "R - . R 5 - 8 -", 0.5, 33, 0.5);
  // Strings cover a1 through c; the intro takes the pad instead, and out has neither.
  for (auto* ch : {&a1, &a2, &b, &c}) PadChords(s, Inst::Strings, *ch, 55, 0.13);
  PadChords(s, Inst::Pad, intro, 55, 0.12);
  // The arpeggio enters with a2, so a1's pass of the tune plays without it.
  Arpeggio(s, Inst::Square, a2, "0 1 2 1 3 2 1 2", 0.25, 57, 0.12, 0.4, 0.8);
  Arpeggio(s, Inst::Square, b, "0 1 2 3 2 1 2 3", 0.25, 57, 0.12, 0.4, 0.8);
  Arpeggio(s, Inst::Square, out, "0 . 2 . 1 . 2 3", 0.25, 57, 0.12, 0.4, 0.8);
  const char* tune =
      "a4 - c5 - e5 - a5 g5 | f5 - e5 - c5 - a4 - | g4 - b4 - d5 - g5 f5 | e5 - - - b4 - - - |"
      "a4 - c5 - e5 - a5 b5 | c6 - b5 - a5 - f5 - | g5 - f5 - d5 - b4 - | g#4 - b4 - e5 - - -";
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.36, 0.05);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 12), 0.5), 0.3, 0.05, 12);
  // Without the lead's extra 12, this square copy doubles the bar-12 tune at its written pitch.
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
  // Lane takes a first bar and a bar count: the kick spans all 40 bars, and the hats change
  // pattern at bars 20 and 28.
  Lane(s, Drum::Kick, 0, 40, "x.....x.x.......", 0.7);
  Lane(s, Drum::Snare, 2, 38, "....x.......x...", 0.5);
  Lane(s, Drum::HatClosed, 0, 20, "x.x.x.x.x.x.x.x.", 0.25, 0.3);
  Lane(s, Drum::HatClosed, 20, 8, "x.x.x.x.x.x.x.x.", 0.2, 0.3);
  Lane(s, Drum::HatOpen, 20, 8, "..x...x...x...x.", 0.22, 0.3);
  Lane(s, Drum::HatClosed, 28, 12, "xxxxxxxxxxxxxxxx", 0.14, 0.3);
  // Crashes mark each section start after the intro; bar 0 has none.
  for (int bar : {4, 12, 20, 28, 36}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, -0.3);
  // One-bar fills end sections: snare in bar 35 before out at 36, toms in bar 39, the last bar.
  Lane(s, Drum::Snare, 35, 1, "........x.xxxxxx", 0.45);
  Lane(s, Drum::TomMid, 39, 1, "........x.x.....", 0.5, -0.2);
  Lane(s, Drum::TomLow, 39, 1, "............x.x.", 0.55, 0.2);
}
