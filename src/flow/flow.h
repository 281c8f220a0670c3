// Title screen, pause menu, ending and music.
#pragma once

#include <cstdint>

constexpr int32_t SoundRequestCount = 100;
// Sound effects asked for this frame: entry i = 1 plays slot i.
extern int32_t SoundRequests[SoundRequestCount];

// What the music machine waits for next.
enum : int32_t {
  MusicIdle = 0,          // nothing wanted
  MusicTitleLoaded = 1,
  MusicFollowing = 2,     // a track plays, or none is wanted
  MusicStageLoaded = 3,
  MusicBossWanted = 4,
  MusicBossLoaded = 5,
  MusicStateCount = 6,
};
extern int32_t MusicState;
extern int32_t BgmHandle;
extern int32_t StageMusicLoopStart;

void PlayRequestedSounds();
void UpdateMusic();
void LoadMusicTrack(const char* name, int32_t number, int32_t loopStart);
// Writes the entries requested this frame as "3,14", or "-" when none, for
// the trace.
void FormatSoundRequests(char* buffer, int size);

void TitleMenu();
void PauseControl();
void DrawEnding();

// The frame captured when play was paused.
extern int32_t PauseCapture;
