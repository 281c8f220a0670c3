// The table of the 93 enemy behaviour patterns and the frame they share.
#include "enemy/patterns_fliers.h"
#include "enemy/patterns_staged.h"
#include "enemy/patterns_walkers.h"

namespace {

// Four image cells, six frames each.
constexpr int32_t CellFrames = 6;
// Four cells of six frames each: age 50 gives 50 % 24 = 2, which is cell 0; age 70 gives 22, which
// is cell 3.
constexpr int32_t CellCycle = 24;

}  // namespace

void EndPatternFrame(Enemy& e, int32_t a, int32_t lifetime, Gravity gravity, Facing facing) {
  // With NoLifetime (INT32_MAX) this test never passes, because an int32_t age cannot exceed that
  // value.
  if (a >= lifetime) {
    // FreeEnemy zeroes the record, so returning here keeps the flag, cell and facing writes off
    // the freed slot.
    FreeEnemy(SlotOf(e));
    return;
  }
  // Walks clears floats and Flies sets it on every frame, so the gravity step in
  // EnemyTerrainAndGravity follows the pattern. Kept leaves whatever the record held, which is
  // zero after a spawn.
  if (gravity != Gravity::Kept) e.floats = gravity == Gravity::Flies ? 1 : 0;
  // The record's age, not the call's: pattern 19 winds its clock back.
  e.cell = e.age % CellCycle / CellFrames;
  // With Facing::Fixed the flip stays as it was, zero from the spawn unless a pattern set it.
  if (facing == Facing::Player) e.flip = IsPlayerRightOfEnemy(SlotOf(e)) ? 1 : 0;
}

void ArmVolleyAt(Enemy& e, int32_t a, int32_t volley, int32_t frame) {
  // Tests exact equality, so a volley is armed on a single frame of age. A volley frame later than
  // the lifetime is never reached, because the record is freed first.
  if (volley != NoVolley && a == frame) ArmEnemyVolley(SlotOf(e), volley);
}

// StopAndTurnSpeed(150, -3, 3) is 0 and StopAndTurnSpeed(250, -3, 3) is 3: the enemy flies left
// until 99, hovers from 100 to 219, then flies right.
double StopAndTurnSpeed(int32_t a, double before, double after) {
  if (a < 100) return before;
  if (a < 220) return 0;
  return after;
}

// Indexed by the record's pattern. Each entry's template number equals its position and picks that
// pattern's row in its family table, and Member's static_assert stops the build if the row is
// absent. Patterns 0, 1, 18, 19 and 20 are routines that take the slot directly.
const EnemyPattern EnemyPatterns[EnemyPatternCount] = {
    /*  0 */ WalkBackAndForth,
    /*  1 */ HopInPlace,
    /*  2 */ Member<FlyWave, WaveRows, 2>,
    /*  3 */ Member<WalkStraight, WalkStraightRows, 3>,
    /*  4 */ Member<WalkStraight, WalkStraightRows, 4>,
    /*  5 */ Member<WalkStopAndTurn, WalkStopAndTurnRows, 5>,
    /*  6 */ Member<WalkStopAndTurn, WalkStopAndTurnRows, 6>,
    /*  7 */ Member<DescendAndRise, RiseRows, 7>,
    /*  8 */ Member<DescendAndRise, RiseRows, 8>,
    /*  9 */ Member<DescendAndSlide, SlideRows, 9>,
    /* 10 */ Member<DescendAndSlide, SlideRows, 10>,
    /* 11 */ Member<FlyThenClimb, ClimbRows, 11>,
    /* 12 */ Member<FlyThenClimb, ClimbRows, 12>,
    /* 13 */ Member<FlyThenClimb, ClimbRows, 13>,
    /* 14 */ Member<FlyThenClimb, ClimbRows, 14>,
    /* 15 */ Member<GlideThenWander, WanderRows, 15>,
    /* 16 */ Member<FlyStopAndTurn, FlyStopAndTurnRows, 16>,
    /* 17 */ Member<FlyStopAndTurn, FlyStopAndTurnRows, 17>,
    /* 18 */ DescendAndSoar,
    /* 19 */ PatrolAndHop,
    /* 20 */ PatrolOnFoot,
    /* 21 */ Member<DescendAndRise, RiseRows, 21>,
    /* 22 */ Member<DescendAndRise, RiseRows, 22>,
    /* 23 */ Member<HoverAndDash, DashRows, 23>,
    /* 24 */ Member<GlideThenWander, WanderRows, 24>,
    /* 25 */ Member<GlideThenWander, WanderRows, 25>,
    /* 26 */ Member<GlideThenWander, WanderRows, 26>,
    /* 27 */ Member<GlideThenWander, WanderRows, 27>,
    /* 28 */ Member<HoverAndDash, DashRows, 28>,
    /* 29 */ Member<FlyStraight, FlyStraightRows, 29>,
    /* 30 */ Member<FlyStraight, FlyStraightRows, 30>,
    /* 31 */ Member<FlyStraight, FlyStraightRows, 31>,
    /* 32 */ Member<FlyStraight, FlyStraightRows, 32>,
    /* 33 */ Member<PatrolThenLeave, PatrolRows, 33>,
    /* 34 */ Member<HoverAndDash, DashRows, 34>,
    /* 35 */ Member<HoverAndDash, DashRows, 35>,
    /* 36 */ Member<PatrolThenLeave, PatrolRows, 36>,
    /* 37 */ Member<PatrolThenLeave, PatrolRows, 37>,
    /* 38 */ Member<PatrolThenLeave, PatrolRows, 38>,
    /* 39 */ Member<FlyStraight, FlyStraightRows, 39>,
    /* 40 */ Member<FlyStraight, FlyStraightRows, 40>,
    /* 41 */ Member<GlideToCentre, CentreRows, 41>,
    /* 42 */ Member<GlideThenWander, WanderRows, 42>,
    /* 43 */ Member<GlideThenWander, WanderRows, 43>,
    /* 44 */ Member<FlyStopAndTurn, FlyStopAndTurnRows, 44>,
    /* 45 */ Member<FlyStopAndTurn, FlyStopAndTurnRows, 45>,
    /* 46 */ Member<FlyDipAndReturn, DipRows, 46>,
    /* 47 */ Member<FlyDipAndReturn, DipRows, 47>,
    /* 48 */ Member<FlyWave, WaveRows, 48>,
    /* 49 */ Member<FlyWave, WaveRows, 49>,
    /* 50 */ Member<GlideThenWander, WanderRows, 50>,
    /* 51 */ Member<FlyDipAndReturn, DipRows, 51>,
    /* 52 */ Member<FlyDipAndReturn, DipRows, 52>,
    /* 53 */ Member<FlyWave, WaveRows, 53>,
    /* 54 */ Member<FlyWave, WaveRows, 54>,
    /* 55 */ Member<FlyWave, WaveRows, 55>,
    /* 56 */ Member<FlyWave, WaveRows, 56>,
    /* 57 */ Member<GlideThenWander, WanderRows, 57>,
    /* 58 */ Member<GlideThenWander, WanderRows, 58>,
    /* 59 */ Member<GlideThenWander, WanderRows, 59>,
    /* 60 */ Member<WalkStraight, WalkStraightRows, 60>,
    /* 61 */ Member<WalkStraight, WalkStraightRows, 61>,
    /* 62 */ Member<GlideThenWander, WanderRows, 62>,
    /* 63 */ Member<GlideThenWander, WanderRows, 63>,
    /* 64 */ Member<GlideThenWander, WanderRows, 64>,
    /* 65 */ Member<GlideThenWander, WanderRows, 65>,
    /* 66 */ Member<HoverAndDash, DashRows, 66>,
    /* 67 */ Member<HoverAndDash, DashRows, 67>,
    /* 68 */ Member<HoverAndDash, DashRows, 68>,
    /* 69 */ Member<HoverAndDash, DashRows, 69>,
    /* 70 */ Member<GlideThenWander, WanderRows, 70>,
    /* 71 */ Member<GlideThenWander, WanderRows, 71>,
    /* 72 */ Member<HoverAndDash, DashRows, 72>,
    /* 73 */ Member<HoverAndDash, DashRows, 73>,
    /* 74 */ Member<HoverAndDash, DashRows, 74>,
    /* 75 */ Member<GlideThenWander, WanderRows, 75>,
    /* 76 */ Member<FlyLoop, LoopRows, 76>,
    /* 77 */ Member<FlyLoop, LoopRows, 77>,
    /* 78 */ Member<HoverAndDash, DashRows, 78>,
    /* 79 */ Member<HoverAndDash, DashRows, 79>,
    /* 80 */ Member<HoverAndDash, DashRows, 80>,
    /* 81 */ Member<HoverAndDash, DashRows, 81>,
    /* 82 */ Member<HoverAndDash, DashRows, 82>,
    /* 83 */ Member<HoverAndDash, DashRows, 83>,
    /* 84 */ Member<HoverAndDash, DashRows, 84>,
    /* 85 */ Member<DescendAndRise, RiseRows, 85>,
    /* 86 */ Member<DescendAndRise, RiseRows, 86>,
    /* 87 */ Member<GlideToCentre, CentreRows, 87>,
    /* 88 */ Member<GlideToCentre, CentreRows, 88>,
    /* 89 */ Member<DescendAndDart, DartRows, 89>,
    /* 90 */ Member<DescendAndDart, DartRows, 90>,
    /* 91 */ Member<GlideAndCharge, ChargeRows, 91>,
    /* 92 */ Member<GlideAndCharge, ChargeRows, 92>,
};
