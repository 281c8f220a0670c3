// The effects the framework and several bosses fire, made of the effect
// pool's generic spawners, and what the effect kinds that follow the boss
// read of it. An effect only one boss fires is in that boss's file.
#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "platform/platform.h"

namespace {

// Glows and sparks sit 20 pixels in front of the boss.
constexpr double FrontReach = 20;

}  // namespace

double InFrontOfBoss(double x) { return Boss.facing == 1 ? x + FrontReach : x - FrontReach; }

void SpawnBossGlow(int32_t life) {
  Effect* e = SpawnEffect(EffectBossGlow);
  if (!e) return;
  e->style = EffectStyleBossAnim;
  e->blend = EffectBlendAdd;
  e->scale = 1.0;
  e->flip = Boss.facing;
  e->x = InFrontOfBoss(Boss.x);
  e->y = Boss.y;
  e->life = life;
}

void HandBossToEffects() {
  BossFocus = {Boss.x, Boss.y, Boss.vx, Boss.vy, Boss.drawOffsetX, Boss.drawOffsetY};
}

void SpawnBossHitEffect() { SpawnHitBurst(Boss.x, Boss.y, EffectBossHitSpark, EffectBossHitSpoke); }

void SpawnGuardSpark() {
  Effect* e = SpawnSprite(EffectBlast, GuardEffectImage, InFrontOfBoss(Boss.x), Boss.y, 100, 1.0);
  if (!e) return;
  e->life = 60;
  e->flip = Boss.facing;
}

void SpawnWhiteFlash() {
  Effect* e =
      SpawnSprite(EffectWhiteFlash, WhiteOutImage, ArenaWidth / 2, ArenaHeight / 2, 100, 1.0);
  if (e) e->life = 120;
}

void SpawnBossShotGlow(int32_t shotSlot) {
  // A slot outside the table would read past it.
  if (shotSlot < 0 || shotSlot >= BossShotCapacity) return;
  SpawnBossGlow(BossShots[shotSlot].life);
}

void StartBossBurstEmitter() { StartEffectEmitter(EmitterBossDefeat, Boss.x, Boss.y); }
void StartBossChargeEmitter() { StartEffectEmitter(EmitterBossCharge, Boss.x, Boss.y); }
