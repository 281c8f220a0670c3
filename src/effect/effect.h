// The effect pool, emitters, screen shake and the effect kinds.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t EffectCapacity = 1028;
constexpr int32_t EffectKindCount = 28;
constexpr int32_t EmitterCapacity = 16;

// A kind picks the update rule and is also the draw layer: a higher kind is
// drawn over a lower one. 8 to 10 and 14 to 23 are not used.
enum EffectKind : int32_t {
  EffectBlast = 0,          // enemy, player and boss death blast; guard spark
  EffectRing = 1,           // enemy death ring
  EffectBossFragment = 2,   // boss defeat fragment
  EffectDeathOrb = 3,       // player death orb
  EffectHitSpark = 4,       // enemy and gimmick hit spark
  EffectHitSpoke = 5,       // enemy and gimmick hit spoke
  EffectBossHitSpark = 6,
  EffectBossHitSpoke = 7,
  EffectBossFlash = 11,     // flash cut and slash beam
  EffectChargeMote = 12,
  EffectWhiteFlash = 13,
  EffectBossGlow = 24,      // a cut's or a barrage's glow, drawn with the boss
  EffectLightBurst = 25,    // rule handed in by its boss
  EffectWindGust = 26,
  EffectCannonBeam = 27,    // one layer of the cannon beam; rule handed in by its boss
};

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
Effect* SpawnEffect(EffectKind kind);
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
// By kind; nullptr for the kinds not used and for a boss's own kinds until
// that boss hands in their rules.
extern std::array<EffectRule, EffectKindCount> EffectRules;
// A higher layer's rule for a kind of its own; a kind outside the table is
// ignored.
void SetEffectRule(EffectKind kind, EffectRule rule);
using EmitterScript = void (*)(EffectEmitter& emitter);
extern const EmitterScript EmitterScripts[2];

// An enemy's death at (x, y): two blasts and a ring.
void SpawnEnemyDeathEffect(double x, double y);
void SpawnEnemyHitEffect(double x, double y);
// A hit: one spark of sparkKind at (x, y) and six spokes of spokeKind.
void SpawnHitBurst(double x, double y, EffectKind sparkKind, EffectKind spokeKind);
// One additive sprite at (x, y); nullptr when the pool is full.
Effect* SpawnSprite(EffectKind kind, int32_t image, double x, double y, int32_t alpha,
                    double scale);
// The player's death burst at (x, y).
void SpawnPlayerDeathEffect(double x, double y);

// ---- boss and gimmick kinds ---------------------------------------------------------

// What the kinds that follow the boss read of it: where it is, how it moves
// and where it is drawn. The boss framework hands it over before the
// effects move and before they are drawn.
struct EffectFocus {
  double x, y;
  double vx, vy;
  double drawOffsetX, drawOffsetY;
};
extern EffectFocus BossFocus;

void UpdateBossDeathFragment(Effect& effect);
void UpdateBossFlash(Effect& effect);
void UpdateChargeMote(Effect& effect);
void UpdateWhiteFlash(Effect& effect);
void UpdateBossGlow(Effect& effect);
void UpdateWindGust(Effect& effect);
void RunBossBurstScript(EffectEmitter& emitter);
void RunBossChargeScript(EffectEmitter& emitter);

// Running emitters, for the trace.
int32_t CountLiveEmitters();
