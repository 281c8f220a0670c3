// The boss framework and the five bosses.
#pragma once

#include <cstdint>

#include "stage/stage.h"

constexpr int32_t BossShotCapacity = 128;
constexpr int32_t BossBulletCapacity = 248;
constexpr int32_t BossStageCount = 5;
constexpr int32_t BossBarrageScriptCount = 4;

enum : int32_t {
  BossNone = 0,
  BossDefeated = 1,
  BossFighting = 3,
  BossStaggered = 4,
  BossGuarding = 6,
  BossGuardRecoil = 7,
};

struct BossRecord {
  int32_t state;
  double x, y;  // centre, screen pixels
  double vx, vy;
  double drawOffsetX, drawOffsetY;
  double hitLeft, hitTop, hitRight, hitBottom;
  double width, height;
  TerrainProbe footProbeLeft, footProbeRight;
  TerrainProbe headProbe, bodyProbe;  // always zero
  uint8_t facing;  // 1 faces right (drawn mirrored)
  uint8_t flying;
  int32_t hp;
  int32_t maxHp;
  int32_t animCounter;
  int32_t jumping;
  int32_t stateTimer;
  int32_t hitCount;
  double drawAngle;
  int32_t pose;
};
extern BossRecord Boss;
inline int32_t& BossState = Boss.state;

struct BossMoveRecord {
  int32_t active;
  int32_t duration;
  int32_t timer;
  int32_t choice;
};
extern BossMoveRecord BossMove;

struct BossShot {
  double x, y;
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  int32_t active;
  int32_t age;
  int32_t life;
  int32_t look;   // 1 prop ball, 2 chain, other invisible
  int32_t blend;  // 1 additive, which also makes it a beam for the player's damage
  int32_t alpha;
  int32_t hidden;
  uint8_t flip;
  double angle;
  double length;
};
extern BossShot BossShots[BossShotCapacity];

struct BossBullet {
  int32_t state;
  int32_t look;
  int32_t age;
  int32_t alpha;
  int32_t sway;
  int32_t life;
  int32_t blend;
  double scale;
  double angle;
  double drawAngle;
  double speed;
  uint8_t flip;
  double x, y;
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  double width, height;
};

struct BossBarrageRecord {
  int32_t active;
  int32_t script;
  int32_t timer;
  int32_t duration;
  BossBullet bullets[BossBulletCapacity];
};
extern BossBarrageRecord BossBarrage;

using BossRoutine = void (*)();
extern BossRoutine BossSetups[BossStageCount];
extern BossRoutine BossBarrageScripts[BossBarrageScriptCount];

// Empties the boss record, its move, shots and barrage.
void ClearBoss();

void UpdateBossShots();
void UpdateBossGroup();
void UpdateBossBullets();
void DrawBoss();
void DrawBossBullets();
void DrawBossShots();
