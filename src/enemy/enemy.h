// Enemy placements, records, patterns, shots and drawing.
#pragma once

#include <cstdint>

#include "stage/stage.h"

// ---- placements ------------------------------------------------------------

constexpr int32_t PlacementCapacity = 1000;

struct EnemyPlacement {
  double x, y;
  double width, height;
  int32_t look;
  int32_t slot;
  int32_t pattern;
  int32_t hp;
};
extern EnemyPlacement EnemyPlacements[PlacementCapacity];

// Empty placements are all 0xFF bytes: slot -1 and a not-a-number position,
// so they can never spawn.
void ClearEnemyPlacements();
void ClearPlacement(EnemyPlacement& placement);
void LoadEnemyPlacements();

// ---- enemy records -----------------------------------------------------------

constexpr int32_t EnemyCapacity = 1000;
constexpr int32_t EnemyPatternCount = 93;

enum : int32_t {
  EnemyFree = 0,
  EnemyDying = 1,
  EnemyDead = 2,
  EnemyActive = 3,
  EnemyHurt = 4,
  EnemyRecovering = 5,
};

struct Enemy {
  int32_t state;
  double homeX, homeY;
  double x, y;
  double vx, vy;
  double left, top, right, bottom;
  double width, height;
  TerrainProbe footProbeLeft, footProbeRight;
  TerrainProbe headProbe;  // always zero: enemies have no head
  TerrainProbe bodyProbe;
  uint8_t flip;    // 1 draws mirrored (facing right)
  uint8_t floats;  // 1 means no gravity
  int32_t pattern;
  int32_t hp;
  int32_t cell;
  int32_t age;
  int32_t look;
  int32_t stateTimer;
  int32_t jumping;
  int32_t hitKind;
  double jumpSpeed;
  double heading;
  double spin;
};
extern Enemy Enemies[EnemyCapacity];

// Empties the enemy records and the shot blocks (area and boss-fight start,
// the frame after a boss defeat).
void ClearEnemies();

void SpawnPlacedEnemies();
void SpawnRandomEnemy();
// A hit on the enemy in slot: the hurt state, the damage, the spark.
void HitEnemy(int32_t slot, int32_t damage);
void UpdateEnemies();
void UpdateHurtEnemy(int32_t slot);
void UpdateDyingEnemy(int32_t slot);
void MoveEnemyBoxes();
void CheckEnemyDeaths();
bool IsPlayerRightOfEnemy(int32_t slot);
double AngleToPlayer(int32_t slot);
// Frees a record: every field back to zero.
void FreeEnemy(int32_t slot);
// Enemies in a state other than free, for the trace.
int32_t CountLiveEnemies();

// ---- behaviour patterns -------------------------------------------------------

using EnemyPattern = void (*)(int32_t slot);
extern const EnemyPattern EnemyPatterns[EnemyPatternCount];

// ---- shots ---------------------------------------------------------------------

constexpr int32_t EnemyShotBlockCount = 512;
constexpr int32_t ShotsPerBlock = 248;

enum : int32_t {
  VolleyAimed = 0,
  VolleyFan = 1,
  VolleyKindCount = 2,
};

enum : int32_t {
  ShotBlockFree = 0,
  ShotBlockArmed = 1,
  ShotBlockOwnerDying = 2,
};

struct EnemyShot {
  int32_t state;  // 0 free, 1 flying
  int32_t age;
  int32_t life;
  double heading;
  double speed;
  double x, y;
  double left, top, right, bottom;
  double width, height;
};

struct EnemyShotBlock {
  int32_t state;
  int32_t kind;
  int32_t timer;
  int32_t owner;
  EnemyShot shots[ShotsPerBlock];
};
extern EnemyShotBlock EnemyShots[EnemyShotBlockCount];

void ArmEnemyVolley(int32_t slot, int32_t kind);
void UpdateEnemyShots();
void FireAimedShot(int32_t block);
void FireFanShots(int32_t block);
int32_t FindFreeEnemyShot(int32_t block);
// Flying shots of every block, for the trace.
int32_t CountFlyingEnemyShots();

// ---- drawing -------------------------------------------------------------------

void DrawEnemies();
void DrawEnemyShots();
