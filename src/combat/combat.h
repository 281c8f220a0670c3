// Who hurts whom: the sword, the anchor and batted lava against the enemies,
// and everything that can hurt the player tested from the player's side.
#pragma once

#include <cstdint>

// Once per frame in the play, boss-fight and boss-clear scenes: the player's
// own step, the hits it takes in the middle of its movement, the rest of
// the movement; ends with the camera.
void UpdatePlayer();
// The damage intake: every overlapping source counts, and the last one
// decides the reaction. Acts only in PlayerNormal.
void TakePlayerHits();
// The player's sword and anchor, and batted lava, against every active enemy.
void HitEnemies();
