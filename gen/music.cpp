// The music: the title's and the stage's tracks, each boss's from its own
// file, and the workers that render them. Every track is composed by its
// score, mixed and mastered as a loop, and written as Ogg Vorbis.
#include <atomic>
#include <thread>
#include <vector>

#include "audio.h"
#include "bosses.h"
#include "music.h"
#include "toolkit.h"

std::atomic<bool> MusicFailed{false};

namespace {

const Track Tracks[] = {
    {"bgm/ttl_0.ogg", 76, 4, 20, 0.35, ComposeTitle, 0x7100},
    {"bgm/stg_0.ogg", 150, 4, 40, 0.18, ComposeStage, 0x7101},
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
  std::vector<const Track*> all;
  for (const Track& t : Tracks) all.push_back(&t);
  for (const BossContent* b : Bosses) all.push_back(&b->track);
  // Two workers share the tracks; each track's bytes depend only on itself.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < all.size();) MakeTrack(*all[i]);
  };
  std::thread helper(work);
  work();
  helper.join();
}

bool AudioFailed() { return MusicFailed || SoundsFailed(); }
