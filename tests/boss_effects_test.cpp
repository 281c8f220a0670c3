// The boss and gimmick effect kinds age by age, their spawners and the two
// emitter scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "hazard/hazard.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "world/gamemath.h"

namespace {

// Every test starts from empty effect and boss tables, the fifth boss's rules and random seed 7,
// so random spreads repeat each run; TearDown also resets every gimmick object.
struct BossEffectFixture : ::testing::Test {
  void SetUp() override {
    ClearEffects();
    ClearBoss();
    HandBossEffectRules(4);  // the fifth boss's own kinds
    SeedRandom(7);
  }
  void TearDown() override {
    ClearEffects();
    ClearBoss();
    for (GimmickObject& g : GimmickObjects) g = {};
  }
  // Place dereferences what SpawnEffect returns, so callers clear the table first to leave a slot
  // free; the returned reference lets tests watch the slot through later updates.
  static Effect& Place(EffectKind kind, int32_t alpha, int32_t life) {
    Effect& e = *SpawnEffect(kind);
    e.alpha = alpha;
    e.life = life;
    e.scale = 1;
    return e;
  }
  // Counts only slots whose active flag is exactly 1.
  static int Count(EffectKind kind) {
    int n = 0;
    for (const Effect& e : Effects) n += e.active == 1 && e.kind == kind ? 1 : 0;
    return n;
  }
};

// From 200, alpha is set to 255 up to the 29th update, wanders within 150 to 250 up to the 59th,
// drops 3 per update to the 99th and holds from the 100th.
TEST_F(BossEffectFixture, FlashHoldsFlickersFadesAndEndsAfterItsLife) {
  for (int32_t life : {60, 120}) {
    SCOPED_TRACE(life);
    ClearEffects();
    Effect& e = Place(EffectBossFlash, 200, life);
    int32_t faded = 0;
    // One update past the life shows the effect ending only then; for a life of 60 that last
    // update still takes 3 off alpha.
    for (int32_t age = 1; age <= life + 1; ++age) {
      const int32_t before = e.alpha;
      UpdateEffects();
      ASSERT_EQ(e.age, age);
      if (age < 30) {
        ASSERT_EQ(e.alpha, 255) << age;
      } else if (age < 60) {
        ASSERT_GE(e.alpha, 150) << age;
        ASSERT_LE(e.alpha, 250) << age;
      } else if (age < 100) {
        ASSERT_EQ(e.alpha, before - 3) << age;
        faded = e.alpha;
      } else {
        ASSERT_EQ(e.alpha, faded) << age;
      }
      ASSERT_GE(e.scale, 0.9) << age;
      ASSERT_LE(e.scale, 1.1) << age;
      ASSERT_EQ(e.active, age <= life ? 1 : 0) << age;
    }
  }
}

TEST_F(BossEffectFixture, KindRulesAgeByAge) {
  // From the cases: a fragment grows 0.07 per update, holds alpha 200 for 20 updates, then loses
  // 20 each and ends on the 31st at -20. A white-out or gust rises 15 per update from 100, so 235
  // after 9; the white-out ends at 0 after 60 of its 120, the gust exactly at 120 with alpha
  // already -7.
  struct Case {
    const char* what;
    EffectKind kind;
    int32_t alpha0, life;
    double scale0;
    int32_t updates;
    int32_t alpha;
    double scale;
    int32_t active;
  } const cases[] = {
      {"fragment grows", EffectBossFragment, 200, 0, 0.5, 20, 200, 0.5 + 20 * 0.07, 1},
      {"fragment fades", EffectBossFragment, 200, 0, 0.5, 21, 180, 0.5 + 21 * 0.07, 1},
      {"fragment ends", EffectBossFragment, 200, 0, 0.5, 31, -20, 0.5 + 31 * 0.07, 0},
      {"white-out rises", EffectWhiteFlash, 100, 120, 1, 9, 235, 1, 1},
      {"white-out holds", EffectWhiteFlash, 100, 120, 1, 19, 255, 1, 1},
      {"white-out falls", EffectWhiteFlash, 100, 120, 1, 59, 15, 1, 1},
      {"white-out ends", EffectWhiteFlash, 100, 120, 1, 60, 0, 1, 0},
      {"light burst", EffectLightBurst, 0, 0, 0.1, 10, 200, 0.1 + 10 * 0.3, 1},
      {"light burst ends", EffectLightBurst, 0, 0, 0.1, 11, 200, 0.1 + 11 * 0.3, 0},
      {"wind rises", EffectWindGust, 100, 120, 1, 9, 235, 1, 1},
      {"wind holds", EffectWindGust, 100, 120, 1, 99, 35, 1, 1},
      {"wind below zero", EffectWindGust, 100, 120, 1, 119, -5, 1, 1},
      {"wind ends", EffectWindGust, 100, 120, 1, 120, -7, 1, 0},
      {"glow lives its life", EffectBossGlow, 0, 40, 1, 40, 200, 1, 1},
      {"glow ends", EffectBossGlow, 0, 40, 1, 41, 200, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEffects();
    Effect& e = Place(c.kind, c.alpha0, c.life);
    e.scale = c.scale0;
    for (int32_t i = 0; i < c.updates; ++i) UpdateEffects();
    EXPECT_EQ(e.age, c.updates);
    EXPECT_EQ(e.alpha, c.alpha);
    EXPECT_NEAR(e.scale, c.scale, 1e-9);
    EXPECT_EQ(e.active, c.active);
  }
}

// The glow moves by the boss's vx and vy only from the second update: x 100 then 110, y 100 then
// 98.
TEST_F(BossEffectFixture, TheGlowFollowsTheBossOneFrameLate) {
  Boss.vx = 10;
  Boss.vy = -2;
  HandBossToEffects();
  Effect& e = Place(EffectBossGlow, 0, 40);
  e.x = 100;
  e.y = 100;
  UpdateEffects();
  EXPECT_EQ(e.x, 100);  // copied only after this frame's motion
  UpdateEffects();
  EXPECT_EQ(e.x, 110);
  EXPECT_EQ(e.y, 98);
}

// The mote ends within 40 of the boss along either axis: 39.9 below or 40 to the right ends it, 41
// does not. Either way one update leaves speed at 0.1.
TEST_F(BossEffectFixture, AChargeMoteEndsOnlyNearTheBoss) {
  Boss.x = 400;
  Boss.y = 300;
  HandBossToEffects();
  struct Case {
    double x, y;
    int32_t active;
  } const cases[] = {{400, 339.9, 0}, {440, 300, 0}, {441, 300, 1}, {700, 300, 1}};
  for (const Case& c : cases) {
    ClearEffects();
    Effect& e = Place(EffectChargeMote, 50, 120);
    e.x = c.x;
    e.y = c.y;
    UpdateEffects();
    EXPECT_EQ(e.active, c.active) << c.x << "," << c.y;
    EXPECT_NEAR(e.speed, 0.1, 1e-12);
  }
}

// Alpha goes from 250 to 255 by the fifth update and wraps to 0 on the sixth. Width is still 1 at
// the 119th and 721 at the 239th, then flickers within 720 to 730; the beam outlives its life of
// 120 and ends on the 621st.
TEST_F(BossEffectFixture, CannonBeamWidensFlickersNarrowsAndItsAlphaWraps) {
  Effect& e = Place(EffectCannonBeam, 250, 120);
  e.x = 300;
  e.y = 300;
  e.width = 1;
  e.height = 700;
  for (int32_t age = 1; age <= 620; ++age) {
    UpdateEffects();
    if (age == 5 || age == 6) {
      EXPECT_EQ(e.alpha, age == 5 ? 255 : 0);
    }
    if (age == 119 || age == 239) {
      EXPECT_EQ(e.width, age == 119 ? 1 : 721);
    }
    if (age >= 240 && age < 500) {
      ASSERT_GE(e.width, 720);
      ASSERT_LE(e.width, 730);
    }
    ASSERT_EQ(e.active, 1);
  }
  UpdateEffects();  // the 621st
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.rectRight - e.rectLeft, e.width);
  EXPECT_EQ(e.rectTop, -50);
}

// Every active effect a spawner leaves blends additively; a gimmick slot one past the last or a
// shot slot of -1 makes nothing.
TEST_F(BossEffectFixture, Spawners) {
  Boss.x = 300;
  Boss.y = 400;
  Boss.facing = 1;
  struct Case {
    const char* what;
    // Captureless lambdas convert to plain function pointers, so the table can hold them.
    void (*spawn)();
    EffectKind kind;
    int32_t count;
  } const cases[] = {
      {"boss hit spark", [] { SpawnBossHitEffect(); }, EffectBossHitSpark, 1},
      {"boss hit spokes", [] { SpawnBossHitEffect(); }, EffectBossHitSpoke, 6},
      {"guard spark", [] { SpawnGuardSpark(); }, EffectBlast, 1},
      {"white-out", [] { SpawnWhiteFlash(); }, EffectWhiteFlash, 1},
      {"slash beam", [] { SpawnBossSlashBeam(500); }, EffectBossFlash, 2},
      {"barrage glow", [] { SpawnBossBarrageGlow(); }, EffectBossGlow, 1},
      {"light burst", [] { SpawnLightBurst(100, 100); }, EffectLightBurst, 1},
      {"cannon beams", [] { SpawnCannonBeams(0); }, EffectCannonBeam, 3},
      {"wind gusts", [] { SpawnWindGusts(0); }, EffectWindGust, 8},
      {"gimmick hit", [] { SpawnGimmickHitEffect(0); }, EffectHitSpoke, 6},
      {"gimmick slot outside", [] { SpawnGimmickHitEffect(GimmickCapacity); }, EffectHitSpark, 0},
      {"shot slot outside", [] { SpawnBossShotGlow(-1); }, EffectBossGlow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEffects();
    c.spawn();
    EXPECT_EQ(Count(c.kind), c.count);
    for (const Effect& e : Effects) {
      if (e.active) {
        EXPECT_EQ(e.blend, EffectBlendAdd);
      }
    }
  }
  // In front of a boss facing right; the beam points along its sword.
  ClearEffects();
  // With the boss at x 300 facing right, the spark lands at x 320 and takes the facing as its
  // flip.
  SpawnGuardSpark();
  EXPECT_EQ(Effects[0].x, 320);
  EXPECT_EQ(Effects[0].flip, 1);
  ClearEffects();
  BossBarrage.duration = 300;
  SpawnBossBarrageGlow();
  EXPECT_EQ(Effects[0].life, 300);
  EXPECT_EQ(Effects[0].style, EffectStyleBossAnim);
  EXPECT_EQ(Effects[0].x, 320);
}

// With one free slot only the first beam is made, in the last slot, with alpha 0, the first beam
// image and a left edge half a pixel left of the shot's x.
TEST_F(BossEffectFixture, CannonBeamsWithOneFreeSlotMakeOnlyTheFirstLayer) {
  for (int32_t i = 0; i < EffectCapacity - 1; ++i) SpawnEffect(EffectRing);
  BossShots[5].x = 250;
  SpawnCannonBeams(5);
  EXPECT_EQ(Count(EffectCannonBeam), 1);
  const Effect& e = Effects[EffectCapacity - 1];
  EXPECT_EQ(e.alpha, 0);
  EXPECT_EQ(e.image, CannonBeamImages[0]);
  EXPECT_EQ(e.rectLeft, 249.5);
  EXPECT_EQ(e.rectBottom, 650);
}

// Emitter 0 runs until inactive, capped at 1000 calls: a fragment on each even step below 60 makes
// 30, and every blast appears on step 65, so tallying all active blasts then gives totals, two
// blasts and one ring at scale 1.
TEST_F(BossEffectFixture, TheDefeatBurstScript) {
  Boss.x = 400;
  Boss.y = 300;
  StartBossBurstEmitter();
  int fragments = 0, blasts = 0, rings = 0;
  int32_t calls = 0;
  while (EffectEmitters[0].active && calls < 1000) {
    const int32_t before = Count(EffectBossFragment);
    const int32_t blastsBefore = Count(EffectBlast);
    RunEmitterScripts();
    ++calls;
    const int32_t made = Count(EffectBossFragment) - before;
    fragments += made;
    if (Count(EffectBlast) > blastsBefore) {
      EXPECT_EQ(calls - 1, 65);
      for (const Effect& e : Effects) {
        if (e.active && e.kind == EffectBlast) (e.scale == 1.0 ? rings : blasts) += 1;
      }
    }
    EXPECT_EQ(made, (calls - 1) % 2 == 0 && calls - 1 < 60 ? 1 : 0) << calls - 1;
  }
  EXPECT_EQ(calls, 112);  // T = 0 to 111
  EXPECT_EQ(fragments, 30);
  EXPECT_EQ(blasts, 2);
  EXPECT_EQ(rings, 1);
  for (const Effect& e : Effects) {
    if (e.active && e.kind == EffectBossFragment) {
      EXPECT_GE(e.speed, 4);
      EXPECT_LE(e.speed, 8);
      EXPECT_EQ(e.x, 400);
    }
  }
}

// Two charge emitters run side by side and make 22 motes each; effects are never updated here, so
// every mote keeps its speed of 10 and alpha 50.
TEST_F(BossEffectFixture, TwoChargeUpsMakeTwoStreamsOfTwentyTwoMotes) {
  Boss.x = 400;
  Boss.y = 300;
  StartBossChargeEmitter();
  StartBossChargeEmitter();
  int32_t calls = 0;
  while (CountLiveEmitters() > 0 && calls < 1000) {
    RunEmitterScripts();
    ++calls;
  }
  EXPECT_EQ(calls, 131);  // T = 0 to 130
  EXPECT_EQ(Count(EffectChargeMote), 44);
  for (const Effect& e : Effects) {
    if (!e.active) continue;
    // From a 600 x 600 square around the boss, straight at it.
    EXPECT_LE(std::abs(e.x - 400), 300);
    EXPECT_LE(std::abs(e.y - 300), 300);
    EXPECT_NEAR(e.angle, std::atan2(300 - e.y, 400 - e.x), 1e-12);
    EXPECT_EQ(e.speed, 10);
    EXPECT_EQ(e.alpha, 50);
  }
}

}  // namespace
