// Enemy pieces not built yet.
#include "enemy/enemy.h"

// Static storage starts at zero, so every record and shot block begins in its free state.
Enemy Enemies[1000];
EnemyShotBlock EnemyShots[512];

void SpawnPlacedEnemies() {}
void SpawnRandomEnemy() {}
void HitEnemies() {}
void UpdateEnemies() {}
void MoveEnemyBoxes() {}
void CheckEnemyDeaths() {}
void UpdateEnemyShots() {}
void DrawEnemies() {}
void DrawEnemyShots() {}
