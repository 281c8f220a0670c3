// Enemy placements, records, patterns, shots and drawing.
#pragma once

#include <cstdint>

struct EnemyPlacement {
  double x, y;
  double width, height;
  int32_t look;
  int32_t slot;
  int32_t pattern;
  int32_t hp;
};
extern EnemyPlacement EnemyPlacements[1000];
void LoadEnemyPlacements();

struct Enemy {
  int32_t state;
};
extern Enemy Enemies[1000];

struct EnemyShotBlock {
  int32_t active;
};
extern EnemyShotBlock EnemyShots[512];

void SpawnPlacedEnemies();
void SpawnRandomEnemy();
void HitEnemies();
void UpdateEnemies();
void MoveEnemyBoxes();
void CheckEnemyDeaths();
void UpdateEnemyShots();
void DrawEnemies();
void DrawEnemyShots();
