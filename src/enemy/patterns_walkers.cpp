// Walking patterns: no float, so gravity pulls them and the terrain carries
// them.
#include "enemy/patterns_walkers.h"

namespace {

constexpr int32_t WalkerLifetime = 400;

// Big walkers meet the terrain with feet of radius 30 and a body of 80. The
// box move puts the feet back to 15 after every step, so they are widened
// again before every terrain test.
constexpr double BigFootRadius = 30;
constexpr double BigBodyRadius = 80;

constexpr double BigWalkerTakeOffSpeed = -9.5;
constexpr double HopSpeed = -15;

constexpr int32_t PatrolTurnFrames = 60;

void WidenBigWalkerProbes(Enemy& e) {
  const double footY = e.y + e.height / 2 - BigFootRadius;
  e.footProbeLeft = {e.x - e.width / 2, footY, BigFootRadius};
  e.footProbeRight = {e.x + e.width / 2, footY, BigFootRadius};
  e.bodyProbe.radius = BigBodyRadius;
}

// Patterns 19 and 20: a stop, then turns every 40 frames at speed 5 and
// faster at 9, then back to the speed-5 part for ever. A take-off only asks
// for the jump: the enemy update launches it while the feet touch a floor.
void RunBigPatrol(int32_t slot, bool takesOff) {
  Enemy& e = Enemies[slot];
  WidenBigWalkerProbes(e);
  const int32_t a = e.age;
  bool takeOff = false;
  if (a == 0) {
    e.vx = 3;
  } else if (a == 90) {
    e.vx = 0;
  } else if (a == 100) {
    e.vx = 5;
    takeOff = true;
  } else if (a > 100 && a < 420 && (a - 100) % 40 == 0) {
    e.vx = -e.vx;
    takeOff = true;
  } else if (a == 420) {
    e.vx = 9;
    takeOff = true;
  } else if (a > 420 && a < 500 && (a - 420) % 40 == 0) {
    e.vx = -e.vx;
    takeOff = true;
  } else if (a == 500) {
    // Frames 91..500 repeat; the stop at 90 does not.
    e.age = 90;
  }
  if (takesOff && takeOff) {
    e.jumping = 1;
    e.jumpSpeed = BigWalkerTakeOffSpeed;
  }
  EndPatternFrame(e, a, NoLifetime, Gravity::Walks, Facing::Player);
}

}  // namespace

// Left for 150 frames, right for 150, for ever.
void WalkBackAndForth(int32_t slot) {
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  e.vx = a % 300 < 150 ? -3 : 3;
  EndPatternFrame(e, a, NoLifetime, Gravity::Walks, Facing::Player);
}

// Hops every 100 frames, the first on its first frame. Its gravity flag is
// never set, so it stays the spawn's 0.
void HopInPlace(int32_t slot) {
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  e.vx = 0;
  if (a % 100 == 0) {
    e.jumping = 1;
    e.jumpSpeed = HopSpeed;
    e.vy = HopSpeed;
  }
  EndPatternFrame(e, a, NoLifetime, Gravity::Kept, Facing::Player);
}

void WalkStraight(Enemy& e, int32_t a, const WalkStraightRow& row) {
  e.vx = row.vx;
  EndPatternFrame(e, a, WalkerLifetime, Gravity::Walks, row.facing);
}

void WalkStopAndTurn(Enemy& e, int32_t a, const WalkStopAndTurnRow& row) {
  e.vx = StopAndTurnSpeed(a, row.before, row.after);
  EndPatternFrame(e, a, WalkerLifetime, Gravity::Walks, Facing::Player);
}

void PatrolAndHop(int32_t slot) { RunBigPatrol(slot, true); }

void PatrolOnFoot(int32_t slot) { RunBigPatrol(slot, false); }

void PatrolThenLeave(Enemy& e, int32_t a, const PatrolRow& row) {
  WidenBigWalkerProbes(e);
  if (a <= PatrolTurnFrames) {
    e.vx = row.firstVx;
  } else if (a < row.patrolEnd) {
    if ((a - PatrolTurnFrames) % PatrolTurnFrames == 0) e.vx = -e.vx;
  } else {
    e.vx = row.lastVx;
  }
  EndPatternFrame(e, a, row.lifetime, Gravity::Walks, Facing::Player);
}
