// The music: the track list and the workers that render it. Every track is
// composed by its score, mixed and mastered as a loop, and written as Ogg
// Vorbis.
#include <atomic>
#include <thread>

#include "audio.h"
#include "music.h"
#include "toolkit.h"

std::atomic<bool> MusicFailed{false};

namespace {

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
  if (WriteOgg(OutputPath(t.file), s.file, s.l, s.r, t.serial))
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
