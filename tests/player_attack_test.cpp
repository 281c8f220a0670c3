// The sword: combo timeline, dash attack, boxes and the hold on motion.
#include <set>
#include <vector>

#include "player_fixture.h"

namespace {

constexpr int R = KeyRight, L = KeyLeft, J = KeyC, Z = KeyZ;

struct AttackFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    StandOnOpenFloor();
  }
};

struct Snapshot {
  int32_t active, kind, frame, comboStep;
  bool slashSound;
};

// Runs `frames` frames pressing Attack (for one frame each) at the given
// frames, and returns the attack record after each.
std::vector<Snapshot> RunPresses(const std::set<int>& presses, int frames) {
  std::vector<Snapshot> out;
  for (int f = 0; f < frames; ++f) {
    if (presses.count(f)) {
      PlayerFixture::Step({Z});
    } else {
      PlayerFixture::Step();
    }
    out.push_back({PlayerAttack.active, PlayerAttack.kind, PlayerAttack.frame, Player.comboStep,
                   SoundRequests[5] == 1});
  }
  return out;
}

// The frames on which a slash of each kind started (frame counter back to 1).
std::vector<std::pair<int, int32_t>> Starts(const std::vector<Snapshot>& run) {
  std::vector<std::pair<int, int32_t>> starts;
  for (size_t f = 0; f < run.size(); ++f) {
    if (run[f].active > 0 && run[f].frame == 1) starts.push_back({int(f), run[f].kind});
  }
  return starts;
}

int EndFrame(const std::vector<Snapshot>& run) {
  for (size_t f = 1; f < run.size(); ++f) {
    if (run[f].active == 0 && run[f - 1].active > 0) return int(f);
  }
  return -1;
}

TEST_F(AttackFixture, ComboTimeline) {
  struct Case {
    const char* name;
    std::set<int> presses;
    std::vector<std::pair<int, int32_t>> starts;  // (frame, kind)
    int end;
  };
  const Case cases[] = {
      {"one press: a single slash of 19 frames", {0}, {{0, 0}}, 18},
      {"three presses: second at 18, third at 36, end at 60", {0, 5, 20}, {{0, 0}, {18, 1}, {36, 2}}, 60},
      {"pressed on the first slash's frame 17: still queued", {0, 17}, {{0, 0}, {18, 1}}, 36},
      {"pressed when the slash shows frame 18: lost", {0, 18}, {{0, 0}}, 18},
      {"a fourth press is swallowed", {0, 5, 20, 40}, {{0, 0}, {18, 1}, {36, 2}}, 60},
      {"after the end a press starts over", {0, 25}, {{0, 0}, {25, 0}}, 18},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::vector<Snapshot> run = RunPresses(c.presses, 80);
    EXPECT_EQ(Starts(run), c.starts) << c.name;
    EXPECT_EQ(EndFrame(run), c.end) << c.name;
    for (const auto& [frame, kind] : c.starts) EXPECT_TRUE(run[frame].slashSound) << c.name;
  }
}

TEST_F(AttackFixture, QueueAndComboStepThroughAFullCombo) {
  const std::vector<Snapshot> run = RunPresses({0, 5, 20, 40}, 62);
  EXPECT_EQ(run[4].active, 1);
  EXPECT_EQ(run[5].active, 2);
  EXPECT_EQ(run[5].comboStep, 1);
  EXPECT_EQ(run[20].comboStep, 2);
  EXPECT_EQ(run[40].comboStep, 3);
  for (int f = 40; f < 60; ++f) EXPECT_EQ(run[f].active, 2) << f;
  EXPECT_EQ(run[60].active, 0);
  EXPECT_EQ(run[60].comboStep, 0);
}

TEST_F(AttackFixture, HoldingAttackSlashesOnce) {
  int started = 0;
  for (int f = 0; f < 60; ++f) {
    Step({Z});
    if (PlayerAttack.active > 0 && PlayerAttack.frame == 1) ++started;
  }
  EXPECT_EQ(started, 1);
}

TEST_F(AttackFixture, BoxesByAttackAndFacing) {
  struct Case {
    const char* name;
    void (*start)();
    uint8_t facing;
    double left, top, right, bottom;  // relative to the centre
    int32_t damage, duration;
  };
  const Case cases[] = {
      {"first slash right", StartSlash1, 1, 0, -50, 64, 40, 10, 19},
      {"first slash left", StartSlash1, 0, -64, -50, 0, 40, 10, 19},
      {"second slash left", StartSlash2, 0, -64, -50, 0, 40, 10, 19},
      {"third slash right", StartSlash3, 1, 0, -50, 64, 40, 10, 25},
      {"third slash left reaches 10 less high", StartSlash3, 0, -64, -40, 0, 40, 10, 25},
      {"dash attack right", StartDashAttack, 1, 0, -40, 80, 40, 30, 10},
      {"dash attack left is 84 wide", StartDashAttack, 0, -84, -40, 0, 40, 30, 10},
  };
  for (const Case& c : cases) {
    Player.x = 1000.5;
    Player.y = 377.25;
    Player.facing = c.facing;
    c.start();
    EXPECT_DOUBLE_EQ(PlayerAttack.left, 1000.5 + c.left) << c.name;
    EXPECT_DOUBLE_EQ(PlayerAttack.top, 377.25 + c.top) << c.name;
    EXPECT_DOUBLE_EQ(PlayerAttack.right, 1000.5 + c.right) << c.name;
    EXPECT_DOUBLE_EQ(PlayerAttack.bottom, 377.25 + c.bottom) << c.name;
    EXPECT_EQ(PlayerAttack.width, 64) << c.name;
    EXPECT_EQ(PlayerAttack.height, 80) << c.name;
    EXPECT_EQ(PlayerAttack.damage, c.damage) << c.name;
    EXPECT_EQ(PlayerAttack.duration, c.duration) << c.name;
    EXPECT_EQ(PlayerAttack.startX, 1000.5) << c.name;
    EXPECT_EQ(PlayerAttack.startY, 377.25) << c.name;
  }
}

TEST_F(AttackFixture, TheBoxTravelsWithThePlayer) {
  Step({R});  // walking right at 3
  Step({R, Z});
  const double left = PlayerAttack.left;
  Step({R});
  // Walking keys do nothing while slashing; the slash thirds the speed.
  EXPECT_DOUBLE_EQ(Player.vx, 1);
  EXPECT_DOUBLE_EQ(PlayerAttack.left, left + 1);
  Step({L});
  EXPECT_EQ(Player.facing, 1);
  EXPECT_NEAR(Player.vx, 0.5 / 3, 1e-12);  // friction 1 -> 0.5, then thirded
}

TEST_F(AttackFixture, DashAttack) {
  Step({R});
  Step();
  Step({R});
  ASSERT_EQ(Player.dashRight, 1);
  Step({R, Z});
  EXPECT_EQ(PlayerAttack.kind, 6);
  EXPECT_EQ(Player.comboStep, 8);
  EXPECT_EQ(SoundRequests[5], 0);
  EXPECT_DOUBLE_EQ(Player.vx, 9);  // the update ran before the press was read
  const double x0 = Player.x;
  std::vector<double> vxs;
  for (int f = 0; f < 12; ++f) {
    Step({R});
    vxs.push_back(Player.vx);
  }
  // Ten attack frames, the first spent in the press frame's dash.
  for (int f = 0; f < 9; ++f) EXPECT_DOUBLE_EQ(vxs[f], 30) << f;
  EXPECT_EQ(Player.dashRight, 0);  // the attack's end ended the dash
  EXPECT_EQ(PlayerAttack.active, 0);
  EXPECT_EQ(Player.comboStep, 0);
  EXPECT_DOUBLE_EQ(vxs[9], 3);
  EXPECT_DOUBLE_EQ(Player.x, x0 + 270 + 9);

  // To the left.
  SetUp();
  Step({L});
  Step();
  Step({L});
  Step({L, Z});
  Step({L});
  EXPECT_DOUBLE_EQ(Player.vx, -30);
  EXPECT_DOUBLE_EQ(PlayerAttack.right - PlayerAttack.left, 84);
}

TEST_F(AttackFixture, PressDuringADashAttack) {
  Step({R});
  Step();
  Step({R});
  Step({R, Z});
  Steps(4, {R});
  // Still dashing: the dash attack starts over.
  Step({R, Z});
  EXPECT_EQ(PlayerAttack.kind, 6);
  EXPECT_EQ(PlayerAttack.active, 1);
  EXPECT_EQ(PlayerAttack.frame, 1);
  // Once the dash is over (a landing ends it) the press only queues.
  Steps(2, {R});
  Player.dashRight = 0;
  Step({R, Z});
  EXPECT_EQ(PlayerAttack.active, 2);
  EXPECT_EQ(Player.comboStep, 8);
  Steps(10, {R});
  EXPECT_EQ(PlayerAttack.active, 0);
  EXPECT_EQ(PlayerAttack.kind, 6);
}

TEST_F(AttackFixture, DashAttackReplacesARunningSlash) {
  Step({Z});
  Step();
  Player.dashRight = 1;  // a dash running under the slash
  Player.vx = 9;
  Step({Z});
  EXPECT_EQ(PlayerAttack.kind, 6);
  EXPECT_EQ(PlayerAttack.frame, 1);
}

TEST_F(AttackFixture, AirSlashAlmostHangs) {
  for (int f = 0; f < 19; ++f) Step({J, R});  // near the top of a held jump
  const double vy = Player.vy;
  ASSERT_LT(vy, 0);
  Step({J, R, Z});
  EXPECT_EQ(Player.anim, 3);  // chosen before the slash began
  Step({J, R});
  EXPECT_EQ(Player.anim, 8);
  EXPECT_DOUBLE_EQ(Player.gravity, 0.02);
  const double before = Player.vy;
  Step({J, R});
  EXPECT_DOUBLE_EQ(Player.vy, before + 0.02);
  // The horizontal speed is thirded every frame.
  EXPECT_NEAR(Player.vx, 3.0 / 9, 1e-12);
}

TEST_F(AttackFixture, SlashStopsWalkingAndJumpingFromTheGround) {
  Step({Z});
  Step({R, J});
  EXPECT_DOUBLE_EQ(Player.vx, 0);
  EXPECT_EQ(Player.jumping, 0);
  EXPECT_EQ(Player.grounded, 1);
}

TEST_F(AttackFixture, NothingRunsWhileHurtDeadOrFrozen) {
  for (int32_t state : {PlayerHurt, PlayerDead, PlayerFrozen}) {
    SetUp();
    Step({Z});
    PlayerState = state;
    Player.reaction = ReactionKindKnockback;  // a flinch would end the hurt at once
    Step();
    EXPECT_EQ(PlayerAttack.frame, 1) << state;
  }
}

}  // namespace
