// The effect kinds of ordinary play: their per-frame rules and the spawners
// that the player's and the enemies' events call.
#include <cmath>

#include "assets/assets.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "world/gamemath.h"

namespace {

// A hit's six spokes: a full turn starting downward, each jittered by up to
// 60 degrees either way.
constexpr int32_t HitSpokeCount = 6;
constexpr double FanJitterSpan = Pi * 2 / 3;
constexpr double FanJitterHalf = Pi / 3;
constexpr double FanSpokeStep = Pi / 3;
constexpr double FanStart = HalfPi;
constexpr double SpokeStartDistance = 50;
constexpr double SpokeSpeed = 25;

// The player's death: twelve orbs, 30 degrees apart.
constexpr int32_t DeathOrbCount = 12;
constexpr double DeathOrbStep = Pi / 6;
constexpr double DeathOrbSpeed = 5;

// The death orb's pulse: 120 frames per period.
constexpr int32_t OrbPulsePeriod = 120;
constexpr double OrbPulseStep = Pi / 60;

// The float 0.15 as the game adds it, widened to double.
constexpr double SparkGrowth = 0.15000000596046448;

// Blast: grows, fades after 10 frames, gone after 15.
void UpdateBlast(Effect& e) {
  e.age += 1;
  e.scale += 0.1;
  if (e.age > 10) e.alpha -= 2;
  if (e.age > 15) e.active = 0;
}

// Ring: grows for 9 frames, gone after 15.
void UpdateRing(Effect& e) {
  e.age += 1;
  if (e.age < 10) e.scale += 0.3;
  if (e.age > 15) e.active = 0;
}

// Death orb: blend value pulses from 127 to 381; gone after 200 frames.
void UpdateDeathOrb(Effect& e) {
  e.age += 1;
  const double wave = std::sin((e.age % OrbPulsePeriod) * OrbPulseStep);
  e.alpha = 127 - static_cast<int32_t>((wave + 1) * -127);
  if (e.age > 200) e.active = 0;
}

// Hit spark: grows, fades fast after 7 frames, gone after 15.
void UpdateHitSpark(Effect& e) {
  e.age += 1;
  e.scale += SparkGrowth;
  if (e.age > 7) e.alpha -= 12;
  if (e.age > 15) e.active = 0;
}

// Slash spoke: brightens a little, gone after 10 frames.
void UpdateSlashSpoke(Effect& e) {
  e.age += 1;
  e.alpha += 1;
  if (e.age > 10) e.active = 0;
}

double FanAngle(int32_t spoke) {
  return RandomInt(10000) * FanJitterSpan / 10000 - FanJitterHalf + spoke * FanSpokeStep +
         FanStart;
}

struct KindRule {
  EffectKind kind;
  EffectRule rule;
};

// Evaluated at compile time, so a kind listed twice stops the build.
template <size_t N>
constexpr std::array<EffectRule, EffectKindCount> RulesByKind(const KindRule (&rows)[N]) {
  std::array<EffectRule, EffectKindCount> rules{};
  for (const KindRule& row : rows) {
    if (rules[row.kind] != nullptr) throw "kind listed twice";
    rules[row.kind] = row.rule;
  }
  return rules;
}

}  // namespace

Effect* SpawnSprite(EffectKind kind, int32_t image, double x, double y, int32_t alpha,
                    double scale) {
  Effect* e = SpawnEffect(kind);
  if (!e) return nullptr;
  e->image = image;
  e->blend = EffectBlendAdd;
  e->x = x;
  e->y = y;
  e->alpha = alpha;
  e->scale = scale;
  return e;
}

namespace {

// A kind not listed has no rule until a higher layer hands one in.
constexpr std::array<EffectRule, EffectKindCount> SharedRules = RulesByKind({
    {EffectBlast, UpdateBlast},
    {EffectRing, UpdateRing},
    {EffectBossFragment, UpdateBossDeathFragment},
    {EffectDeathOrb, UpdateDeathOrb},
    {EffectHitSpark, UpdateHitSpark},
    {EffectHitSpoke, UpdateSlashSpoke},
    {EffectBossHitSpark, UpdateHitSpark},
    {EffectBossHitSpoke, UpdateSlashSpoke},
    {EffectBossFlash, UpdateBossFlash},
    {EffectChargeMote, UpdateChargeMote},
    {EffectWhiteFlash, UpdateWhiteFlash},
    {EffectBossGlow, UpdateBossGlow},
    {EffectWindGust, UpdateWindGust},
});

}  // namespace

std::array<EffectRule, EffectKindCount> EffectRules = SharedRules;

void SetEffectRule(EffectKind kind, EffectRule rule) {
  if (kind < 0 || kind >= EffectKindCount) return;
  EffectRules[kind] = rule;
}

const EmitterScript EmitterScripts[2] = {
    RunBossBurstScript,   // 0 boss defeat burst
    RunBossChargeScript,  // 1 boss charge-up
};

void SpawnEnemyDeathEffect(double x, double y) {
  for (int32_t i = 0; i < 2; ++i) {
    if (Effect* e = SpawnSprite(EffectBlast, BlastEffectImage, x, y, 100, 0.1)) {
      e->angle = RandomAngle();
    }
  }
  SpawnSprite(EffectRing, RingEffectImage, x, y, 100, 0.5);
}

void SpawnEnemyHitEffect(double x, double y) {
  SpawnHitBurst(x, y, EffectHitSpark, EffectHitSpoke);
}

void SpawnHitBurst(double x, double y, EffectKind sparkKind, EffectKind spokeKind) {
  SpawnSprite(sparkKind, HitEffectImage, x, y, 100, 0.2);
  for (int32_t j = 0; j < HitSpokeCount; ++j) {
    Effect* e = SpawnSprite(spokeKind, SlashEffectImage, x, y, 200, 0.5);
    if (!e) continue;
    e->speed = SpokeSpeed;
    e->angle = FanAngle(j);
    e->x = x + SpokeStartDistance * std::cos(e->angle);
    e->y = y + SpokeStartDistance * std::sin(e->angle);
  }
}

void SpawnPlayerDeathEffect(double x, double y) {
  SpawnSprite(EffectBlast, PlayerDeathEffectImage, x, y, 100, 1.0);
  for (int32_t j = 0; j < DeathOrbCount; ++j) {
    Effect* e = SpawnSprite(EffectDeathOrb, PowerUpImage, x, y, 255, 1.0);
    if (!e) continue;
    e->speed = DeathOrbSpeed;
    e->angle = j * DeathOrbStep;
  }
}
