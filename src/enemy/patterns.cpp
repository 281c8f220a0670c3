// The table of the 93 enemy behaviour patterns and the frame they share.
#include "enemy/patterns.h"

namespace {

// Four image cells, six frames each.
constexpr int32_t CellFrames = 6;
constexpr int32_t CellCycle = 24;

}  // namespace

void EndPatternFrame(int32_t slot, int32_t age, int32_t lifetime, Gravity gravity, Facing facing) {
  if (age >= lifetime) {
    FreeEnemy(slot);
    return;
  }
  Enemy& e = Enemies[slot];
  if (gravity != Gravity::Kept) e.floats = gravity == Gravity::Flies ? 1 : 0;
  // The record's age, not the call's: pattern 19 winds its clock back.
  e.cell = e.age % CellCycle / CellFrames;
  if (facing == Facing::Player) e.flip = IsPlayerRightOfEnemy(slot) ? 1 : 0;
}

void ArmVolleyAt(int32_t slot, int32_t age, int32_t volley, int32_t frame) {
  if (volley != NoVolley && age == frame) ArmEnemyVolley(slot, volley);
}

double StopAndTurnSpeed(int32_t age, double before, double after) {
  if (age < 100) return before;
  if (age < 220) return 0;
  return after;
}

const EnemyPattern EnemyPatterns[EnemyPatternCount] = {
    /*  0 */ WalkBackAndForth,
    /*  1 */ HopInPlace,
    /*  2 */ Member<FlyWave, 2>,
    /*  3 */ Member<WalkStraight, 3>,
    /*  4 */ Member<WalkStraight, 4>,
    /*  5 */ Member<WalkStopAndTurn, 5>,
    /*  6 */ Member<WalkStopAndTurn, 6>,
    /*  7 */ Member<DescendAndRise, 7>,
    /*  8 */ Member<DescendAndRise, 8>,
    /*  9 */ Member<DescendAndSlide, 9>,
    /* 10 */ Member<DescendAndSlide, 10>,
    /* 11 */ Member<FlyThenClimb, 11>,
    /* 12 */ Member<FlyThenClimb, 12>,
    /* 13 */ Member<FlyThenClimb, 13>,
    /* 14 */ Member<FlyThenClimb, 14>,
    /* 15 */ Member<GlideThenWander, 15>,
    /* 16 */ Member<FlyStopAndTurn, 16>,
    /* 17 */ Member<FlyStopAndTurn, 17>,
    /* 18 */ DescendAndSoar,
    /* 19 */ PatrolAndHop,
    /* 20 */ PatrolOnFoot,
    /* 21 */ Member<DescendAndRise, 21>,
    /* 22 */ Member<DescendAndRise, 22>,
    /* 23 */ Member<HoverAndDash, 23>,
    /* 24 */ Member<GlideThenWander, 24>,
    /* 25 */ Member<GlideThenWander, 25>,
    /* 26 */ Member<GlideThenWander, 26>,
    /* 27 */ Member<GlideThenWander, 27>,
    /* 28 */ Member<HoverAndDash, 28>,
    /* 29 */ Member<FlyStraight, 29>,
    /* 30 */ Member<FlyStraight, 30>,
    /* 31 */ Member<FlyStraight, 31>,
    /* 32 */ Member<FlyStraight, 32>,
    /* 33 */ Member<PatrolThenLeave, 33>,
    /* 34 */ Member<HoverAndDash, 34>,
    /* 35 */ Member<HoverAndDash, 35>,
    /* 36 */ Member<PatrolThenLeave, 36>,
    /* 37 */ Member<PatrolThenLeave, 37>,
    /* 38 */ Member<PatrolThenLeave, 38>,
    /* 39 */ Member<FlyStraight, 39>,
    /* 40 */ Member<FlyStraight, 40>,
    /* 41 */ Member<GlideToCentre, 41>,
    /* 42 */ Member<GlideThenWander, 42>,
    /* 43 */ Member<GlideThenWander, 43>,
    /* 44 */ Member<FlyStopAndTurn, 44>,
    /* 45 */ Member<FlyStopAndTurn, 45>,
    /* 46 */ Member<FlyDipAndReturn, 46>,
    /* 47 */ Member<FlyDipAndReturn, 47>,
    /* 48 */ Member<FlyWave, 48>,
    /* 49 */ Member<FlyWave, 49>,
    /* 50 */ Member<GlideThenWander, 50>,
    /* 51 */ Member<FlyDipAndReturn, 51>,
    /* 52 */ Member<FlyDipAndReturn, 52>,
    /* 53 */ Member<FlyWave, 53>,
    /* 54 */ Member<FlyWave, 54>,
    /* 55 */ Member<FlyWave, 55>,
    /* 56 */ Member<FlyWave, 56>,
    /* 57 */ Member<GlideThenWander, 57>,
    /* 58 */ Member<GlideThenWander, 58>,
    /* 59 */ Member<GlideThenWander, 59>,
    /* 60 */ Member<WalkStraight, 60>,
    /* 61 */ Member<WalkStraight, 61>,
    /* 62 */ Member<GlideThenWander, 62>,
    /* 63 */ Member<GlideThenWander, 63>,
    /* 64 */ Member<GlideThenWander, 64>,
    /* 65 */ Member<GlideThenWander, 65>,
    /* 66 */ Member<HoverAndDash, 66>,
    /* 67 */ Member<HoverAndDash, 67>,
    /* 68 */ Member<HoverAndDash, 68>,
    /* 69 */ Member<HoverAndDash, 69>,
    /* 70 */ Member<GlideThenWander, 70>,
    /* 71 */ Member<GlideThenWander, 71>,
    /* 72 */ Member<HoverAndDash, 72>,
    /* 73 */ Member<HoverAndDash, 73>,
    /* 74 */ Member<HoverAndDash, 74>,
    /* 75 */ Member<GlideThenWander, 75>,
    /* 76 */ Member<FlyLoop, 76>,
    /* 77 */ Member<FlyLoop, 77>,
    /* 78 */ Member<HoverAndDash, 78>,
    /* 79 */ Member<HoverAndDash, 79>,
    /* 80 */ Member<HoverAndDash, 80>,
    /* 81 */ Member<HoverAndDash, 81>,
    /* 82 */ Member<HoverAndDash, 82>,
    /* 83 */ Member<HoverAndDash, 83>,
    /* 84 */ Member<HoverAndDash, 84>,
    /* 85 */ Member<DescendAndRise, 85>,
    /* 86 */ Member<DescendAndRise, 86>,
    /* 87 */ Member<GlideToCentre, 87>,
    /* 88 */ Member<GlideToCentre, 88>,
    /* 89 */ Member<DescendAndDart, 89>,
    /* 90 */ Member<DescendAndDart, 90>,
    /* 91 */ Member<GlideAndCharge, 91>,
    /* 92 */ Member<GlideAndCharge, 92>,
};
