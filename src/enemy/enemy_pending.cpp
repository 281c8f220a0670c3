// Enemy pieces not built yet.
#include "enemy/enemy.h"

EnemyPlacement EnemyPlacements[1000];
Enemy Enemies[1000];
EnemyShotBlock EnemyShots[512];

void LoadEnemyPlacements() {}
void SpawnPlacedEnemies() {}
void SpawnRandomEnemy() {}
void HitEnemies() {}
void UpdateEnemies() {}
void MoveEnemyBoxes() {}
void CheckEnemyDeaths() {}
void UpdateEnemyShots() {}
void DrawEnemies() {}
void DrawEnemyShots() {}
