// The sound effects asked for during a frame, and the music that follows the
// scenes: a track is loaded when a set-up scene is chosen and started looping
// when the scene after it is chosen. One track is held at a time.
#include <cstdio>

#include "assets/assets.h"
#include "boss/boss.h"
#include "flow/flow.h"
#include "platform/platform.h"
#include "world/state.h"

int32_t MusicState;
int32_t BgmHandle;

namespace {

constexpr int32_t MusicVolume = 100;
constexpr int32_t TrackPathSize = 64;

void ReleaseMusicTrack() {
  if (BgmHandle != 0) {
    SoundOps.stop(BgmHandle);
    SoundOps.release(BgmHandle, 0);
  }
  // Back to "none": the platform may hand the released number out again, and
  // a second release would then free some other sound.
  BgmHandle = 0;
}

void StartMusicLooping() { SoundOps.play(BgmHandle, SoundPlayLooping, 1); }

void StepMusicIdle() {
  if (SceneState == SceneLogo) {
    LoadMusicTrack("ttl", 0, 0);
    MusicState = MusicTitleLoaded;
  }
}

void StepMusicTitleLoaded() {
  if (SceneState == SceneTitle) {
    StartMusicLooping();
    MusicState = MusicFollowing;
  }
}

void StepMusicFollowing() {
  if (SceneState == SceneAreaStart) {
    LoadMusicTrack("stg", StageTrack(StageIndex), StageMusicLoopStart);
    MusicState = MusicStageLoaded;
  } else if (SceneState == SceneEnding) {
    ReleaseMusicTrack();
  }
}

void StepMusicStageLoaded() {
  if (SceneState == ScenePlay) {
    StartMusicLooping();
    // After the third area of a stage comes the boss.
    MusicState = WaveIndex < 2 ? MusicFollowing : MusicBossWanted;
  }
}

void StepMusicBossWanted() {
  if (SceneState == SceneBossStart) {
    LoadMusicTrack("boss", BossTrack(StageIndex), StageMusicLoopStart);
    MusicState = MusicBossLoaded;
  }
}

void StepMusicBossLoaded() {
  if (SceneState == SceneBossFight) {
    StartMusicLooping();
    MusicState = MusicFollowing;
  }
}

using MusicStep = void (*)();
constexpr MusicStep MusicSteps[MusicStateCount] = {
    StepMusicIdle,        StepMusicTitleLoaded, StepMusicFollowing,
    StepMusicStageLoaded, StepMusicBossWanted,  StepMusicBossLoaded,
};

}  // namespace

void PlayRequestedSounds() {
  // Only entries 0..39 have a sound slot; looking up the rest would read past
  // SoundHandles.
  for (int32_t slot = 0; slot < SoundSlotCount; ++slot) {
    if (SoundRequests[slot] != 1) continue;
    const int32_t sound = SoundHandles[slot];
    if (SoundOps.isPlaying(sound) == 1) {
      if (slot == SoundChain) continue;  // plays to its end instead
      SoundOps.stop(sound);
    }
    SoundOps.play(sound, SoundPlayOnce, 1);
  }
}

void LoadMusicTrack(const char* name, int32_t number, int32_t loopStart) {
  ReleaseMusicTrack();
  if (name == nullptr) return;
  char path[TrackPathSize];
  const int length = std::snprintf(path, sizeof path, "dat/bgm/%s_%d.ogg", name, number);
  // A cut-off path would name some other file: play no music instead.
  if (length < 0 || length >= TrackPathSize) return;
  BgmHandle = SoundOps.load(path, SoundBufferCount, -1);
  SoundOps.setVolume(MusicVolume, BgmHandle);
  SoundOps.setLoopStart(loopStart, BgmHandle);
}

void UpdateMusic() {
  if (MusicState >= 0 && MusicState < MusicStateCount) MusicSteps[MusicState]();
  if (SceneState == SceneGameOver) {
    ReleaseMusicTrack();
    MusicState = MusicIdle;
  }
}

void FormatSoundRequests(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  int used = 0;
  buffer[0] = '\0';
  for (int32_t entry = 0; entry < SoundRequestCount; ++entry) {
    if (SoundRequests[entry] == 0) continue;
    const int n = std::snprintf(buffer + used, size - used, used == 0 ? "%d" : ",%d", entry);
    if (n < 0 || n >= size - used) {
      buffer[used] = '\0';  // drop the entry that did not fit whole
      break;
    }
    used += n;
  }
  if (used == 0) std::snprintf(buffer, size, "-");
}
