// Enemy pieces not built yet.
#include <cmath>
#include <cstring>

#include "enemy/enemy.h"
#include "player/player.h"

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

bool IsPlayerRightOfEnemy(int32_t slot) { return PlayerX - Enemies[slot].x > 0; }

double AngleToPlayer(int32_t slot) {
  const Enemy& e = Enemies[slot];
  return std::atan2(PlayerY - e.y, PlayerX - e.x);
}
void ArmEnemyVolley(int32_t slot, int32_t kind) {
  // Slots from 512 on own no block, and a kind without an emitter would
  // never fire.
  if (slot < 0 || slot >= EnemyShotBlockCount || kind < 0 || kind >= VolleyKindCount) return;
  EnemyShotBlock& block = EnemyShots[slot];
  if (block.state != ShotBlockFree) return;
  block.state = ShotBlockArmed;
  block.timer = 0;
  block.kind = kind;
  block.owner = slot;
}
void UpdateEnemyShots() {}
int32_t CountFlyingEnemyShots() { return 0; }
void DrawEnemies() {}
void DrawEnemyShots() {}
