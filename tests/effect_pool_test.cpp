// The effect pool: slot taking, the motion step, bad kinds, emitters, the
// screen shake, and the pictures DrawEffects and DrawImageBeam leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "screen_check.h"
#include "stage/stage.h"
#include "world/gamemath.h"

namespace {

// Kind 8 is not used: it has no rule.
constexpr int32_t KindWithoutRule = 8;

// Resets the pool, the whole shake state and the camera; TearDown repeats SetUp so these globals
// do not leak into the next test.
struct EffectPoolFixture : ::testing::Test {
  void SetUp() override {
    ClearEffects();
    ShakeActive = ShakeTimer = ShakeDuration = ShakeAmplitude = 0;
    ShakeX = ShakeY = 0;
    CameraX = CameraY = 0;
  }
  void TearDown() override { SetUp(); }
  // A live effect put straight into a slot, of any kind, even one outside
  // the table.
  static Effect& Place(int32_t slot, int32_t kind) {
    // Overwrites the slot with a value-initialised record and marks it live, bypassing SpawnEffect
    // so that any integer kind can be stored, even one outside the table.
    Effect& e = Effects[slot];
    e = Effect{};
    e.active = 1;
    e.kind = kind;
    return e;
  }
};

// ---- slots --------------------------------------------------------------------

TEST_F(EffectPoolFixture, FullPoolSkipsEveryEffectAndAFreedSlotIsTakenNext) {
  // SpawnEffect hands out slots in ascending order from 0 while the pool has room.
  for (int32_t i = 0; i < EffectCapacity; ++i) {
    ASSERT_EQ(SpawnEffect(EffectBossFragment), &Effects[i]);
  }
  // -1 means no free slot, and SpawnEffect then gives nullptr.
  EXPECT_EQ(FindFreeEffectSlot(), -1);
  EXPECT_EQ(SpawnEffect(EffectBossFragment), nullptr);

  // A seven-effect burst creates nothing and changes no slot.
  SpawnEnemyHitEffect(300, 200);
  // Every spawn in the burst fails without effect: the count is unchanged and each slot keeps its
  // kind.
  EXPECT_EQ(CountLiveEffects(), EffectCapacity);
  for (const Effect& e : Effects) ASSERT_EQ(e.kind, EffectBossFragment);

  // Freeing is just clearing active; the next search finds that slot.
  Effects[517].active = 0;
  EXPECT_EQ(FindFreeEffectSlot(), 517);
  EXPECT_EQ(SpawnEffect(EffectBlast), &Effects[517]);
  EXPECT_EQ(FindFreeEffectSlot(), -1);

  // With two slots free the burst comes out partly, in its own order.
  Effects[3].active = 0;
  // The burst's first spawn, the spark, takes the lowest free slot 3, the first spoke takes 900,
  // and the other five spokes are dropped.
  Effects[900].active = 0;
  SpawnEnemyHitEffect(300, 200);
  EXPECT_EQ(Effects[3].kind, EffectHitSpark);
  EXPECT_EQ(Effects[900].kind, EffectHitSpoke);
  EXPECT_EQ(CountLiveEffects(), EffectCapacity);
}

// The old record is filled with a non-zero byte pattern and left inactive; SpawnEffect is expected
// to zero every byte and then set only active and kind.
TEST_F(EffectPoolFixture, SpawnClearsTheWholeRecordLeftBehind) {
  Effect& old = Effects[0];
  std::memset(&old, 0x5A, sizeof old);
  old.active = 0;
  ASSERT_EQ(SpawnEffect(EffectBossHitSpoke), &old);
  Effect expected{};
  expected.active = 1;
  expected.kind = EffectBossHitSpoke;
  EXPECT_EQ(std::memcmp(&old, &expected, sizeof old), 0);
}

// Only active == 1 counts as live: slots with 2 and -1 are neither moved, counted nor found free,
// so the first free slot is 3.
TEST_F(EffectPoolFixture, OnlyExactlyOneIsLive) {
  Place(0, KindWithoutRule).active = 2;
  Place(1, KindWithoutRule).active = -1;
  Place(2, KindWithoutRule).speed = 1;
  Effects[0].speed = Effects[1].speed = 1;
  UpdateEffects();
  EXPECT_EQ(Effects[0].x, 0);
  EXPECT_EQ(Effects[1].x, 0);
  EXPECT_EQ(Effects[2].x, 1);
  EXPECT_EQ(CountLiveEffects(), 1);
  // Neither is free either.
  EXPECT_EQ(FindFreeEffectSlot(), 3);
}

// ---- update -------------------------------------------------------------------

TEST_F(EffectPoolFixture, MotionStepRunsForEveryKindBeforeItsRule) {
  // Each row starts from (100, 50), and x and y give the position after one update.
  struct Case {
    int32_t kind;
    double speed, angle, vx, vy;
    double x, y;  // after one update from (100, 50)
    int32_t age;
  };
  // Worked: a boss fragment at speed 4 along HalfPi gains (0, 4) plus its velocity (1.5, -2),
  // giving (101.5, 52). Kind 8 moves but does not age, because only a kind's rule ages it.
  const Case cases[] = {
      {KindWithoutRule, 0, 0, 0, 0, 100, 50, 0},  // moves, does not age
      {KindWithoutRule, 10, 0, 0, 0, 110, 50, 0},
      {EffectWhiteFlash, 10, Pi, 0, 0, 90, 50, 1},  // with a rule: moves and ages
      {EffectBossFragment, 4, HalfPi, 1.5, -2, 101.5, 52, 1},
      {EffectHitSpoke, 25, 0, 0, 0, 125, 50, 1},
      {EffectRing, 0, 0, -3, 7, 97, 57, 1},
  };
  // Place resets slot 0 for each row, so no earlier row's motion carries over.
  for (const Case& c : cases) {
    Effect& e = Place(0, c.kind);
    e.x = 100;
    e.y = 50;
    e.speed = c.speed;
    e.angle = c.angle;
    e.vx = c.vx;
    e.vy = c.vy;
    UpdateEffects();
    EXPECT_NEAR(e.x, c.x, 1e-6) << "kind " << c.kind;
    EXPECT_NEAR(e.y, c.y, 1e-6) << "kind " << c.kind;
    EXPECT_EQ(e.age, c.age) << "kind " << c.kind;
    EXPECT_EQ(e.active, 1) << "kind " << c.kind;
  }
}

// Each update prints one error line per bad kind, and the effect is neither aged, faded nor freed;
// slot 0 stays the first free slot because only slot 4 is taken.
TEST_F(EffectPoolFixture, KindOutsideTheTableIsReportedEachFrameAndKept) {
  const int32_t kinds[] = {-1, EffectKindCount, 1000};
  for (int32_t kind : kinds) {
    Effect& e = Place(4, kind);
    e.age = 6;
    e.alpha = 40;
    e.speed = 2;
    for (int32_t frame = 0; frame < 3; ++frame) {
      testing::internal::CaptureStderr();
      UpdateEffects();
      const std::string errors = testing::internal::GetCapturedStderr();
      EXPECT_EQ(errors, "effect error\n") << "kind " << kind;
    }
    EXPECT_EQ(e.active, 1) << "kind " << kind;
    EXPECT_EQ(e.age, 6) << "kind " << kind;
    EXPECT_EQ(e.alpha, 40) << "kind " << kind;
    EXPECT_EQ(FindFreeEffectSlot(), 0);
  }
}

// ---- emitters -----------------------------------------------------------------

TEST_F(EffectPoolFixture, EmittersTakeTheLowestFreeRecordUntilTheTableIsFull) {
  // Fills the emitter table in order; the extra start when the table is full is dropped and
  // changes no record.
  for (int32_t i = 0; i < EmitterCapacity; ++i) StartEffectEmitter(5, i, 2 * i);
  StartEffectEmitter(6, 999, 999);
  for (int32_t i = 0; i < EmitterCapacity; ++i) {
    EXPECT_EQ(EffectEmitters[i].active, 1);
    EXPECT_EQ(EffectEmitters[i].timer, 0);
    EXPECT_EQ(EffectEmitters[i].kind, 5);
    EXPECT_EQ(EffectEmitters[i].x, i);
    EXPECT_EQ(EffectEmitters[i].y, 2 * i);
  }
  // A cleared record is the only free one, so the next start takes it.
  EffectEmitters[9].active = 0;
  StartEffectEmitter(6, 7, 8);
  EXPECT_EQ(EffectEmitters[9].kind, 6);
  EXPECT_EQ(EffectEmitters[9].x, 7);
}

TEST_F(EffectPoolFixture, EmitterWithoutAScriptIsFreedOnItsFirstUpdate) {
  // Kinds that have no script: -1, 2 and 99 are outside the kinds looked up below, and 0 or 1 are
  // added only when their EmitterScripts entry is null.
  std::vector<int32_t> kinds = {-1, 2, 99};
  for (int32_t kind = 0; kind < 2; ++kind) {
    if (!EmitterScripts[kind]) kinds.push_back(kind);
  }
  for (int32_t kind : kinds) {
    StartEffectEmitter(kind, 10, 20);
    // Each kind reuses record 0, since the previous kind's emitter was freed.
    ASSERT_EQ(EffectEmitters[0].active, 1);
    UpdateEffectGroup();
    EXPECT_EQ(EffectEmitters[0].active, 0) << "kind " << kind;
    EXPECT_EQ(CountLiveEffects(), 0) << "kind " << kind;
  }
}

// ---- screen shake ---------------------------------------------------------------

// Every outcome of RandomSpread(5) truncated, over all 10001 draws.
TEST(RandomSpread, FiveTruncatedOverEveryDraw) {
  // The same seed gives the same draws to RandomInt and to RandomSpread.
  constexpr int32_t draws = 200000;
  // Records the draws, then reseeds so that RandomSpread consumes the same sequence, pairing each
  // draw with its truncated outcome.
  std::vector<int32_t> values(draws);
  SeedRandom(7);
  for (int32_t& v : values) v = RandomInt(10000);
  std::map<int32_t, int32_t> outcomeOf;
  SeedRandom(7);
  for (int32_t v : values) {
    const int32_t outcome = static_cast<int32_t>(RandomSpread(5));
    const auto [it, inserted] = outcomeOf.emplace(v, outcome);
    // The same draw must always give the same outcome, so the outcome depends on the draw alone.
    ASSERT_EQ(it->second, outcome) << "draw " << v;
  }
  // All 10001 draw values 0 to 10000 turn up in 200000 draws.
  ASSERT_EQ(outcomeOf.size(), 10001u);
  std::map<int32_t, int32_t> count;
  for (const auto& [v, outcome] : outcomeOf) ++count[outcome];
  // Plus and minus 5 come only from the end draws 0 and 10000; 0 gets 1999 draws because
  // truncation toward zero sends outcomes just below and just above zero to 0.
  const std::map<int32_t, int32_t> expected = {
      {-5, 1},    {-4, 1000}, {-3, 1000}, {-2, 1000}, {-1, 1000}, {0, 1999},
      {1, 1000},  {2, 1000},  {3, 1000},  {4, 1000},  {5, 1},
  };
  EXPECT_EQ(count, expected);
  EXPECT_EQ(outcomeOf[0], -5);
  EXPECT_EQ(outcomeOf[10000], 5);
  EXPECT_EQ(outcomeOf[1000], -4);
  EXPECT_EQ(outcomeOf[999], -4);
  EXPECT_EQ(outcomeOf[9000], 4);
  EXPECT_EQ(outcomeOf[9001], 4);

  SeedRandom(8);
  // A zero spread gives 0 whatever the draw.
  for (int32_t i = 0; i < 1000; ++i) ASSERT_EQ(RandomSpread(0), 0);
}

// While a shake is running, a second start is ignored; once it has ended, a start begins a new
// one.
TEST_F(EffectPoolFixture, ShakeRunsItsDurationAndIsNotRestarted) {
  SeedRandom(3);
  StartScreenShake(5, 360);
  EXPECT_EQ(ShakeActive, 1);
  EXPECT_EQ(ShakeTimer, 0);
  EXPECT_EQ(ShakeX, 0);
  bool moved = false;
  // The timer counts up to the duration; offsets stay within the amplitude of 5.
  for (int32_t update = 1; update <= 360; ++update) {
    UpdateScreenShake();
    ASSERT_EQ(ShakeActive, 1) << update;
    ASSERT_EQ(ShakeTimer, update);
    ASSERT_LE(std::abs(ShakeX), 5);
    ASSERT_LE(std::abs(ShakeY), 5);
    moved = moved || ShakeX != 0 || ShakeY != 0;
    if (update == 100) {
      StartScreenShake(9, 1000);
      EXPECT_EQ(ShakeAmplitude, 5);
      EXPECT_EQ(ShakeDuration, 360);
      EXPECT_EQ(ShakeTimer, 100);
    }
  }
  EXPECT_TRUE(moved);
  // The 361st update ends the shake and zeroes both offsets; a further update leaves the timer at
  // 361, so an ended shake does not count on.
  UpdateScreenShake();
  EXPECT_EQ(ShakeActive, 0);
  EXPECT_EQ(ShakeX, 0);
  EXPECT_EQ(ShakeY, 0);
  UpdateScreenShake();
  EXPECT_EQ(ShakeTimer, 361);

  // Over, it starts anew.
  StartScreenShake(2, 10);
  EXPECT_EQ(ShakeActive, 1);
  EXPECT_EQ(ShakeTimer, 0);
  EXPECT_EQ(ShakeAmplitude, 2);
}

TEST_F(EffectPoolFixture, ShakeTakesTwoTruncatedDrawsPerFrame) {
  // UpdateEffectGroup drives the shake: each frame takes two RandomSpread draws, X then Y,
  // truncated to integers. With no effects or emitters live, nothing else takes draws, so the
  // reseeded sequence predicts them.
  SeedRandom(11);
  std::vector<double> spread;
  for (int32_t i = 0; i < 20; ++i) spread.push_back(RandomSpread(5));
  SeedRandom(11);
  StartScreenShake(5, 360);
  for (int32_t frame = 0; frame < 10; ++frame) {
    UpdateEffectGroup();
    EXPECT_EQ(ShakeX, static_cast<int32_t>(spread[2 * frame])) << frame;
    EXPECT_EQ(ShakeY, static_cast<int32_t>(spread[2 * frame + 1])) << frame;
  }
}

// ---- pictures -------------------------------------------------------------------

constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF,
                   Grey = 0xFF404040, Yellow = 0xFFFFFF00;

// A headless screen cleared to black; the boss draw offsets and the boss effect sheet are saved
// and restored, since the tests below overwrite them.
struct EffectPictureFixture : EffectPoolFixture, ScreenReader {
  double savedOffsetX = 0, savedOffsetY = 0;
  BossSheetCells savedCells{};
  void SetUp() override {
    EffectPoolFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    SetFiltering(0);
    ASSERT_EQ(ClearScreen(), 0);
    savedOffsetX = Boss.drawOffsetX;
    savedOffsetY = Boss.drawOffsetY;
    savedCells = BossSheets[BossSheetEffect];
  }
  void TearDown() override {
    Boss.drawOffsetX = savedOffsetX;
    Boss.drawOffsetY = savedOffsetY;
    BossSheets[BossSheetEffect] = savedCells;
    PlatformEnd();
    EffectPoolFixture::TearDown();
  }
  // A picture of a top and a bottom half, made on the screen and copied.
  static int32_t Halves(uint32_t top, uint32_t bottom, int w, int h) {
    // Draws both halves on the screen, captures them into an offscreen image, then clears the
    // screen; for an odd height the top half gets h / 2 rows.
    const int32_t image = CreateOffscreenImage(w, h, 1);
    DrawRect(0, 0, w, h / 2, top, 1);
    DrawRect(0, h / 2, w, h, bottom, 1);
    CaptureScreen(0, 0, w, h, image, 0);
    ClearScreen();
    return image;
  }
  static Effect& Sprite(int32_t slot, int32_t kind, int32_t image, double x, double y) {
    Effect& e = Place(slot, kind);
    e.image = image;
    e.scale = 1;
    e.x = x;
    e.y = y;
    return e;
  }
  static void DrawAllLayers() {
    // Layers are drawn in rising order from 0 to EffectKindCount - 1, and the tests show that each
    // kind is drawn in the layer of its own number.
    HandBossToEffects();
    for (int32_t layer = 0; layer < EffectKindCount; ++layer) DrawEffects(layer);
  }
  // Forces the alpha byte to full, so colour checks ignore whatever alpha ReadPixel gives.
  uint32_t At(int x, int y) { return ReadPixel(x, y) | 0xFF000000; }
};

TEST_F(EffectPictureFixture, HigherKindCoversLowerKindsWhateverTheSlot) {
  // Red, the death orb, ends on top although it sits in the lowest slot, because its layer is
  // drawn last of these four.
  Sprite(0, EffectDeathOrb, Solid(Red, 40, 40), 200, 200);
  Sprite(1, EffectBossFragment, Solid(Green, 40, 40), 200, 200);
  Sprite(2, EffectRing, Solid(Blue, 40, 40), 200, 200);
  Sprite(3, EffectBlast, Solid(Yellow, 40, 40), 200, 200);
  // Within one kind the later slot is drawn over the earlier.
  Sprite(10, EffectRing, Solid(Green, 40, 40), 400, 200);
  Sprite(11, EffectRing, Solid(Blue, 40, 40), 400, 200);
  DrawAllLayers();
  EXPECT_EQ(At(200, 200), Red);
  EXPECT_EQ(At(400, 200), Blue);
}

TEST_F(EffectPictureFixture, KindOutsideTheTableIsNeverDrawn) {
  // Neither bad kind matches any layer, so the screen stays black.
  const int32_t image = Solid(Red, 40, 40);
  Sprite(0, EffectKindCount, image, 200, 200);
  Sprite(1, -1, image, 300, 200);
  DrawAllLayers();
  EXPECT_EQ(At(200, 200), 0xFF000000);
  EXPECT_EQ(At(300, 200), 0xFF000000);
}

TEST_F(EffectPictureFixture, ScreenRectangleStaysOnScreenWhileASpriteStaysInTheWorld) {
  // A screen-rectangle effect is drawn at its rectangle plus the shake, ignoring the camera; the
  // sprite is drawn at its world position minus the camera, plus the shake.
  Effect& rect = Place(0, EffectBossHitSpark);
  rect.style = EffectStyleScreenRect;
  rect.image = Solid(Green, 8, 8);
  rect.rectLeft = 100;
  rect.rectTop = 100;
  rect.rectRight = 140;
  rect.rectBottom = 130;
  Sprite(1, EffectBlast, Solid(Red, 20, 20), 1300, 1000);
  struct Case {
    double cameraX, cameraY;
    int32_t shakeX, shakeY;
    int spriteX, spriteY;  // the sprite's centre on screen
  };
  // Worked: the sprite at (1300, 1000) with the camera at (1100, 800) and shake (3, -4) lands at
  // (203, 196); its 20-pixel square is red 8 from the centre and black 12 out.
  const Case cases[] = {
      {1000, 900, 0, 0, 300, 100},
      {1250, 700, 0, 0, 50, 300},
      {1100, 800, 3, -4, 203, 196},
  };
  for (const Case& c : cases) {
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    ShakeX = c.shakeX;
    ShakeY = c.shakeY;
    ClearScreen();
    DrawAllLayers();
    // The rectangle spans 40 by 30 from (100, 100) shifted by the shake; probes at +42 across and
    // +32 down fall just past its edges.
    const int left = 100 + c.shakeX, top = 100 + c.shakeY;
    EXPECT_EQ(At(left + 1, top + 1), Green) << c.cameraX;
    EXPECT_EQ(At(left + 38, top + 28), Green) << c.cameraX;
    EXPECT_EQ(At(left - 2, top + 10), 0xFF000000) << c.cameraX;
    EXPECT_EQ(At(left + 42, top + 10), 0xFF000000) << c.cameraX;
    EXPECT_EQ(At(left + 10, top + 32), 0xFF000000) << c.cameraX;
    EXPECT_EQ(At(c.spriteX - 8, c.spriteY - 8), Red) << c.cameraX;
    EXPECT_EQ(At(c.spriteX + 8, c.spriteY + 8), Red) << c.cameraX;
    EXPECT_EQ(At(c.spriteX + 12, c.spriteY), 0xFF000000) << c.cameraX;
    EXPECT_EQ(At(c.spriteX - 12, c.spriteY), 0xFF000000) << c.cameraX;
  }
}

TEST_F(EffectPictureFixture, BossAnimationPlaysItsCellsBackwardsWithoutTheCamera) {
  // Four coloured cells stand in for the boss effect sheet.
  const uint32_t colours[4] = {Red, Green, Blue, Yellow};
  BossSheets[BossSheetEffect].count = 4;
  for (int32_t i = 0; i < 4; ++i) BossSheets[BossSheetEffect].cells[i] = Solid(colours[i], 20, 20);
  Boss.drawOffsetX = 30;
  Boss.drawOffsetY = -10;
  CameraX = 5000;
  CameraY = 700;
  ShakeX = 2;
  // Expected position: 300 + 30 + 2 = 332 across and 210 - 10 = 200 down, with the camera ignored.
  Effect& e = Sprite(0, EffectWhiteFlash, 0, 300, 210);
  e.style = EffectStyleBossAnim;
  struct Case {
    int32_t age;
    uint32_t colour;
  };
  // Worked: each 5 frames steps back one cell from the last. Age 47 gives step 9, and 9 mod 4 = 1,
  // so cell 3 - 1 = 2 is Blue; age 53 gives step 10, so cell 1 is Green; age 20 wraps back to
  // Yellow.
  const Case cases[] = {
      {0, Yellow}, {4, Yellow}, {5, Blue},    {10, Green}, {15, Red},
      {19, Red},   {20, Yellow}, {47, Blue}, {53, Green},
  };
  for (const Case& c : cases) {
    e.age = c.age;
    ClearScreen();
    DrawAllLayers();
    EXPECT_EQ(At(332, 200), c.colour) << "age " << c.age;
    EXPECT_EQ(At(332 - 12, 200), 0xFF000000) << "age " << c.age;
    EXPECT_EQ(At(332 + 12, 200), 0xFF000000) << "age " << c.age;
  }
}

TEST_F(EffectPictureFixture, BlendValueIsClampedAndTheBlendEndsWithTheEffect) {
  struct Case {
    int32_t blend, alpha;
    uint32_t seen;  // a grey effect over a grey floor
  };
  // Additive blending adds the grey 0x40 once more, giving 0x80, with alpha clamped so 381 equals
  // 255 and -5 adds nothing; blend values 0, 2 and 3 leave grey over grey.
  const Case cases[] = {
      {1, 381, 0xFF808080},  // additive, past the top
      {1, 255, 0xFF808080},
      {1, -5, Grey},         // additive, below nothing
      {2, 381, Grey},        // alpha blending grey over grey
      {0, 381, Grey},
      {3, 0, Grey},          // no blending at all
  };
  const int32_t image = Solid(Grey, 40, 40);
  for (const Case& c : cases) {
    ClearScreen();
    DrawRect(0, 0, 800, 600, Grey, 1);
    Effect& e = Sprite(0, EffectDeathOrb, image, 200, 200);
    e.blend = c.blend;
    e.alpha = c.alpha;
    DrawAllLayers();
    EXPECT_EQ(At(200, 200), c.seen) << c.blend << " " << c.alpha;
    // The clamp is applied only when drawing; the stored alpha is unchanged.
    EXPECT_EQ(e.alpha, c.alpha);
    // Whatever the effect did, later draws are plain.
    DrawRect(400, 400, 420, 420, Red, 1);
    // A plain rectangle drawn afterwards comes out fully red, so the effect's blend mode has been
    // reset.
    EXPECT_EQ(At(410, 410), Red) << c.blend << " " << c.alpha;
  }
}

// --reduce-flashing takes the screen at most 60% of the way to white under
// the white-out, in the picture only; other pictures and the effect's own
// alpha are left alone.
TEST_F(EffectPictureFixture, ReducedFlashingCapsOnlyTheWhiteOut) {
  struct Case {
    bool reduce, whiteOut;
    uint32_t floor, seen;  // a white picture at full alpha over the floor
  };
  // Over black, 60% of 0xFF is 0x99.
  const Case cases[] = {
      {false, true, 0xFF000000, 0xFFFFFFFF},
      {true, true, 0xFF000000, 0xFF999999},
      {true, true, Grey, 0xFFB2B2B2},  // 0x40 + 60% of the way from 0x40 to 0xFF
      {true, false, 0xFF000000, 0xFFFFFFFF},
  };
  const int32_t savedWhiteOut = WhiteOutImage;
  // Two images with the same pixels: only the one stored in WhiteOutImage is capped, so the cap
  // goes by image identity rather than by colour.
  const int32_t white = Solid(0xFFFFFFFF, 40, 40), other = Solid(0xFFFFFFFF, 40, 40);
  WhiteOutImage = white;
  for (const Case& c : cases) {
    ReduceFlashing = c.reduce;
    DrawRect(0, 0, 800, 600, c.floor, 1);
    Effect& e = Sprite(0, EffectWhiteFlash, c.whiteOut ? white : other, 200, 200);
    e.blend = EffectBlendAdd;
    e.alpha = 255;
    DrawAllLayers();
    EXPECT_EQ(At(200, 200), c.seen) << c.reduce << " " << c.whiteOut << " " << c.floor;
    EXPECT_EQ(e.alpha, 255);
  }
  // Both globals are restored, because they outlive the fixture.
  ReduceFlashing = false;
  WhiteOutImage = savedWhiteOut;
}

TEST_F(EffectPictureFixture, BeamCornersRunAlongItsAngle) {
  // Red top half, blue bottom half: the image's top lies on the left of the
  // beam's direction.
  const int32_t image = Halves(Red, Blue, 16, 16);
  struct Case {
    double x, y, length, thickness, angle;
    int redX, redY, blueX, blueY;    // inside the strip
    int outX1, outY1, outX2, outY2;  // past either end
  };
  // Worked: at angle 0 the strip runs from x 100 to 180 and spans y 190 to 210, red above the
  // centre line and blue below, black at 96 and 184; at HalfPi it runs from y 100 to 160 with red
  // on the x 405 side.
  const Case cases[] = {
      {100, 200, 80, 20, 0, 140, 195, 140, 205, 96, 200, 184, 200},
      {400, 100, 60, 20, HalfPi, 405, 130, 395, 130, 400, 96, 400, 164},
      {600, 400, 50, 10, Pi, 575, 403, 575, 397, 604, 400, 546, 400},
  };
  for (const Case& c : cases) {
    ClearScreen();
    DrawImageBeam(c.x, c.y, c.length, c.thickness, image, c.angle);
    EXPECT_EQ(At(c.redX, c.redY), Red) << c.angle;
    EXPECT_EQ(At(c.blueX, c.blueY), Blue) << c.angle;
    EXPECT_EQ(At(c.outX1, c.outY1), 0xFF000000) << c.angle;
    EXPECT_EQ(At(c.outX2, c.outY2), 0xFF000000) << c.angle;
  }
  // A beam effect is placed in the world.
  ClearScreen();
  // A beam effect uses width as its length and height as its thickness, at x 1100 - 1000 = 100 on
  // screen, with angle 0 from Place; this matches the first case.
  CameraX = 1000;
  Effect& e = Place(0, EffectBossGlow);
  e.style = EffectStyleBeam;
  e.image = image;
  e.x = 1100;
  e.y = 300;
  e.width = 80;
  e.height = 20;
  DrawAllLayers();
  EXPECT_EQ(At(140, 295), Red);
  EXPECT_EQ(At(140, 305), Blue);
  EXPECT_EQ(At(96, 300), 0xFF000000);
}

}  // namespace
