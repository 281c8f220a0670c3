// The title screen's track.
#include "music.h"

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
