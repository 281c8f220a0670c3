// The hazards of the boss arenas: the wind of the third stage, the lava of
// the fourth and the rocks of the fifth, in one table in arena coordinates.
#pragma once

#include <cstdint>

#include "stage/stage.h"

constexpr int32_t GimmickCapacity = 128;

enum : int32_t {
  GimmickFree = 0,
  GimmickActive = 1,  // hurts the player
  GimmickBatted = 2,  // hurts enemies
};
constexpr int32_t GimmickDamageToPlayer = 5;
constexpr int32_t GimmickDamageToEnemy = 20;

struct GimmickObject {
  double x, y;  // arena coordinates, also the screen's
  double vx, vy;
  double left, top, right, bottom;
  double width, height;
  TerrainProbe bodyProbe;
  double spin;
  int32_t state;
  int32_t counter;
  int32_t duration;
};
// Filled only by the hazards of a boss fight; the boss clear and every area
// or fight start empty it.
extern GimmickObject GimmickObjects[GimmickCapacity];

// The first free slot in table order, or -1 when all are in use.
int32_t FindFreeGimmick();
int32_t CountLiveGimmicks();
// Empties the table and forgets the lava lane, so a fight starts afresh.
void ClearGimmicks();

// One frame of a stage's hazard. They read SceneTimer as their spawn clock.
void UpdateWindGimmick();  // gusts pushing the player sideways
void UpdateLavaGimmick();  // blobs that the sword can bat into enemies
void UpdateRockGimmick();  // rocks rolling in from the sides, never leaving
using GimmickUpdate = void (*)();

// A lava blob struck: a hit spark and spokes on the object in slot.
void SpawnGimmickHitEffect(int32_t slot);
// The gust's eight streaks across the screen, moving with the object in slot.
void SpawnWindGusts(int32_t slot);

void DrawGimmicks();
