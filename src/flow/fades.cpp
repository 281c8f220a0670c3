// The splash fades of the logo, game over and the ending, which the attack
// button may cut short.
#include "flow/flow.h"
#include "input/input.h"
#include "platform/platform.h"
#include "world/state.h"

namespace {

// The splash and ending fades share their brightness steps: up from black
// over 128 frames, hold for 150, down over 128.
void StepSplashLevel(int32_t t) {
  if (t == 0) {
    FadeLevel = 0;
  } else if (t < 128) {
    FadeLevel += 2;
  } else if (t < 278) {
    FadeLevel = 255;
  } else if (t < 406) {
    FadeLevel -= 2;
  }
}

}  // namespace

void FadeSplash(int32_t nextScene) {
  StepSplashLevel(FadeTimer);
  FadeTimer += 1;
  if (ActionPressed(ActionAttack) || FadeTimer == 500) {
    SceneState = nextScene;
    FadeTimer = 0;
  }
}

void FadeEnding() {
  StepSplashLevel(FadeTimer);
  FadeTimer += 1;
  if (FadeTimer == 500) {
    SceneState = SceneNewGame;
    FadeTimer = 0;
  }
}
