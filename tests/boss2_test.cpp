// The second boss: its selector, its four moves frame by frame, its two
// knife scripts, and every way out of the time stop's freeze.
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "boss_fixture.h"
#include "game_run.h"

namespace {

struct Boss2Fixture : ArenaFixture {
  Boss2Fixture() : ArenaFixture(1, true) {}
};

TEST_F(Boss2Fixture, SelectorMapsEachChoiceToItsMoveAndDuration) {
  std::map<int32_t, uint32_t> seedOf;
  for (uint32_t seed = 1; seedOf.size() < 10; ++seed) {
    SeedRandom(seed);
    seedOf.emplace(RandomInt(9), seed);
  }
  // What only its own move does: the freeze at 180, the charge at 30, the
  // jump at 30, the dash at 30.
  struct Case {
    int32_t duration;
    int32_t frame, pose;
  } const cases[10] = {
      {600, 181, BossPoseGuard}, {600, 181, BossPoseGuard}, {300, 31, BossPoseCharge},
      {300, 31, BossPoseCharge}, {120, 31, BossPoseJump},   {120, 31, BossPoseJump},
      {120, 31, BossPoseJump},   {120, 31, BossPoseDash},   {120, 31, BossPoseDash},
      {120, 31, BossPoseDash},
  };
  for (int32_t choice = 0; choice < 10; ++choice) {
    SCOPED_TRACE(choice);
    SetUpBoss(1);
    StandBoss(700);
    SeedRandom(seedOf[choice]);
    int32_t frames = 0;
    do {
      SelectBossMove();
      ++frames;
      if (frames == cases[choice].frame) {
        EXPECT_EQ(Boss.pose, cases[choice].pose);
      }
      EXPECT_EQ(BossMove.choice, choice);
    } while (BossMove.active == 1 && frames < 1000);
    EXPECT_EQ(frames, cases[choice].duration);
    ClearBoss();
    ClearEffects();
    Player.state = PlayerNormal;
  }
}

// Where the player stands decides the knives' heading: all knives of a
// volley point from the boss at the player, straight up when the player is
// exactly above.
TEST_F(Boss2Fixture, KnivesPointFromTheBossAtThePlayer) {
  struct Case {
    const char* what;
    int32_t script;
    double playerX, playerY;
    double angle, speed;
    std::vector<int32_t> spawnAt;
  } const cases[] = {
      {"hanging, player left", 1, 160, 450, std::atan2(0.0, -1.0), 0,
       {10, 12, 14, 16, 18, 20, 22, 24}},
      {"hanging, player above", 1, 400, 100, -M_PI / 2, 0, {10, 12, 14, 16, 18, 20, 22, 24}},
      {"flying, player above", 2, 400, 100, -M_PI / 2, 12, {0, 20}},
      {"flying, player below right", 2, 500, 550, std::atan2(100.0, 100.0), 12, {0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(1);
    StandBoss(400);
    Player.x = c.playerX;
    Player.y = c.playerY;
    StartBossBarrage(c.script, 30);
    std::vector<int32_t> spawned;
    for (int32_t t = 0; t < 30; ++t) {
      const int32_t before = CountLiveBossBullets();
      StepBossBarrage();
      if (CountLiveBossBullets() > before) spawned.push_back(t);
    }
    EXPECT_EQ(spawned, c.spawnAt);
    for (size_t i = 0; i < c.spawnAt.size(); ++i) {
      const BossBullet& u = BossBarrage.bullets[i];
      // std::atan2 gives the straight-up heading exactly.
      EXPECT_EQ(u.angle, c.angle);
      EXPECT_EQ(u.drawAngle, c.angle);
      EXPECT_EQ(u.speed, c.speed);
      EXPECT_EQ(u.state, 1);
      EXPECT_EQ(u.look, BulletLookShot);
      EXPECT_EQ(u.blend, 0);
      EXPECT_EQ(u.alpha, 255);
      EXPECT_EQ(u.life, 2000);
      EXPECT_EQ(u.sway, 1);
      EXPECT_EQ(u.scale, 1);
      EXPECT_EQ(u.vx + u.vy, 0);
      // Whole pixels, up to 50 about the boss.
      EXPECT_LE(std::fabs(u.x - 400), 50);
      EXPECT_LE(std::fabs(u.y - 450), 50);
      EXPECT_EQ(u.x, std::floor(u.x));
      EXPECT_EQ(u.y, std::floor(u.y));
      EXPECT_EQ(u.boxLeft, u.x - 16);
      EXPECT_EQ(u.boxBottom, u.y + 16);
    }
    // The barrage ends after its 30 frames.
    UpdateBossBullets();
    EXPECT_EQ(BossBarrage.active, 0);
  }
}

TEST_F(Boss2Fixture, AFullBulletTableSkipsTheKnives) {
  StandBoss(400);
  for (BossBullet& u : BossBarrage.bullets) {
    u.state = 1;
    u.x = u.y = -300;
  }
  BossBarrage.bullets[100].state = 0;
  StartBossBarrage(1, 30);
  for (int32_t t = 0; t < 30; ++t) StepBossBarrage();
  // The one free slot takes the first knife; the other seven are skipped.
  EXPECT_EQ(BossBarrage.bullets[100].state, 1);
  EXPECT_LE(std::fabs(BossBarrage.bullets[100].x - 400), 50);
  EXPECT_EQ(BossBarrage.bullets[99].x, -300);
  EXPECT_EQ(CountLiveBossBullets(), BossBulletCapacity);
}

// The whole time stop: the freeze from 180 to 470, four volleys of eight
// knives left hanging where they were thrown, and all of them flying off at
// once, 5.5 pixels in the first frame and half a pixel more every frame.
TEST_F(Boss2Fixture, TheTimeStopFreezesThePlayerAndReleasesTheHangingKnives) {
  StandBoss(700);
  Running(0, 0);
  // A knife hanging on the player from the freeze on: it hurts only once
  // time runs again.
  const int32_t hp = Player.hp;
  std::map<int32_t, std::pair<double, double>> thrownAt;  // slot -> place
  for (int32_t t = 0; t < 470; ++t) {
    SCOPED_TRACE(t);
    FightFrame();
    if (t == 50) {
      EXPECT_EQ(Boss.pose, BossPoseCharge);
      EXPECT_EQ(SoundRequests[SoundBossCharge], 1);
      EXPECT_EQ(CountLiveEmitters(), 1);
    }
    if (t == 180) {
      EXPECT_EQ(Boss.pose, BossPoseGuard);
      EXPECT_EQ(SoundRequests[SoundTimeStop], 1);
      EXPECT_EQ(CountKind(EffectWhiteFlash), 1);
      BossBullet& k = BossBarrage.bullets[BossBulletCapacity - 1];
      k = {};
      k.state = 1;
      k.life = 2000;
      k.width = k.height = 32;
      k.x = Player.x;
      k.y = Player.y;
    }
    EXPECT_EQ(Player.state, t >= 180 ? PlayerFrozen : PlayerNormal);
    EXPECT_EQ(Player.hp, hp);
    if (t == 200) {
      EXPECT_EQ(BossMove.scratch[0], -5);
      EXPECT_EQ(SoundRequests[SoundBossJump], 1);
    }
    if (t == 255) {
      EXPECT_EQ(BossMove.scratch[0], -20);
    }
    if (t == 210 || t == 270 || t == 340 || t == 410) {
      EXPECT_EQ(Boss.flying, 1);
      EXPECT_EQ(Boss.pose, BossPoseAttack2);
      EXPECT_EQ(SoundRequests[SoundKnifeVolley], 1);
      EXPECT_EQ(BossBarrage.script, 1);
    }
    if (t == 420) {
      EXPECT_EQ(Boss.pose, BossPoseDash);
      EXPECT_EQ(Boss.flying, 1);
      EXPECT_EQ(SoundRequests[SoundBossDash], 1);
    }
    if (t == 460) {
      EXPECT_EQ(CountKind(EffectWhiteFlash), 2);
    }
    for (int32_t slot = 0; slot < BossBulletCapacity - 1; ++slot) {
      const BossBullet& u = BossBarrage.bullets[slot];
      if (u.state == 0) continue;
      auto [at, fresh] = thrownAt.try_emplace(slot, u.x, u.y);
      // Still where it was thrown.
      ASSERT_EQ(u.x, at->second.first);
      ASSERT_EQ(u.y, at->second.second);
      ASSERT_EQ(u.speed, 0);
    }
  }
  EXPECT_EQ(thrownAt.size(), 32u);
  EXPECT_EQ(Boss.pose, BossPoseStand);
  // t = 470: time runs again.
  FightFrame();
  EXPECT_EQ(Player.state, PlayerNormal);
  for (const auto& [slot, place] : thrownAt) {
    const BossBullet& u = BossBarrage.bullets[slot];
    EXPECT_DOUBLE_EQ(u.speed, 5.5);
    EXPECT_NEAR(std::hypot(u.x - place.first, u.y - place.second), 5.5, 1e-9);
  }
  EXPECT_EQ(Player.hp, hp);
  FightFrame();
  EXPECT_DOUBLE_EQ(BossBarrage.bullets[thrownAt.begin()->first].speed, 6);
  // The knife left on the player hurts now.
  EXPECT_LE(Player.hp, hp - 10);
  EXPECT_EQ(Player.state, PlayerHurt);
  // The speed grows to 70 at t = 599, the move's last frame.
  for (int32_t t = 472; t < 600; ++t) FightFrame();
  EXPECT_EQ(BossMove.active, 0);
}

// However the fight ends during the freeze, the player takes input again.
TEST_F(Boss2Fixture, NoRouteLeavesThePlayerFrozen) {
  struct Case {
    const char* what;
    int32_t scene;  // the scene run after the freeze, or -1 for a fight frame
    bool defeat;
  } const cases[] = {
      {"the boss defeated mid-freeze", -1, true},
      {"the fight restarted", SceneBossStart, false},
      {"the game left from the pause menu", SceneNewGame, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(1);
    StandBoss(400);
    Running(0, 180);
    FightFrame();
    ASSERT_EQ(Player.state, PlayerFrozen);
    if (c.defeat) {
      Boss.hp = -1;
      FightFrame();
      // At once, on the defeat's own frame, and for the whole boss clear.
      EXPECT_EQ(Boss.state, BossDefeated);
      EXPECT_EQ(Player.state, PlayerNormal);
      FightFrame();
      EXPECT_EQ(CountLiveBossBullets(), 0);
    } else {
      SceneState = c.scene;
      RunSceneWork();
      EXPECT_EQ(Player.state, PlayerNormal);
    }
    SceneState = SceneBossFight;
    StageIndex = 1;
  }
}

TEST_F(Boss2Fixture, ADyingPlayerIsNotFrozen) {
  StandBoss(400);
  Player.state = PlayerDead;
  Player.stateTimer = 30;
  Running(0, 180);
  FightFrame();
  EXPECT_EQ(Player.state, PlayerDead);
  EXPECT_EQ(Player.stateTimer, 31);  // the death sequence goes on
  EXPECT_EQ(Boss.pose, BossPoseGuard);
}

TEST_F(Boss2Fixture, TheGroundVolleyThrowsThreePairsOfFlyingKnives) {
  StandBoss(400);
  Boss.facing = 1;  // facing away from the player on the left
  Running(2, 0);
  int32_t knives = 0;
  // The last pair's second knife comes on the frame after the move.
  for (int32_t t = 0; t <= 300; ++t) {
    SCOPED_TRACE(t);
    FightFrame();
    for (const BossBullet& u : BossBarrage.bullets) knives += u.state == 1 && u.age == 1 ? 1 : 0;
    if (t == 30) {
      EXPECT_EQ(Boss.pose, BossPoseCharge);
      EXPECT_EQ(SoundRequests[SoundBossCharge], 1);
      EXPECT_EQ(CountLiveEmitters(), 1);
    }
    if (t == 160) {
      EXPECT_EQ(Boss.pose, BossPoseAttack);
      EXPECT_EQ(SoundRequests[SoundKnifeVolley], 1);
      // The glow on the side she faced, then she turns to the player.
      ASSERT_EQ(CountKind(EffectBossGlow), 1);
      for (const Effect& e : Effects) {
        if (e.active == 1 && e.kind == EffectBossGlow) {
          EXPECT_EQ(e.flip, 1);
          EXPECT_EQ(e.life, 30);
        }
      }
      EXPECT_EQ(Boss.facing, 0);
    }
  }
  // Flying knives leave the screen; each pair is thrown 20 frames apart.
  EXPECT_EQ(knives, 6);
  EXPECT_EQ(Boss.x, 400);
}

// The jump keeps its sideways speed of 5 until the landing, and stops on
// the first frame after it; but on the arena floor the fall, held to 12 a
// frame, lasts past t = 110, where the move stops the boss in the air.
TEST_F(Boss2Fixture, TheJumpThrowKeepsItsSpeedUntilTheLandingOrTheMovesEnd) {
  struct Case {
    const char* what;
    bool ledge;  // a floor at y 300 under the fall
    int32_t landFrom, landTo;
  } const cases[] = {
      {"onto the arena floor", false, 110, 119},
      {"onto a ledge", true, 80, 109},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(1);
    if (c.ledge) AddFloor(450, 800, 300);
    StandOn(700, 490);
    StandBoss(300);
    Running(4, 0);
    for (int32_t t = 0; t < 30; ++t) FightFrame();
    int32_t landed = -1;
    for (int32_t t = 30; t < 120; ++t) {
      SCOPED_TRACE(t);
      const double x = Boss.x;
      const int32_t wasJumping = Boss.jumping;
      FightFrame();
      if (t == 30) {
        EXPECT_EQ(Boss.facing, 1);
        EXPECT_EQ(SoundRequests[SoundBossJump], 1);
      }
      if (t < 110 && (t == 30 || wasJumping == 1)) {
        // Airborne, the landing frame included.
        EXPECT_EQ(Boss.vx, 5);
        EXPECT_EQ(Boss.x, x + 5);
      } else {
        EXPECT_EQ(Boss.vx, 0);
        EXPECT_EQ(Boss.x, x);
        EXPECT_EQ(Boss.pose, BossPoseStand);
      }
      if (wasJumping == 1 && Boss.jumping == 0) landed = t;
      if (t == 70) {
        EXPECT_EQ(Boss.pose, BossPoseAttack2);
        EXPECT_EQ(BossBarrage.script, 2);
        EXPECT_EQ(BossBarrage.active, 1);
      }
      if (t == 90 && Boss.jumping == 1) {
        EXPECT_EQ(Boss.pose, BossPoseJump);
      }
    }
    EXPECT_GE(landed, c.landFrom);
    EXPECT_LE(landed, c.landTo);
    EXPECT_EQ(BossMove.active, 0);
    SegmentCount = 1;
  }
}

TEST_F(Boss2Fixture, TheDashBrakesAndStops) {
  struct Case {
    double from, playerX, end;
  } const cases[] = {{100, 700, 100 + 400 + 32 * (1 - std::pow(0.8, 10))},
                     {700, 160, 700 - 400 - 32 * (1 - std::pow(0.8, 10))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SetUpBoss(1);
    StandOn(c.playerX, 490);
    StandBoss(c.from);
    Running(7, 0);
    for (int32_t t = 0; t < 120; ++t) {
      FightFrame();
      if (t == 30) {
        EXPECT_EQ(Boss.pose, BossPoseDash);
        EXPECT_EQ(SoundRequests[SoundBossDash], 1);
        EXPECT_EQ(std::fabs(Boss.vx), 8);
      }
    }
    EXPECT_NEAR(Boss.x, c.end, 1e-9);
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
  }
}

// The scripted fight from start-up: the first life stands still and is
// lost, the second wins; the freeze never outlasts its 290 frames and never
// hurts.
TEST(Boss2Fight, LostOnceThenWonThroughTheBossClear) {
  const GameRun run = RunGameBinary("--boss 2 --headless --seed 2 --trace --frames 2920 --input " +
                                    std::string(SOURCE_DIR) + "/tests/data/boss2_defeat.txt");
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 2920u) << run.out;
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},      {SceneNewGame, 1},    {SceneBossStart, 1}, {SceneBossFight, 1441},
      {SceneBossStart, 1}, {SceneBossFight, 786}, {SceneBossClear, 679}, {SceneNextStage, 1},
  };
  const size_t nextStage = 3 + 1441 + 1 + 786 + 679;
  EXPECT_EQ(SceneRuns(trace, 0, nextStage + 1), expected);
  EXPECT_EQ(Int(trace[2], "map"), 1);
  EXPECT_EQ(Real(trace[2], "bossY"), 404);

  // The restart: one life fewer, full hit points on both sides.
  const int restart = 3 + 1441;
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 500);
  EXPECT_EQ(Int(trace[restart], "playerState"), PlayerNormal);

  // Every freeze lies inside a time stop, hurts nothing and ends.
  int frozen = 0;
  for (size_t f = 1; f < nextStage; ++f) {
    if (Int(trace[f], "playerState") != PlayerFrozen) continue;
    ++frozen;
    ASSERT_EQ(Int(trace[f], "scene"), SceneBossFight) << f;
    ASSERT_LE(Int(trace[f], "bossMove"), 1) << f;
    ASSERT_GE(Int(trace[f], "bossMoveTimer"), 181) << f;
    ASSERT_LE(Int(trace[f], "bossMoveTimer"), 470) << f;
    ASSERT_EQ(Int(trace[f], "hp"), Int(trace[f - 1], "hp")) << f;
  }
  EXPECT_GE(frozen, 290);
  EXPECT_EQ(frozen % 290, 0);

  // The defeat, the boss clear 302 frames on, the player free all the way.
  const int defeat = FirstFrame(trace, "bossState", BossDefeated, restart);
  ASSERT_GT(defeat, restart);
  EXPECT_LT(Int(trace[defeat], "bossHp"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "bossBullets"), 0);
  EXPECT_EQ(Int(trace[defeat + 302], "scene"), SceneBossClear);
  EXPECT_EQ(static_cast<size_t>(defeat + 302 + 679), nextStage);
  EXPECT_EQ(Int(trace[nextStage], "stage"), 2);
}

}  // namespace
