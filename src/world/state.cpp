/*
 * Holds the shared scene, stage, kill and fade state, plus a scene request and a fade that moves
 * one step per call.
 */
#include "world/state.h"

#include "platform/platform.h"
#include "world/sound.h"

int32_t SceneState;
int32_t SceneTimer;
int32_t StageIndex;
int32_t WaveIndex;
double GoalX, GoalY;
int32_t AreaKills;
int32_t TotalKills;
int32_t StageMusicLoopStart;
int32_t FadeLevel;
int32_t FadeTimer;
int32_t SoundRequests[SoundRequestCount];
int32_t RequestedScene = NoSceneRequested;

void RequestScene(int32_t scene) {
  SceneState = scene;
  RequestedScene = scene;
}

void FadeToBlack() {
  const int32_t t = FadeTimer;
  if (t == 0) {
    FadeLevel = 255;
  } else if (t <= 179) {
    // Truncating to int drops the fraction each step: 255 becomes 253, then 251, so about two
    // levels a step.
    FadeLevel = static_cast<int32_t>(FadeLevel - 255.0 / 180.0);
  }
  FadeTimer = t + 1;
  if (FadeTimer >= 180) {
    FadeTimer = 0;
    FadeLevel = 0;
  }
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
}
