// The notation the scores are written in, and the helpers that arrange
// chords, bass lines, melodies and drum lanes into a song.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "music.h"

namespace {

// "c#5", "bb3", "e4" -> MIDI number; -1 when the token is not a note.
int ParseNote(const std::string& tok) {
  // Semitone offsets from C for the letters a to g, indexed by the first letter minus 'a'.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  if (tok.empty() || tok[0] < 'a' || tok[0] > 'g') return -1;
  int n = base[tok[0] - 'a'];
  size_t i = 1;
  while (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) n += tok[i++] == '#' ? 1 : -1;
  // A token with no octave after its accidentals is not a note.
  if (i >= tok.size()) return -1;
  int octave = std::atoi(tok.c_str() + i);
  // Octave 4 starts at 60: "c4" gives 0 + 12·5 = 60, "a4" gives 69, and "bb3" gives 11 − 1 + 48 =
  // 58.
  return n + 12 * (octave + 1);
}

}  // namespace

std::vector<NoteEvent> ParseMelody(const std::string& text, double startBeat, double step,
                                   double vel) {
  std::vector<NoteEvent> notes;
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');  // bar lines only guide the eye
  std::istringstream in(spaced);
  std::string tok;
  double beat = startBeat;
  bool open = false;
  // Every token advances the beat, including holds, rests and bad notes, so later notes keep their
  // place.
  while (in >> tok) {
    int count = 1;
    size_t colon = tok.find(':');
    if (colon != std::string::npos) {
      // The number after the colon counts steps, so "e4:3" with a step of 0.5 lasts 1.5 beats.
      count = std::atoi(tok.c_str() + colon + 1);
      tok = tok.substr(0, colon);
    }
    double len = step * count;
    if (tok == "-") {
      // A hold lengthens the last note only while no rest has closed it. After a rest, "-" is just
      // silent time.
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
    // Or-ing with 32 lowercases the letter, so "Am" and "am" index the same base entry.
    Chord c{beat, beats, base[(tok[0] | 32) - 'a'], {}};
    size_t i = 1;
    if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) c.root += tok[i++] == '#' ? 1 : -1;
    // Wraps a flattened C: "Cb" gives −1, which becomes 11.
    c.root = (c.root + 12) % 12;
    std::string q = tok.substr(i);
    // Any other suffix, including none, gives a major triad.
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

void PadChords(Song& s, Inst inst, const std::vector<Chord>& chords, int low, double gain,
               double pan) {
  for (const Chord& c : chords) {
    for (int iv : c.tones) {
      // Each tone lands in the octave from low upwards, so the voicing wraps. With low 48 and Am,
      // A gives 57 but C gives 48, below it.
      int m = low + ((c.root + iv - low) % 12 + 12) % 12;
      Play(s, inst, {c.beat, c.beats, static_cast<double>(m), 1.0}, gain, pan);
    }
  }
}

void Arpeggio(Song& s, Inst inst, const std::vector<Chord>& chords, const std::string& pattern,
              double step, int low, double gain, double pan, double hold) {
  std::vector<std::string> toks;
  std::istringstream in(pattern);
  for (std::string t; in >> t;) toks.push_back(t);
  for (const Chord& c : chords) {
    int k = 0;
    // The pattern restarts at every chord and fills its beats in steps. The 1e-9 margin stops
    // float accumulation from adding an extra step.
    for (double b = 0; b < c.beats - 1e-9; b += step, ++k) {
      const std::string& t = toks[k % toks.size()];
      if (t == ".") continue;
      int idx = std::atoi(t.c_str());
      int n = static_cast<int>(c.tones.size());
      int root = low + ((c.root - low) % 12 + 12) % 12;
      // An index past the chord's last tone wraps up an octave. With tones {0, 4, 7}, index 4
      // gives tone 4 plus 12.
      int m = root + c.tones[idx % n] + 12 * (idx / n);
      // hold scales each note's length against the step, so 0.5 plays staccato.
      Play(s, inst, {c.beat + b, step * hold, static_cast<double>(m), 1.0}, gain, pan);
    }
  }
}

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
           int transpose) {
  for (NoteEvent e : notes) {
    e.midi += transpose;
    Play(s, inst, e, gain, pan);
  }
}

void Lane(Song& s, Drum d, int bar, int bars, const std::string& pattern, double gain,
          double pan) {
  // Spreads the pattern over one bar: with 4 beats and 16 characters, each step is 0.25 beats.
  double step = static_cast<double>(s.beatsPerBar) / pattern.size();
  for (int b = 0; b < bars; ++b)
    for (size_t i = 0; i < pattern.size(); ++i) {
      char c = pattern[i];
      if (c == 'x' || c == 'o')
        Hit(s, d, (bar + b) * s.beatsPerBar + i * step, c == 'x' ? 1.0 : 0.55, gain, pan);
    }
}

double BarBeat(const Song& s, int bar) { return static_cast<double>(bar) * s.beatsPerBar; }
