// The 93 enemy behaviour patterns, driven directly frame by frame: the
// pattern, then the move the enemy update makes after it (no terrain, no
// gravity), then the age.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "enemy/enemy.h"
#include "world/gamemath.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

// Below 512, so this slot owns a shot block; the shooter test checks that the block armed is
// EnemyShots[Slot] and that its owner is this slot.
constexpr int32_t Slot = 5;

// vx and vy as set on the frame with the given age, from a start at (x, y).
struct VelocityCase {
  int32_t pattern;
  int32_t age;
  double vx, vy;
  // These defaults match Put's, so most cases start at (400, 300); the centre-glide cases pass
  // (100, 0) instead.
  double x = 400, y = 300;
};

// Each test starts from a cleared enemy table, with the player parked far right at (2000, 300) and
// the generator seeded with 7, so a pattern's random draws repeat from run to run.
class PatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearEnemies();
    PlayerX = 2000;
    PlayerY = 300;
    SeedRandom(7);
  }

  // An enemy as a spawn leaves it: active, at rest, age 0.
  static Enemy& Put(int32_t pattern, double x = 400, double y = 300, int32_t slot = Slot) {
    // Freeing first drops whatever an earlier case left in this slot; fields the pattern reads but
    // Put does not set are expected to start at 0, as the heading checks in the random tests
    // assume.
    FreeEnemy(slot);
    Enemy& e = Enemies[slot];
    e.state = EnemyActive;
    e.pattern = pattern;
    e.homeX = e.x = x;
    e.homeY = e.y = y;
    // The big-walker test raises the height to 96 after this to see the probes change.
    e.width = e.height = 64;
    return e;
  }

  static void Step(int32_t slot = Slot) {
    Enemy& e = Enemies[slot];
    // A freed slot stays untouched, so running on past a removal neither moves nor ages it.
    if (e.state == EnemyFree) return;
    EnemyPatterns[e.pattern](slot);
    // The pattern may remove the enemy at its lifetime; writing position or age afterwards would
    // spoil the all-zero check on removed records.
    if (e.state == EnemyFree) return;
    // The move comes after the pattern, so a velocity set at age a is applied on the same frame,
    // before the age advances.
    e.x += e.vx;
    e.y += e.vy;
    e.age += 1;
  }

  // Frames with the ages 0..a: the pattern's last call saw age a.
  static Enemy& RunThrough(int32_t a, int32_t slot = Slot) {
    // Runs a + 1 frames from the current age, not up to an absolute age: from a fresh Put,
    // RunThrough(149) calls the pattern at 0..149 and leaves age 150.
    for (int32_t i = 0; i <= a; ++i) Step(slot);
    return Enemies[slot];
  }

  static bool IsAllZero(const Enemy& e) {
    // A static value-initialized Enemy is zero-filled, padding included, so the byte compare
    // catches any field a pattern writes after freeing.
    static const Enemy zero{};
    return std::memcmp(&e, &zero, sizeof(Enemy)) == 0;
  }

  // The heading a draw of RandomInt(10000) = k gives: -2 PI + k × 4 PI / 10000.
  static double HeadingOf(int k) { return -2 * Pi + k * (4 * Pi) / 10000; }

  // Peeks at the next count values of RandomInt(10000) for this seed, then reseeds so the pattern
  // draws the same values in the same order; for example, Draws(3, 20)[4] is the dash heading
  // drawn at age 360.
  static std::vector<int> Draws(uint32_t seed, int count) {
    SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(RandomInt(10000));
    SeedRandom(seed);
    return draws;
  }

  // Each case reseeds with 7 and starts a fresh enemy, so cases are independent; the assert stops
  // a case whose enemy was removed before the checked age.
  static void ExpectVelocities(const std::vector<VelocityCase>& cases, double tolerance) {
    for (const VelocityCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " at a = " << c.age);
      SeedRandom(7);
      Enemy& e = Put(c.pattern, c.x, c.y);
      RunThrough(c.age);
      ASSERT_EQ(e.state, EnemyActive);
      EXPECT_NEAR(e.vx, c.vx, tolerance);
      EXPECT_NEAR(e.vy, c.vy, tolerance);
    }
  }
};

TEST_F(PatternTest, WalkersAtTheirTurns) {
  // Pattern 0 turns every 150 frames: -3 for ages 0..149, 3 for 150..299, and -3 again from 300.
  // The tolerance is 0 because walker speeds are exact.
  ExpectVelocities(
      {
          {0, 0, -3, 0}, {0, 149, -3, 0}, {0, 150, 3, 0}, {0, 299, 3, 0},
          {0, 300, -3, 0}, {0, 450, 3, 0},
          {3, 0, 3, 0}, {4, 0, -3, 0}, {60, 0, 6, 0}, {61, 0, -6, 0},
          {5, 99, -3, 0}, {5, 100, 0, 0}, {5, 219, 0, 0}, {5, 220, 3, 0},
          {6, 99, 3, 0}, {6, 220, -3, 0},
          // patrollers: turns at 120, 180, ... before P
          {33, 60, -3, 0}, {33, 119, -3, 0}, {33, 120, 3, 0}, {33, 180, -3, 0},
          {33, 659, 3, 0}, {33, 660, 3, 0},
          {37, 120, 3, 0}, {37, 359, -3, 0}, {37, 360, 3, 0},
          {36, 60, 3, 0}, {36, 120, -3, 0}, {36, 359, 3, 0},
          {38, 659, -3, 0}, {38, 660, 3, 0},
          // jumping patroller and its twin on foot
          {19, 0, 3, 0}, {19, 89, 3, 0}, {19, 90, 0, 0}, {19, 99, 0, 0},
          {19, 100, 5, 0}, {19, 139, 5, 0}, {19, 140, -5, 0}, {19, 180, 5, 0},
          {19, 419, -5, 0}, {19, 420, 9, 0}, {19, 460, -9, 0}, {19, 499, -9, 0},
          {20, 140, -5, 0}, {20, 420, 9, 0}, {20, 460, -9, 0},
      },
      0);
}

// Patterns 46 and 47 hold a speed, stop or drop, then reverse: 46 goes 7 right up to age 99, falls
// at 5 from 100 to 159, then runs left at 6.
TEST_F(PatternTest, SimpleFliersAtTheirPhases) {
  ExpectVelocities(
      {
          {29, 0, 3, 0}, {30, 0, -3, 0}, {31, 0, 6, 0}, {32, 0, -6, 0},
          {39, 0, 10, 0}, {40, 399, -10, 0},
          {16, 99, -3, 0}, {16, 100, 0, 0}, {16, 220, 3, 0},
          {17, 99, 3, 0}, {17, 219, 0, 0}, {17, 220, -3, 0},
          {44, 99, -3, 0}, {44, 220, 3, 0}, {45, 99, 3, 0}, {45, 220, -3, 0},
          {11, 59, 5, 0}, {11, 60, 5, -4}, {12, 60, -5, -4}, {13, 60, 5, 4}, {14, 299, -5, 4},
          {46, 99, 7, 0}, {46, 100, 0, 5}, {46, 159, 0, 5}, {46, 160, -6, 0},
          {46, 300, -6, 0}, {47, 0, -7, 0}, {47, 160, 6, 0},
          {51, 0, 6, 0}, {51, 160, 6, 0}, {52, 0, -6, 0}, {52, 160, -6, 0},
      },
      0);
}

TEST_F(PatternTest, WavesAndLoops) {
  // sin of the game's PI is not 0: 5 sin(3.14159263) = 1.17949e-7.
  ExpectVelocities({{2, 60, 0, 1.1794896676e-7}}, 1e-15);
  // Expected values here are rounded to seven places, hence 1e-6; pattern 48's vy of 2.5980762
  // appears at ages 5 and 35, and its negative at 20.
  ExpectVelocities(
      {
          {2, 0, 0, 0}, {2, 30, 0, 5}, {2, 90, 0, -5}, {2, 150, 0, 5},
          // 3 sin(PI/3) and its mirror
          {48, 5, 10, 2.5980762}, {48, 35, 10, 2.5980762}, {48, 20, 10, -2.5980762},
          {49, 5, -10, 2.5980762},
          {53, 25, 8, 3}, {53, 75, 8, -3}, {53, 125, 8, 3}, {54, 25, -8, 3},
          {55, 25, 8, 3}, {56, 75, -8, -3},
          // the loop climbs first
          {76, 59, 6, 0}, {76, 60, 6, 0}, {76, 75, 0, -6}, {76, 90, -6, 0},
          {76, 105, 0, 6}, {76, 120, 6, 6}, {76, 499, 6, 6},
          {77, 59, -6, 0}, {77, 75, 0, -6}, {77, 90, 6, 0}, {77, 120, -6, 6},
      },
      1e-6);
}

// Pattern 7's vy falls linearly as 1000 (90 - a) / 8100: 1000/90 at a = 0, 1000/8100 at 89, 0 at
// 90 and -29000/8100 at 119 as it turns upward. It then stands from 120 to 179 and rises from 180,
// vy changing by -0.06 a frame. Pattern 85 instead keeps its last glide value from 60 and adds
// -0.06 each frame, so at a = 200 it is 1000/3600 - 141 × 0.06.
TEST_F(PatternTest, DescendingGlides) {
  ExpectVelocities(
      {
          {7, 0, 1, 1000.0 / 90}, {7, 89, 1, 1000.0 / 8100}, {7, 90, 1, 0},
          {7, 119, 1, -29 * 1000.0 / 8100}, {7, 120, 0, 0}, {7, 179, 0, 0},
          {7, 180, 0, -0.06}, {7, 181, 0, -0.12},
          {8, 0, -1, 1000.0 / 90}, {8, 119, -1, -29 * 1000.0 / 8100}, {8, 181, 0, -0.08},
          {21, 0, 1, 700.0 / 120}, {21, 119, 1, 700.0 / 14400}, {21, 120, 0, 0},
          {21, 181, 0, -0.08}, {22, 0, -1, 700.0 / 120},
          {85, 0, 1, 1000.0 / 60}, {85, 59, 1, 1000.0 / 3600}, {85, 60, 1, 1000.0 / 3600 - 0.06},
          {85, 200, 1, 1000.0 / 3600 - 141 * 0.06}, {86, 60, -1, 1000.0 / 3600 - 0.04},
          {9, 0, 1, 1000.0 / 120}, {9, 119, 1, 1000.0 / 14400}, {9, 120, 5, 1000.0 / 14400},
          {9, 300, 5, 1000.0 / 14400}, {10, 120, -5, 1000.0 / 14400},
          {18, 0, 0, 10}, {18, 89, 0, 900.0 / 8100}, {18, 90, 0, 0}, {18, 119, 0, 0},
          {18, 120, 0, -0.5}, {18, 121, 0, -1},
          {89, 0, 0, 1200.0 / 45}, {89, 44, 0, 1200.0 / 2025}, {89, 45, 0, 0},
          {89, 89, 0, 0}, {89, 90, 9, 0}, {89, 200, 9, 0}, {90, 90, -9, 0},
      },
      1e-9);
}

// Arrival glides follow D (T - a) / T²: pattern 15 covers 1200 over T = 90, and pattern 70 covers
// it over T = 45. Pattern 63 reaches -1200/900 at a = 29 and keeps it, while 62 stops at 30. In
// the diagonal cases vx and vy differ in the eighth digit because the heading uses the game's PI,
// not the exact one.
TEST_F(PatternTest, ArrivalGlidesBeforeTheRandomPart) {
  ExpectVelocities(
      {
          {15, 0, 0, 1200.0 / 90}, {15, 89, 0, 1200.0 / 8100}, {15, 90, 0, 0}, {15, 119, 0, 0},
          {50, 89, 0, 1200.0 / 8100}, {59, 90, 0, 0},
          {70, 0, 0, 1200.0 / 45}, {70, 44, 0, 1200.0 / 2025}, {70, 45, 0, 0}, {70, 119, 0, 0},
          {75, 44, 0, 1200.0 / 2025}, {71, 45, 0, 0},
          // a slight drift remains until the heading
          {24, 0, 500.0 / 60, 0}, {24, 59, 500.0 / 3600, 0}, {24, 89, 500.0 / 3600, 0},
          {25, 0, -500.0 / 60, 0}, {25, 89, -500.0 / 3600, 0},
          {26, 0, 20, 0}, {26, 59, 1200.0 / 3600, 0}, {27, 89, -1200.0 / 3600, 0},
          {42, 59, 1200.0 / 3600, 0}, {43, 59, -1200.0 / 3600, 0},
          {57, 89, 1200.0 / 3600, 0}, {58, 89, -1200.0 / 3600, 0}, {65, 89, -1200.0 / 3600, 0},
          {63, 0, -40, 0}, {63, 29, -1200.0 / 900, 0}, {63, 89, -1200.0 / 900, 0},
          {62, 0, 40, 0}, {62, 29, 1200.0 / 900, 0}, {62, 30, 0, 0}, {62, 89, 0, 0},
          {64, 30, 1200.0 / 900, 0}, {64, 89, 1200.0 / 900, 0},
          // to the centre from (100, 0): d = 500 along (0.6, 0.8)
          {41, 0, 1000.0 / 90 * 0.6, 1000.0 / 90 * 0.8, 100, 0},
          {41, 89, 1000.0 / 8100 * 0.6, 1000.0 / 8100 * 0.8, 100, 0},
          {41, 90, 0, 0, 100, 0}, {41, 119, 0, 0, 100, 0},
          {87, 0, 1000.0 / 45 * 0.6, 1000.0 / 45 * 0.8, 100, 0},
          {87, 44, 1000.0 / 2025 * 0.6, 1000.0 / 2025 * 0.8, 100, 0},
          {87, 45, 0, 0, 100, 0}, {88, 89, 0, 0, 100, 0},
          // hover and dash arrivals
          {23, 0, 0, 10}, {23, 89, 0, 900.0 / 8100}, {23, 90, 0, 0}, {23, 119, 0, 0},
          {28, 0, 0, 1200.0 / 90}, {28, 89, 0, 1200.0 / 8100},
          {72, 0, 0, 1200.0 / 45}, {72, 44, 0, 1200.0 / 2025}, {72, 45, 0, 0},
          {73, 0, 0, 1200.0 / 45}, {74, 0, 0, 1200.0 / 45}, {82, 0, 0, 1200.0 / 45},
          {83, 0, 0, 1200.0 / 45}, {84, 119, 0, 0},
          {34, 0, 1600.0 / 90, 0}, {34, 89, 1600.0 / 8100, 0}, {34, 90, 0, 0},
          {66, 0, 1600.0 / 45, 0}, {66, 44, 1600.0 / 2025, 0}, {66, 45, 0, 0},
          {68, 0, 1600.0 / 45, 0}, {78, 0, 1600.0 / 45, 0}, {80, 44, 1600.0 / 2025, 0},
          {35, 0, -1600.0 / 90, 0}, {35, 89, -1600.0 / 8100, 0},
          {67, 0, -1600.0 / 45, 0}, {67, 44, -1600.0 / 2025, 0}, {67, 45, 0, 0},
          {69, 0, -1600.0 / 45, 0}, {79, 0, -1600.0 / 45, 0}, {81, 119, 0, 0},
          // diagonal glides along the game's PI/4 and 5 PI/4
          {91, 0, 3.5355339268, 3.5355338851}, {91, 59, 0.0589255654, 0.0589255648},
          {91, 60, 0, 0}, {91, 169, 0, 0},
          {92, 0, -3.5355340102, -3.5355338017}, {92, 60, 0, 0},
      },
      1e-9);
}

// Each case takes a new seed (12 for the first) and reads the first draw the pattern will make, so
// the heading must be 0 before headingAt and equal HeadingOf of that draw from then on.
TEST_F(PatternTest, RandomHeadingAndTheSpeedAlongIt) {
  struct Case {
    int32_t pattern;
    int32_t headingAt, moveAt;
    double speed;
  };
  const Case cases[] = {
      {15, 90, 120, 5}, {50, 90, 120, 5}, {59, 90, 120, 5},
      {70, 45, 120, 10}, {75, 45, 120, 10}, {71, 45, 120, 10},
      {24, 90, 90, 5}, {25, 90, 90, 5}, {26, 90, 90, 5}, {27, 90, 90, 5},
      {42, 90, 90, 5}, {43, 90, 90, 5}, {57, 90, 90, 5}, {58, 90, 90, 5},
      {62, 90, 90, 10}, {63, 90, 90, 10}, {64, 90, 90, 10}, {65, 90, 90, 10},
      {41, 120, 120, 5}, {87, 90, 90, 5}, {88, 90, 90, 5},
  };
  uint32_t seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern);
    ClearEnemies();
    const double heading = HeadingOf(Draws(++seed, 1)[0]);
    Enemy& e = Put(c.pattern, 100, 0);
    // This covers ages 0..headingAt - 1; the next Step is the pattern's call at headingAt.
    RunThrough(c.headingAt - 1);
    EXPECT_EQ(e.heading, 0);
    Step();
    EXPECT_NEAR(e.heading, heading, 1e-12);
    // For pattern 15, with the heading chosen at 90 and the move at 120, RunThrough(28) covers
    // ages 91..119 standing still, and the Step at 120 sets the velocity.
    if (c.moveAt > c.headingAt) {
      RunThrough(c.moveAt - c.headingAt - 2);
      EXPECT_EQ(e.vx, 0);  // standing, heading already chosen
      EXPECT_EQ(e.vy, 0);
      Step();
    }
    EXPECT_DOUBLE_EQ(e.vx, c.speed * std::cos(e.heading));
    EXPECT_DOUBLE_EQ(e.vy, c.speed * std::sin(e.heading));
    // Thirty more frames must leave the velocity unchanged.
    RunThrough(29);  // and it keeps that velocity
    EXPECT_DOUBLE_EQ(e.vx, c.speed * std::cos(e.heading));
    EXPECT_DOUBLE_EQ(e.vy, c.speed * std::sin(e.heading));
  }
}

// Started on the glide's target (400, 400), the enemy has no distance to cover, so it sits there
// through age 119, and only the random move at 120 gives it speed 5.
TEST_F(PatternTest, CentreGlideFromTheCentreStaysPut) {
  Enemy& e = Put(41, 400, 400);
  RunThrough(119);
  EXPECT_EQ(e.x, 400);
  EXPECT_EQ(e.y, 400);
  Step();
  EXPECT_DOUBLE_EQ(std::hypot(e.vx, e.vy), 5);
}

TEST_F(PatternTest, DashesBrakeRiseAndTurn) {
  // n frames of braking into the dash of heading k (drawn at 120 + 60k);
  // `rise` is what the upward drift has taken off vy since that heading.
  struct Case {
    int32_t pattern;
    int32_t age;
    double brake;
    int n;
    double rise;
  };
  // From the dash speed 10/3, a soft brake of 1/18 reaches 0 after 60 frames and a hard one of 2/9
  // after 15; at n = 60 the hard brake gives 10/3 - 40/3 = -10.
  const double soft = 1.0 / 18, hard = 2.0 / 9;
  const Case cases[] = {
      {23, 120, soft, 1, 0},    // 10/3 - 1/18 on its first frame
      {23, 179, soft, 60, 0},   // at rest
      {23, 180, soft, 1, 0},    // the next heading
      {23, 399, soft, 40, 0},
      {23, 400, soft, 41, 0.5}, // drifting up from 400
      {23, 401, soft, 42, 1.0},
      {23, 420, soft, 1, 0.5},  // a new heading wipes the drift but not the pull
      {23, 599, soft, 60, 30},
      {34, 150, soft, 31, 0},
      {35, 239, soft, 60, 0},
      {82, 799, soft, 20, 0},
      {82, 800, soft, 21, 0.5},
      {67, 120, hard, 1, 0},
      {67, 134, hard, 15, 0},   // stopped
      {67, 179, hard, 60, 0},   // 10 pixels a frame backwards
      {79, 300, hard, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " at a = " << c.age);
    ClearEnemies();
    // Twenty draws cover every heading index these ages reach; the largest, at age 799, is (799 -
    // 120) / 60 = 11.
    const std::vector<int> draws = Draws(3, 20);
    Enemy& e = Put(c.pattern);
    RunThrough(c.age);
    ASSERT_EQ(e.state, EnemyActive);
    // Age 399 gives index 279 / 60 = 4, the heading drawn at 360, with n = 399 - 360 + 1 = 40
    // frames of braking.
    const double heading = HeadingOf(draws[(c.age - 120) / 60]);
    EXPECT_NEAR(e.heading, heading, 1e-12);
    const double speed = 10.0 / 3 - c.n * c.brake;
    EXPECT_NEAR(e.vx, speed * std::cos(heading), 1e-9);
    // The rise grows by 0.5 a frame from age 400; at 599 it is 60 × 0.5 = 30, with the speed
    // braked to exactly 0, so vy is -30.
    EXPECT_NEAR(e.vy, speed * std::sin(heading) - c.rise, 1e-9);
  }
}

// The heading is fixed at age 170 toward where the player is then, (+300, +400), and moving the
// player afterwards changes nothing. At age 180 the enemy leaves at speed 15 along (0.6, 0.8),
// giving (9, 12).
TEST_F(PatternTest, ChargeGoesWhereThePlayerWasTenFramesBefore) {
  for (int32_t pattern : {91, 92}) {
    SCOPED_TRACE(::testing::Message() << "pattern " << pattern);
    ClearEnemies();
    Enemy& e = Put(pattern, 500, 500);
    // These are ages 0..169; the Step after this is the pattern's call at 170.
    RunThrough(169);
    PlayerX = e.x + 300;
    PlayerY = e.y + 400;
    Step();
    EXPECT_DOUBLE_EQ(e.heading, std::atan2(400.0, 300.0));
    PlayerX = e.x - 1000;
    PlayerY = e.y;
    RunThrough(8);
    EXPECT_EQ(e.vx, 0);  // a = 179: still hovering
    EXPECT_EQ(e.vy, 0);
    Step();
    EXPECT_NEAR(e.vx, 9, 1e-12);
    EXPECT_NEAR(e.vy, 12, 1e-12);
  }
}

// With no gravity or landing here, the test clears jumping and vy itself each frame, so each hop
// is seen only on the frame that starts it.
TEST_F(PatternTest, HopsEveryHundredFrames) {
  Enemy& e = Put(1);
  std::vector<int32_t> hops;
  for (int32_t a = 0; a <= 350; ++a) {
    Step();
    EXPECT_EQ(e.vx, 0);
    if (e.jumping) {
      hops.push_back(a);
      EXPECT_EQ(e.jumpSpeed, -15);
      EXPECT_EQ(e.vy, -15);
    }
    e.jumping = 0;
    e.vy = 0;
  }
  EXPECT_EQ(hops, (std::vector<int32_t>{0, 100, 200, 300}));
}

TEST_F(PatternTest, JumpingPatrollerRepeatsFrom91) {
  // In one pass, pattern 19 takes off every 40 frames from 100 to 460.
  const std::vector<int32_t> pass = {100, 140, 180, 220, 260, 300, 340, 380, 420, 460};
  for (int32_t pattern : {19, 20}) {
    SCOPED_TRACE(::testing::Message() << "pattern " << pattern);
    Enemy& e = Put(pattern);
    std::vector<int32_t> takeOffs;
    std::vector<int32_t> ages;
    // The pattern is called without Step, so position never changes and the age is advanced by
    // hand after each call. At age 500 the pattern sets the age to 90, which the loop raises to
    // 91, making each later pass 410 calls long.
    for (int i = 0; i < 1000; ++i) {
      const int32_t a = e.age;
      ages.push_back(a);
      EnemyPatterns[pattern](Slot);
      if (a == 500) {
        EXPECT_EQ(e.age, 90);
      }
      if (i > 500 && a == 95) {
        EXPECT_EQ(e.vx, -9);  // no stop at 90 the second time
      }
      if (e.jumping) {
        takeOffs.push_back(a);
        EXPECT_EQ(e.jumpSpeed, -9.5);
        EXPECT_EQ(e.vy, 0);  // only asked for: the update launches it
      }
      e.jumping = 0;
      e.age += 1;
    }
    EXPECT_EQ(ages[500], 500);
    EXPECT_EQ(ages[501], 91);
    EXPECT_EQ(ages[910], 500);
    EXPECT_EQ(ages[911], 91);
    // Pattern 19 makes two full passes and then, within ages 91..179 of the third, the take-offs
    // at 100 and 140; pattern 20 never asks to jump.
    std::vector<int32_t> expected;
    if (pattern == 19) {
      expected = pass;
      expected.insert(expected.end(), pass.begin(), pass.end());
      expected.insert(expected.end(), {100, 140});
    }
    EXPECT_EQ(takeOffs, expected);
  }
}

// With height 96, each walker other than 0 moves its foot probes on its first call to x ∓ 32 at y
// 318, and raises the radii from 15 to 30 and from 40 to 80; pattern 0 leaves the probes as set.
TEST_F(PatternTest, BigWalkersWidenTheirProbesBeforeMoving) {
  for (int32_t pattern : {19, 20, 33, 36, 37, 38, 0}) {
    SCOPED_TRACE(::testing::Message() << "pattern " << pattern);
    Enemy& e = Put(pattern, 400, 300);
    e.height = 96;
    e.footProbeLeft = {1, 2, 15};
    e.footProbeRight = {3, 4, 15};
    e.bodyProbe = {400, 300, 40};
    EnemyPatterns[pattern](Slot);
    if (pattern == 0) {
      EXPECT_EQ(e.footProbeLeft.radius, 15);
      EXPECT_EQ(e.bodyProbe.radius, 40);
      continue;
    }
    EXPECT_EQ(e.footProbeLeft.x, 368);
    EXPECT_EQ(e.footProbeLeft.y, 318);
    EXPECT_EQ(e.footProbeLeft.radius, 30);
    EXPECT_EQ(e.footProbeRight.x, 432);
    EXPECT_EQ(e.footProbeRight.y, 318);
    EXPECT_EQ(e.footProbeRight.radius, 30);
    EXPECT_EQ(e.bodyProbe.x, 400);
    EXPECT_EQ(e.bodyProbe.radius, 80);
  }
}

// Every pattern: L = 0 for the ones that never leave.
struct Lifetime {
  int32_t pattern;
  int32_t lifetime;
};
// One row per pattern: the lifetime test compares the set of patterns here with EnemyPatternCount,
// and the shooter test reuses the table to run every non-shooter up to its lifetime.
const Lifetime Lifetimes[] = {
    {0, 0}, {1, 0}, {2, 0}, {19, 0}, {20, 0},
    {3, 400}, {4, 400}, {5, 400}, {6, 400}, {60, 400}, {61, 400},
    {33, 800}, {38, 800}, {36, 500}, {37, 500},
    {29, 400}, {30, 400}, {31, 400}, {32, 400}, {39, 400}, {40, 400},
    {16, 400}, {17, 400}, {11, 300}, {12, 300}, {13, 300}, {14, 300},
    {46, 301}, {47, 301}, {51, 301}, {52, 301},  // still there at a = 300
    {48, 400}, {49, 400}, {53, 300}, {54, 300}, {76, 500}, {77, 500},
    {7, 400}, {8, 400}, {21, 400}, {22, 400}, {85, 400}, {86, 400},
    {9, 400}, {10, 400}, {18, 400}, {89, 400}, {90, 400},
    {15, 400}, {70, 400}, {24, 600}, {25, 600}, {26, 600}, {27, 600}, {63, 600}, {62, 600},
    {41, 600}, {87, 600}, {88, 600},
    {23, 600}, {28, 600}, {72, 600}, {73, 600}, {74, 600}, {34, 600}, {66, 600},
    {68, 600}, {35, 600}, {67, 600}, {69, 600},
    {82, 1000}, {83, 1000}, {84, 1000}, {78, 1000}, {80, 1000}, {79, 1000}, {81, 1000},
    {91, 400}, {92, 400},
    {42, 600}, {43, 600}, {57, 600}, {58, 600}, {64, 600}, {65, 600},
    {44, 400}, {45, 400}, {50, 400}, {59, 400}, {75, 400}, {71, 400}, {55, 300}, {56, 300},
};

// RunThrough(L - 1) leaves the age equal to L without the pattern having seen it, and the direct
// call must then free the record. With L = 0 the enemy must still be active after 3001 frames.
TEST_F(PatternTest, RemovedOnTheFrameTheAgeReachesTheLifetime) {
  std::set<int32_t> seen;
  for (const Lifetime& c : Lifetimes) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern);
    seen.insert(c.pattern);
    ClearEnemies();
    Enemy& e = Put(c.pattern);
    if (c.lifetime == 0) {
      RunThrough(3000);
      EXPECT_EQ(e.state, EnemyActive);
      continue;
    }
    RunThrough(c.lifetime - 1);
    ASSERT_EQ(e.state, EnemyActive);
    EXPECT_EQ(e.age, c.lifetime);
    EnemyPatterns[c.pattern](Slot);
    EXPECT_TRUE(IsAllZero(e));  // nothing set after the removal
    // A hurt enemy's clock runs on without its pattern: past the lifetime
    // it goes on the next call.
    Put(c.pattern).age = c.lifetime + 7;
    EnemyPatterns[c.pattern](Slot);
    EXPECT_TRUE(IsAllZero(e));
  }
  EXPECT_EQ(seen.size(), size_t{EnemyPatternCount});
}

// floats is preset to 7 so any write shows: walkers set 0, other patterns set 1, and pattern 1
// leaves it. With the player at 401, every pattern except the fixed-facing ones sets flip to 1; at
// 400 they set it to 0, while the fixed ones keep whatever flip they had.
TEST_F(PatternTest, GravityFlagCellAndFacing) {
  const std::set<int32_t> walkers = {0, 3, 4, 5, 6, 19, 20, 33, 36, 37, 38, 60, 61};
  const std::set<int32_t> fixedFacing = {4, 60, 89, 90, 91};
  for (int32_t p = 0; p < EnemyPatternCount; ++p) {
    SCOPED_TRACE(::testing::Message() << "pattern " << p);
    Enemy& e = Put(p);
    e.floats = 7;
    PlayerX = 401;
    EnemyPatterns[p](Slot);
    if (p == 1) {
      EXPECT_EQ(e.floats, 7);  // never touched
    } else {
      EXPECT_EQ(e.floats, walkers.count(p) ? 0 : 1);
    }
    EXPECT_EQ(e.flip, fixedFacing.count(p) ? 0 : 1);

    Put(p).flip = 1;
    PlayerX = 400;  // level counts as left
    EnemyPatterns[p](Slot);
    EXPECT_EQ(e.flip, fixedFacing.count(p) ? 1 : 0);

    // cells 0, 1, 2, 3 for six frames each
    Put(p);
    for (int32_t a = 0; a < 48; ++a) {
      Step();
      // Cell is age % 24 / 6: age 13 gives 13 / 6 = 2, and age 24 starts over at 0.
      ASSERT_EQ(e.cell, a % 24 / 6) << "a = " << a;
    }
  }
}

// The block stays free through age frame - 1 and is armed by the call at frame, with the listed
// kind and this slot as owner.
TEST_F(PatternTest, ShootersArmTheirVolleyOnTheirFrame) {
  struct Case {
    int32_t pattern;
    int32_t frame;
    int32_t kind;
  };
  const Case cases[] = {
      {42, 60, VolleyFan}, {43, 60, VolleyFan}, {57, 60, VolleyAimed}, {58, 60, VolleyAimed},
      {64, 30, VolleyAimed}, {65, 60, VolleyAimed}, {44, 150, VolleyAimed},
      {45, 150, VolleyAimed}, {50, 90, VolleyFan}, {59, 90, VolleyAimed},
      {75, 45, VolleyFan}, {71, 45, VolleyAimed}, {55, 50, VolleyAimed},
      {56, 50, VolleyAimed}, {88, 70, VolleyAimed},
      {68, 90, VolleyAimed}, {69, 90, VolleyAimed}, {73, 90, VolleyAimed},
      {74, 90, VolleyFan}, {80, 90, VolleyAimed}, {81, 90, VolleyAimed},
      {83, 90, VolleyAimed}, {84, 90, VolleyFan},
  };
  std::set<int32_t> shooters;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern);
    shooters.insert(c.pattern);
    ClearEnemies();
    Put(c.pattern);
    RunThrough(c.frame - 1);
    EXPECT_EQ(EnemyShots[Slot].state, ShotBlockFree);
    Step();
    EXPECT_EQ(EnemyShots[Slot].state, ShotBlockArmed);
    EXPECT_EQ(EnemyShots[Slot].kind, c.kind);
    EXPECT_EQ(EnemyShots[Slot].owner, Slot);
  }
  // Nobody else ever arms.
  for (const Lifetime& c : Lifetimes) {
    if (shooters.count(c.pattern)) continue;
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern);
    ClearEnemies();
    Put(c.pattern);
    // Patterns with lifetime 0 run 1001 frames; the rest run up to the frame before their removal.
    RunThrough(c.lifetime ? c.lifetime - 1 : 1000);
    EXPECT_EQ(EnemyShots[Slot].state, ShotBlockFree);
  }
}

// Slot 700 runs pattern 55 normally, with vx 8 at age 60, yet no block anywhere gets armed.
TEST_F(PatternTest, NoVolleyWithoutAFreeBlock) {
  // Slots from 512 on own no block.
  Enemy& high = Put(55, 400, 300, 700);
  RunThrough(60, 700);
  EXPECT_EQ(high.vx, 8);
  for (const EnemyShotBlock& block : EnemyShots) ASSERT_EQ(block.state, ShotBlockFree);

  // A block armed earlier in the area keeps its volley.
  EnemyShots[Slot].state = ShotBlockArmed;
  EnemyShots[Slot].kind = VolleyFan;
  EnemyShots[Slot].timer = 7;
  Put(55);
  RunThrough(60);
  EXPECT_EQ(EnemyShots[Slot].kind, VolleyFan);
  EXPECT_EQ(EnemyShots[Slot].timer, 7);
}

}  // namespace
