// The heads-up display: hit-point gauge, lives digit and the stage title.
#include "assets/assets.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

constexpr int32_t GaugeX = 75;
constexpr float GaugeLength = 181;
constexpr float GaugeTop = 567;
constexpr float GaugeBottom = 580;

}  // namespace

void GetHpQuadSpan(int32_t i, float* x1, float* x2) {
  const float step = GaugeLength / static_cast<float>(Player.hpMax);
  *x1 = step * static_cast<float>(i) + GaugeX;
  *x2 = step * static_cast<float>(i + 1) + GaugeX;
}

void DrawLifeHud() {
  DrawImage(GaugeX, 566, HpBackImage, 1);
  // Without a maximum there is no gauge to divide.
  if (Player.hpMax > 0) {
    for (int32_t i = 0; i < Player.hp; ++i) {
      float x1, x2;
      GetHpQuadSpan(i, &x1, &x2);
      DrawImageQuad(x1, GaugeTop, x2, GaugeTop, x2, GaugeBottom, x1, GaugeBottom, HpBarImage, 1);
    }
  }
  DrawImage(GaugeX, 566, HpFrameImage, 1);
  // Only ten digit pictures exist.
  const int32_t lives = Player.lives < 0 ? 0 : Player.lives > 9 ? 9 : Player.lives;
  DrawImage(158, 544, LifeDigits[lives], 1);
  DrawImage(310, 545, StageTitleImage, 1);
}
