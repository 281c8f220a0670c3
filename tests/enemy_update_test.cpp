// The enemy table's passes: spawning and despawning, the player's hits,
// the hurt and dying steps, terrain and gravity, and the death check.
#include <cmath>
#include <limits>
#include <vector>

#include "assets/assets.h"
#include "combat/combat.h"
#include "hazard/hazard.h"
#include "player_fixture.h"

namespace {

constexpr int32_t NoPattern = -1;  // keeps the pattern out of the way

struct EnemyFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    // Near the enemies the tests put around (1000, 500).
    Player.x = 900;
    Player.y = 500;
  }

  static EnemyPlacement& Place(int32_t index, int32_t slot, double x, double y,
                               int32_t pattern = NoPattern, int32_t hp = 10) {
    EnemyPlacement& p = EnemyPlacements[index];
    p = {x, y, 64, 64, 0, slot, pattern, hp};
    return p;
  }

  // An active enemy at (x, y) with a 64 x 64 box, floating so that nothing
  // moves it unless a test says so.
  static Enemy& Put(int32_t slot, double x, double y, int32_t hp = 10) {
    Place(999, slot, x, y, NoPattern, hp);
    const double px = PlayerX, py = PlayerY;
    PlayerX = x + 1;
    PlayerY = y;
    SpawnPlacedEnemies();
    PlayerX = px;
    PlayerY = py;
    ClearPlacement(EnemyPlacements[999]);
    Enemy& e = Enemies[slot];
    e.floats = 1;
    return e;
  }

  // The enemy part of a frame of play, in the play scene's order.
  static void EnemyFrame() {
    SpawnPlacedEnemies();
    HitEnemies();
    UpdateEnemies();
    MoveEnemyBoxes();
    CheckEnemyDeaths();
    UpdateEnemyShots();
  }

  // A sword box of this kind over (x, y), as if a swing were running.
  static void Swing(int32_t kind, double x, double y, int32_t damage = 3, int32_t frame = 0) {
    PlayerAttackRecord& a = PlayerAttack;
    a.active = 1;
    a.kind = kind;
    a.damage = damage;
    a.frame = frame;
    a.left = x - 10;
    a.right = x + 10;
    a.top = y - 10;
    a.bottom = y + 10;
    a.width = a.height = 20;
  }
};

TEST_F(EnemyFixture, SpawnsStrictlyInsideTheBandAndDespawnsFromHome) {
  struct Case {
    double distance;
    bool spawns;
  };
  const Case cases[] = {{0, false}, {1, true}, {799.999, true}, {800, false}, {900, false}};
  for (const Case& c : cases) {
    SetUp();
    Place(0, 7, 1000, 500);
    PlayerX = 1000 - c.distance;
    PlayerY = 500;
    SpawnPlacedEnemies();
    EXPECT_EQ(Enemies[7].state == EnemyActive, c.spawns) << c.distance;
  }

  // Between 800 and 1000 nothing happens; from 1000 the record is freed.
  SetUp();
  Place(0, 7, 1000, 500);
  PlayerX = 1500;
  PlayerY = 500;
  SpawnPlacedEnemies();
  Enemies[7].floats = 1;
  Enemies[7].x = 200;  // the distance is measured from home, not from here
  PlayerX = 1999.99;
  UpdateEnemies();
  EXPECT_EQ(Enemies[7].state, EnemyActive);
  PlayerX = 2000;
  UpdateEnemies();
  EXPECT_EQ(Enemies[7].state, EnemyFree);
  EXPECT_EQ(Enemies[7].x, 0);
}

TEST_F(EnemyFixture, EmptyPlacementsAndSlotsOutsideTheTableNeverSpawn) {
  PlayerX = 0;
  PlayerY = 0;
  Place(1, -1, 10, 10);
  Place(2, 1000, 10, 10);
  SpawnPlacedEnemies();
  EXPECT_EQ(CountLiveEnemies(), 0);
}

TEST_F(EnemyFixture, ASharedSlotTakesTheFirstPlacementInRangeAndRespawnsAfterLeaving) {
  Place(0, 3, 2000, 500, NoPattern, 11);  // out of range at first
  Place(1, 3, 1100, 500, NoPattern, 22);
  Place(2, 3, 1050, 500, NoPattern, 33);
  PlayerX = 1000;
  PlayerY = 500;
  SpawnPlacedEnemies();
  ASSERT_EQ(Enemies[3].state, EnemyActive);
  EXPECT_EQ(Enemies[3].hp, 22);

  // Killed and left behind: dead until the player is 1000 from its home.
  Enemies[3].state = EnemyDead;
  PlayerX = 1500;
  EnemyFrame();
  EXPECT_EQ(Enemies[3].state, EnemyDead);
  PlayerX = 2100;
  EnemyFrame();  // freed, and at once taken by the first placement in range
  EXPECT_EQ(Enemies[3].state, EnemyFree);
  SpawnPlacedEnemies();
  EXPECT_EQ(Enemies[3].hp, 11);
}

TEST_F(EnemyFixture, ASpawnFillsTheBoxProbesAndNothingElse) {
  Enemies[4].floats = 1;  // a freed record keeps nothing
  Enemies[4].state = EnemyFree;
  EnemyPlacement& p = Place(0, 4, 400, 1500, 3, 10);
  p.width = 64;
  p.height = 96;
  p.look = 1;
  PlayerX = 500;
  PlayerY = 1500;
  SpawnPlacedEnemies();
  const Enemy& e = Enemies[4];
  EXPECT_EQ(e.state, EnemyActive);
  EXPECT_EQ(e.floats, 0);
  EXPECT_EQ(e.look, 1);
  EXPECT_EQ(e.pattern, 3);
  EXPECT_EQ(e.homeX, 400);
  EXPECT_EQ(e.homeY, 1500);
  EXPECT_EQ(e.left, 368);
  EXPECT_EQ(e.top, 1452);
  EXPECT_EQ(e.right, 432);
  EXPECT_EQ(e.bottom, 1548);
  EXPECT_EQ(e.footProbeLeft.x, 368);
  EXPECT_EQ(e.footProbeLeft.y, 1533);
  EXPECT_EQ(e.footProbeRight.x, 432);
  EXPECT_EQ(e.footProbeRight.radius, 15);
  EXPECT_EQ(e.bodyProbe.radius, 40);
  EXPECT_EQ(e.headProbe.radius, 0);
}

TEST_F(EnemyFixture, RandomReinforcementsEveryHundredFramesIntoTheFirstFreeSlot) {
  SeedRandom(7);
  Enemies[0].state = EnemyDead;
  SceneTimer = 99;
  SpawnRandomEnemy();
  EXPECT_EQ(CountLiveEnemies(), 1);
  SceneTimer = 200;
  SpawnRandomEnemy();
  const Enemy& e = Enemies[1];
  ASSERT_EQ(e.state, EnemyActive);
  EXPECT_EQ(e.hp, 10);
  EXPECT_EQ(e.width, 64);
  EXPECT_GE(e.look, 0);
  EXPECT_LE(e.look, 2);
  EXPECT_GE(e.pattern, 0);
  EXPECT_LE(e.pattern, 92);
  EXPECT_EQ(e.x, e.homeX);
  EXPECT_EQ(e.left, e.x - 32);
  EXPECT_EQ(e.footProbeLeft.y, e.y + 17);

  for (Enemy& other : Enemies) other.state = EnemyDead;
  SceneTimer = 300;
  SpawnRandomEnemy();  // no free slot: nothing
  EXPECT_EQ(CountLiveEnemies(), EnemyCapacity);
}

TEST_F(EnemyFixture, EachAttackKindsHitRule) {
  struct Case {
    int32_t kind;
    int32_t frame;
    int32_t hpLow, hpHigh;  // after the pass, slots 0 and 1 start with 10
    bool boxKept;
  };
  const Case cases[] = {
      {0, 0, 7, 10, false}, {3, 0, 7, 10, false}, {5, 0, 7, 10, false},
      {6, 0, 7, 7, true},   {7, 0, 7, 7, true},   {8, 0, 7, 7, true},
      {9, 0, 7, 7, true},   {9, 10, 7, 7, true},  {9, 13, 10, 10, true},
      {20, 0, 10, 10, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Put(0, 1000, 500);
    Put(1, 1010, 500);
    Swing(c.kind, 1005, 500, 3, c.frame);
    HitEnemies();
    EXPECT_EQ(Enemies[0].hp, c.hpLow) << "kind " << c.kind << " frame " << c.frame;
    EXPECT_EQ(Enemies[1].hp, c.hpHigh) << "kind " << c.kind << " frame " << c.frame;
    EXPECT_EQ(PlayerAttack.right != 0, c.boxKept) << "kind " << c.kind;
    EXPECT_EQ(Enemies[0].hitKind, c.kind);
    if (c.hpLow < 10) {
      EXPECT_EQ(Enemies[0].state, EnemyHurt);
      EXPECT_EQ(SoundRequests[SoundEnemyDamage], 1);
    }
  }
}

TEST_F(EnemyFixture, TouchingBoxesDoNotHit) {
  Put(0, 1000, 500);
  Swing(6, 0, 0);
  PlayerAttack.left = 1032;  // the enemy's right edge
  PlayerAttack.right = 1050;
  PlayerAttack.top = 480;
  PlayerAttack.bottom = 520;
  HitEnemies();
  EXPECT_EQ(Enemies[0].hp, 10);
}

TEST_F(EnemyFixture, GimmickAnchorAndSwordHitsStackInOneFrame) {
  Put(0, 1000, 500, 100);
  GimmickObject& g = GimmickObjects[5];
  g = {};
  g.state = GimmickBatted;
  g.left = 990;
  g.right = 1010;
  g.top = 490;
  g.bottom = 510;
  Swing(6, 1000, 500, 7);
  Anchor.phase = AnchorPhaseOut;
  Anchor.state = AnchorFlying;
  Anchor.headLeft = 995;
  Anchor.headRight = 1005;
  Anchor.headTop = 495;
  Anchor.headBottom = 505;
  HitEnemies();
  EXPECT_EQ(Enemies[0].hp, 100 - 20 - 7 - 7);
  EXPECT_EQ(g.state, GimmickFree);
  EXPECT_EQ(Enemies[0].hitKind, 6);  // the anchor leaves the sword's kind

  // A swinging anchor (state 3 and up) hits nothing.
  SetUp();
  Put(0, 1000, 500, 100);
  Anchor.phase = AnchorPhaseHooked;
  Anchor.state = AnchorSwingForward;
  Anchor.headLeft = 995;
  Anchor.headRight = 1005;
  Anchor.headTop = 495;
  Anchor.headBottom = 505;
  HitEnemies();
  EXPECT_EQ(Enemies[0].hp, 100);
  GimmickObjects[5] = {};
}

TEST_F(EnemyFixture, HurtThenRecoveringThenHittableAgainFromThirteenFramesOn) {
  Put(0, 1000, 500, 100);
  PlayerX = 900;  // to the left: the hurt push is +1
  PlayerY = 500;
  Swing(6, 1000, 500, 1);
  std::vector<int> hitFrames;
  std::vector<int32_t> states;
  for (int f = 0; f < 30; ++f) {
    const int32_t hp = Enemies[0].hp;
    EnemyFrame();
    if (Enemies[0].hp != hp) hitFrames.push_back(f);
    states.push_back(Enemies[0].state);
    if (f == 1) {
      EXPECT_EQ(Enemies[0].vx, 1);
      EXPECT_EQ(Enemies[0].vy, -0.5);  // -1, then gravity: a hurt flier falls
      EXPECT_EQ(Enemies[0].floats, 0);
    }
    // Keep the swing over the enemy as the push moves it.
    Swing(6, Enemies[0].x, Enemies[0].y, 1);
  }
  EXPECT_EQ(hitFrames, (std::vector<int>{0, 13, 26}));
  EXPECT_EQ(states[10], EnemyHurt);
  EXPECT_EQ(states[11], EnemyRecovering);
  EXPECT_EQ(states[12], EnemyActive);
}

TEST_F(EnemyFixture, DyingLaunchesByHitKind) {
  struct Case {
    int32_t kind;
    double vx, vy;  // with the player to the right
    double vyLowest;
  };
  const Case cases[] = {
      {0, -20, -5, -5},  {4, -20, -5, -5}, {9, -20, -5, -5}, {6, -5, -20, -20},
      {7, -10, 10, 10},  {8, -40, -5, -15},
      // Kinds without a launch of their own fly like a slash.
      {5, -20, -5, -5},  {20, -20, -5, -5},
  };
  for (const Case& c : cases) {
    SetUp();
    Enemy& e = Put(0, 400, 300, 1);
    PlayerX = 500;
    PlayerY = 300;
    e.hitKind = c.kind;
    e.hp = 0;
    e.stateTimer = 0;
    CheckEnemyDeaths();
    ASSERT_EQ(e.state, EnemyDying);
    e.stateTimer = 1;
    UpdateDyingEnemy(0);
    EXPECT_EQ(e.vx, c.vx) << "kind " << c.kind;
    EXPECT_LE(e.vy, c.vy) << "kind " << c.kind;
    EXPECT_GE(e.vy, c.vyLowest) << "kind " << c.kind;
    EXPECT_EQ(e.spin, Pi / 5) << "kind " << c.kind;
  }
}

TEST_F(EnemyFixture, DyingSideLimitsAreAbsolute) {
  // At x = 3000 the slash flight turns back every frame and shakes in place.
  Enemy& e = Put(0, 3000, 300, 0);
  PlayerX = 2900;
  PlayerY = 300;
  e.hitKind = 0;
  e.stateTimer = 0;
  CheckEnemyDeaths();
  std::vector<double> vxs;
  for (int f = 0; f < 4; ++f) {
    UpdateEnemies();
    vxs.push_back(e.vx);
  }
  EXPECT_EQ(vxs, (std::vector<double>{0, -20, 20, -20}));

  // Kind 7 stops at a side and keeps its spin there; it bounces at y 500.
  SetUp();
  Enemy& k = Put(0, 790, 480, 0);
  k.hitKind = 7;
  k.spin = 0.25;
  k.stateTimer = 1;
  k.state = EnemyDying;
  k.vx = 10;
  k.vy = 10;
  UpdateDyingEnemy(0);
  EXPECT_EQ(k.vx, 0);
  EXPECT_EQ(k.spin, 0.25);
  EXPECT_EQ(k.vy, -10);
}

TEST_F(EnemyFixture, DeathCheckHoldsTheFadeAndTheDyingEndsAfterThirtyFrames) {
  Put(0, 400, 300, 5);
  PlayerX = 600;
  PlayerY = 300;
  Swing(0, 400, 300, 5);
  EnemyFrame();  // hit to 0: dying at once
  EXPECT_EQ(Enemies[0].state, EnemyDying);
  PlayerAttack.active = 0;
  int deadAt = -1;
  for (int f = 1; f < 40 && deadAt < 0; ++f) {
    FadeLevel = 0;
    EnemyFrame();
    if (Enemies[0].state == EnemyDead) {
      deadAt = f;
      EXPECT_EQ(SoundRequests[SoundEnemyDeath], 1);
      EXPECT_EQ(FadeLevel, 0);
    } else {
      EXPECT_EQ(FadeLevel, 255) << f;
    }
  }
  // stateTimer reaches 30 at the end of frame 29 after the hit.
  EXPECT_EQ(deadAt, 30);
  EXPECT_EQ(AreaKills, 1);

  // Dead enemies are not hit and do not die again.
  Swing(6, Enemies[0].x, Enemies[0].y);
  EnemyFrame();
  EXPECT_EQ(AreaKills, 1);
}

TEST_F(EnemyFixture, TerrainStopsFallsAndWallsAndTakeOffsHoldOnTheFloor) {
  AddFloor(0, 2000, 600);
  AddWall(1100, 0, 1000);  // top to bottom: open to the left
  Enemy& e = Put(0, 1000, 500);
  e.floats = 0;
  PlayerX = 900;
  PlayerY = 500;
  for (int f = 0; f < 60; ++f) {
    UpdateEnemies();
    MoveEnemyBoxes();
  }
  EXPECT_EQ(e.vy, 0);
  EXPECT_EQ(e.y, 600 - 32);

  // Walking into the wall stops; walking away does not.
  e.x = 1120;
  e.footProbeLeft = {e.x - 32, e.y + 17, 15};
  e.footProbeRight = {e.x + 32, e.y + 17, 15};
  e.bodyProbe = {e.x, e.y, 40};
  e.vx = -3;
  UpdateEnemies();
  EXPECT_EQ(e.vx, 0);
  e.x = 1120;
  e.vx = 3;
  UpdateEnemies();
  EXPECT_EQ(e.vx, 3);
  e.x = 1120;

  // A take-off holds its speed while the feet still touch the floor.
  e.vx = 0;
  e.jumping = 1;
  e.jumpSpeed = -9.5;
  UpdateEnemies();
  EXPECT_EQ(e.vy, -9.5);
}

TEST_F(EnemyFixture, GravityUpToTwelveAndBoxesFollowTheVelocity) {
  Enemy& e = Put(0, 1000, 500);
  e.floats = 0;
  PlayerX = 900;
  std::vector<double> vys;
  for (int f = 0; f < 26; ++f) {
    UpdateEnemies();
    MoveEnemyBoxes();
    vys.push_back(e.vy);
  }
  EXPECT_EQ(vys[0], 0.5);
  EXPECT_EQ(vys[23], 12);
  EXPECT_EQ(vys[25], 12);
  EXPECT_EQ(e.bottom - e.top, 64);
  EXPECT_EQ(e.top, e.y - 32);  // moved by the same steps as y
}

TEST_F(EnemyFixture, AnOutOfRangePatternIsSkippedInEveryState) {
  for (int32_t pattern : {-1, 93, 1000}) {
    for (int32_t state : {EnemyActive, EnemyRecovering}) {
      SetUp();
      Enemy& e = Put(0, 1000, 500);
      e.pattern = pattern;
      e.state = state;
      e.stateTimer = 1;
      PlayerX = 900;
      UpdateEnemies();
      EXPECT_EQ(e.state, EnemyActive) << pattern;
      EXPECT_EQ(e.age, 1);
    }
  }
}

}  // namespace
