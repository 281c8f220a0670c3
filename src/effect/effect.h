// The effect pool, emitters, screen shake and the effect kinds.
#pragma once

#include <cstdint>

struct Effect {
  int32_t kind;
};
extern Effect Effects[1028];

struct EffectEmitter {
  int32_t active;
};
extern EffectEmitter EffectEmitters[16];

void UpdateEffectGroup();
// Draws the live effects of one kind (0..27).
void DrawEffects(int32_t kind);
// The player's death burst at the player's position.
void SpawnPlayerDeathEffect();
