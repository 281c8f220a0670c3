// The music's shared parts: the instruments and drums, the song they are
// mixed into, the notation and arranging helpers the scores are written
// with, and what a track is (the bosses' tracks are in their own files).
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "synth.h"

// Set by anything that spoils a track: a bad note, a file not written.
extern std::atomic<bool> MusicFailed;

// ---- instruments (instruments.cpp) ----------------------------------------------------

enum class Inst { Flute, Bell, Pluck, Pad, Bass, SoftBass, Lead, Square, Harpsi, Brass, Choir,
                  Shakuhachi, DistBass, Strings, SuperSaw };

enum class Drum { Kick, Snare, HatClosed, HatOpen, Clap, TomLow, TomMid, TomHigh, Taiko, Shime,
                  Crash, Shaker, Rim, Tick, Anvil };

// Renders one note into `out` (mono), `gate` seconds held.
void RenderNote(Inst inst, double freq, double gate, double vel, uint32_t seed, Samples& out);
Samples RenderDrum(Drum d);

// ---- the song and its mixing (mixer.cpp) -----------------------------------------------

struct NoteEvent {
  double beat, beats;
  double midi;
  double vel;
};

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

void Play(Song& s, Inst inst, const NoteEvent& e, double gain, double pan);
void Hit(Song& s, Drum d, double beat, double vel, double gain, double pan);
// Folds the tail onto the start, runs the reverb round the loop and levels
// the song for encoding.
void Master(Song& s);

// ---- notation and arranging (notation.cpp) ---------------------------------------------

// Melody notation: tokens of one `step` beat each; "-" holds the last note,
// "r" rests, "note:n" or "r:n" lasts n steps, "|" is only a bar line.
std::vector<NoteEvent> ParseMelody(const std::string& text, double startBeat, double step,
                                   double vel = 1.0);

struct Chord {
  double beat, beats;
  int root;  // pitch class 0..11
  std::vector<int> tones;
};

// Chord names, one per `beats`: "Am", "F#m", "Bb", "G7", "Ebmaj7", "Gdim",
// "Dsus4", "E5"; "-" holds the last chord.
std::vector<Chord> ParseChords(const std::string& text, double startBeat, double beats);

// Sustained chord voiced close above `low`.
void PadChords(Song& s, Inst inst, const std::vector<Chord>& chords, int low, double gain,
               double pan = 0);
// Broken chords: the pattern names chord tones by index (a tone past the
// chord's last wraps up an octave), one per step; "." rests.
void Arpeggio(Song& s, Inst inst, const std::vector<Chord>& chords, const std::string& pattern,
              double step, int low, double gain, double pan, double hold = 1.0);
// Bass line: per step "R" root, "5" fifth, "8" octave, "3" third, "-" holds,
// "." rests.
void BassLine(Song& s, Inst inst, const std::vector<Chord>& chords, const std::string& pattern,
              double step, int low, double gain);
void Notes(Song& s, Inst inst, const std::vector<NoteEvent>& notes, double gain, double pan,
           int transpose = 0);
// One drum lane over `bars` bars from `bar`: the pattern spans one bar, one
// character per step; 'x' hits, 'o' hits softly, anything else rests.
void Lane(Song& s, Drum d, int bar, int bars, const std::string& pattern, double gain,
          double pan = 0);
double BarBeat(const Song& s, int bar);

// ---- the Ogg Vorbis writer (ogg.cpp) ---------------------------------------------------

// Encodes the two channels under the title; the stream's fixed serial keeps
// the bytes the same on every run.
bool WriteOgg(const std::string& path, const char* title, const std::vector<float>& l,
              const std::vector<float>& r, int serial);

// ---- the tracks --------------------------------------------------------------------------

// One track: its file, its tempo and length, the reverb it is mastered with,
// its score and the serial that keeps its Ogg stream's bytes the same.
struct Track {
  const char* file;
  double bpm;
  int beatsPerBar, bars;
  double reverb;
  void (*compose)(Song&);
  int serial;
};

void ComposeTitle(Song& s);  // score_title.cpp
void ComposeStage(Song& s);  // score_stage.cpp
