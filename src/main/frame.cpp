// The frame loop: one frame's fixed order of steps, and the game's run.
#include <cstring>

#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "world/sound.h"

bool RunFrameQuit;

// The steps run in a fixed order. RunnerFrameStart feeds any scripted or recorded input before the
// keyboard and pad are read. Sound requests are emptied before the scene work, so
// PlayRequestedSounds plays only what this frame asked for.
int RunFrame() {
  if (PumpMessages() != 0) return 1;
  if (ClearScreen() != 0) return 1;
  RunnerFrameStart();
  ReadKeyboardState();
  ReadPadState();
  std::memset(SoundRequests, 0, sizeof SoundRequests);
  RunnerSceneWorked = SceneState;
  RunSceneWork();
  // A quit skips the sounds and the picture, but RunnerFrameEnd still runs, so the trace line and
  // the frame count cover this last frame.
  if (RunFrameQuit) {
    RunnerFrameEnd();
    return 1;
  }
  PlayRequestedSounds();
  PauseControl();
  TakeUpRequestedScene();
  UpdateMusic();
  RunnerBeforePresent();
  PresentFrame();
  return RunnerFrameEnd() ? 1 : 0;
}

int RunGame() {
  if (Runner.headless) {
    SetHeadless(1);
  } else if (Runner.windowMode == 1) {
    SetWindowed(1);
  } else if (Runner.windowMode == -1) {
    if (ShowQuestionBox("フルスクリーンモードで起動しますか?", "スクリーン設定") == 0) SetWindowed(1);
  }
  SetWindowTitle("ミルフェント");
  SetScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  if (PlatformInit() == -1) return -1;
  if (SetDrawTargetBack(-2) != 0) return -1;
  // With --frames 0 no frame runs and the platform is shut down at once. The default of -1 runs
  // until the loop is told to end.
  if (Runner.frameLimit != 0) {
    RunFrameLoop(RunFrame, PlatformEnd);
  } else {
    PlatformEnd();
  }
  return 0;
}
