// The cannon beam made readable, drawn over the world's effects: the column
// it is about to strike, marked from its first frame, and the swordsman and
// the gauges over the beam's white, which would otherwise wash them out.
// Drawing only: the beam's box and timing are the boss's.
#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// The beam's harmless first frames, and the warning column's width.
constexpr int32_t BeamWarningAge = 120;
constexpr float WarningWidth = 44;
constexpr int32_t WarningPulse = 30;

bool IsCannonBeam(const Effect& e) { return e.active > 0 && e.kind == EffectCannonBeam; }

}  // namespace

void DrawCannonWarnings() {
  bool drawn = false;
  for (const Effect& e : Effects) {
    // One column per beam: the three layers share it.
    if (!IsCannonBeam(e) || e.image != CannonBeamImages[0] || e.age >= BeamWarningAge) continue;
    const int32_t k = e.age % WarningPulse;
    const int32_t swing = k < WarningPulse / 2 ? k : WarningPulse - k;
    const float x = static_cast<float>(e.x + ShakeX);
    const float top = static_cast<float>(e.rectTop + ShakeY);
    const float bottom = static_cast<float>(e.rectBottom + ShakeY);
    const float left = x - WarningWidth / 2, right = x + WarningWidth / 2;
    SetBlend(1, 150 + swing * 7);
    DrawImageQuad(left, top, right, top, right, bottom, left, bottom, CannonWarningImage, 1);
    drawn = true;
  }
  if (drawn) SetBlend(0, 0);
}

void DrawOverCannonBeam() {
  for (const Effect& e : Effects) {
    if (!IsCannonBeam(e) || e.age < BeamWarningAge) continue;
    DrawPlayer();
    DrawBossHpBar();
    return;
  }
}
