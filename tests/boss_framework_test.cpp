// The boss framework: set-ups, physics and the screen box, the sword's hits
// with stagger and guard, the defeat sequence, shots, bullets and the
// barrage step.
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "boss_fixture.h"

namespace {

// A stage whose boss has no selector: only the framework moves it.
struct BossFixture : ArenaFixture {
  // No stage's boss: the framework alone moves it.
  BossFixture() : ArenaFixture(BossStageCount) {}
  // A slash of the given damage over the boss's box.
  static void SlashOnBoss(int32_t damage) {
    PlayerAttack.active = 1;
    PlayerAttack.damage = damage;
    PlayerAttack.left = Boss.x - 10;
    PlayerAttack.right = Boss.x + 10;
    PlayerAttack.top = Boss.y - 10;
    PlayerAttack.bottom = Boss.y + 10;
    PlayerAttack.width = 64;
    PlayerAttack.height = 80;
  }
  static void Frame() {
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    UpdateBossGroup();
  }
};

TEST_F(BossFixture, SetUpsOfTheFiveStages) {
  struct Case {
    double x, y;
    int32_t hp;
    double width, height;
    int flying;
    double box[4];
    double footY;
    double footLeftX;
  } const cases[BossStageCount] = {
      {700, 404, 500, 40, 75, 0, {680, 364, 720, 439}, 439, 680},
      {700, 404, 500, 50, 96, 0, {675, 356, 725, 452}, 444, 680},
      {700, 404, 500, 50, 96, 0, {675, 356, 725, 452}, 444, 680},
      {700, 404, 600, 50, 96, 0, {675, 356, 725, 452}, 444, 680},
      {700, 204, 600, 50, 96, 1, {675, 156, 725, 252}, 244, 680},
  };
  for (int32_t stage = 0; stage < BossStageCount; ++stage) {
    SCOPED_TRACE(stage);
    ClearBoss();
    BossMove = {1, 30, 7, 4, {3.5, -2}};
    BossShots[3].active = 1;
    BossBarrage.active = 1;
    BossBarrage.bullets[247].state = 1;
    SetUpBoss(stage);
    const auto& c = cases[stage];
    EXPECT_EQ(Boss.state, BossFighting);
    EXPECT_EQ(Boss.pose, 0);
    EXPECT_EQ(Boss.facing, 0);
    EXPECT_EQ(Boss.x, c.x);
    EXPECT_EQ(Boss.y, c.y);
    EXPECT_EQ(Boss.hp, c.hp);
    EXPECT_EQ(Boss.maxHp, c.hp);
    EXPECT_EQ(Boss.width, c.width);
    EXPECT_EQ(Boss.height, c.height);
    EXPECT_EQ(Boss.flying, c.flying);
    EXPECT_EQ(Boss.hitLeft, c.box[0]);
    EXPECT_EQ(Boss.hitTop, c.box[1]);
    EXPECT_EQ(Boss.hitRight, c.box[2]);
    EXPECT_EQ(Boss.hitBottom, c.box[3]);
    EXPECT_EQ(Boss.footProbeLeft.x, c.footLeftX);
    EXPECT_EQ(Boss.footProbeRight.x, 720);
    EXPECT_EQ(Boss.footProbeLeft.y, c.footY);
    EXPECT_EQ(Boss.footProbeRight.radius, 10);
    EXPECT_EQ(BossMove.active + BossMove.timer + BossMove.choice + BossMove.duration, 0);
    EXPECT_EQ(BossMove.scratch[0], 0);
    EXPECT_EQ(BossMove.scratch[1], 0);
    EXPECT_EQ(BossShots[3].active, 0);
    EXPECT_EQ(BossBarrage.active, 0);
    EXPECT_EQ(BossBarrage.bullets[247].state, 0);
  }
  // Every stage's boss fights; none outside the table.
  for (int32_t stage = 0; stage < BossStageCount; ++stage) EXPECT_TRUE(IsBossBuilt(stage)) << stage;
  for (int32_t stage : {-1, 5}) EXPECT_FALSE(IsBossBuilt(stage)) << stage;
}

TEST_F(BossFixture, TheScreenBoxStopsAWalkingBossButNotAFlyingOne) {
  struct Case {
    const char* what;
    double x, y, vx, vy;
    int flying;
    double xAfter, vxAfter;
  } const cases[] = {
      {"left edge", 21, 300, -5, 0, 0, 21, 0},
      {"right edge", 779, 300, 5, 0, 0, 779, 0},
      {"room to move", 400, 300, -5, 0, 0, 395, -5},
      {"exactly to the edge", 25, 300, -5, 0, 0, 20, -5},
      {"flying past the edge", 21, 300, -5, 0, 1, 16, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boss.x = c.x;
    Boss.y = c.y;
    Boss.vx = c.vx;
    Boss.vy = c.vy;
    Boss.flying = static_cast<uint8_t>(c.flying);
    UpdateBossHitBox();
    UpdateBoss();
    EXPECT_DOUBLE_EQ(Boss.x, c.xAfter);
    EXPECT_DOUBLE_EQ(Boss.vx, c.vxAfter);
    // Gravity for a walker, none for a flier.
    EXPECT_DOUBLE_EQ(Boss.vy, c.flying ? 0 : 0.5);
  }
  // The bottom edge: a falling boss stops 600 - height / 2 short.
  Boss.flying = 0;
  Boss.x = 400;
  Boss.y = 560;
  Boss.vy = 4;
  UpdateBossHitBox();
  UpdateBoss();
  EXPECT_EQ(Boss.vy, 0);
  EXPECT_EQ(Boss.y, 560);
}

TEST_F(BossFixture, AFallingBossLandsFortyAboveTheFloorAndARisingOnePasses) {
  // Foot probes at y + 35: 8 above the floor line, touching it.
  Boss.x = 400;
  Boss.y = 447;
  Boss.vy = 3;
  Boss.jumping = 1;
  UpdateBossHitBox();
  UpdateBoss();
  EXPECT_EQ(Boss.y, 450);
  EXPECT_EQ(Boss.vy, 0);
  EXPECT_EQ(Boss.jumping, 0);

  Boss.y = 447;
  Boss.vy = -3;
  Boss.jumping = 1;
  UpdateBossHitBox();
  UpdateBoss();
  EXPECT_EQ(Boss.vy, -2.5);
  EXPECT_EQ(Boss.y, 444.5);
  EXPECT_EQ(Boss.jumping, 1);
}

TEST_F(BossFixture, TwentyHitsStaggerForOneFrameAndTheCountStartsAgain) {
  StandBoss(400);
  for (int32_t hit = 1; hit <= 21; ++hit) {
    SCOPED_TRACE(hit);
    SlashOnBoss(10);
    Frame();
    EXPECT_EQ(Boss.hp, 500 - 10 * hit);
    EXPECT_EQ(SoundRequests[SoundEnemyDamage], 1);
    EXPECT_EQ(PlayerAttack.right, 0);  // one swing hits once
    EXPECT_EQ(PlayerAttack.width, 0);
    EXPECT_EQ(Boss.state, hit == 20 ? BossStaggered : BossFighting);
    EXPECT_EQ(Boss.hitCount, hit == 20 ? 0 : hit % 20);
    // The swing already spent: nothing more this frame.
    Frame();
    EXPECT_EQ(Boss.hp, 500 - 10 * hit);
    EXPECT_EQ(Boss.state, BossFighting);
  }
  // Seven hit effects: one boss hit spark, six boss hit spokes.
  ClearEffects();
  SlashOnBoss(10);
  Frame();
  int kinds[EffectKindCount] = {};
  for (const Effect& e : Effects) kinds[e.kind] += e.active;
  EXPECT_EQ(kinds[EffectBossHitSpark], 1);
  EXPECT_EQ(kinds[EffectBossHitSpoke], 6);
}

TEST_F(BossFixture, HitsWhileChargingCostThreeAndNothingHitsOutsideTheFight) {
  struct Case {
    const char* what;
    int32_t state, pose, damage, hpAfter, stateAfter;
  } const cases[] = {
      {"charging", BossFighting, BossPoseCharge, 30, 497, BossFighting},
      {"standing", BossFighting, BossPoseStand, 30, 470, BossFighting},
      // The state step comes first: a staggered boss is hit as a fighting one.
      {"staggered", BossStaggered, BossPoseStand, 30, 470, BossFighting},
      {"defeated", BossDefeated, BossPoseStand, 30, 500, BossDefeated},
      {"guarding", BossGuarding, BossPoseStand, 30, 500, BossGuardRecoil},
      {"recoiling", BossGuardRecoil, BossPoseStand, 30, 500, BossGuardRecoil},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEffects();
    StandBoss(400);
    Boss.hp = 500;
    Boss.state = c.state;
    Boss.stateTimer = 0;
    Boss.pose = c.pose;
    SlashOnBoss(c.damage);
    Frame();
    EXPECT_EQ(Boss.hp, c.hpAfter);
    EXPECT_EQ(Boss.state, c.stateAfter);
  }
}

TEST_F(BossFixture, AGuardHitRecoilsTenFramesAwayFromThePlayer) {
  StandBoss(400);  // the player stands at 160, to the left
  Boss.state = BossGuarding;
  SlashOnBoss(10);
  Frame();
  EXPECT_EQ(Boss.state, BossGuardRecoil);
  EXPECT_EQ(Boss.hp, 500);
  EXPECT_EQ(SoundRequests[SoundGuardStruck], 1);
  EXPECT_EQ(PlayerAttack.right, 0);
  int sparks = 0;
  for (const Effect& e : Effects) {
    if (e.active && e.kind == EffectBlast && e.image == GuardEffectImage) {
      ++sparks;
      EXPECT_EQ(e.x, 380);  // in front of a boss facing left
      EXPECT_EQ(e.life, 60);
    }
  }
  EXPECT_EQ(sparks, 1);
  // Frames 1..10 push by 3; the 11th ends the recoil.
  for (int32_t frame = 1; frame <= 11; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    EXPECT_NEAR(Boss.x, 400 + 3 * std::min(frame, 10), 1e-9);
    EXPECT_EQ(Boss.state, frame <= 10 ? BossGuardRecoil : BossFighting);
  }
}

TEST_F(BossFixture, DefeatSequenceFrameByFrame) {
  StandBoss(400);
  Boss.hp = 5;
  for (Enemy& e : Enemies) e = {};
  Enemies[5].state = EnemyActive;
  EnemyShots[9].state = 1;
  BossShots[0] = {};
  BossShots[0].active = 1;
  BossShots[0].life = 1000;
  BossBarrage.active = 1;
  BossBarrage.duration = 1000;
  BossBarrage.bullets[0].state = 1;
  SlashOnBoss(10);
  Frame();
  EXPECT_EQ(Boss.hp, -5);
  EXPECT_EQ(Boss.state, BossDefeated);
  EXPECT_EQ(Boss.stateTimer, 0);
  EXPECT_EQ(BossShots[0].active, 1);  // cleared on the frame after
  std::string blasts;
  for (int32_t t = 1; t <= 301; ++t) {
    SceneState = SceneBossFight;
    SceneTimer = 77;
    Frame();
    ASSERT_EQ(Boss.stateTimer, t);
    if (t == 1) {
      EXPECT_EQ(Enemies[5].state, 0);
      EXPECT_EQ(EnemyShots[9].state, 0);
      EXPECT_EQ(BossShots[0].active, 0);
      EXPECT_EQ(BossBarrage.active, 0);
      EXPECT_EQ(BossBarrage.bullets[0].state, 0);
      EXPECT_EQ(CountLiveEmitters(), 1);
      EXPECT_EQ(EffectEmitters[0].kind, EmitterBossDefeat);
      EXPECT_EQ(EffectEmitters[0].x, Boss.x);
    }
    if (SoundRequests[SoundEnemyDeath]) blasts += std::to_string(t) + " ";
    EXPECT_EQ(SceneState, t > 300 ? SceneBossClear : SceneBossFight) << t;
    EXPECT_EQ(SceneTimer, t > 300 ? 0 : 77) << t;
  }
  EXPECT_EQ(blasts, "10 20 30 40 50 60 70 80 90 ");
}

TEST_F(BossFixture, ExactlyZeroFightsOnAndTheTwentiethHitStaggersFirst) {
  StandBoss(400);
  Boss.hp = 10;
  SlashOnBoss(10);
  Frame();
  EXPECT_EQ(Boss.hp, 0);
  EXPECT_EQ(Boss.state, BossFighting);

  Boss.hp = 5;
  Boss.hitCount = 19;
  SlashOnBoss(10);
  Frame();
  EXPECT_EQ(Boss.state, BossStaggered);
  Frame();
  EXPECT_EQ(Boss.state, BossDefeated);
}

TEST_F(BossFixture, ShotsMoveWithTheirBoxAndLiveTheirLife) {
  BossShot& s = BossShots[FindFreeBossShot()];
  s = {};
  s.active = 1;
  s.life = 3;
  s.x = 790;
  s.y = 10;
  s.vx = 20;
  s.vy = -5;
  s.boxLeft = 780;
  s.boxTop = 0;
  s.boxRight = 800;
  s.boxBottom = 20;
  EXPECT_EQ(FindFreeBossShot(), 1);
  for (int32_t frame = 1; frame <= 3; ++frame) {
    UpdateBossShots();
    EXPECT_EQ(s.age, frame);
    EXPECT_EQ(s.x, 790 + 20 * frame);
    EXPECT_EQ(s.boxLeft, 780 + 20 * frame);
    EXPECT_EQ(s.boxBottom, 20 - 5 * frame);
    // Off the screen it lives on: only its age frees it.
    EXPECT_EQ(s.active, frame < 3 ? 1 : 0);
  }
  EXPECT_EQ(FindFreeBossShot(), 0);
  for (BossShot& shot : BossShots) shot.active = 1;
  EXPECT_EQ(FindFreeBossShot(), -1);
}

TEST_F(BossFixture, BulletsLeaveBeyondTheirLimitsOrTheirLife) {
  struct Case {
    const char* what;
    double x, y;
    int32_t age, life;
    int32_t state;
  } const cases[] = {
      {"exactly at x 1040", 1039, 300, 0, 100, 1}, {"past x 1040", 1039.001, 300, 0, 100, 0},
      {"exactly at x -400", -399, 300, 0, 100, 1}, {"past x -400", -399.001, 300, 0, 100, 0},
      {"exactly at y 880", 300, 879, 0, 100, 1},   {"past y 880", 300, 879.5, 0, 100, 0},
      {"exactly at y -400", 300, -399, 0, 100, 1}, {"age reaches life", 300, 300, 99, 100, 1},
      {"age past life", 300, 300, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossBullet& u = BossBarrage.bullets[FindFreeBossBullet()];
    u = {};
    u.state = 1;
    u.x = c.x;
    u.y = c.y;
    u.vx = 1;
    u.vy = c.y == 300 ? 0 : (c.y > 300 ? 1 : -1);
    if (c.x < 0) u.vx = -1;
    if (c.x == 300) u.vx = 0;
    u.age = c.age;
    u.life = c.life;
    u.width = 10;
    u.height = 20;
    UpdateBossBullets();
    EXPECT_EQ(u.state, c.state);
    EXPECT_EQ(u.boxRight - u.boxLeft, 10);
    EXPECT_EQ(u.boxTop, u.y - 10);
    u = {};
  }
  // The speed moves it along its heading, the extra velocity on top.
  BossBullet& u = BossBarrage.bullets[0];
  u = {};
  u.state = 1;
  u.life = 10;
  u.speed = 2;
  u.angle = HalfPi;
  u.vx = 1;
  UpdateBossBullets();
  EXPECT_NEAR(u.x, 1, 1e-6);
  EXPECT_NEAR(u.y, 2, 1e-6);
}

TEST_F(BossFixture, TheBarrageStepAndItsEnd) {
  StartBossBarrage(0, 3);
  StartBossBarrage(2, 50);  // ignored while one runs
  EXPECT_EQ(BossBarrage.script, 0);
  EXPECT_EQ(BossBarrage.duration, 3);
  // Its script sees timer 0 first; the barrage ends when the timer reaches
  // the duration.
  for (int32_t frame = 0; frame < 3; ++frame) {
    StepBossBarrage();
    UpdateBossBullets();
    EXPECT_EQ(BossBarrage.timer, frame + 1);
    EXPECT_EQ(BossBarrage.active, frame < 2 ? 1 : 0);
  }
  EXPECT_EQ(CountLiveBossBullets(), 4);  // the first wave of spirits
  StepBossBarrage();
  EXPECT_EQ(BossBarrage.timer, 3);

  // A script number outside the table runs nothing; the timer still counts.
  for (int32_t script : {-1, 4, 1000}) {
    std::memset(&BossBarrage, 0, sizeof BossBarrage);
    BossBarrage.active = 1;
    BossBarrage.script = script;
    BossBarrage.duration = 10;
    StepBossBarrage();
    EXPECT_EQ(BossBarrage.timer, 1) << script;
    EXPECT_EQ(CountLiveBossBullets(), 0) << script;
  }
  // A defeated boss ends it at once.
  Boss.state = BossDefeated;
  UpdateBossBullets();
  EXPECT_EQ(BossBarrage.active, 0);
}

TEST_F(BossFixture, AStageOutsideTheTableHasNoBossToSetUpOrRun) {
  for (int32_t stage : {-1, 5, 99}) {
    StageIndex = stage;
    StandBoss(400);
    Boss.hp = 7;
    SetUpBoss(stage);
    EXPECT_EQ(Boss.hp, 7) << stage;
    BossMove = {};
    UpdateBoss();
    EXPECT_EQ(BossMove.active, 0) << stage;
  }
  StageIndex = 0;
  UpdateBoss();
  EXPECT_EQ(BossMove.active, 1);
}

// The move record outlives the boss until the next set-up; the values its
// moves worked out go with the boss.
TEST_F(BossFixture, ClearBossEmptiesTheScratchValuesButNotTheMove) {
  BossMove = {1, 320, 40, 2, {3.5, -2}};
  ClearBoss();
  EXPECT_EQ(BossMove.scratch[0], 0);
  EXPECT_EQ(BossMove.scratch[1], 0);
  EXPECT_EQ(BossMove.active, 1);
  EXPECT_EQ(BossMove.timer, 40);
  EXPECT_EQ(BossMove.choice, 2);
  BossMove = {};
}

// Every choice of a boss that fights picks a move with a body and a length,
// and each barrage number belongs to one boss only.
TEST(BossDefinitions, ChoicesPickMovesAndBarrageNumbersAreNotShared) {
  for (int32_t stage = 0; stage < BossStageCount; ++stage) {
    if (!IsBossBuilt(stage)) continue;
    const BossDefinition& boss = *BossDefinitions[stage];
    for (int32_t move : boss.moveOfChoice) {
      ASSERT_GE(move, 0) << stage;
      ASSERT_LT(move, BossMoveCapacity) << stage;
      EXPECT_NE(boss.moves[move].run, nullptr) << stage << " move " << move;
      EXPECT_GT(boss.moves[move].duration, 0) << stage << " move " << move;
    }
  }
  for (int32_t script = 0; script < BossBarrageScriptCount; ++script) {
    int32_t owners = 0;
    for (const BossDefinition* boss : BossDefinitions) owners += boss->barrages[script] ? 1 : 0;
    EXPECT_LE(owners, 1) << script;
  }
}

}  // namespace
