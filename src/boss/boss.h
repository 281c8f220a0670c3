// The boss framework and the five bosses.
#pragma once

#include <cstdint>

struct BossRecord {
  int32_t state;
};
extern BossRecord Boss;
// The boss's state; 1 once it is defeated. Cleared with the record.
inline int32_t& BossState = Boss.state;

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
