// The fifth boss, the flyer: its selector, its four moves, the light shot,
// the cannon's damage box and shake, and a scripted fight from start-up: a
// death that restarts it, the flyer beaten, and the ending.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss_fixture.h"
#include "game_run.h"
#include "combat/combat.h"

namespace {

struct Boss5Fixture : ArenaFixture {
  Boss5Fixture() : ArenaFixture(4) {}
  void SetUp() override {
    ArenaFixture::SetUp();
    ShakeActive = 0;
  }
  void TearDown() override {
    ShakeActive = ShakeTimer = 0;
    ArenaFixture::TearDown();
  }
  static void FlyTo(double x, double y) {
    Boss.x = x;
    Boss.y = y;
    Boss.vx = Boss.vy = 0;
    UpdateBossHitBox();
  }
};

TEST_F(Boss5Fixture, SelectorMapsEachChoiceToItsMoveAndDuration) {
  std::map<int32_t, uint32_t> seedOf;
  for (uint32_t seed = 1; seedOf.size() < 10; ++seed) {
    SeedRandom(seed);
    seedOf.emplace(RandomInt(9), seed);
  }
  // The pose after the move's first frame: the swoop and the dive wait,
  // the corner glide and the cannon's approach fly at once.
  struct Case {
    int32_t duration;
    int32_t firstPose;
  } const cases[10] = {
      {130, BossPoseStand},     {240, BossPoseStand},     {420, BossPoseJumpLoop},
      {1150, BossPoseJumpLoop}, {1150, BossPoseJumpLoop}, {1150, BossPoseJumpLoop},
      {1150, BossPoseJumpLoop}, {1150, BossPoseJumpLoop}, {1150, BossPoseJumpLoop},
      {1150, BossPoseJumpLoop},
  };
  for (int32_t choice = 0; choice < 10; ++choice) {
    SCOPED_TRACE(choice);
    SetUpBoss(4);
    SeedRandom(seedOf[choice]);
    int32_t frames = 0;
    do {
      FightFrame();
      ++frames;
      if (frames == 1) {
        EXPECT_EQ(Boss.pose, cases[choice].firstPose);
      }
      ASSERT_EQ(BossMove.choice, choice);
    } while (BossMove.active == 1 && frames < 2000);
    EXPECT_EQ(frames, cases[choice].duration);
    ClearBoss();
    ClearEffects();
  }
}

// Moves 2 and 3 draw on every frame, and only one frame's draw decides.
TEST_F(Boss5Fixture, TheDiveAndTheCornerShotsDrawEveryFrame) {
  struct Case {
    int32_t choice, max, frames, decidingFrame;
  } const cases[] = {{1, 1, 240, 90}, {2, 3, 60, 0}};
  for (const Case& c : cases) {
    for (uint32_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
      SCOPED_TRACE(testing::Message() << c.choice << " seed " << seed);
      SeedRandom(seed);
      std::vector<int32_t> draws;
      for (int32_t i = 0; i < c.frames; ++i) draws.push_back(RandomInt(c.max));
      const int32_t next = RandomInt(10000);
      SetUpBoss(4);
      FlyTo(400, 300);
      SeedRandom(seed);
      Running(c.choice, 0);
      for (int32_t t = 0; t < c.frames; ++t) {
        FightFrame();
        if (t == c.decidingFrame && c.choice == 1) {
          // Back in at y 400 beyond a side edge, one frame into the sweep.
          const int32_t r = draws[t];
          EXPECT_EQ(Boss.x, r == 1 ? -85 : 885);
          EXPECT_EQ(Boss.y, 400);
          EXPECT_EQ(Boss.facing, r == 1 ? 1 : 0);
          EXPECT_EQ(Boss.pose, BossPoseJumpLoop);
        }
      }
      if (c.choice == 2) {
        static const double corners[4][2] = {{100, 100}, {700, 100}, {700, 400}, {100, 400}};
        EXPECT_NEAR(Boss.x, corners[draws[c.decidingFrame]][0], 1e-9);
        EXPECT_NEAR(Boss.y, corners[draws[c.decidingFrame]][1], 1e-9);
      }
      // One draw in each of the move's frames, and no other.
      EXPECT_EQ(RandomInt(10000), next);
      ClearBoss();
    }
  }
}

TEST_F(Boss5Fixture, TheSwoopBobsAndGlidesTowardsThePlayer) {
  struct Case {
    double playerX;
    uint8_t facing;
    double vx;
  } const cases[] = {{600, 1, 9}, {160, 0, -9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    SetUpBoss(4);
    StandOn(c.playerX, 490);
    FlyTo(400, 200);
    Running(0, 0);
    FightFrame();
    EXPECT_EQ(Boss.vy, 2);  // the bob's top speed at t 0
    EXPECT_EQ(Boss.vx, 0);
    FightFrames(19);
    FightFrame();  // t 20
    EXPECT_EQ(Boss.pose, BossPoseJumpLoop);
    EXPECT_EQ(Boss.facing, c.facing);
    EXPECT_EQ(Boss.vx, c.vx);
    // A whole bob period later the boss is back at its height.
    const double y = Boss.y;
    FightFrames(65);  // t 21..85
    EXPECT_NEAR(Boss.y, y, 0.5);
    FightFrames(4);   // t 86..89
    FightFrame();     // t 90: braking
    EXPECT_NEAR(Boss.vx, c.vx * 0.8, 1e-12);
    FightFrames(19);  // t 91..109
    EXPECT_NEAR(Boss.vx, c.vx * std::pow(0.8, 20), 1e-12);
    FightFrame();     // t 110
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
  }
}

TEST_F(Boss5Fixture, TheDiveSweepsInAndSettlesOnTheSideAwayFromThePlayer) {
  struct Case {
    double playerX;
    double endX;
  } const cases[] = {{780, 60}, {20, 740}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    SetUpBoss(4);
    StandOn(c.playerX, 490);
    FlyTo(400, 300);
    Running(1, 0);
    FightFrames(21);  // t 0..20
    EXPECT_EQ(Boss.pose, BossPoseDashLoop);
    EXPECT_EQ(Boss.y, 285);
    FightFrames(59);  // t 21..79
    FightFrame();     // t 80
    EXPECT_EQ(Boss.y, 300 - 15 * 60);  // off the top, waiting
    FightFrames(150);  // t 81..230
    EXPECT_EQ(Boss.pose, BossPoseStand);
    FightFrames(9);  // t 231..239
    EXPECT_EQ(BossMove.active, 0);
    EXPECT_NEAR(Boss.x, c.endX, 1e-9);
    EXPECT_NEAR(Boss.y, 300, 1e-9);
  }
}

TEST_F(Boss5Fixture, CornerShotsFireFiveAimedLightShots) {
  struct Case {
    double fromX, fromY;
    int32_t pose;  // fired from above the middle or below it
  } const cases[] = {{100, 100, BossPoseBarrageAttack2}, {700, 400, BossPoseBarrageAttack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromY);
    SetUpBoss(4);
    ClearEffects();
    StandOn(400, 490);
    FlyTo(c.fromX, c.fromY);
    Running(2, 90);
    std::vector<int32_t> fired;
    for (int32_t t = 90; t < 420; ++t) {
      const int32_t before = CountLiveBossBullets();
      FightFrame();
      if (CountLiveBossBullets() > before) fired.push_back(t);
      if (t == 90) {
        EXPECT_EQ(Boss.pose, c.pose);
        EXPECT_EQ(SoundRequests[SoundLightShot], 1);
        EXPECT_EQ(Boss.facing, c.fromX < 400 ? 1 : 0);
        EXPECT_EQ(CountKind(EffectLightBurst), 1);
        // Aimed from the boss's centre at the player, 9 pixels a frame.
        const BossBullet& u = BossBarrage.bullets[0];
        const double aim = std::atan2(PlayerY - c.fromY, PlayerX - c.fromX);
        EXPECT_EQ(u.angle, aim);
        EXPECT_EQ(u.drawAngle, aim);
        EXPECT_EQ(u.look, BulletLookShot);
        EXPECT_EQ(u.blend, BossBlendAdd);
        EXPECT_EQ(u.alpha, 200);
        EXPECT_EQ(u.life, 2000);
        EXPECT_NEAR(u.x, c.fromX + 9 * std::cos(aim), 1e-9);
        EXPECT_NEAR(u.y, c.fromY + 9 * std::sin(aim), 1e-9);
        EXPECT_NEAR(u.boxRight - u.boxLeft, 32, 1e-9);
      }
    }
    EXPECT_EQ(fired, (std::vector<int32_t>{90, 150, 210, 270, 330}));
    EXPECT_EQ(Boss.pose, BossPoseStand);
  }
}

// A light shot flies until it passes x -400..1040 or y -400..880; a point
// on a limit stays.
TEST_F(Boss5Fixture, ALightShotIsFreedBeyondItsBounds) {
  struct Case {
    double bossX, bossY, playerX;  // the player stands at y 450
    int32_t stays;                 // updates after which it is exactly on the limit
  } const cases[] = {
      {500, 450, 100, 100},  // left to x -400
      {5, 450, 700, 115},    // right to x 1040
      {400, 340, 400, 60},   // down to y 880
      {400, 500, 400, 100},  // up to y -400
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bossX);
    SetUpBoss(4);
    StandOn(c.playerX, 490);
    FlyTo(c.bossX, c.bossY);
    StartBossBarrage(3, 30);
    StepBossBarrage();
    ASSERT_EQ(CountLiveBossBullets(), 1);
    for (int32_t i = 0; i < c.stays; ++i) UpdateBossBullets();
    EXPECT_EQ(CountLiveBossBullets(), 1);
    UpdateBossBullets();
    EXPECT_EQ(CountLiveBossBullets(), 0);
  }
}

TEST_F(Boss5Fixture, AFullBulletTableSkipsTheLightShotAndItsBurst) {
  ClearEffects();
  for (BossBullet& u : BossBarrage.bullets) u.state = 2;
  StartBossBarrage(3, 30);
  StepBossBarrage();
  StepBossBarrage();  // only at the barrage's first frame in any case
  EXPECT_EQ(CountKind(EffectLightBurst), 0);
}

TEST_F(Boss5Fixture, TheCannonChargesLeavesAndFiresDownOnThePlayer) {
  ClearEffects();
  StandOn(300, 490);
  FlyTo(400, 100);
  Running(3, 0);
  // Each frame closes a thirtieth of what is left: two thirds of the way.
  FightFrames(30);
  const double left = std::pow(29.0 / 30, 30);
  EXPECT_NEAR(Boss.x, 700 - 300 * left, 1e-9);
  EXPECT_NEAR(Boss.y, 400 - 300 * left, 1e-9);
  FightFrames(60);  // t 30..89
  EXPECT_EQ(Boss.pose, BossPoseStand);
  FightFrame();     // t 90
  EXPECT_EQ(Boss.pose, BossPoseCharge);
  EXPECT_EQ(SoundRequests[SoundBossCharge], 1);
  EXPECT_EQ(CountLiveEmitters(), 1);
  FightFrames(179);  // t 91..269
  const double chargeY = Boss.y;
  FightFrame();      // t 270
  EXPECT_EQ(SoundRequests[SoundWings], 1);
  EXPECT_EQ(Boss.pose, BossPoseDashLoop);
  EXPECT_EQ(Boss.y, chargeY - 20);
  FightFrames(59);  // t 271..329
  FightFrame();     // t 330
  EXPECT_EQ(Boss.y, -100);
  FightFrames(19);  // t 331..349
  ClearEffects();
  FightFrame();     // t 350
  EXPECT_EQ(SoundRequests[SoundCannonFire], 1);
  EXPECT_EQ(Boss.x, 300);
  const BossShot& s = BossShots[0];
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.look, BossShotBall);
  EXPECT_EQ(s.hidden, 1);
  EXPECT_EQ(s.blend, BossBlendAdd);
  EXPECT_EQ(s.life, 620);
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.y, 300);
  EXPECT_EQ(s.boxLeft, 300);
  EXPECT_EQ(s.boxRight, 300);
  EXPECT_EQ(s.boxTop, -50);
  EXPECT_EQ(s.boxBottom, 650);
  ASSERT_EQ(CountKind(EffectCannonBeam), 3);
  for (int32_t layer = 0; layer < 3; ++layer) {
    EXPECT_EQ(Effects[layer].image, CannonBeamImages[layer]);
    EXPECT_EQ(Effects[layer].alpha, 85 * layer);
    EXPECT_EQ(Effects[layer].x, 300);
  }
  // The box is gone at age 620, before the boss glides back to (100, 300).
  FightFrames(619);  // t 351..969
  EXPECT_EQ(CountLiveBossShots(), 1);
  FightFrame();  // t 970
  EXPECT_EQ(CountLiveBossShots(), 0);
  FightFrames(9);  // t 971..979
  FightFrame();    // t 980
  EXPECT_EQ(Boss.pose, BossPoseStand);
  FightFrames(169);  // t 981..1149
  EXPECT_EQ(BossMove.active, 0);
  EXPECT_NEAR(Boss.x, 100, 1e-9);
  EXPECT_NEAR(Boss.y, 300, 1e-9);
}

TEST_F(Boss5Fixture, NoFreeShotMeansNoCannon) {
  ClearEffects();
  for (BossShot& s : BossShots) {
    s.active = 1;
    s.life = 100000;
  }
  Running(3, 350);
  FightFrame();
  EXPECT_EQ(SoundRequests[SoundCannonFire], 1);
  EXPECT_EQ(CountKind(EffectCannonBeam), 0);
}

// The box by its age: a harmless line for 120 frames, widening 5 a frame to
// 600, flickering 590..610 with the screen shaking from age 240, narrowing
// from 500, freed at 620.
TEST_F(Boss5Fixture, TheCannonBoxWidensFlickersNarrowsAndHurtsOnlyAfterAge120) {
  StandOn(300, 490);
  Running(3, 350);
  FightFrame();
  struct Case {
    int32_t age;
    double minWidth, maxWidth;
    int32_t hurt;  // -1: a box of either sign, unchecked
    bool shaking;
  } const cases[] = {
      {1, 0, 0, 0, false},       {119, 0, 0, 0, false},      {120, 5, 5, 0, false},
      {121, 10, 10, 1, false},   {239, 600, 600, 1, false},  {240, 590, 610, 1, true},
      {499, 590, 610, 1, true},  {500, 585, 605, 1, true},   {599, 90, 110, 1, true},
      {600, 85, 105, 1, false},  {619, -10, 10, -1, false},
  };
  int32_t shakeFrames = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    while (BossShots[0].age < c.age) {
      FightFrame();
      UpdateScreenShake();
      shakeFrames += ShakeActive;
      if (BossShots[0].age == 120) {
        EXPECT_EQ(SoundRequests[SoundCannonWiden], 1);
      }
      if (BossShots[0].age == 240) {
        EXPECT_EQ(ShakeDuration, 360);
        EXPECT_EQ(ShakeAmplitude, 5);
      }
    }
    const BossShot& s = BossShots[0];
    ASSERT_EQ(s.active, 1);
    const double width = s.boxRight - s.boxLeft;
    EXPECT_GE(width, c.minWidth);
    EXPECT_LE(width, c.maxWidth);
    EXPECT_EQ(width, std::floor(width));
    EXPECT_EQ(s.boxTop, -50);
    EXPECT_EQ(s.boxBottom, 650);
    EXPECT_GE(s.alpha, 100);
    EXPECT_LE(s.alpha, 250);
    EXPECT_EQ(ShakeActive == 1, c.shaking);
    // The player under the box, across its line.
    Player.state = PlayerNormal;
    const int32_t hp = Player.hp;
    TakePlayerHits();
    if (c.hurt >= 0) {
      EXPECT_EQ(hp - Player.hp, c.hurt);
    }
  }
  EXPECT_EQ(shakeFrames, 360);
  FightFrame();
  EXPECT_EQ(BossShots[0].active, 0);
}

TEST_F(Boss5Fixture, HitsWhileChargingCostThreeEach) {
  FlyTo(700, 400);
  Running(3, 90);
  FightFrame();
  ASSERT_EQ(Boss.pose, BossPoseCharge);
  PlayerAttack.active = 1;
  PlayerAttack.damage = 30;
  PlayerAttack.left = 650;
  PlayerAttack.right = 700;
  PlayerAttack.top = 380;
  PlayerAttack.bottom = 420;
  FightFrame();
  EXPECT_EQ(Boss.hp, 597);
  PlayerAttack = {};
}

// ---- the scripted fight ------------------------------------------------------

// The closed-loop player dies once, standing still, and beats the flyer on
// its second try; the fifth stage is the last, so the ending follows.
TEST(Boss5Fight, ADeathRestartsTheFightThenTheFlyerIsBeatenAndTheEndingFollows) {
  constexpr int Frames = 8700;
  const GameRun run = RunGameBinary("--boss 5 --headless --seed 1 --trace --frames " +
                                    std::to_string(Frames) + " --input " +
                                    std::string(SOURCE_DIR) + "/tests/data/boss5_defeat.txt");
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), static_cast<size_t>(Frames)) << run.out;
  EXPECT_EQ(Real(trace[2], "bossX"), 700);
  EXPECT_EQ(Real(trace[2], "bossY"), 204);
  EXPECT_EQ(Int(trace[2], "bossHp"), 600);
  EXPECT_EQ(Int(trace[2], "lives"), 3);

  // One death, and the fight starts again: one life fewer, full hit points
  // on both sides.
  const int death = FirstFrame(trace, "playerState", PlayerDead);
  ASSERT_GT(death, 2);
  const int restart = FirstFrame(trace, "scene", SceneBossStart, death);
  ASSERT_GT(restart, death);
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 600);
  EXPECT_EQ(Real(trace[restart], "bossX"), 700);
  EXPECT_EQ(Real(trace[restart], "bossY"), 204);
  EXPECT_EQ(FirstFrame(trace, "playerState", PlayerDead, restart), -1);

  // Hit points fall only by the sword: 10 a slash, 30 a dash attack, 3 a
  // hit while the flyer charges.
  const int defeat = FirstFrame(trace, "bossState", BossDefeated, restart);
  ASSERT_GT(defeat, restart);
  int hits = 0;
  for (int f = restart + 1; f <= defeat; ++f) {
    const int drop = Int(trace[f - 1], "bossHp") - Int(trace[f], "bossHp");
    if (drop == 0) continue;
    ASSERT_TRUE(drop == 10 || drop == 30 || drop == 3) << f << ": " << drop;
    ++hits;
  }
  EXPECT_GE(hits, 20);
  EXPECT_LT(Int(trace[defeat], "bossHp"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "bossShots"), 0);

  // The boss clear 302 frames on, then the next stage, which after the last
  // stage is the ending.
  EXPECT_EQ(FirstFrame(trace, "scene", SceneBossClear, defeat), defeat + 302);
  const int next = FirstFrame(trace, "scene", SceneNextStage, defeat);
  EXPECT_EQ(next, defeat + 302 + 679);
  EXPECT_EQ(Int(trace[next], "lives"), 2);
  EXPECT_EQ(Int(trace[next + 1], "scene"), SceneEnding);
  EXPECT_EQ(Int(trace[Frames - 1], "scene"), SceneEnding);
}

}  // namespace
