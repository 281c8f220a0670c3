// The effect kinds several bosses or the stage gimmicks share: their rules
// and the two emitter scripts (the defeat burst, the charge-up). A kind only
// one boss fires has its rule in that boss's file, handed in at its set-up.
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
