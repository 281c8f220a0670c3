// Effect pieces not built yet.
#include "effect/effect.h"

Effect Effects[1028];
EffectEmitter EffectEmitters[16];

void UpdateEffectGroup() {}
void DrawEffects(int32_t) {}
void SpawnPlayerDeathEffect() {}
