// The fourth boss: its selector, the ball and chain, the throw and its
// haul-back, the swinging loops, the run and the hop, and a scripted fight
// of the headless game.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "boss_fixture.h"
#include "game_run.h"
#include "combat/combat.h"

namespace {

constexpr int32_t ChoiceRun = 0, ChoiceThrow = 1, ChoiceSwing = 4, ChoiceHop = 6;

struct Boss4Fixture : ArenaFixture {
  Boss4Fixture() : ArenaFixture(3) {}
  // A ball of the given age at (x, y), lying still, with its chain in the
  // next slot; the age grows by one before the boss's next move frame.
  static void PlaceBall(double x, double y, int32_t age) {
    BossShot& ball = BossShots[0];
    ball = {};
    ball.active = 1;
    ball.look = BossShotBall;
    ball.life = 3000;
    ball.age = age;
    ball.x = x;
    ball.y = y;
    ball.boxLeft = x - 32;
    ball.boxTop = y - 32;
    ball.boxRight = x + 32;
    ball.boxBottom = y + 32;
    BossShot& chain = BossShots[1];
    chain = {};
    chain.active = 1;
    chain.look = BossShotChain;
    chain.life = 1000;
    chain.x = Boss.x - 30;
    chain.y = Boss.y - 15;
  }
};

TEST_F(Boss4Fixture, SelectorMapsEachChoiceToItsMoveAndDuration) {
  std::map<int32_t, uint32_t> seedOf;
  for (uint32_t seed = 1; seedOf.size() < 10; ++seed) {
    SeedRandom(seed);
    seedOf.emplace(RandomInt(9), seed);
  }
  struct Case {
    int32_t duration;
    int32_t poseAt31;  // after t = 30
    bool ball;         // a ball and chain from t = 30
  } const cases[10] = {
      {250, BossPoseRun, false},   {380, BossPoseCharge, true}, {380, BossPoseCharge, true},
      {380, BossPoseCharge, true}, {650, BossPoseCharge, true}, {650, BossPoseCharge, true},
      {140, BossPoseJump, false},  {140, BossPoseJump, false},  {140, BossPoseJump, false},
      {140, BossPoseJump, false},
  };
  for (int32_t choice = 0; choice < 10; ++choice) {
    SCOPED_TRACE(choice);
    SetUpBoss(3);
    StandBoss(700);
    SeedRandom(seedOf[choice]);
    int32_t frames = 0;
    do {
      SelectBossMove();
      ++frames;
      EXPECT_EQ(BossMove.choice, choice);
      if (frames == 31) {
        EXPECT_EQ(Boss.pose, cases[choice].poseAt31);
        EXPECT_EQ(CountLiveBossShots(), cases[choice].ball ? 2 : 0);
      }
    } while (BossMove.active == 1 && frames < 1000);
    EXPECT_EQ(frames, cases[choice].duration);
  }
}

TEST_F(Boss4Fixture, TheSpinUpMakesTheBallOverheadAndTheChainAtTheHand) {
  struct Case {
    int32_t choice;
    double playerX;
    int facing;
    double handX, handY;
  } const cases[] = {
      {ChoiceThrow, 160, 0, 570, 435},
      {ChoiceThrow, 760, 1, 630, 435},
      {ChoiceSwing, 160, 0, 570, 440},
      {ChoiceSwing, 760, 1, 630, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice * 1000 + c.playerX);
    SetUpBoss(3);
    StandOn(c.playerX, 490);
    StandBoss(600);
    Running(c.choice, 0);
    FightFrames(30);
    EXPECT_EQ(Boss.facing, c.facing);
    EXPECT_EQ(CountLiveBossShots(), 0);
    FightFrame();  // t = 30
    EXPECT_EQ(SoundRequests[SoundBallSpin], 1);
    EXPECT_EQ(Boss.pose, BossPoseCharge);
    const BossShot& ball = BossShots[0];
    const BossShot& chain = BossShots[1];
    EXPECT_EQ(ball.active, 1);
    EXPECT_EQ(ball.look, BossShotBall);
    EXPECT_EQ(ball.life, 3000);
    EXPECT_EQ(ball.flip, c.facing);
    EXPECT_EQ(ball.x, 600);
    EXPECT_EQ(ball.y, 370);
    EXPECT_EQ(ball.boxRight - ball.boxLeft, 64);
    EXPECT_EQ(ball.boxBottom - ball.boxTop, 64);
    EXPECT_EQ(ball.boxTop, 338);
    // The first sweep, 20 pixels a frame at age 0.
    EXPECT_EQ(ball.vx, 20);
    EXPECT_EQ(ball.vy, 0.5);
    EXPECT_EQ(chain.active, 1);
    EXPECT_EQ(chain.look, BossShotChain);
    EXPECT_EQ(chain.life, 1000);
    EXPECT_EQ(chain.x, c.handX);
    EXPECT_EQ(chain.y, c.handY);
    EXPECT_EQ(chain.vx, 0);
    EXPECT_EQ(chain.boxLeft, 0);
    EXPECT_EQ(chain.boxRight, 0);
    EXPECT_DOUBLE_EQ(chain.length, std::hypot(600 - c.handX, 370 - c.handY));
    EXPECT_DOUBLE_EQ(chain.angle, std::atan2(370 - c.handY, 600 - c.handX));
    // The chain follows the ball as it sweeps.
    FightFrames(7);
    EXPECT_DOUBLE_EQ(chain.angle, std::atan2(ball.y - c.handY, ball.x - c.handX));
    ClearBoss();
  }
}

TEST_F(Boss4Fixture, TheBallSweepsOverheadWithATwentyFramePeriod) {
  // The game's steps: its own PI over 10 and over 45.
  EXPECT_EQ(Pi / 10, 0.31415926299999997);
  EXPECT_EQ(Pi / 45, 0.06981316955555555);
  StandBoss(600);
  Running(ChoiceThrow, 0);
  FightFrames(31);
  const BossShot& ball = BossShots[0];
  std::vector<double> xs;
  for (int32_t a = 1; a <= 20; ++a) {
    FightFrame();
    ASSERT_EQ(ball.age, a);
    EXPECT_DOUBLE_EQ(ball.vx, 20 * std::cos((a % 20) * (Pi / 10))) << a;
    EXPECT_DOUBLE_EQ(ball.vy, 0.5 * std::cos((a % 20) * (Pi / 10))) << a;
    xs.push_back(ball.x - 600);
  }
  // Out to about 73 pixels on one side of its start and back in one period,
  // but for a few millionths: the game's PI is not quite the true one.
  EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 73.1, 0.1);
  EXPECT_NEAR(xs.back(), 0, 1e-5);
}

TEST_F(Boss4Fixture, TheBallHurtsAndTheChainNever) {
  struct Case {
    const char* what;
    double ballX;  // the player stands at 160 on the floor (box about y 410..490)
    int32_t damage;
  } const cases[] = {
      {"the ball on the player", 160, 20},
      {"only the chain across the player", 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandOn(160, 490);
    Player.state = PlayerNormal;
    Player.hp = 120;
    StandBoss(700);
    PlaceBall(c.ballX, 450, 100);
    // The chain's line runs from the boss's hand through the player.
    BossShots[1].x = 20;
    BossShots[1].y = 450;
    BossShots[1].length = c.ballX - 20;
    TakePlayerHits();
    EXPECT_EQ(Player.hp, 120 - c.damage);
  }
}

TEST_F(Boss4Fixture, AReturningBallIsCaughtOnlyCloserThan80Pixels) {
  struct Case {
    int32_t choice, t;
    double distance;
    bool caught;
  } const cases[] = {
      {ChoiceThrow, 330, 80, false},  {ChoiceThrow, 330, 79.9, true},
      {ChoiceSwing, 520, 80, false},  {ChoiceSwing, 520, 79.9, true},
      // The throw stops testing at t 360: the ball flies on.
      {ChoiceThrow, 360, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice * 1000 + c.t + c.distance);
    SetUpBoss(3);
    StandBoss(600);
    Running(c.choice, c.t);
    Boss.pose = c.choice == ChoiceSwing ? BossPoseSwing : BossPoseAttackOnce;
    PlaceBall(600 - c.distance, 450, c.t - 31);
    FightFrame();
    EXPECT_EQ(BossShots[0].active, c.caught ? 0 : 1);
    EXPECT_EQ(BossShots[1].active, c.caught ? 0 : 1);
    if (c.choice == ChoiceSwing) {
      EXPECT_EQ(Boss.pose, c.caught ? BossPoseStand : BossPoseSwing);
    }
  }
}

TEST_F(Boss4Fixture, TheThrowFliesAtThePlayerFor40FramesLiesStillAndIsHauledBack) {
  StandOn(160, 490);
  StandBoss(600);
  Running(ChoiceThrow, 0);
  FightFrames(210);  // t 0..209
  const BossShot& ball = BossShots[0];
  const BossShot& chain = BossShots[1];
  ASSERT_EQ(ball.age, 179);
  FightFrame();  // t 210, age 180
  EXPECT_EQ(SoundRequests[SoundBallThrow], 1);
  EXPECT_EQ(Boss.pose, BossPoseAttackOnce);
  const double x0 = ball.x, y0 = ball.y;
  const double angle = std::atan2(PlayerY - y0, PlayerX - x0);
  EXPECT_EQ(ball.angle, angle);
  FightFrames(40);  // ages 181..220: the last flying step moves it
  EXPECT_NEAR(ball.x, x0 + 600 * std::cos(angle), 1e-9);
  EXPECT_NEAR(ball.y, y0 + 600 * std::sin(angle), 1e-9);
  EXPECT_EQ(ball.vx, 0);
  FightFrames(59);  // lying still up to age 279
  EXPECT_NEAR(ball.x, x0 + 600 * std::cos(angle), 1e-9);
  EXPECT_NEAR(chain.length, std::hypot(ball.x - chain.x, ball.y - chain.y), 1e-9);
  // Hauled back toward the boss: caught well before t 360.
  int32_t t = 310;
  while (ball.active && t < 360) {
    FightFrame();
    ++t;
  }
  EXPECT_LT(t, 360);
  EXPECT_EQ(CountLiveBossShots(), 0);
  EXPECT_EQ(Boss.pose, BossPoseAttackOnce);
  FightFrames(361 - t);
  EXPECT_EQ(Boss.pose, BossPoseStand);
}

TEST_F(Boss4Fixture, TheThrowHeadsForThePlayerFromTheBall) {
  // The player stands at (160, 450); the ball of age 179 lies at (x, y).
  struct Case {
    double x, y;
    double angle;
  } const cases[] = {
      {160, 250, std::atan2(1.0, 0.0)},  // straight down: PI/2
      {60, 450, 0},
      {260, 450, std::atan2(0.0, -1.0)},
      {60, 350, std::atan2(1.0, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    SetUpBoss(3);
    StandBoss(600);
    Running(ChoiceThrow, 210);
    PlaceBall(c.x, c.y, 179);
    FightFrame();
    const BossShot& ball = BossShots[0];
    EXPECT_EQ(ball.angle, c.angle);
    EXPECT_DOUBLE_EQ(ball.vx, 15 * std::cos(c.angle));
    EXPECT_DOUBLE_EQ(ball.vy, 15 * std::sin(c.angle));
    // Straight down it falls with no sideways drift to speak of.
    if (c.x == 160) {
      EXPECT_NEAR(ball.vx, 0, 1e-12);
    }
  }
}

// The ball's age runs on while a stagger holds the move's timer, so the
// throw's moment (age 180) falls before the throw's frames (t 210 on): the
// ball is never aimed and flies along angle 0, away from a player on the
// left, and is hauled back all the same.
TEST_F(Boss4Fixture, AStaggerDuringTheSpinUpLeavesTheThrowUnaimed) {
  StandOn(160, 490);
  StandBoss(600);
  Running(ChoiceThrow, 0);
  FightFrames(100);
  Boss.state = BossStaggered;
  FightFrame();
  ASSERT_EQ(Boss.state, BossFighting);
  FightFrames(110);  // t 100..209
  const BossShot& ball = BossShots[0];
  ASSERT_EQ(BossMove.timer, 210);
  ASSERT_EQ(ball.age, 180);
  FightFrame();  // t 210, age 181
  EXPECT_EQ(SoundRequests[SoundBallThrow], 0);
  EXPECT_EQ(ball.angle, 0);
  EXPECT_EQ(ball.vx, 15);
  EXPECT_EQ(ball.vy, 0);
}

TEST_F(Boss4Fixture, TheSwingTurnsFiveTimesAndLoopsWithA90FramePeriod) {
  StandOn(160, 490);
  StandBoss(600);
  Running(ChoiceSwing, 0);
  FightFrames(210);
  const BossShot& ball = BossShots[0];
  std::vector<int32_t> turns;
  double vx = 0;
  for (int32_t t = 210; t < 510; ++t) {
    FightFrame();
    const int32_t a = ball.age;
    ASSERT_EQ(a, t - 30);
    ASSERT_EQ(Boss.pose, BossPoseSwing);
    if (a == 180) {
      EXPECT_EQ(SoundRequests[SoundBallThrow], 1);
      EXPECT_EQ(ball.vx, -10);  // facing the player on the left
      // The remainder is truncated toward zero: the phase is -40.
      EXPECT_DOUBLE_EQ(ball.vy, -15 * std::sin(-40 * (Pi / 45)));
    } else if (ball.vx != vx) {
      turns.push_back(a);
      EXPECT_EQ(ball.vx, -vx);
    }
    vx = ball.vx;
    EXPECT_DOUBLE_EQ(ball.vy, -15 * std::sin(((a - 310) % 90) * (Pi / 45))) << a;
  }
  EXPECT_EQ(turns, (std::vector<int32_t>{235, 295, 355, 415, 475}));
  // t 510: pulled in at 5 pixels a frame.
  FightFrame();
  EXPECT_NEAR(std::hypot(ball.vx, ball.vy), 5, 1e-9);
  // Toward the boss as he stood (his standing y flickers by half a pixel).
  EXPECT_NEAR(ball.angle, std::atan2(Boss.y - ball.y, Boss.x - ball.x), 0.01);
  EXPECT_DOUBLE_EQ(ball.vx, 5 * std::cos(ball.angle));
}

TEST_F(Boss4Fixture, TheRunCrossesTheArenaTowardAndPastTheMiddle) {
  struct Case {
    double from;
    int facing;
    double to;
  } const cases[] = {{700, 0, 100}, {400.1, 0, 25}, {400, 1, 775}, {100, 1, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SetUpBoss(3);
    StandBoss(c.from);
    Running(ChoiceRun, 0);
    FightFrames(31);
    EXPECT_EQ(Boss.facing, c.facing);
    EXPECT_EQ(Boss.pose, BossPoseRun);
    FightFrames(199);
    // The screen box stops him 25 from the edge.
    EXPECT_NEAR(Boss.x, c.to, 3);
    FightFrame();  // t 230
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
    EXPECT_EQ(Boss.facing, IsPlayerRightOfBoss() ? 1 : 0);
  }
}

TEST_F(Boss4Fixture, TheHopLeapsAtThePlayerAndStopsOnLanding) {
  // On the arena floor the hop is still in the air at t 110: it stops
  // moving sideways there and drops. A floor above catches it sooner.
  struct Case {
    double playerX;
    bool floorAbove;
    int32_t landedBy;  // frame of the move
    double landX, landY;
  } const cases[] = {
      {760, false, 115, 400 + 3.75 * 80, 450},
      {160, false, 115, 400 - 3.75 * 80, 450},
      {760, true, 99, 400 + 3.75 * 69, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX + c.floorAbove);
    SegmentCount = 0;
    AddFloor(0, 800, 490);
    if (c.floorAbove) AddFloor(0, 800, 300);
    SetUpBoss(3);
    StandOn(c.playerX, 490);
    StandBoss(400);
    Running(ChoiceHop, 0);
    FightFrames(31);
    EXPECT_EQ(SoundRequests[SoundBossJump], 1);
    EXPECT_EQ(Boss.jumping, 1);
    EXPECT_EQ(Boss.pose, BossPoseJump);
    EXPECT_EQ(Boss.vx, c.playerX > 400 ? 3.75 : -3.75);
    int32_t t = 31;
    while (Boss.jumping == 1 && t < 140) {
      if (t == 110) {
        EXPECT_EQ(Boss.pose, BossPoseJump);
      }
      FightFrame();
      ++t;
    }
    EXPECT_EQ(t, c.landedBy);
    EXPECT_NEAR(Boss.x, c.landX, 1e-9);
    EXPECT_EQ(Boss.y, c.landY);
    FightFrame();
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
  }
}

TEST_F(Boss4Fixture, AFullShotTableLeavesTheMoveWithoutItsBall) {
  struct Case {
    int32_t freeSlots;
    int32_t balls, chains;
  } const cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeSlots);
    SetUpBoss(3);
    StandBoss(600);
    for (int32_t i = 0; i < BossShotCapacity - c.freeSlots; ++i) {
      BossShots[i] = {};
      BossShots[i].active = 1;
      BossShots[i].life = 100000;
    }
    Running(ChoiceThrow, 0);
    FightFrames(31);
    int32_t balls = 0, chains = 0;
    for (const BossShot& s : BossShots) {
      balls += s.active && s.look == BossShotBall;
      chains += s.active && s.look == BossShotChain;
    }
    EXPECT_EQ(balls, c.balls);
    EXPECT_EQ(chains, c.chains);
    // The move runs on to its end.
    FightFrames(349);
    EXPECT_EQ(BossMove.active, 0);
  }
}

// The scripted fight of the headless game: the closed-loop player dies once
// and beats the boss on its second try.
TEST(Boss4Fight, ADeathRestartsTheFightThenTheBossIsBeaten) {
  const std::string script = std::string(SOURCE_DIR) + "/tests/data/boss4_defeat.txt";
  const GameRun run =
      RunGameBinary("--boss 4 --headless --seed 4 --trace --frames 4550 --input " + script);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 4550u) << run.out;
  EXPECT_EQ(Int(trace[2], "bossHp"), 600);
  EXPECT_EQ(Int(trace[2], "lives"), 3);
  // One death, and the fight starts again: one life fewer, full hit points
  // on both sides.
  const int death = FirstFrame(trace, "playerState", PlayerDead);
  ASSERT_GT(death, 2);
  const int restart = FirstFrame(trace, "scene", SceneBossStart, death);
  ASSERT_EQ(restart, death + 242);
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 600);
  EXPECT_EQ(Real(trace[restart], "bossX"), 700);
  EXPECT_EQ(Real(trace[restart], "playerX"), 160);
  EXPECT_EQ(FirstFrame(trace, "playerState", PlayerDead, restart), -1);
  // The second fight sees the ball and chain out, and hit points falling
  // only by the sword: 10 a slash, 30 a dash attack, 3 while he spins.
  bool ballOut = false;
  for (int f = restart + 1; f < static_cast<int>(trace.size()); ++f) {
    // The next stage, when its boss is built, sets up a boss of its own.
    if (Int(trace[f], "scene") == SceneNextStage) break;
    ballOut = ballOut || Int(trace[f], "bossShots") == 2;
    const int drop = Int(trace[f - 1], "bossHp") - Int(trace[f], "bossHp");
    ASSERT_TRUE(drop == 0 || drop == 10 || drop == 30 || drop == 3) << f << ": " << drop;
  }
  EXPECT_TRUE(ballOut);
  // Beaten, the boss clear 302 frames on, then the next stage.
  const int defeat = FirstFrame(trace, "bossState", BossDefeated, restart);
  ASSERT_GT(defeat, restart);
  EXPECT_LT(Int(trace[defeat], "bossHp"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "bossShots"), 0);
  EXPECT_EQ(FirstFrame(trace, "scene", SceneBossClear, defeat), defeat + 302);
  const int next = FirstFrame(trace, "scene", SceneNextStage, defeat);
  EXPECT_EQ(next, defeat + 302 + 679);
  EXPECT_EQ(Int(trace[next], "stage"), 4);
  EXPECT_EQ(Int(trace[next], "lives"), 2);
}

}  // namespace
