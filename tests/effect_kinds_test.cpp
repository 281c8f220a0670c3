// The ordinary effect kinds, age by age, and what each spawner leaves in
// the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/gamemath.h"

namespace {

// Clearing the pool before and after each test leaves every slot free, so the first spawn lands in
// Effects[0] and the spawners' records sit at known indices.
struct EffectKindFixture : ::testing::Test {
  void SetUp() override { ClearEffects(); }
  void TearDown() override { ClearEffects(); }
  // Relies on the cleared pool so that SpawnEffect returns a slot; only alpha and scale are set
  // here, and every other field is whatever the spawn left.
  static Effect& Place(EffectKind kind, int32_t alpha, double scale) {
    Effect& e = *SpawnEffect(kind);
    e.alpha = alpha;
    e.scale = scale;
    return e;
  }
  // Each pass is one whole-pool update; a count of zero or less runs none.
  static void Update(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) UpdateEffects();
  }
};

// ---- rules ---------------------------------------------------------------------

TEST_F(EffectKindFixture, RulesAgeByAge) {
  // One row: a kind, its starting alpha and scale, how many updates to run, and the alpha, scale
  // and active flag expected after them; age is always expected to equal the update count.
  struct Case {
    EffectKind kind;
    int32_t alpha0;
    double scale0;
    int32_t updates;
    int32_t alpha;
    double scale;
    int32_t active;
  };
  // The spark's growth step as the double it actually adds each frame, so 0.2 + 8 * spark matches
  // within 1e-9 where 0.2 + 8 * 0.15 would miss.
  const double spark = 0.15000000596046448;
  // Worked rows: a blast after 11 updates has scale 0.1 + 11 * 0.1 = 1.2 and alpha 100 - 2 = 98;
  // after 16 it has 100 - 2 * 6 = 88 and is freed. A hit spark reaches 100 - 12 * 9 = -8, so alpha
  // is not clamped. A ring stops at 0.5 + 9 * 0.3 = 3.2.
  const Case cases[] = {
      // blast: grows 0.1 a frame, fades by 2 from age 11, freed at 16
      {EffectBlast, 100, 0.1, 1, 100, 0.2, 1},
      {EffectBlast, 100, 0.1, 10, 100, 1.1, 1},
      {EffectBlast, 100, 0.1, 11, 98, 1.2, 1},
      {EffectBlast, 100, 0.1, 15, 90, 1.6, 1},
      {EffectBlast, 100, 0.1, 16, 88, 1.7, 0},
      // ring: grows 0.3 for ages 1..9 only, freed at 16
      {EffectRing, 100, 0.5, 9, 100, 3.2, 1},
      {EffectRing, 100, 0.5, 10, 100, 3.2, 1},
      {EffectRing, 100, 0.5, 15, 100, 3.2, 1},
      {EffectRing, 100, 0.5, 16, 100, 3.2, 0},
      // hit spark: grows by the float 0.15, fades by 12 from age 8, freed at 16
      {EffectHitSpark, 100, 0.2, 7, 100, 0.2 + 7 * spark, 1},
      {EffectHitSpark, 100, 0.2, 8, 88, 0.2 + 8 * spark, 1},
      {EffectHitSpark, 100, 0.2, 15, 4, 0.2 + 15 * spark, 1},
      {EffectHitSpark, 100, 0.2, 16, -8, 0.2 + 16 * spark, 0},
      {EffectBossHitSpark, 100, 0.2, 8, 88, 0.2 + 8 * spark, 1},
      {EffectBossHitSpark, 100, 0.2, 16, -8, 0.2 + 16 * spark, 0},
      // slash spoke: brightens by 1, freed in its 11th update
      {EffectHitSpoke, 200, 0.5, 1, 201, 0.5, 1},
      {EffectHitSpoke, 200, 0.5, 10, 210, 0.5, 1},
      {EffectHitSpoke, 200, 0.5, 11, 211, 0.5, 0},
      {EffectBossHitSpoke, 200, 0.5, 10, 210, 0.5, 1},
      {EffectBossHitSpoke, 200, 0.5, 11, 211, 0.5, 0},
  };
  // A fresh pool per row keeps the effect in slot 0 and stops earlier rows' effects from being
  // updated too.
  for (const Case& c : cases) {
    ClearEffects();
    Effect& e = Place(c.kind, c.alpha0, c.scale0);
    Update(c.updates);
    const std::string at = "kind " + std::to_string(c.kind) + " after " + std::to_string(c.updates);
    // The checks read the record after it is freed, so freeing is expected to clear only active
    // and keep age, alpha and scale as the last update left them.
    EXPECT_EQ(e.age, c.updates) << at;
    EXPECT_EQ(e.alpha, c.alpha) << at;
    EXPECT_NEAR(e.scale, c.scale, 1e-9) << at;
    EXPECT_EQ(e.active, c.active) << at;
  }
}

TEST_F(EffectKindFixture, DeathOrbPulsesTo381AndIsFreedInIts201stUpdate) {
  struct Case {
    int32_t age, alpha;
  };
  // Checkpoints must stay in rising age order: the loop runs only the gap since the previous one,
  // and a non-increasing age would run no updates.
  const Case cases[] = {
      {1, 260},  {30, 381}, {60, 254}, {90, 127}, {120, 254},
      {150, 381}, {180, 254}, {200, 144},
  };
  Effect& e = Place(EffectDeathOrb, 255, 1.0);
  int32_t age = 0;
  for (const Case& c : cases) {
    Update(c.age - age);
    age = c.age;
    EXPECT_EQ(e.alpha, c.alpha) << "age " << c.age;
    EXPECT_EQ(e.active, 1) << "age " << c.age;
  }
  // The starting extremes lie outside the orb's range, so the first update replaces both.
  int32_t highest = 0, lowest = 1000;
  // A second orb from age 0, so the scan covers every one of its first 200 updates rather than
  // just the checkpoints.
  ClearEffects();
  Effect& f = Place(EffectDeathOrb, 255, 1.0);
  for (int32_t i = 0; i < 200; ++i) {
    UpdateEffects();
    highest = std::max(highest, f.alpha);
    lowest = std::min(lowest, f.alpha);
  }
  EXPECT_EQ(highest, 381);
  EXPECT_EQ(lowest, 127);
  // The 201st update is the one that frees it.
  UpdateEffects();
  EXPECT_EQ(f.age, 201);
  EXPECT_EQ(f.active, 0);
}

// ---- spawners --------------------------------------------------------------------

// Every field but those named is zero.
void ExpectPlainSprite(const Effect& e, const std::string& what) {
  // Apart from those zeros, a fresh spawn is live at age 0 with additive blending; kind, image,
  // position, alpha, scale, speed and angle are checked by each test.
  EXPECT_EQ(e.active, 1) << what;
  EXPECT_EQ(e.age, 0) << what;
  EXPECT_EQ(e.blend, EffectBlendAdd) << what;
  EXPECT_EQ(e.style, 0) << what;
  EXPECT_EQ(e.flip, 0) << what;
  EXPECT_EQ(e.life, 0) << what;
  EXPECT_EQ(e.vx, 0) << what;
  EXPECT_EQ(e.vy, 0) << what;
  EXPECT_EQ(e.rectLeft, 0) << what;
  EXPECT_EQ(e.rectBottom, 0) << what;
  EXPECT_EQ(e.width, 0) << what;
  EXPECT_EQ(e.height, 0) << what;
}

TEST_F(EffectKindFixture, EnemyHitIsASparkAndSixSpokes) {
  // Reseeding with the same seed makes the spawner consume the same six draws recorded here, so
  // each spoke's angle can be recomputed exactly.
  SeedRandom(5);
  std::vector<int32_t> draws;
  for (int32_t j = 0; j < 6; ++j) draws.push_back(RandomInt(10000));
  SeedRandom(5);
  SpawnEnemyHitEffect(640, 300);
  // One spark then six spokes, in slots 0 to 6 of the empty pool.
  ASSERT_EQ(CountLiveEffects(), 7);

  const Effect& spark = Effects[0];
  ExpectPlainSprite(spark, "spark");
  EXPECT_EQ(spark.kind, EffectHitSpark);
  EXPECT_EQ(spark.image, HitEffectImage);
  EXPECT_EQ(spark.x, 640);
  EXPECT_EQ(spark.y, 300);
  EXPECT_EQ(spark.alpha, 100);
  EXPECT_EQ(spark.scale, 0.2);
  EXPECT_EQ(spark.speed, 0);
  EXPECT_EQ(spark.angle, 0);

  for (int32_t j = 0; j < 6; ++j) {
    const Effect& s = Effects[1 + j];
    const std::string what = "spoke " + std::to_string(j);
    ExpectPlainSprite(s, what);
    EXPECT_EQ(s.kind, EffectHitSpoke) << what;
    EXPECT_EQ(s.image, SlashEffectImage) << what;
    EXPECT_EQ(s.alpha, 200) << what;
    EXPECT_EQ(s.scale, 0.5) << what;
    EXPECT_EQ(s.speed, 25) << what;
    // Spoke j centres on a sixth of a turn past straight down, 60 degrees either way.
    const double centre = HalfPi + j * Pi / 3;
    EXPECT_GE(s.angle, centre - Pi / 3 - 1e-9) << what;
    EXPECT_LE(s.angle, centre + Pi / 3 + 1e-9) << what;
    // Worked: draw 0 gives centre - Pi/3 and draw 10000 gives centre + Pi/3; spoke 0's centre is
    // HalfPi.
    EXPECT_DOUBLE_EQ(s.angle, draws[j] * (2 * Pi / 3) / 10000 - Pi / 3 + j * (Pi / 3) + HalfPi)
        << what;
    // Each spoke starts 50 from the hit point in its own direction; remainder folds the angle into
    // -Pi..Pi so it compares with atan2.
    EXPECT_NEAR(std::hypot(s.x - 640, s.y - 300), 50, 1e-9) << what;
    EXPECT_NEAR(std::atan2(s.y - 300, s.x - 640), std::remainder(s.angle, 2 * M_PI), 1e-9) << what;
  }

  // Flying outward 25 a frame, gone in their 11th update with the spark still there.
  UpdateEffects();
  // One update at speed 25 takes the spoke from 50 to 75 out.
  EXPECT_NEAR(std::hypot(Effects[1].x - 640, Effects[1].y - 300), 75, 1e-9);
  // Ten updates leave all seven live; the eleventh frees the six spokes while the spark, freed
  // only at 16, stays.
  for (int32_t i = 0; i < 9; ++i) UpdateEffects();
  EXPECT_EQ(CountLiveEffects(), 7);
  UpdateEffects();
  EXPECT_EQ(CountLiveEffects(), 1);
  EXPECT_EQ(Effects[0].active, 1);
}

TEST_F(EffectKindFixture, EnemyDeathIsTwoBlastsAndARing) {
  SeedRandom(9);
  // The same reseed trick: the spawner's two blasts take these two draws in order, and the ring
  // gets angle 0.
  const double first = RandomAngle(), second = RandomAngle();
  SeedRandom(9);
  SpawnEnemyDeathEffect(1234.5, 876);
  ASSERT_EQ(CountLiveEffects(), 3);
  const EffectKind kinds[] = {EffectBlast, EffectBlast, EffectRing};
  const int32_t images[] = {BlastEffectImage, BlastEffectImage, RingEffectImage};
  const double scales[] = {0.1, 0.1, 0.5};
  const double angles[] = {first, second, 0};
  for (int32_t i = 0; i < 3; ++i) {
    const Effect& e = Effects[i];
    const std::string what = "effect " + std::to_string(i);
    ExpectPlainSprite(e, what);
    EXPECT_EQ(e.kind, kinds[i]) << what;
    EXPECT_EQ(e.image, images[i]) << what;
    EXPECT_EQ(e.x, 1234.5) << what;
    EXPECT_EQ(e.y, 876) << what;
    EXPECT_EQ(e.alpha, 100) << what;
    EXPECT_EQ(e.scale, scales[i]) << what;
    EXPECT_EQ(e.speed, 0) << what;
    EXPECT_EQ(e.angle, angles[i]) << what;
    EXPECT_GE(e.angle, -TwoPi) << what;
    EXPECT_LE(e.angle, TwoPi) << what;
  }
  // The blasts take separate draws rather than sharing one.
  EXPECT_NE(first, second);
}

TEST_F(EffectKindFixture, PlayerDeathIsABlastAndTwelveOrbs) {
  // No random draws are involved, so no seeding is needed.
  SpawnPlayerDeathEffect(2000, 1400);
  ASSERT_EQ(CountLiveEffects(), 13);
  const Effect& blast = Effects[0];
  ExpectPlainSprite(blast, "blast");
  EXPECT_EQ(blast.kind, EffectBlast);
  EXPECT_EQ(blast.image, PlayerDeathEffectImage);
  EXPECT_EQ(blast.alpha, 100);
  EXPECT_EQ(blast.scale, 1.0);
  EXPECT_EQ(blast.x, 2000);
  EXPECT_EQ(blast.y, 1400);
  for (int32_t j = 0; j < 12; ++j) {
    const Effect& orb = Effects[1 + j];
    const std::string what = "orb " + std::to_string(j);
    ExpectPlainSprite(orb, what);
    EXPECT_EQ(orb.kind, EffectDeathOrb) << what;
    EXPECT_EQ(orb.image, PowerUpImage) << what;
    EXPECT_EQ(orb.alpha, 255) << what;
    EXPECT_EQ(orb.scale, 1.0) << what;
    EXPECT_EQ(orb.speed, 5) << what;
    // Exact equality: the spawner must form each orb's angle as j times this same step.
    EXPECT_EQ(orb.angle, j * 0.5235987716666667) << what;
    EXPECT_EQ(orb.x, 2000) << what;
    EXPECT_EQ(orb.y, 1400) << what;
  }
  // Orb 3 heads straight down (the game's PI/2, a hair short of the true one).
  UpdateEffects();
  // Orb 3, in slot 4, moves its speed of 5 straight down; x is only near 2000 because its angle
  // falls a little short of a true right angle.
  EXPECT_NEAR(Effects[4].x, 2000, 1e-6);
  EXPECT_NEAR(Effects[4].y, 1405, 1e-9);
}

}  // namespace
