// Boss pieces not built yet.
#include "boss/boss.h"

BossRecord Boss;
BossShot BossShots[64];
BossBarrageRecord BossBarrage;
BossRoutine BossSetups[5];
BossRoutine BossBarrageScripts[16];

void UpdateBossShots() {}
void UpdateBossGroup() {}
void UpdateBossBullets() {}
void DrawBoss() {}
void DrawBossBullets() {}
void DrawBossShots() {}
