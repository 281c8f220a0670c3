#include "flow/flow.h"

int32_t SoundRequests[100];
int32_t MusicState;
int32_t BgmHandle;
int32_t StageMusicLoopStart;

void PlayRequestedSounds() {}
void UpdateMusic() {}
void LoadMusicTrack(const char*, int32_t, int32_t) {}
