// Enemy drawing: each visible enemy's cell, turned by its spin, mirrored when
// it faces right; higher slots over lower ones.
#include "assets/assets.h"
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "stage/stage.h"

void DrawEnemies() {
  for (const Enemy& e : Enemies) {
    if (e.state <= EnemyFree || e.state == EnemyDead) continue;
    if (e.look < 0 || e.look >= EnemyLookSheets) continue;
    // A cell past the look's sheet would read another handle or past the row.
    if (e.cell < 0 || e.cell >= EnemyLookCellCounts[e.look]) continue;
    DrawImageRotatedF(static_cast<float>(WorldToScreenX(e.x)), static_cast<float>(WorldToScreenY(e.y)),
                      1.0, e.spin, EnemyLookCells[e.look][e.cell], 1, e.flip == 1 ? 1 : 0);
  }
}
