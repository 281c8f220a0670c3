// The state every part of the game shares: where the scene machine stands,
// which stage and area are played, the goal and the kills. Simulation code
// reads and writes these; the scene machine above them owns the flow.
#pragma once

#include <cstdint>

enum : int32_t {
  SceneLoad = 0,
  SceneNewGame = 1,
  SceneEnterLogo = 2,
  SceneLogo = 4,
  SceneTitle = 5,
  SceneKeyConfig = 6,
  SceneStageStart = 9,
  SceneAreaStart = 10,
  ScenePlay = 11,
  SceneAreaClear = 12,
  SceneBossStart = 13,
  SceneBossFight = 14,
  SceneBossClear = 17,
  SceneNextStage = 19,
  SceneNextArea = 20,
  SceneGameOver = 25,
  SceneQuit = 26,
  ScenePausedPlay = 27,
  ScenePausedBoss = 28,
  SceneEnding = 29,
};

extern int32_t SceneState;
extern int32_t SceneTimer;
extern int32_t StageIndex;
extern int32_t WaveIndex;
extern double GoalX, GoalY;
extern int32_t AreaKills;
extern int32_t TotalKills;
// Where the stage's music loops back to, set by its loader.
extern int32_t StageMusicLoopStart;

// The way to leave a scene from inside the simulation or a menu (the boss's
// defeat, the player's death, the pause menu's way back to the title):
// SceneState changes at once, and the scene asked for waits in
// RequestedScene until the scene machine takes it up at the end of the
// frame's work (the music, what must not outlive the scene left).
constexpr int32_t NoSceneRequested = -1;
extern int32_t RequestedScene;
void RequestScene(int32_t scene);

// The screen's brightness fade and its step counter, shared by the scenes'
// fades and the player's death.
extern int32_t FadeLevel;
extern int32_t FadeTimer;
// From full brightness to black over 180 frames.
void FadeToBlack();
