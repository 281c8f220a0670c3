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

void TitleMenu();
void PauseControl();
void DrawEnding();

// The frame captured when play was paused.
extern int32_t PauseCapture;
