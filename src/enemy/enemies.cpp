// Enemy pieces not built yet.
#include <cstring>

#include "enemy/enemy.h"

Enemy Enemies[EnemyCapacity];
EnemyShotBlock EnemyShots[EnemyShotBlockCount];

void ClearEnemies() {
  std::memset(Enemies, 0, sizeof Enemies);
  std::memset(EnemyShots, 0, sizeof EnemyShots);
}

void SpawnPlacedEnemies() {}
void SpawnRandomEnemy() {}
void HitEnemies() {}
void UpdateEnemies() {}
void MoveEnemyBoxes() {}
void CheckEnemyDeaths() {}
void FreeEnemy(int32_t slot) { std::memset(&Enemies[slot], 0, sizeof(Enemy)); }
int32_t CountLiveEnemies() { return 0; }
void ArmEnemyVolley(int32_t, int32_t) {}
void UpdateEnemyShots() {}
int32_t CountFlyingEnemyShots() { return 0; }
void DrawEnemies() {}
void DrawEnemyShots() {}
