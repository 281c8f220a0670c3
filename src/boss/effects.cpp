// The effects the framework and several bosses fire, made of the effect
// pool's generic spawners, and what the effect kinds that follow the boss
// read of it.
#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "platform/platform.h"

namespace {

// Glows and sparks sit 20 pixels in front of the boss.
constexpr double FrontReach = 20;

// The cannon beam's three layers start out of step in alpha, and reach from
// 50 above the screen to 50 below it.
constexpr int32_t BeamLayerAlphaStep = 85;
constexpr double BeamOverhang = 50;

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

}  // namespace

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

void SpawnBossSlashBeam(double length) {
  const int32_t alphas[2] = {0, 200};
  const int32_t lives[2] = {60, 120};
  for (int32_t i = 0; i < 2; ++i) {
    Effect* e = SpawnSprite(EffectBossFlash, BossFlashImage, Boss.x, Boss.y, alphas[i], 0);
    if (!e) continue;
    e->style = EffectStyleBeam;
    e->angle = Boss.drawAngle;
    e->width = length;
    e->height = 64;
    e->life = lives[i];
  }
}

void SpawnBossShotGlow(int32_t shotSlot) {
  // A slot outside the table would read past it.
  if (shotSlot < 0 || shotSlot >= BossShotCapacity) return;
  SpawnBossGlow(BossShots[shotSlot].life);
}

void SpawnBossBarrageGlow() { SpawnBossGlow(BossBarrage.duration); }

void SpawnLightBurst(double x, double y) {
  Effect* e = SpawnSprite(EffectLightBurst, LightEffectImage, InFrontOfBoss(x), y + 20, 200, 0.1);
  if (!e) return;
  e->style = -1;
  e->flip = Boss.facing;
}

void SpawnCannonBeams(int32_t shotSlot) {
  if (shotSlot < 0 || shotSlot >= BossShotCapacity) return;
  const double x = BossShots[shotSlot].x;
  for (int32_t layer = 0; layer < 3; ++layer) {
    // The alpha steps for each layer even when a slot was missing.
    Effect* e = SpawnSprite(EffectCannonBeam, CannonBeamImages[layer], x, ArenaHeight / 2,
                            layer * BeamLayerAlphaStep, 0);
    if (!e) continue;
    e->style = EffectStyleScreenRect;
    e->width = 1;
    e->height = ArenaHeight + 2 * BeamOverhang;
    e->rectLeft = x - 0.5;
    e->rectTop = -BeamOverhang;
    e->rectRight = x + 0.5;
    e->rectBottom = ArenaHeight + BeamOverhang;
    e->life = 120;
  }
}

void StartBossBurstEmitter() { StartEffectEmitter(EmitterBossDefeat, Boss.x, Boss.y); }
void StartBossChargeEmitter() { StartEffectEmitter(EmitterBossCharge, Boss.x, Boss.y); }
