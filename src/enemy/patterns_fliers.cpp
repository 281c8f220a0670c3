// Simple fliers: straight lines, waves, a dip, a loop. No gravity; the
// terrain still stops them.
#include <cmath>

#include "enemy/patterns.h"
#include "world/gamemath.h"

namespace {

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
constexpr WaveRow WaveRows[] = {
    {2, 0, 5, 60, NoLifetime, NoVolley, 0},
    {48, 10, 3, 15, 400, NoVolley, 0},
    {49, -10, 3, 15, 400, NoVolley, 0},
    {53, 8, 3, 50, 300, NoVolley, 0},
    {54, -8, 3, 50, 300, NoVolley, 0},
    {55, 8, 3, 50, 300, VolleyAimed, 50},
    {56, -8, 3, 50, 300, VolleyAimed, 50},
};
constexpr auto WaveRowOf = IndexRows(WaveRows);

struct StraightRow {
  int32_t pattern;
  double vx;
};
constexpr StraightRow StraightRows[] = {
    {29, 3}, {30, -3}, {31, 6}, {32, -6}, {39, 10}, {40, -10},
};
constexpr auto StraightRowOf = IndexRows(StraightRows);
constexpr int32_t StraightLifetime = 400;

struct StopAndTurnRow {
  int32_t pattern;
  double before, after;
  int32_t volley;
};
constexpr StopAndTurnRow StopAndTurnRows[] = {
    {16, -3, 3, NoVolley},
    {17, 3, -3, NoVolley},
    {44, -3, 3, VolleyAimed},
    {45, 3, -3, VolleyAimed},
};
constexpr auto StopAndTurnRowOf = IndexRows(StopAndTurnRows);
constexpr int32_t StopAndTurnLifetime = 400;
constexpr int32_t StopAndTurnVolleyAt = 150;

// Level at `vx` for 60 frames, then climbing or sinking at `vy` as well.
struct ClimbRow {
  int32_t pattern;
  double vx, vy;
};
constexpr ClimbRow ClimbRows[] = {
    {11, 5, -4}, {12, -5, -4}, {13, 5, 4}, {14, -5, 4},
};
constexpr auto ClimbRowOf = IndexRows(ClimbRows);
constexpr int32_t ClimbFrom = 60;
constexpr int32_t ClimbLifetime = 300;

// Level at `out`, down at 5, level at `back`.
struct DipRow {
  int32_t pattern;
  double out, back;
};
constexpr DipRow DipRows[] = {
    {46, 7, -6}, {47, -7, 6}, {51, 6, 6}, {52, -6, -6},
};
constexpr auto DipRowOf = IndexRows(DipRows);
constexpr double DipSpeed = 5;
// Still there on the frame with a = 300, gone on the next.
constexpr int32_t DipLifetime = 301;

// One full loop between a = 60 and 120, climbing first; `direction` +1 flies
// right, -1 left.
struct LoopRow {
  int32_t pattern;
  double direction;
};
constexpr LoopRow LoopRows[] = {{76, 1}, {77, -1}};
constexpr auto LoopRowOf = IndexRows(LoopRows);
constexpr double LoopSpeed = 6;
constexpr double PiOver30 = Pi / 30;
constexpr int32_t LoopLifetime = 500;

}  // namespace

void FlyWave(int32_t slot, int32_t pattern) {
  const int8_t i = WaveRowOf[pattern];
  if (i < 0) return;
  const WaveRow& row = WaveRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  const double step = Pi / row.halfPeriod;
  e.vx = row.vx;
  e.vy = row.amplitude * std::sin((a % (2 * row.halfPeriod)) * step);
  ArmVolleyAt(slot, a, row.volley, row.volleyAt);
  EndPatternFrame(slot, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void FlyStraight(int32_t slot, int32_t pattern) {
  const int8_t i = StraightRowOf[pattern];
  if (i < 0) return;
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  e.vx = StraightRows[i].vx;
  e.vy = 0;
  EndPatternFrame(slot, a, StraightLifetime, Gravity::Flies, Facing::Player);
}

void FlyStopAndTurn(int32_t slot, int32_t pattern) {
  const int8_t i = StopAndTurnRowOf[pattern];
  if (i < 0) return;
  const StopAndTurnRow& row = StopAndTurnRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  e.vx = StopAndTurnSpeed(a, row.before, row.after);
  e.vy = 0;
  ArmVolleyAt(slot, a, row.volley, StopAndTurnVolleyAt);
  EndPatternFrame(slot, a, StopAndTurnLifetime, Gravity::Flies, Facing::Player);
}

void FlyThenClimb(int32_t slot, int32_t pattern) {
  const int8_t i = ClimbRowOf[pattern];
  if (i < 0) return;
  const ClimbRow& row = ClimbRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a < ClimbFrom) {
    e.vx = row.vx;
    e.vy = 0;
  } else {
    e.vy = row.vy;
  }
  EndPatternFrame(slot, a, ClimbLifetime, Gravity::Flies, Facing::Player);
}

void FlyDipAndReturn(int32_t slot, int32_t pattern) {
  const int8_t i = DipRowOf[pattern];
  if (i < 0) return;
  const DipRow& row = DipRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a < 100) {
    e.vx = row.out;
    e.vy = 0;
  } else if (a < 160) {
    e.vx = 0;
    e.vy = DipSpeed;
  } else if (a < 300) {
    e.vx = row.back;
    e.vy = 0;
  }
  EndPatternFrame(slot, a, DipLifetime, Gravity::Flies, Facing::Player);
}

void FlyLoop(int32_t slot, int32_t pattern) {
  const int8_t i = LoopRowOf[pattern];
  if (i < 0) return;
  const double speed = LoopSpeed * LoopRows[i].direction;
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a < 60) {
    e.vx = speed;
    e.vy = 0;
  } else if (a < 120) {
    const double b = (a % 60) * PiOver30;
    e.vx = speed * std::cos(b);
    e.vy = -LoopSpeed * std::sin(b);
  } else {
    e.vx = speed;
    e.vy = LoopSpeed;
  }
  EndPatternFrame(slot, a, LoopLifetime, Gravity::Flies, Facing::Player);
}
