// Walking patterns: their rows and routines (patterns_walkers.cpp).
#pragma once

#include "enemy/patterns.h"

struct WalkStraightRow {
  int32_t pattern;
  double vx;
  Facing facing;
};
inline constexpr WalkStraightRow WalkStraightRows[] = {
    {3, 3, Facing::Player},
    {4, -3, Facing::Fixed},
    {60, 6, Facing::Fixed},
    {61, -6, Facing::Player},
};

struct WalkStopAndTurnRow {
  int32_t pattern;
  double before, after;
};
inline constexpr WalkStopAndTurnRow WalkStopAndTurnRows[] = {
    {5, -3, 3},
    {6, 3, -3},
};

// Walks `firstVx` until a = 60, turns every 60 frames until `patrolEnd`,
// then walks `lastVx` until it is removed.
struct PatrolRow {
  int32_t pattern;
  double firstVx;
  int32_t patrolEnd;
  double lastVx;
  int32_t lifetime;
};
inline constexpr PatrolRow PatrolRows[] = {
    {33, -3, 660, 3, 800},
    {36, 3, 360, 3, 500},
    {37, -3, 360, 3, 500},
    {38, 3, 660, 3, 800},
};

void WalkBackAndForth(int32_t slot);  // pattern 0
void HopInPlace(int32_t slot);        // 1
void PatrolAndHop(int32_t slot);      // 19
void PatrolOnFoot(int32_t slot);      // 20
void WalkStraight(Enemy& e, int32_t a, const WalkStraightRow& row);
void WalkStopAndTurn(Enemy& e, int32_t a, const WalkStopAndTurnRow& row);
void PatrolThenLeave(Enemy& e, int32_t a, const PatrolRow& row);
