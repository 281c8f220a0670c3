// Boss pieces not built yet.
#include <cstring>

#include "boss/boss.h"

// Defines the boss record, move record, shot table, barrage record and routine tables. ClearBoss
// zeroes the boss, its shots and its barrage, leaving the move record as it is, and the update and
// draw calls here have empty bodies.
BossRecord Boss;
BossMoveRecord BossMove;
BossShot BossShots[BossShotCapacity];
BossBarrageRecord BossBarrage;
BossRoutine BossSetups[BossStageCount];
BossRoutine BossBarrageScripts[BossBarrageScriptCount];

void ClearBoss() {
  std::memset(&Boss, 0, sizeof Boss);
  std::memset(BossShots, 0, sizeof BossShots);
  std::memset(&BossBarrage, 0, sizeof BossBarrage);
}

void UpdateBossShots() {}
void UpdateBossGroup() {}
void UpdateBossBullets() {}
void DrawBoss() {}
void DrawBossBullets() {}
void DrawBossShots() {}
