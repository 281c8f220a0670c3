// Title screen, pause menu, ending and music.
#pragma once

#include <cstdint>

// Sound effects asked for this frame: entry i = 1 plays slot i.
extern int32_t SoundRequests[100];
extern int32_t MusicState;
extern int32_t BgmHandle;
extern int32_t StageMusicLoopStart;

void PlayRequestedSounds();
void UpdateMusic();
void LoadMusicTrack(const char* name, int32_t number, int32_t loopStart);
// Writes the entries requested this frame as "3,14", or "-" when none, for
// the trace.
void FormatSoundRequests(char* buffer, int size);

// The platform's sound operations as the sound and music steps reach them;
// tests swap in recording fakes.
struct SoundOperations {
  int32_t (*load)(const char* path, int buffers, int unused);
  int (*play)(int32_t sound, int mode, int fromStart);
  int (*stop)(int32_t sound);
  int (*isPlaying)(int32_t sound);
  int (*release)(int32_t sound, int flag);
  int (*setVolume)(int volume, int32_t sound);
  int (*setLoopStart)(int milliseconds, int32_t sound);
};
extern SoundOperations SoundOps;
extern const SoundOperations PlatformSoundOps;

void TitleMenu();
void PauseControl();
void DrawEnding();

// The frame captured when play was paused.
extern int32_t PauseCapture;
