// The boss framework and the five bosses.
#pragma once

#include <cstdint>

struct BossRecord {
  int32_t state;
};
extern BossRecord Boss;
// 1 once the boss is defeated.
extern int32_t BossState;

struct BossShot {
  int32_t active;
};
extern BossShot BossShots[64];

struct BossBarrageRecord {
  int32_t active;
  int32_t timer;
  int32_t script;
};
extern BossBarrageRecord BossBarrage;

using BossRoutine = void (*)();
extern BossRoutine BossSetups[5];
extern BossRoutine BossBarrageScripts[16];

void UpdateBossShots();
void UpdateBossGroup();
void UpdateBossBullets();
void DrawBoss();
void DrawBossBullets();
void DrawBossShots();
