// The third boss: its selector, the guard with its counter-cuts, the long
// dash cut and the aerial star, frame by frame.
#include <cmath>
#include <cstring>
#include <map>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss_fixture.h"
#include "game_run.h"

namespace {

constexpr double StarPoints[5][2] = {{50, 150}, {750, 150}, {175, 450}, {400, 50}, {575, 450}};

struct Boss3Fixture : ArenaFixture {
  Boss3Fixture() : ArenaFixture(2) {}
  // A slash over the boss's box.
  static void Strike() {
    PlayerAttack.active = 1;
    PlayerAttack.damage = 10;
    PlayerAttack.left = Boss.x - 10;
    PlayerAttack.right = Boss.x + 10;
    PlayerAttack.top = Boss.y - 10;
    PlayerAttack.bottom = Boss.y + 10;
  }
  static int CountEffects(EffectKind kind, int32_t style) {
    int n = 0;
    for (const Effect& e : Effects) n += e.active == 1 && e.kind == kind && e.style == style;
    return n;
  }
  // Shots made this frame (the shot update ages the older ones first).
  static int NewShots() {
    int n = 0;
    for (const BossShot& s : BossShots) n += s.active == 1 && s.age == 0;
    return n;
  }
};

TEST_F(Boss3Fixture, SelectorMapsEachChoiceToItsMoveAndDuration) {
  EXPECT_TRUE(IsBossBuilt(2));
  std::map<int32_t, uint32_t> seedOf;
  for (uint32_t seed = 1; seedOf.size() < 10; ++seed) {
    SeedRandom(seed);
    seedOf.emplace(RandomInt(9), seed);
  }
  struct Case {
    int32_t duration;
    int32_t firstPose;
    int32_t stateAfter;  // the guard outlasts its move
  } const guard{500, BossPoseGuard, BossGuarding}, dash{150, BossPoseStand, BossFighting},
      star{330, BossPoseDash, BossFighting};
  const Case cases[10] = {guard, guard, dash, dash, dash, dash, dash, star, star, star};
  for (int32_t choice = 0; choice < 10; ++choice) {
    SCOPED_TRACE(choice);
    SetUpBoss(2);
    StandBoss(400);
    SeedRandom(seedOf[choice]);
    int32_t frames = 0;
    do {
      SelectBossMove();
      if (++frames == 1) {
        EXPECT_EQ(Boss.pose, cases[choice].firstPose);
      }
      EXPECT_EQ(BossMove.choice, choice);
    } while (BossMove.active == 1 && frames < 1000);
    EXPECT_EQ(frames, cases[choice].duration);
    EXPECT_EQ(Boss.state, cases[choice].stateAfter);
    ClearBoss();
    ClearEffects();
  }
}

// A strike on the guard costs nothing, sparks and pushes the boss 3 pixels a
// frame away for 10 frames while the move waits; on the frame the recoil
// ends the boss is open, and a guard still running closes it again.
TEST_F(Boss3Fixture, AStruckGuardRecoilsAndTheNextStrikeHurts) {
  struct Case {
    const char* what;
    int32_t t;           // the move's frame when struck
    double playerX;
    double push;         // per recoil frame
    bool guardsAgain;    // the frame after the recoil
  } const cases[] = {
      {"guarding, player left", 100, 160, 3, true},
      {"guarding, player right", 100, 700, -3, true},
      {"counter-cutting, state kept from the guard", 350, 160, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(2);
    ClearEffects();
    StandOn(c.playerX, 490);
    StandBoss(400);
    Boss.state = BossGuarding;
    Running(0, c.t);
    Strike();
    FightFrame();
    EXPECT_EQ(Boss.state, BossGuardRecoil);
    EXPECT_EQ(Boss.hp, 500);
    EXPECT_EQ(SoundRequests[SoundGuardStruck], 1);
    EXPECT_EQ(SoundRequests[SoundEnemyDamage], 0);
    int sparks = 0;
    for (const Effect& e : Effects) {
      if (e.active && e.kind == EffectBlast && e.image == GuardEffectImage) {
        ++sparks;
        EXPECT_EQ(e.x, c.playerX < 400 ? 380 : 420);  // on the guarded side
      }
    }
    EXPECT_EQ(sparks, 1);
    const int32_t timer = BossMove.timer;
    for (int32_t frame = 1; frame <= 10; ++frame) {
      FightFrame();
      EXPECT_EQ(Boss.state, BossGuardRecoil);
      EXPECT_NEAR(Boss.x, 400 + c.push * frame, 1e-9);
    }
    // The recoil ends: the boss is open for this frame's strike.
    Strike();
    FightFrame();
    EXPECT_EQ(Boss.state, BossFighting);
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.hp, 490);
    EXPECT_EQ(SoundRequests[SoundEnemyDamage], 1);
    EXPECT_EQ(BossMove.timer, timer);  // the move waited
    FightFrame();
    EXPECT_EQ(BossMove.timer, timer + 1);
    EXPECT_EQ(Boss.state, c.guardsAgain ? BossGuarding : BossFighting);
    Strike();
    FightFrame();
    EXPECT_EQ(Boss.hp, c.guardsAgain ? 490 : 480);
  }
}

TEST_F(Boss3Fixture, SixCounterCutsOnTheGuardedSide) {
  struct Case {
    double playerX;
    int facing;
    double boxLeft, offsetX;
  } const cases[] = {{160, 0, 320, -10}, {700, 1, 400, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    SetUpBoss(2);
    ClearEffects();
    StandOn(c.playerX, 490);
    StandBoss(400);
    Running(0, 299);
    FightFrame();
    EXPECT_EQ(Boss.state, BossGuarding);
    EXPECT_EQ(Boss.facing, c.facing);
    int cuts = 0;
    for (int32_t t = 300; t < 500; ++t) {
      SCOPED_TRACE(t);
      FightFrame();
      const bool cutFrame = t < 420 && (t - 300) % 20 == 0;
      EXPECT_EQ(SoundRequests[SoundCounterCut], cutFrame ? 1 : 0);
      EXPECT_EQ(NewShots(), cutFrame ? 1 : 0);
      if (cutFrame) {
        ++cuts;
        EXPECT_EQ(Boss.pose, BossPoseAttack);
        EXPECT_EQ(Boss.drawOffsetX, c.offsetX);
        EXPECT_EQ(Boss.drawOffsetY, -10);
        // The last cut is freed as the next is laid: one live at a time.
        EXPECT_EQ(CountLiveBossShots(), 1);
        const BossShot& s = BossShots[0];
        EXPECT_EQ(s.life, 20);
        EXPECT_EQ(s.flip, c.facing);
        EXPECT_EQ(s.boxLeft, c.boxLeft);
        EXPECT_EQ(s.boxRight, c.boxLeft + 80);
        EXPECT_EQ(s.boxTop, s.y - 45);
        EXPECT_EQ(s.boxBottom, s.y + 45);
      }
      if (t < 420 && (t - 300) % 20 == 2) {
        // One glow a cut, lasting as long as the cut (not updated here).
        EXPECT_EQ(CountEffects(EffectBossGlow, EffectStyleBossAnim), cuts);
      }
      if (t == 420) {
        EXPECT_EQ(Boss.pose, BossPoseStand);
        EXPECT_EQ(Boss.drawOffsetX, 0);
      }
      // Still immune through the cuts and after.
      EXPECT_EQ(Boss.state, BossGuarding);
    }
    EXPECT_EQ(cuts, 6);
    EXPECT_EQ(BossMove.active, 0);
  }
}

// The box is laid with the facing the boss has before it turns to the
// player: with the player behind, it lies behind the boss.
TEST_F(Boss3Fixture, TheDashCutsBoxKeepsTheStaleFacing) {
  struct Case {
    const char* what;
    double playerX;
    double boxLeft;
    double dashTo;  // after the 10 frames at 30
  } const cases[] = {{"player ahead", 160, 100, 100}, {"player behind", 700, 100, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(2);
    StandOn(c.playerX, 490);
    StandBoss(400);
    Running(2, 0);
    for (int32_t t = 0; t < 90; ++t) FightFrame();
    EXPECT_EQ(Boss.facing, 0);
    EXPECT_EQ(Boss.x, 400);
    for (int32_t t = 90; t < 100; ++t) {
      FightFrame();
      EXPECT_EQ(SoundRequests[SoundBossDash], 1);
      EXPECT_EQ(SoundRequests[SoundDashCut], t == 90 ? 1 : 0);
      EXPECT_EQ(Boss.pose, BossPoseAttack2);
    }
    const BossShot& s = BossShots[0];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.life, 30);
    EXPECT_EQ(s.flip, 0);
    EXPECT_EQ(s.boxLeft, c.boxLeft);
    EXPECT_EQ(s.boxRight, c.boxLeft + 300);
    EXPECT_EQ(s.boxTop, s.y - 32);
    EXPECT_EQ(s.boxBottom, s.y + 32);
    EXPECT_EQ(Boss.x, c.dashTo);
    // Halving from 30 glides on almost another 30.
    for (int32_t t = 100; t < 129; ++t) FightFrame();
    EXPECT_NEAR(Boss.x, c.dashTo + (c.dashTo > 400 ? 30 : -30), 1e-3);
    FightFrame();
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
  }
}

// Five dashes of ten frames each end exactly on their points; each slash
// line starts where the last one ended, the first wherever the boss stood.
TEST_F(Boss3Fixture, TheStarsLinesJoinEndToEnd) {
  struct Case {
    const char* what;
    bool tableFull;
  } const cases[] = {{"free shots", false}, {"BossShots full: only the lines", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpBoss(2);
    ClearEffects();
    StandBoss(700);
    if (c.tableFull) {
      for (BossShot& s : BossShots) {
        s = {};
        s.active = 1;
        s.life = 100000;
      }
    }
    Running(7, 0);
    for (int32_t t = 0; t < 90; ++t) {
      FightFrame();
      EXPECT_EQ(Boss.facing, 0);
      EXPECT_EQ(Boss.pose, BossPoseDash);
    }
    EXPECT_NEAR(Boss.x, 575, 1e-9);
    FightFrame();  // t = 90: the charge
    EXPECT_EQ(Boss.pose, BossPoseCharge);
    EXPECT_EQ(SoundRequests[SoundBossCharge], 1);
    EXPECT_EQ(CountLiveEmitters(), 1);
    for (int32_t t = 91; t < 270; ++t) FightFrame();
    ClearEffects();
    double fromX = Boss.x, fromY = Boss.y;
    int trail = 0;
    for (int32_t dash = 0; dash < 5; ++dash) {
      SCOPED_TRACE(dash);
      const double toX = StarPoints[dash][0], toY = StarPoints[dash][1];
      for (int32_t k = 0; k < 10; ++k) {
        FightFrame();
        // A trail box on every even frame: from the dash's first.
        EXPECT_EQ(NewShots(), !c.tableFull && k % 2 == 0 ? 1 : 0);
        trail += NewShots();
        EXPECT_EQ(Boss.pose, BossPoseAttack2);
        EXPECT_EQ(Boss.flying, 1);
        EXPECT_EQ(SoundRequests[SoundDashCut], k == 0 ? 1 : 0);
        EXPECT_EQ(SoundRequests[SoundFlashCut], k == 0 && dash == 4 ? 1 : 0);
        if (k == 0) {
          // Two beams from the dash's start along it, as long as the dash
          // (the effects are not updated here, so they stay in slot order).
          ASSERT_EQ(CountEffects(EffectBossFlash, EffectStyleBeam), 2 * (dash + 1));
          for (int32_t i = 2 * dash; i < 2 * dash + 2; ++i) {
            const Effect& e = Effects[i];
            EXPECT_EQ(e.x, fromX);
            EXPECT_EQ(e.y, fromY);
            EXPECT_EQ(e.width, std::hypot(toX - fromX, toY - fromY));
            EXPECT_EQ(e.angle, std::atan2(toY - fromY, toX - fromX));
          }
        }
      }
      EXPECT_NEAR(Boss.x, toX, 1e-9);
      EXPECT_NEAR(Boss.y, toY, 1e-9);
      fromX = Boss.x;
      fromY = Boss.y;
    }
    EXPECT_EQ(CountEffects(EffectBossFlash, EffectStyleBeam), 10);
    EXPECT_EQ(trail, c.tableFull ? 0 : 25);
    if (!c.tableFull) {
      // The trail lies on the side the boss faced since the charge: the left.
      for (const BossShot& s : BossShots) {
        if (s.active) {
          EXPECT_EQ(s.boxRight, s.x);
        }
      }
    }
    FightFrame();  // t = 320
    EXPECT_EQ(Boss.flying, 0);
    EXPECT_EQ(Boss.drawAngle, 0);
    EXPECT_EQ(Boss.pose, BossPoseStand);
    EXPECT_EQ(Boss.vx, 0);
  }
}

// Struck in flight while the guard holds, the boss is pushed sideways only:
// it hangs where it was, flies the next dash from there and lands.
TEST_F(Boss3Fixture, AStarDashStruckOnTheGuardHangsInsteadOfDiving) {
  StandBoss(575);
  Boss.state = BossGuarding;
  Running(7, 310);  // the last dash, down to (575, 450)
  Boss.x = 400;
  Boss.y = 50;
  Boss.flying = 1;
  FightFrame();
  Strike();
  FightFrame();
  ASSERT_EQ(Boss.state, BossGuardRecoil);
  const double y = Boss.y;
  for (int32_t frame = 0; frame < 11; ++frame) FightFrame();
  EXPECT_EQ(Boss.y, y);
  EXPECT_EQ(Boss.state, BossFighting);
  for (int32_t frame = 0; frame < 70; ++frame) FightFrame();
  EXPECT_EQ(Boss.flying, 0);
  EXPECT_NEAR(Boss.y, 450, 0.5);
}

// The headless game from start-up (`--boss 3`) with nobody at the keys: the
// boss guards, cuts and dashes until the player dies, and the fight starts
// again with one life fewer and full hit points on both sides.
TEST(Boss3Fight, ADeathRestartsTheFight) {
  const GameRun run =
      RunGameBinary("--boss 3 --headless --seed 1 --trace --frames 3000 --input /dev/null");
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 3000u) << run.out;
  EXPECT_EQ(Int(trace[2], "scene"), SceneBossStart);
  EXPECT_EQ(Int(trace[2], "stage"), 2);
  const int death = FirstFrame(trace, "playerState", PlayerDead);
  ASSERT_GT(death, 2);
  bool guarded = false;
  for (int f = 3; f < death; ++f) {
    guarded = guarded || Int(trace[f], "bossState") == BossGuarding;
    ASSERT_EQ(Int(trace[f], "bossHp"), 500) << f;
  }
  EXPECT_TRUE(guarded);
  for (int f = death; f <= death + 241; ++f) ASSERT_EQ(Int(trace[f], "scene"), SceneBossFight) << f;
  const int restart = death + 242;
  EXPECT_EQ(Int(trace[restart], "scene"), SceneBossStart);
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "playerState"), PlayerNormal);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 500);
  EXPECT_EQ(Int(trace[restart], "bossState"), BossFighting);
  EXPECT_EQ(Real(trace[restart], "bossX"), 700);
  EXPECT_EQ(Real(trace[restart], "bossY"), 404);
  EXPECT_EQ(Int(trace[restart], "gimmicks"), 0);
}

// The recorded fight (tools/boss_script 3 1 9000): the closed-loop player
// loses its first try and wins the second, through the boss clear to the
// next stage; what follows depends on the bosses built after this one.
TEST(Boss3Fight, WonOnTheSecondTryThroughTheBossClear) {
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},       {SceneNewGame, 1},      {SceneBossStart, 1},
      {SceneBossFight, 2321}, {SceneBossStart, 1},  {SceneBossFight, 5021},
      {SceneBossClear, 679}, {SceneNextStage, 1},
  };
  int nextStage = 0;
  for (const auto& r : expected) nextStage += r.second;
  const int frames = nextStage + 5;
  const GameRun run = RunGameBinary("--boss 3 --headless --seed 1 --trace --frames " +
                                    std::to_string(frames) + " --input " +
                                    std::string(SOURCE_DIR) + "/tests/data/boss3_defeat.txt");
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), static_cast<size_t>(frames)) << run.out;
  EXPECT_EQ(SceneRuns(trace, 0, nextStage), expected);

  // The restart: one life fewer, full hit points on both sides.
  const int restart = 3 + expected[3].second;
  EXPECT_EQ(Int(trace[restart], "scene"), SceneBossStart);
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 500);

  // The second try breaks the guard; hit points fall only by the sword (10
  // a slash, 30 a dash attack, 3 while the boss charges) and never while the
  // boss guards.
  bool recoiled = false;
  for (int f = restart + 1; f < nextStage; ++f) {
    recoiled = recoiled || Int(trace[f], "bossState") == BossGuardRecoil;
    const int drop = Int(trace[f - 1], "bossHp") - Int(trace[f], "bossHp");
    if (drop == 0) continue;
    ASSERT_TRUE(drop == 10 || drop == 30 || drop == 3) << f << ": " << drop;
    ASSERT_NE(Int(trace[f], "bossState"), BossGuarding) << f;
  }
  EXPECT_TRUE(recoiled);
  const int defeat = FirstFrame(trace, "bossState", BossDefeated, restart);
  ASSERT_GT(defeat, restart);
  EXPECT_LT(Int(trace[defeat], "bossHp"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "bossShots"), 0);
  EXPECT_EQ(Int(trace[defeat + 302], "scene"), SceneBossClear);
  EXPECT_EQ(Int(trace[nextStage - 1], "scene"), SceneNextStage);
}

}  // namespace
