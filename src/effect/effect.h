// The effect pool, emitters, screen shake and the effect kinds.
#pragma once

#include <cstdint>

constexpr int32_t EffectCapacity = 1028;
constexpr int32_t EffectKindCount = 28;
constexpr int32_t EmitterCapacity = 16;

// Draw styles; any other value draws a sprite.
enum : int32_t {
  EffectStyleSprite = 0,
  EffectStyleBeam = 4,
  EffectStyleScreenRect = 6,
  EffectStyleBossAnim = 9,
};

// Blend values; any other value draws without blending.
enum : int32_t {
  EffectBlendAdd = 1,
  EffectBlendAlpha = 2,
};

struct Effect {
  int32_t active;
  int32_t age;
  int32_t kind;  // the update rule and the draw layer
  int32_t image;
  int32_t life;
  int32_t blend;
  int32_t alpha;
  int32_t style;
  int32_t flip;
  double speed;
  double scale;
  double angle;
  double x, y;
  double vx, vy;
  double rectLeft, rectTop, rectRight, rectBottom;
  double width, height;
};
extern Effect Effects[EffectCapacity];

// Emitter scripts.
enum : int32_t {
  EmitterBossDefeat = 0,
  EmitterBossCharge = 1,
};

struct EffectEmitter {
  int32_t active;
  int32_t timer;
  int32_t kind;
  double x, y;
};
extern EffectEmitter EffectEmitters[EmitterCapacity];

// --reduce-flashing: the white-out takes the screen at most 60% of the way
// to white; only the picture changes, never the effect's own alpha.
extern bool ReduceFlashing;

extern int32_t ShakeActive;
extern int32_t ShakeTimer;
extern int32_t ShakeDuration;
extern int32_t ShakeAmplitude;

// Empties the pool and the emitters (area and boss-fight start).
void ClearEffects();

// The lowest free slot, or -1 when the pool is full.
int32_t FindFreeEffectSlot();
// Takes a slot by the find, clear and set convention: active, age 0 and
// kind set, everything else zero. nullptr when the pool is full.
Effect* SpawnEffect(int32_t kind);
void StartEffectEmitter(int32_t kind, double x, double y);

void UpdateEffectGroup();
void UpdateScreenShake();
void UpdateEffects();
void RunEmitterScripts();
// Draws the live effects of one kind (0..27).
void DrawEffects(int32_t layer);
void StartScreenShake(int32_t amplitude, int32_t duration);
void DrawImageBeam(double x, double y, double length, double thickness, int32_t image,
                   double angle);
// Live effects, for the trace.
int32_t CountLiveEffects();

// ---- kind rules and spawners -------------------------------------------------------

using EffectRule = void (*)(Effect& effect);
// nullptr for kinds whose rule belongs to another file or is not used.
extern const EffectRule EffectRules[EffectKindCount];
using EmitterScript = void (*)(EffectEmitter& emitter);
extern const EmitterScript EmitterScripts[2];

void SpawnEnemyDeathEffect(int32_t slot);
void SpawnEnemyHitEffect(int32_t slot);
// A hit: one spark of sparkKind at (x, y) and six spokes of spokeKind.
void SpawnHitBurst(double x, double y, int32_t sparkKind, int32_t spokeKind);
// One additive sprite at (x, y); nullptr when the pool is full.
Effect* SpawnSprite(int32_t kind, int32_t image, double x, double y, int32_t alpha,
                    double scale);
// The player's death burst at the player's position.
void SpawnPlayerDeathEffect();

// ---- boss and gimmick kinds ---------------------------------------------------------

void UpdateBossDeathFragment(Effect& effect);  // 2
void UpdateBossFlash(Effect& effect);          // 11
void UpdateChargeMote(Effect& effect);         // 12
void UpdateWhiteFlash(Effect& effect);         // 13
void UpdateBossGlow(Effect& effect);           // 24
void UpdateLightBurst(Effect& effect);         // 25
void UpdateWindGust(Effect& effect);           // 26
void UpdateCannonBeam(Effect& effect);         // 27
void RunBossBurstScript(EffectEmitter& emitter);
void RunBossChargeScript(EffectEmitter& emitter);

void SpawnGimmickHitEffect(int32_t slot);
void SpawnBossHitEffect();
void SpawnGuardSpark();
void SpawnBossFlashEffect();
void SpawnWhiteFlash();
void SpawnBossSlashBeam(double length);
void SpawnBossShotGlow(int32_t shotSlot);
void SpawnBossBarrageGlow();
void SpawnLightBurst(double x, double y);
void SpawnCannonBeams(int32_t shotSlot);
void SpawnWindGusts(int32_t slot);
void StartBossBurstEmitter();
void StartBossChargeEmitter();
// Running emitters, for the trace.
int32_t CountLiveEmitters();
