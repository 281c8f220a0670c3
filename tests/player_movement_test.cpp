// Walking, dashing, jumping, landing, walls and ceilings, frame by frame.
#include <vector>

#include "player_fixture.h"

namespace {

// Short names for the key codes so that each script line stays readable.
constexpr int R = KeyRight, L = KeyLeft, J = KeyC;

// A run of frames with the same keys down.
struct Hold {
  // How many consecutive frames this hold lasts; zero adds no frames.
  int frames;
  // Keys held on every frame of the hold; an empty list means nothing is pressed.
  std::vector<int> keys;
};

// Every test starts with the player standing on open floor. Table-driven tests call SetUp again
// before each case, so no state carries over from the case before.
struct MovementFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    StandOnOpenFloor();
  }
  // vx after every frame of the script.
  static std::vector<double> RunScript(const std::vector<Hold>& script) {
    // One entry per stepped frame, in script order. The length is the sum of all hold lengths, so
    // {{3,{R}},{8,{}}} gives 11 values.
    std::vector<double> vxs;
    for (const Hold& hold : script) {
      for (int i = 0; i < hold.frames; ++i) {
        Step(hold.keys);
        vxs.push_back(Player.vx);
      }
    }
    return vxs;
  }
};

// A vector of n copies of value, used to spell out long constant runs of vx.
std::vector<double> Repeat(double value, int n) { return std::vector<double>(n, value); }
// Concatenates the parts in order, to build the expected vx sequences.
std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// Counts down from `from` to `to` by step, including both ends. The 1e-9 slack keeps the last
// value even if repeated subtraction lands just past it. RunDown(8.5, 0.5, 0.5) gives 17 values:
// 8.5, 8, ..., 0.5.
std::vector<double> RunDown(double from, double to, double step) {
  std::vector<double> v;
  for (double x = from; step > 0 ? x >= to - 1e-9 : x <= to + 1e-9; x -= step) v.push_back(x);
  return v;
}

TEST_F(MovementFixture, HorizontalSpeedFrameByFrame) {
  struct Case {
    const char* name;
    std::vector<Hold> script;
    // Only the frames from `from` on are checked, so the set-up taps before the interesting press
    // need not be listed.
    std::vector<double> vx;  // the tail of the run, from frame `from`
    size_t from;
  };
  // Frame indices count from 0. In the 19-frame case the second press falls on index 19, which is
  // what `from` points at. In the dash-held case, frames 0 and 1 are the first tap and its
  // release. After that come 41 frames at 9, 17 falling values and 2 at 3, which makes 62 frames,
  // matching 1 + 1 + 60.
  const Case cases[] = {
      {"walk right, release: runs down by 0.5",
       {{3, {R}}, {8, {}}},
       Join({Repeat(3, 3), {2.5, 2, 1.5, 1, 0.5, 0, 0, 0}}),
       0},
      {"walk left, release", {{2, {L}}, {4, {}}}, {-3, -3, -2.5, -2, -1.5, -1}, 0},
      {"double tap 19 frames apart dashes",
       {{1, {R}}, {18, {}}, {1, {R}}},
       {9},
       19},
      {"double tap 20 frames apart walks",
       {{1, {R}}, {19, {}}, {1, {R}}},
       {3},
       20},
      {"dash held: 9 on the press frame and 40 more, then runs down, then walks",
       {{1, {R}}, {1, {}}, {60, {R}}},
       Join({Repeat(9, 41), RunDown(8.5, 0.5, 0.5), {3, 3}}),
       2},
      {"dash released early runs down by 1",
       {{1, {R}}, {1, {}}, {5, {R}}, {10, {}}},
       Join({Repeat(9, 5), {8, 7, 6, 5, 4, 3, 2, 1, 0, 0}}),
       2},
      {"right during a left dash stops it and walks right",
       {{1, {L}}, {1, {}}, {3, {L}}, {1, {R}}},
       {-9, -9, -9, 3},
       2},
      {"right double tap during a left dash dashes right",
       {{1, {R}}, {1, {}}, {1, {L}}, {1, {}}, {3, {L}}, {1, {R}}},
       {-9, -9, -9, 9},
       4},
      {"left during a right dash with right still held: -9",
       {{1, {R}}, {1, {}}, {3, {R}}, {1, {R, L}}},
       {9, 9, 9, -9},
       2},
      // The reversed dash keeps the right facing, so friction cancels it
      // at once when Right is let go.
      {"left during a right dash with right released: cancelled",
       {{1, {R}}, {1, {}}, {3, {R}}, {1, {L}}},
       {9, 9, 9, 0},
       2},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::vector<double> vxs = RunScript(c.script);
    // Guards the indexing below, so a script shorter than its expected tail fails cleanly instead
    // of reading past the end.
    ASSERT_GE(vxs.size(), c.from + c.vx.size()) << c.name;
    for (size_t i = 0; i < c.vx.size(); ++i) {
      EXPECT_DOUBLE_EQ(vxs[c.from + i], c.vx[i]) << c.name << ", frame " << c.from + i;
    }
  }
}

TEST_F(MovementFixture, DashFlagsSoundAndFacing) {
  Step({R});
  // On a single first press, sound slot 4 is not requested, so nothing dashes yet.
  EXPECT_EQ(SoundRequests[4], 0);
  Step();
  Step({R});
  EXPECT_EQ(Player.dashRight, 1);
  // The second press, one frame after a release, starts the dash and requests slot 4.
  EXPECT_EQ(SoundRequests[4], 1);
  Step({R, L});
  EXPECT_EQ(Player.dashRight, 0);
  EXPECT_EQ(Player.dashLeft, 1);
  EXPECT_EQ(Player.facing, 1);  // only walking turns the player
}

// The first part taps Right twice while airborne from the jump: the second tap only walks at 3.
// The second part walks off the end of a floor, which leaves the player airborne but with jumping
// still 0. There the same double tap does dash.
TEST_F(MovementFixture, NoDashStartsWhileJumpingButAfterWalkingOffALedge) {
  Step({J});
  Step({J});
  Step({R});
  Step({J});
  Step({R, J});
  EXPECT_EQ(Player.jumping, 1);
  EXPECT_EQ(Player.dashRight, 0);
  EXPECT_DOUBLE_EQ(Player.vx, 3);

  SetUp();
  SegmentCount = 0;
  AddFloor(0, 1000, 500);
  StandOn(1015, 500);
  // Stops walking on the first frame the player is airborne, so the release and press below happen
  // in the air.
  for (int f = 0; f < 10 && Player.grounded == 1; ++f) Step({R});
  ASSERT_EQ(Player.grounded, 0);
  ASSERT_EQ(Player.jumping, 0);
  Step();
  Step({R});
  EXPECT_EQ(Player.dashRight, 1);
  EXPECT_DOUBLE_EQ(Player.vx, 9);
}

TEST_F(MovementFixture, TheFirstPressAfterANewGameDashes) {
  // The press counters start at 0 and do not run during the logo.
  Player.sinceRightPress = 0;
  Step({R});
  EXPECT_EQ(Player.dashRight, 1);
  EXPECT_DOUBLE_EQ(Player.vx, 9);
}

TEST_F(MovementFixture, StandingStillKeepsItsFloor) {
  Steps(30);
  // Standing on the floor at y 500 keeps the centre 40 above it, with no drift from gravity.
  EXPECT_DOUBLE_EQ(Player.y, 460);
  EXPECT_DOUBLE_EQ(Player.vy, 0);
  EXPECT_EQ(Player.grounded, 1);
  EXPECT_EQ(Player.anim, 0);
}

TEST_F(MovementFixture, JumpHeights) {
  struct Case {
    const char* name;
    int heldFrames;  // Jump held from the press frame on
    double rise;     // highest point above the start
    int peakFrame;   // first frame at that height
  };
  // Jump speed starts at -10 and gravity adds 0.5 per frame. Held, the rise is 10 + 9.5 + ... +
  // 0.5, which is 20 terms averaging 5.25, so 105, reached on frame 19. Released after 5 frames,
  // the rise stops at 45 on frame 4. A one-frame tap keeps only the first 10.
  const Case cases[] = {
      {"held: 10 + 9.5 + ... + 0.5", 40, 105, 19},
      {"tapped for one frame: cut at once", 1, 10, 0},
      {"let go after 5 frames", 5, 10 + 9.5 + 9 + 8.5 + 8, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    // The highest point is the smallest y. topFrame stays -1 if the player never rises above the
    // start.
    double top = Player.y;
    int topFrame = -1;
    bool landed = false;
    for (int f = 0; f < 80; ++f) {
      if (f < c.heldFrames) {
        Step({J});
      } else {
        Step();
      }
      if (f == 0) {
        EXPECT_EQ(SoundRequests[3], 1) << c.name;
        EXPECT_DOUBLE_EQ(Player.vy, -10) << c.name;
      }
      if (Player.y < top) {
        top = Player.y;
        topFrame = f;
      }
      // Frame 0 is skipped, and only the first landing is checked.
      if (f > 0 && Player.grounded == 1 && !landed) {
        landed = true;
        EXPECT_DOUBLE_EQ(Player.y, 460) << c.name;
        EXPECT_EQ(Player.jumping, 0) << c.name;
        EXPECT_DOUBLE_EQ(Player.vy, 0) << c.name;
      }
    }
    EXPECT_DOUBLE_EQ(460 - top, c.rise) << c.name;
    EXPECT_EQ(topFrame, c.peakFrame) << c.name;
    EXPECT_TRUE(landed) << c.name;
  }
}

TEST_F(MovementFixture, FallSpeedStopsAt12) {
  SegmentCount = 0;
  HangAt(1000, 100);
  double last = 0;
  for (int f = 0; f < 40; ++f) {
    Step();
    last = Player.vy;
    // Without the cap, 40 frames of 0.5 gravity would reach 20, so ending exactly at 12 shows the
    // limit holds.
    ASSERT_LE(Player.vy, 12);
  }
  EXPECT_DOUBLE_EQ(last, 12);
}

TEST_F(MovementFixture, JumpPressedOnTheLandingFrameJumpsAtOnce) {
  // Find the landing frame of a plain fall first.
  HangAt(1000, 300);
  int landing = -1;
  // The first run only measures the frame on which a plain fall lands.
  for (int f = 0; f < 60 && landing < 0; ++f) {
    Step();
    if (Player.grounded == 1) landing = f;
  }
  ASSERT_GT(landing, 0);

  SetUp();
  HangAt(1000, 300);
  // The second run repeats the fall up to the frame before landing, so the jump press arrives on
  // the landing frame itself.
  for (int f = 0; f < landing; ++f) Step();
  ASSERT_EQ(Player.grounded, 0);
  Step({J});
  EXPECT_EQ(Player.jumping, 1);
  EXPECT_DOUBLE_EQ(Player.vy, -10);
  EXPECT_DOUBLE_EQ(Player.y, 450);  // landed on 460, then rose 10
  EXPECT_EQ(SoundRequests[3], 1);
}

TEST_F(MovementFixture, WalkingOffALedgeFallsFromTheNextFrame) {
  SegmentCount = 0;
  AddFloor(0, 1000, 500);
  StandOn(960, 500);
  int left = -1;
  for (int f = 0; f < 30 && left < 0; ++f) {
    Step({R});
    if (Player.grounded == 0) left = f;
  }
  ASSERT_GE(left, 0);
  // Both foot probes were past the floor's end: nothing touched, and the
  // jump step of the same update already falls.
  EXPECT_GE(Player.x - 3 - 20, 1000);
  // One frame of gravity from standing: vy is 0.5 and y moves from 460 to 460.5.
  EXPECT_DOUBLE_EQ(Player.vy, 0.5);
  EXPECT_DOUBLE_EQ(Player.y, 460.5);
  EXPECT_EQ(Player.anim, 3);
  Step({R});
  EXPECT_DOUBLE_EQ(Player.vy, 1);
}

TEST_F(MovementFixture, WallsStopMotionIntoThemFromEitherSide) {
  struct Case {
    const char* name;
    double startX;
    int key;
    double wallX;
  };
  // One free-standing wall line at x 1200 between y 400 and 480.
  const Case cases[] = {
      {"from the left, walking right", 1100, R, 1200},
      {"from the right, walking left", 1300, L, 1200},
  };
  for (const Case& c : cases) {
    SetUp();
    AddWall(c.wallX, 400, 480);
    StandOn(c.startX, 500);
    for (int f = 0; f < 60; ++f) Step({c.key});
    const double stopped = Player.x;
    EXPECT_DOUBLE_EQ(Player.vx, 0) << c.name;
    // Motion stops with the centre between 26 and 30 from the wall line, on whichever side it came
    // from.
    EXPECT_LT(std::fabs(stopped - c.wallX), 30) << c.name;
    EXPECT_GT(std::fabs(stopped - c.wallX), 26) << c.name;
    Steps(10, {c.key});
    // Holding the key against the wall for 10 more frames moves nothing.
    EXPECT_DOUBLE_EQ(Player.x, stopped) << c.name;
    // Walking away is never stopped.
    Step({c.key == R ? L : R});
    EXPECT_DOUBLE_EQ(std::fabs(Player.vx), 3) << c.name;
  }
}

TEST_F(MovementFixture, CentreOnTheWallLineCountsAsTheOpenSide) {
  AddWall(1000, 400, 480);
  // The centre sits exactly on the wall line. Moving right is free, while moving left is blocked.
  StandOn(1000, 500);
  Step({R});
  EXPECT_DOUBLE_EQ(Player.vx, 3);
  // Puts the player back on the line before testing the other direction.
  StandOn(1000, 500);
  Step({L});
  EXPECT_DOUBLE_EQ(Player.vx, 0);
}

TEST_F(MovementFixture, CeilingStopsTheRise) {
  AddCeiling(900, 1100, 400);
  std::vector<double> ys;
  for (int f = 0; f < 6; ++f) {
    Step({J});
    ys.push_back(Player.y);
  }
  // The head probe reaches the underside after three frames; the next frame
  // puts the centre 35 below it, and gravity has already begun.
  const std::vector<double> expected = {450, 440.5, 431.5, 423, 435.5, 436.5};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(ys[i], expected[i]) << i;
  Steps(30);
  EXPECT_EQ(Player.grounded, 1);
  EXPECT_DOUBLE_EQ(Player.y, 460);
}

TEST_F(MovementFixture, LandingEndsADash) {
  Step({R});
  Step();
  Step({R});
  ASSERT_EQ(Player.dashRight, 1);
  Step({R, J});
  // Right and Jump stay held until the landing, so the landing itself has to end the dash.
  for (int f = 0; f < 60 && Player.grounded == 0; ++f) Step({R, J});
  ASSERT_EQ(Player.grounded, 1);
  EXPECT_EQ(Player.dashRight, 0);
  Step({R});
  EXPECT_DOUBLE_EQ(Player.vx, 3);
}

TEST_F(MovementFixture, ShallowSlopeTurnsTheRun) {
  SegmentCount = 0;
  // A straight floor rising to the right at an angle of 0.3 radians.
  AddSegment(0, 500, 4000, 500 - 4000 * std::tan(0.3));  // rising to the right
  const double floorY = 500 - 1000 * std::tan(0.3);
  // Hangs 45 above the slope at x 1000, so the player lands within 10 frames.
  HangAt(1000, floorY - 45);
  for (int f = 0; f < 10 && Player.grounded == 0; ++f) Step();
  ASSERT_EQ(Player.grounded, 1);
  Step({R});
  // A walk step of 3 is turned to follow the slope: upward (negative vy) while going right.
  EXPECT_NEAR(Player.vx, 3 * std::cos(-0.3), 1e-12);
  EXPECT_NEAR(Player.vy, 3 * std::sin(-0.3), 1e-12);
}

TEST_F(MovementFixture, StateStepByPlayerState) {
  struct Case {
    const char* name;
    int32_t state, timer;
    int32_t stateAfter, timerAfter;
    double vx;  // after one frame with Right held from standing
  };
  // In every state except frozen the timer counts up by 1. Recovering turns normal only once the
  // timer is above 120, and the timer then restarts at 1.
  const Case cases[] = {
      {"normal walks", PlayerNormal, 7, PlayerNormal, 8, 3},
      {"recovering walks", PlayerRecovering, 7, PlayerRecovering, 8, 3},
      {"recovering at 120 stays", PlayerRecovering, 120, PlayerRecovering, 121, 3},
      {"recovering above 120 turns normal and restarts the timer", PlayerRecovering, 121, PlayerNormal, 1, 3},
      // A stagger's first frames keep the hurt state.
      {"hurt does not walk", PlayerHurt, 2, PlayerHurt, 3, 0},
      {"frozen neither moves nor counts", PlayerFrozen, 7, PlayerFrozen, 7, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PlayerState = c.state;
    Player.stateTimer = c.timer;
    Player.reaction = 2;
    Step({R});
    EXPECT_EQ(PlayerState, c.stateAfter) << c.name;
    EXPECT_EQ(Player.stateTimer, c.timerAfter) << c.name;
    EXPECT_DOUBLE_EQ(Player.vx, c.vx) << c.name;
    // After SetUp the player starts at x 1000, so x moves by exactly this frame's vx.
    EXPECT_DOUBLE_EQ(Player.x, 1000 + c.vx) << c.name;
  }
  // Hurt in the air: the movement block still runs, so it falls.
  SetUp();
  SegmentCount = 0;
  HangAt(1000, 300);
  PlayerState = PlayerHurt;
  Player.reaction = 2;
  Player.stateTimer = 1;
  Step({R});
  EXPECT_DOUBLE_EQ(Player.vy, 0.5);
  EXPECT_DOUBLE_EQ(Player.y, 300.5);
  // Frozen in the air: no gravity either, but the camera still follows.
  SetUp();
  SegmentCount = 0;
  HangAt(1000, 900);
  PlayerState = PlayerFrozen;
  Step();
  EXPECT_DOUBLE_EQ(Player.y, 900);
  EXPECT_DOUBLE_EQ(Player.vy, 0);
  // The camera keeps the player 400 right of its left edge, even while frozen.
  EXPECT_DOUBLE_EQ(CameraX, 1000 - 400);
}

TEST_F(MovementFixture, FallingOutOfTheWorldKillsAtOnce) {
  SegmentCount = 0;
  HangAt(1000, 1958);
  Player.stateTimer = 10;
  // Two frames of gravity: 1958 + 0.5 + 1 = 1959.5.
  Steps(2);
  EXPECT_EQ(PlayerState, PlayerNormal);  // 1959.5 is still inside
  // The third frame adds 1.5 to reach 1961, and the state turns dead on that same frame.
  Step();
  EXPECT_EQ(PlayerState, PlayerDead);  // 1961
  EXPECT_EQ(SceneState, ScenePlay);
  const double y = Player.y;
  Steps(5);
  EXPECT_DOUBLE_EQ(Player.y, y);  // the dead do not move
}

}  // namespace
