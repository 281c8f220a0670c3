// Simple fliers: their rows and routines (patterns_fliers.cpp).
#pragma once

#include "enemy/patterns.h"

// vx, and vy = amplitude × sin((a mod 2h) × PI/h) for the half period h.
struct WaveRow {
  int32_t pattern;
  double vx;
  double amplitude;
  int32_t halfPeriod;
  int32_t lifetime;
  int32_t volley;
  int32_t volleyAt;
};
inline constexpr WaveRow WaveRows[] = {
    {2, 0, 5, 60, NoLifetime, NoVolley, 0},
    {48, 10, 3, 15, 400, NoVolley, 0},
    {49, -10, 3, 15, 400, NoVolley, 0},
    {53, 8, 3, 50, 300, NoVolley, 0},
    {54, -8, 3, 50, 300, NoVolley, 0},
    {55, 8, 3, 50, 300, VolleyAimed, 50},
    {56, -8, 3, 50, 300, VolleyAimed, 50},
};

struct FlyStraightRow {
  int32_t pattern;
  double vx;
};
inline constexpr FlyStraightRow FlyStraightRows[] = {
    {29, 3}, {30, -3}, {31, 6}, {32, -6}, {39, 10}, {40, -10},
};

struct FlyStopAndTurnRow {
  int32_t pattern;
  double before, after;
  int32_t volley;
};
inline constexpr FlyStopAndTurnRow FlyStopAndTurnRows[] = {
    {16, -3, 3, NoVolley},
    {17, 3, -3, NoVolley},
    {44, -3, 3, VolleyAimed},
    {45, 3, -3, VolleyAimed},
};

// Level at `vx` for 60 frames, then climbing or sinking at `vy` as well.
struct ClimbRow {
  int32_t pattern;
  double vx, vy;
};
inline constexpr ClimbRow ClimbRows[] = {
    {11, 5, -4}, {12, -5, -4}, {13, 5, 4}, {14, -5, 4},
};

// Level at `out`, down at 5, level at `back`.
struct DipRow {
  int32_t pattern;
  double out, back;
};
inline constexpr DipRow DipRows[] = {
    {46, 7, -6}, {47, -7, 6}, {51, 6, 6}, {52, -6, -6},
};

// One full loop between a = 60 and 120, climbing first; `direction` +1 flies
// right, -1 left.
struct LoopRow {
  int32_t pattern;
  double direction;
};
inline constexpr LoopRow LoopRows[] = {{76, 1}, {77, -1}};

void FlyWave(Enemy& e, int32_t a, const WaveRow& row);
void FlyStraight(Enemy& e, int32_t a, const FlyStraightRow& row);
void FlyStopAndTurn(Enemy& e, int32_t a, const FlyStopAndTurnRow& row);
void FlyThenClimb(Enemy& e, int32_t a, const ClimbRow& row);
void FlyDipAndReturn(Enemy& e, int32_t a, const DipRow& row);
void FlyLoop(Enemy& e, int32_t a, const LoopRow& row);
