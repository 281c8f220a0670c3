// The effect kinds of the bosses and the stage gimmicks: their rules, the
// gimmicks' spawners and the two emitter scripts (the defeat burst, the
// charge-up). The bosses' own spawners live with the boss framework.
#include <cmath>

#include "assets/assets.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "world/gamemath.h"

namespace {

// The boss flash's fade-in, flicker and fade-out.
constexpr int32_t FlashHoldAge = 30;
constexpr int32_t FlashFlickerEnd = 60;
constexpr int32_t FlashFadeEnd = 100;

// A charge mote is gone within 40 pixels of the boss.
constexpr double MoteCatchSquared = 1600;

// The cannon beam widens to 720 and flickers up to 10 wider.
constexpr double BeamWidthStep = 6;
constexpr double BeamHeldWidth = 720;

// The defeat burst: 30 fragments, one every two frames, then the blast.
constexpr int32_t BurstFragmentEnd = 60;
constexpr int32_t BurstBlastAt = 65;
constexpr int32_t BurstEnd = 110;
// The charge-up: a mote every 6 frames from up to 300 pixels away.
constexpr int32_t ChargeMotePeriod = 6;
constexpr int32_t ChargeEnd = 130;
constexpr double ChargeMoteReach = 300;
constexpr double ChargeMoteSpeed = 10;

}  // namespace

// ---- kind rules -----------------------------------------------------------------

void UpdateBossDeathFragment(Effect& e) {
  e.age += 1;
  e.scale += 0.07;
  if (e.age > 20) e.alpha -= 20;
  if (e.age > 30) e.active = 0;
}

void UpdateBossFlash(Effect& e) {
  e.age += 1;
  if (e.age < FlashHoldAge) {
    e.alpha = 255;
  } else if (e.age < FlashFlickerEnd) {
    e.alpha = 150 + RandomInt(100);
  }
  if (e.age >= FlashFlickerEnd && e.age < FlashFadeEnd) e.alpha -= 3;
  if (e.age > e.life) e.active = 0;
  e.scale = 1.0 + RandomSpread(0.1);
}

void UpdateChargeMote(Effect& e) {
  e.age += 1;
  e.alpha = 50;
  e.speed += 0.1;
  const EffectFocus& boss = BossFocus;
  const double dx = boss.x - e.x, dy = boss.y - e.y;
  if (dx * dx + dy * dy <= MoteCatchSquared) e.active = 0;
}

void UpdateWhiteFlash(Effect& e) {
  e.age += 1;
  if (e.age < 10) {
    e.alpha += 15;
  } else if (e.age < 20) {
    e.alpha = 255;
  } else if (e.age < 60) {
    e.alpha -= 6;
  } else {
    e.active = 0;
    e.alpha = 0;
  }
}

// Copies the boss's velocity, which the motion step uses next frame.
void UpdateBossGlow(Effect& e) {
  e.age += 1;
  const EffectFocus& boss = BossFocus;
  e.vx = boss.vx;
  e.vy = boss.vy;
  e.alpha = 200;
  if (e.age > e.life) e.active = 0;
}

void UpdateLightBurst(Effect& e) {
  e.age += 1;
  e.scale += 0.3;
  e.alpha = 200;
  if (e.age > 10) e.active = 0;
}

void UpdateWindGust(Effect& e) {
  e.age += 1;
  if (e.age < 10) {
    e.alpha += 15;
  } else if (e.age < 20) {
    e.alpha -= 20;
  } else if (e.age >= 100) {
    e.alpha -= 2;
  }
  if (e.age >= 120) e.active = 0;
}

void UpdateCannonBeam(Effect& e) {
  e.age += 1;
  if (e.age >= CannonBeamWidenAge && e.age < CannonBeamHoldAge) {
    e.width += BeamWidthStep;
  } else if (e.age >= CannonBeamHoldAge && e.age < CannonBeamNarrowAge) {
    e.width = BeamHeldWidth + RandomInt(10);
  } else if (e.age >= CannonBeamNarrowAge && e.age < CannonBeamEndAge) {
    e.width -= BeamWidthStep;
  }
  e.alpha += 1;
  if (e.alpha > 255) e.alpha = 0;
  if (e.age > CannonBeamEndAge) e.active = 0;
  e.rectLeft = e.x - e.width / 2;
  e.rectTop = e.y - e.height / 2;
  e.rectRight = e.x + e.width / 2;
  e.rectBottom = e.y + e.height / 2;
}

// ---- emitter scripts ------------------------------------------------------------

void RunBossBurstScript(EffectEmitter& em) {
  const int32_t t = em.timer;
  if (t % 2 == 0 && t < BurstFragmentEnd) {
    Effect* e = SpawnSprite(EffectBossFragment, BossDeathEffectImage, em.x, em.y, 200, 0.5);
    if (e) {
      e->angle = RandomAngle();
      e->speed = 6 + RandomInt(10000) * 4.0 / 10000 - 2;
    }
  }
  if (t == BurstBlastAt) {
    for (int32_t i = 0; i < 2; ++i) {
      Effect* e = SpawnSprite(EffectBlast, BlastEffectImage, em.x, em.y, 200, 0.5);
      if (e) e->angle = RandomAngle();
    }
    SpawnSprite(EffectBlast, RingEffectImage, em.x, em.y, 200, 1.0);
  }
  if (t > BurstEnd) em.active = 0;
  em.timer = t + 1;
}

void RunBossChargeScript(EffectEmitter& em) {
  const int32_t t = em.timer;
  if (t % ChargeMotePeriod == 0) {
    // Two separate draws: the motes start in a square around the point.
    const double x = em.x + ChargeMoteReach * std::sin(RandomAngle());
    const double y = em.y + ChargeMoteReach * std::cos(RandomAngle());
    if (Effect* e = SpawnSprite(EffectChargeMote, BossChargeImage, x, y, 50, 1.0)) {
      e->speed = ChargeMoteSpeed;
      e->life = 120;
      e->angle = std::atan2(em.y - y, em.x - x);
    }
  }
  em.timer = t + 1;
  if (em.timer > ChargeEnd) em.active = 0;
}
