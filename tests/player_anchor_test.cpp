// The anchor on a chain: flight, hold and reel, the hooks, swings, the pull
// and the ways of letting go.
#include <vector>

#include "player_fixture.h"

namespace {

constexpr int R = KeyRight, L = KeyLeft, U = KeyUp, J = KeyC, X = KeyX, Z = KeyZ;
constexpr double HalfPi = 1.570796315;

double ChainLength() { return std::hypot(Anchor.headX - Anchor.baseX, Anchor.headY - Anchor.baseY); }

struct AnchorFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    AddFloor(0, 4000, 470);
    StandOn(400, 470);  // hand height of a forward throw: 440, row 5's centre
    Player.sinceRightPress = Player.sinceLeftPress = 100;
  }
  // One frame with Special and the direction keys held.
  static void Throw(std::vector<int> keys) {
    keys.push_back(X);
    Step(keys);
  }
  // Throws with the keys and runs until the anchor hooks; the hook frame's
  // number, or -1.
  static int ThrowUntilHooked(std::initializer_list<int> keys, int frames = 60) {
    Step(keys);
    for (int f = 1; f < frames; ++f) {
      Step();
      if (Anchor.phase == 2) return f;
    }
    return -1;
  }
};

TEST_F(AnchorFixture, ForwardThrowFliesHoldsAndReelsBack) {
  struct Sample {
    int32_t phase, state;
    double length;
    bool chainSound;
    double vx;
  };
  std::vector<Sample> run;
  for (int f = 0; f < 62; ++f) {
    Step(f == 0 ? std::initializer_list<int>{X} : std::initializer_list<int>{});
    run.push_back({Anchor.phase, Anchor.state, ChainLength(), SoundRequests[8] == 1, Player.vx});
    if (f == 0) {
      EXPECT_EQ(PlayerAttack.kind, 3);
      EXPECT_EQ(PlayerAttack.duration, 60);
      EXPECT_EQ(PlayerAttack.damage, 20);
      EXPECT_EQ(PlayerAttack.right - PlayerAttack.left, 0);
    }
  }
  EXPECT_EQ(run[12].phase, 0);
  EXPECT_EQ(run[13].phase, 1);  // launched on the throw's 13th frame
  EXPECT_DOUBLE_EQ(Anchor.headY, 440);
  for (int f = 13; f <= 27; ++f) {
    EXPECT_EQ(run[f].state, 0) << f;
    EXPECT_TRUE(run[f].chainSound) << f;
  }
  // Sixteen flight frames; the reach test sees the length before the move.
  EXPECT_EQ(run[28].state, 1);
  EXPECT_NEAR(run[28].length, 321.36, 1e-9);
  for (int f = 29; f <= 37; ++f) {
    EXPECT_EQ(run[f].state, 1) << f;
    EXPECT_DOUBLE_EQ(run[f].length, run[28].length) << f;
  }
  EXPECT_EQ(run[38].state, 2);
  for (int f = 39; f <= 53; ++f) {
    const double step = run[f - 1].length - run[f].length;
    EXPECT_GT(step, 20.2) << f;
    EXPECT_LT(step, 20.5) << f;
    EXPECT_EQ(run[f].phase, 1) << f;
  }
  EXPECT_EQ(run[54].phase, 0);
  EXPECT_EQ(run[54].state, 0);
  // The thrower stands still for the whole throw.
  for (int f = 0; f < 59; ++f) EXPECT_DOUBLE_EQ(run[f].vx, 0) << f;
  EXPECT_EQ(run[58].phase, 0);
  EXPECT_EQ(PlayerAttack.active, 0);
}

TEST_F(AnchorFixture, ThrowDirections) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    uint8_t facing;
    int32_t kind;
    double startDx, startDy, angle;
  };
  const Case cases[] = {
      {"forward, facing right", {}, 1, 3, 12, 10, 0},
      {"forward, facing left", {}, 0, 3, -12, 10, 3.14159263},
      {"up", {U}, 1, 4, 0, -20, -HalfPi},
      {"diagonal right", {U, R}, 1, 5, 15, -10, -0.7853981575},
      {"diagonal left", {U, L}, 0, 5, -15, -10, -2.3561944725},
  };
  for (const Case& c : cases) {
    SetUp();
    Player.facing = c.facing;
    Throw(c.keys);
    EXPECT_EQ(PlayerAttack.kind, c.kind) << c.name;
    Steps(13);
    ASSERT_EQ(Anchor.phase, 1) << c.name;
    EXPECT_DOUBLE_EQ(Anchor.angle, c.angle) << c.name;
    EXPECT_EQ(Anchor.facing, c.facing) << c.name;
    EXPECT_DOUBLE_EQ(Anchor.baseX, Player.x + c.startDx) << c.name;
    EXPECT_DOUBLE_EQ(Anchor.baseY, Player.y + c.startDy) << c.name;
  }
}

TEST_F(AnchorFixture, SpecialIsIgnoredWhileTheAnchorIsOutOrAnAttackRuns) {
  Step({Z});
  Step({X});
  EXPECT_EQ(PlayerAttack.kind, 0);

  SetUp();
  Anchor.phase = 1;  // held out at full length, no attack running
  Anchor.state = 1;
  Anchor.count = 100;
  Step({X});
  EXPECT_EQ(PlayerAttack.active, 0);
}

TEST_F(AnchorFixture, EachThrowHooksItsOwnWay) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    double playerX;
    int row, column;  // the anchor point
    int32_t state;
  };
  const Case cases[] = {
      {"forward swings", {}, 400, 5, 7, 3},
      {"up pulls", {U}, 600, 2, 7, 4},
      {"diagonal swings", {U, R}, 365, 3, 6, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    StandOn(c.playerX, 470);
    BlockGrid[c.row][c.column] = TileAnchorPoint;
    Throw(c.keys);
    int hooked = -1;
    for (int f = 1; f < 60 && hooked < 0; ++f) {
      Step();
      if (Anchor.phase == 2) hooked = f;
    }
    ASSERT_GT(hooked, 13) << c.name;
    EXPECT_EQ(SoundRequests[9], 1) << c.name;
    EXPECT_EQ(Anchor.state, c.state) << c.name;
    EXPECT_EQ(PlayerAttack.kind, 20) << c.name;
    EXPECT_EQ(Player.jumping, 0) << c.name;
    EXPECT_DOUBLE_EQ(Anchor.headX, 80 * c.column + 40) << c.name;
    EXPECT_DOUBLE_EQ(Anchor.headY, 80 * c.row + 40) << c.name;
    // Pinned under the hanging point.
    EXPECT_DOUBLE_EQ(Player.x, Anchor.baseX) << c.name;
    EXPECT_DOUBLE_EQ(Player.y, Anchor.baseY + 10) << c.name;
    EXPECT_DOUBLE_EQ(Player.vx, 0) << c.name;
    EXPECT_DOUBLE_EQ(Player.vy, 0) << c.name;
  }
}

TEST_F(AnchorFixture, HookTestSeesTheHeadBoxOfThePreviousFrame) {
  // Point box x 584..616 on the flight line. The head box, placed before each
  // move and tested before the next update, first reaches it at the head's
  // eighth position (572.36), which the hook test sees on frame 22.
  BlockGrid[5][7] = TileAnchorPoint;
  int hooked = -1;
  double headLeft = 0;
  Step({X});
  for (int f = 1; f < 40 && hooked < 0; ++f) {
    headLeft = Anchor.headLeft;
    Step();
    if (Anchor.phase == 2) hooked = f;
  }
  EXPECT_EQ(hooked, 22);
  EXPECT_NEAR(headLeft + 16, 412 + 8 * 20 + 0.01 * 36, 1e-9);
}

TEST_F(AnchorFixture, AnchorPointMissedWhenPassedBetweenFrames) {
  // A thin miss: the point lies 33 pixels above the flight line.
  BlockGrid[5][7] = TileAnchorPoint;
  SegmentCount = 0;
  AddFloor(0, 4000, 470 - 33);
  StandOn(400, 470 - 33);
  EXPECT_EQ(ThrowUntilHooked({X}), -1);
}

TEST_F(AnchorFixture, ForwardSwingKeepsItsRadiusAndAmplitude) {
  BlockGrid[5][7] = TileAnchorPoint;
  ASSERT_GT(ThrowUntilHooked({X}), 0);
  double lowest = 0, highest = -10;
  for (int f = 0; f < 600; ++f) {
    Step();
    ASSERT_EQ(Anchor.state, 3);
    const double dx = Player.x - Anchor.headX;
    const double dy = Player.y - Anchor.headY;
    ASSERT_NEAR(std::sqrt(dx * dx + dy * dy), 200, 1e-9) << f;
    if (f >= 400) {
      lowest = std::min(lowest, Anchor.angle);
      highest = std::max(highest, Anchor.angle);
    }
  }
  // From level on one side to level on the other, undamped.
  EXPECT_NEAR(highest, 0, 0.05);
  EXPECT_NEAR(lowest, -3.14159263, 0.05);
  EXPECT_EQ(Player.anim, 3);  // not the hanging picture: that is for pulls
}

TEST_F(AnchorFixture, JumpLetsGo) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    double playerX;
    int row, column;
    bool jumps;  // a fresh press also jumps in states 4 and 5
  };
  const Case cases[] = {
      {"forward swing: drops", {}, 400, 5, 7, false},
      {"pull: jumps", {U}, 600, 2, 7, true},
      {"diagonal swing: jumps", {U, R}, 365, 3, 6, true},
  };
  for (const Case& c : cases) {
    SetUp();
    StandOn(c.playerX, 470);
    BlockGrid[c.row][c.column] = TileAnchorPoint;
    Player.facing = 1;
    Throw(c.keys);
    for (int f = 1; f < 60 && Anchor.phase != 2; ++f) Step();
    ASSERT_EQ(Anchor.phase, 2) << c.name;
    Steps(5);
    ASSERT_EQ(Anchor.phase, 2) << c.name;
    const double y = Player.y;
    Step({J});
    EXPECT_EQ(Anchor.phase, 0) << c.name;
    EXPECT_EQ(Anchor.state, 0) << c.name;
    if (c.jumps) {
      EXPECT_EQ(Player.jumping, 1) << c.name;
      EXPECT_DOUBLE_EQ(Player.vy, -10) << c.name;
      EXPECT_EQ(SoundRequests[3], 1) << c.name;
      EXPECT_DOUBLE_EQ(Player.y, y - 10) << c.name;
    } else {
      EXPECT_EQ(Player.jumping, 0) << c.name;
      EXPECT_GE(Player.vy, 0) << c.name;
    }
    // No longer pinned: it moves on its own.
    Step({J});
    EXPECT_NE(Player.y, Anchor.baseY + 10) << c.name;
  }
}

TEST_F(AnchorFixture, PullRisesFivePerFrameToTheHook) {
  StandOn(600, 470);
  BlockGrid[2][7] = TileAnchorPoint;
  ASSERT_GT(ThrowUntilHooked({U, X}), 0);
  double last = Player.y;
  int rising = 0;
  for (int f = 0; f < 60; ++f) {
    Step();
    if (Player.y < last) {
      EXPECT_NEAR(last - Player.y, 5, 1e-9) << f;
      ++rising;
    }
    last = Player.y;
  }
  EXPECT_GT(rising, 20);
  EXPECT_LE(std::fabs(Anchor.headY - Anchor.baseY), 20);
  EXPECT_EQ(Player.anim, 20);
}

TEST_F(AnchorFixture, AWallReleasesOnlyTheDiagonalSwing) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    double playerX;
    int row, column;
    bool released;
  };
  const Case cases[] = {
      {"diagonal", {U, R}, 365, 3, 6, true},
      {"forward", {}, 400, 5, 7, false},
  };
  for (const Case& c : cases) {
    SetUp();
    StandOn(c.playerX, 470);
    BlockGrid[c.row][c.column] = TileAnchorPoint;
    Throw(c.keys);
    for (int f = 1; f < 60 && Anchor.phase != 2; ++f) Step();
    ASSERT_EQ(Anchor.phase, 2) << c.name;
    Step();
    // A wall line through the hanging player's middle.
    AddWall(Player.x + 5, Player.y - 60, Player.y + 60);
    Step();
    EXPECT_EQ(Anchor.phase == 0, c.released) << c.name;
  }
}

TEST_F(AnchorFixture, SwingSpeedCarriesOverToTheNextSwing) {
  BlockGrid[5][7] = TileAnchorPoint;
  ASSERT_GT(ThrowUntilHooked({X}), 0);
  Steps(30);
  Step({J});
  ASSERT_EQ(Anchor.phase, 0);
  const double kept = Anchor.swingSpeed;
  ASSERT_LT(kept, -0.01);
  // Back on the ground once the throw is over, and again.
  Steps(40);
  ASSERT_EQ(PlayerAttack.active, 0);
  StandOn(400, 470);
  ASSERT_GT(ThrowUntilHooked({X}), 0);
  // The hook frame's first swing step starts level again, from the old speed.
  EXPECT_DOUBLE_EQ(Anchor.swingSpeed, kept + (-HalfPi - 0) / 360);
  EXPECT_DOUBLE_EQ(Anchor.angle, 0 + Anchor.swingSpeed);
}

TEST_F(AnchorFixture, ResetsLetGoOfAHook) {
  BlockGrid[5][7] = TileAnchorPoint;
  ASSERT_GT(ThrowUntilHooked({X}), 0);
  SceneState = SceneStageStart;
  RunSceneWork();
  EXPECT_EQ(Anchor.phase, 0);
  EXPECT_EQ(Anchor.state, 0);
  EXPECT_EQ(PlayerX, 400);
  EXPECT_EQ(PlayerY, 1500);

  Anchor.phase = 2;
  Anchor.state = 4;
  NewGameReset();
  EXPECT_EQ(Anchor.phase, 0);
  EXPECT_EQ(Anchor.state, 0);

  Anchor.phase = 2;
  Anchor.state = 5;
  SceneState = SceneBossStart;
  RunSceneWork();
  EXPECT_EQ(Anchor.phase, 0);
  EXPECT_EQ(Anchor.state, 0);
}

}  // namespace
