// Simple fliers: straight lines, waves, a dip, a loop. No gravity; the
// terrain still stops them.
#include <cmath>

#include "enemy/patterns_fliers.h"
#include "world/gamemath.h"

namespace {

// Straight fliers are freed when their age reaches 400.
constexpr int32_t StraightLifetime = 400;

constexpr int32_t StopAndTurnLifetime = 400;
constexpr int32_t StopAndTurnVolleyAt = 150;

constexpr int32_t ClimbFrom = 60;
constexpr int32_t ClimbLifetime = 300;

constexpr double DipSpeed = 5;
// Still there on the frame with a = 300, gone on the next.
constexpr int32_t DipLifetime = 301;

constexpr double LoopSpeed = 6;
// Steps of π/30 carry the loop angle from 0 to 2π over the 60 frames starting at a = 60.
constexpr double PiOver30 = Pi / 30;
constexpr int32_t LoopLifetime = 500;

}  // namespace

void FlyWave(Enemy& e, int32_t a, const WaveRow& row) {
  const double step = Pi / row.halfPeriod;
  e.vx = row.vx;
  // The modulo keeps the angle within one period. With half period 15 and amplitude 3, a = 7 gives
  // sin(7π/15) and vy of about 2.98, a = 15 gives 0, and a = 22 gives a negative vy.
  e.vy = row.amplitude * std::sin((a % (2 * row.halfPeriod)) * step);
  ArmVolleyAt(e, a, row.volley, row.volleyAt);
  EndPatternFrame(e, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void FlyStraight(Enemy& e, int32_t a, const FlyStraightRow& row) {
  e.vx = row.vx;
  e.vy = 0;
  EndPatternFrame(e, a, StraightLifetime, Gravity::Flies, Facing::Player);
}

void FlyStopAndTurn(Enemy& e, int32_t a, const FlyStopAndTurnRow& row) {
  e.vx = StopAndTurnSpeed(a, row.before, row.after);
  e.vy = 0;
  ArmVolleyAt(e, a, row.volley, StopAndTurnVolleyAt);
  EndPatternFrame(e, a, StopAndTurnLifetime, Gravity::Flies, Facing::Player);
}

void FlyThenClimb(Enemy& e, int32_t a, const ClimbRow& row) {
  if (a < ClimbFrom) {
    e.vx = row.vx;
    e.vy = 0;
  } else {
    // vx keeps its last level value while vy is set, so the climb runs diagonally.
    e.vy = row.vy;
  }
  EndPatternFrame(e, a, ClimbLifetime, Gravity::Flies, Facing::Player);
}

void FlyDipAndReturn(Enemy& e, int32_t a, const DipRow& row) {
  if (a < 100) {
    e.vx = row.out;
    e.vy = 0;
  } else if (a < 160) {
    e.vx = 0;
    // Sixty frames at 5 move it 300 units down.
    e.vy = DipSpeed;
  } else if (a < 300) {
    e.vx = row.back;
    e.vy = 0;
  }
  EndPatternFrame(e, a, DipLifetime, Gravity::Flies, Facing::Player);
}

void FlyLoop(Enemy& e, int32_t a, const LoopRow& row) {
  const double speed = LoopSpeed * row.direction;
  if (a < 60) {
    e.vx = speed;
    e.vy = 0;
  } else if (a < 120) {
    // At a = 75 the angle is π/2, so vx is 0 and vy is -6; at a = 90 vx is reversed.
    const double b = (a % 60) * PiOver30;
    e.vx = speed * std::cos(b);
    e.vy = -LoopSpeed * std::sin(b);
  } else {
    e.vx = speed;
    e.vy = LoopSpeed;
  }
  EndPatternFrame(e, a, LoopLifetime, Gravity::Flies, Facing::Player);
}
