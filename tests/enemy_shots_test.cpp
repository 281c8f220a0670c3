// Enemy shots: arming, the aimed shot and the fan, flight, the lopsided
// screen band, ageing, and what the player's damage test sees.
#include <cmath>
#include <vector>

#include "player_fixture.h"

namespace {

struct ShotFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    Player.x = 1200;
    Player.y = 500;
    CameraX = 600;
    CameraY = 200;
  }
  static Enemy& PutShooter(int32_t slot, double x, double y) {
    Enemy& e = Enemies[slot];
    e = {};
    e.state = EnemyActive;
    e.x = e.homeX = x;
    e.y = e.homeY = y;
    e.pattern = -1;
    return e;
  }
  static std::vector<const EnemyShot*> Flying(int32_t block) {
    std::vector<const EnemyShot*> shots;
    for (const EnemyShot& s : EnemyShots[block].shots) {
      if (s.state == 1) shots.push_back(&s);
    }
    return shots;
  }
};

TEST_F(ShotFixture, AnAimedShotLeavesOnTheFrameItIsArmedAndTakesItsFirstStep) {
  PutShooter(3, 1000, 500);
  ArmEnemyVolley(3, VolleyAimed);
  UpdateEnemyShots();
  const auto shots = Flying(3);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->heading, 0);
  EXPECT_EQ(shots[0]->x, 1005);
  EXPECT_EQ(shots[0]->y, 500);
  EXPECT_EQ(shots[0]->age, 2);
  EXPECT_EQ(shots[0]->life, 300);
  EXPECT_EQ(shots[0]->left, 1005);  // a zero-size box: the centre point
  EXPECT_EQ(EnemyShots[3].timer, 1);
  EXPECT_EQ(EnemyShots[3].owner, 3);

  UpdateEnemyShots();  // the timer is past 0: no second shot
  EXPECT_EQ(Flying(3).size(), 1u);
  EXPECT_EQ(Flying(3)[0]->x, 1010);
}

TEST_F(ShotFixture, TheFanLeavesFromMinusFortyFiveToPlusThirtySixDegrees) {
  PutShooter(0, 1000, 500);
  ArmEnemyVolley(0, VolleyFan);
  UpdateEnemyShots();
  const auto shots = Flying(0);
  ASSERT_EQ(shots.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_DOUBLE_EQ(shots[k]->heading, -Pi / 4 + k * (Pi / 20)) << k;
    EXPECT_NEAR(shots[k]->heading * 180 / M_PI, -45 + 9 * k, 1e-4) << k;
  }
}

TEST_F(ShotFixture, ArmingIsOncePerAreaAndOnlyForSlotsWithABlock) {
  PutShooter(5, 1000, 500);
  ArmEnemyVolley(5, VolleyAimed);
  UpdateEnemyShots();
  // Despawned and spawned again in the same slot: the block is still taken.
  FreeEnemy(5);
  PutShooter(5, 1000, 500);
  ArmEnemyVolley(5, VolleyFan);
  UpdateEnemyShots();
  EXPECT_EQ(EnemyShots[5].kind, VolleyAimed);
  EXPECT_EQ(Flying(5).size(), 1u);

  // No block past 511, and no volley of an unknown kind.
  for (int32_t slot : {512, 999, -1}) ArmEnemyVolley(slot, VolleyAimed);
  ArmEnemyVolley(6, 2);
  ArmEnemyVolley(7, -1);
  EXPECT_EQ(EnemyShots[6].state, ShotBlockFree);
  EXPECT_EQ(EnemyShots[7].state, ShotBlockFree);

  // The area start frees every block.
  ClearEnemies();
  EXPECT_EQ(EnemyShots[5].state, ShotBlockFree);
}

TEST_F(ShotFixture, ShotsLeaveTheLopsidedBandRelativeToTheCamera) {
  struct Case {
    double heading;
    double startX, startY;
    int lastFrame;  // the last update after which the shot still flies
  };
  // With the camera at (1000, 1000): the band is x 900..1740, y 900..1580.
  const Case cases[] = {
      {0, 1700, 1200, 7},        // right: gone once past 1740, inside the screen
      {Pi, 950, 1200, 9},        // left: 100 beyond the edge
      {HalfPi, 1200, 1550, 5},   // down: gone past 1580
      {-HalfPi, 1200, 950, 9},   // up
  };
  for (const Case& c : cases) {
    SetUp();
    CameraX = CameraY = 1000;
    EnemyShotBlock& b = EnemyShots[0];
    b.state = ShotBlockArmed;
    b.timer = 1;
    EnemyShot& s = b.shots[0];
    s = {};
    s.state = 1;
    s.life = 300;
    s.speed = 5;
    s.heading = c.heading;
    s.x = c.startX;
    s.y = c.startY;
    int last = -1;
    for (int f = 0; f < 20 && s.state == 1; ++f) {
      UpdateEnemyShots();
      if (s.state == 1) last = f;
    }
    EXPECT_EQ(last, c.lastFrame) << c.heading;
  }
}

TEST_F(ShotFixture, AgeGrowsByTwoAndTheShotEndsOnItsHundredFiftyFirstFrame) {
  EnemyShotBlock& b = EnemyShots[0];
  b.state = ShotBlockArmed;
  b.timer = 1;
  EnemyShot& s = b.shots[0];
  s.state = 1;
  s.life = 300;
  s.speed = 0;  // stays on screen
  s.x = 1000;
  s.y = 500;
  int frames = 0;
  while (s.state == 1 && frames < 400) {
    UpdateEnemyShots();
    ++frames;
    if (frames == 150) {
      EXPECT_EQ(s.age, 300);
    }
  }
  EXPECT_EQ(frames, 151);
}

TEST_F(ShotFixture, ShotsOutliveTheirEnemy) {
  Enemy& e = PutShooter(2, 1000, 500);
  ArmEnemyVolley(2, VolleyFan);
  UpdateEnemyShots();
  e.state = EnemyDying;
  UpdateEnemyShots();
  EXPECT_EQ(EnemyShots[2].state, ShotBlockOwnerDying);
  FreeEnemy(2);
  UpdateEnemyShots();
  EXPECT_EQ(Flying(2).size(), 10u);
  EXPECT_EQ(CountFlyingEnemyShots(), 10);
}

TEST_F(ShotFixture, AFullBlockMakesNoShot) {
  PutShooter(1, 1000, 500);
  for (EnemyShot& s : EnemyShots[1].shots) {
    s.state = 1;
    s.life = 1000;
    s.x = 1000;
    s.y = 500;
  }
  EnemyShots[1].shots[246].state = 0;
  EXPECT_EQ(FindFreeEnemyShot(1), 246);
  ArmEnemyVolley(1, VolleyFan);
  UpdateEnemyShots();  // one place for ten shots: one is made, nine skipped
  EXPECT_EQ(FindFreeEnemyShot(1), -1);
  EXPECT_EQ(EnemyShots[1].shots[246].heading, -Pi / 4 + std::atan2(500 - 500, 1200 - 1000));
}

}  // namespace
