// Effect pieces not built yet.
#include <cstring>

#include "effect/effect.h"

Effect Effects[EffectCapacity];
EffectEmitter EffectEmitters[EmitterCapacity];
int32_t ShakeActive, ShakeTimer, ShakeDuration, ShakeAmplitude;

// Zeroes every byte of both arrays. Every effect and emitter is left with active 0, which marks a
// slot free, and every emitter timer starts again from 0.
void ClearEffects() {
  std::memset(Effects, 0, sizeof Effects);
  std::memset(EffectEmitters, 0, sizeof EffectEmitters);
}

void UpdateEffectGroup() {}
void DrawEffects(int32_t) {}
int32_t CountLiveEffects() { return 0; }
void SpawnEnemyDeathEffect(int32_t) {}
void SpawnEnemyHitEffect(int32_t) {}
void SpawnPlayerDeathEffect() {}
