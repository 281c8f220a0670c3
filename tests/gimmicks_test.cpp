// The stage hazards: wind gusts, lava blobs and rolling rocks, their hits
// both ways and where the boss fight runs them.
#include <cmath>
#include <set>

#include "game_run.h"
#include "boss/boss.h"
#include "combat/combat.h"
#include "hazard/hazard.h"
#include "player_fixture.h"
#include "screen_check.h"

namespace {

// Every gimmick test starts from an empty gimmick and effect table, a floor along y 490 from x
// -200 to 1000, the player standing at (400, 490) and a zeroed sword record. Several expectations
// build on these values, such as PlayerX 400 plus the push. TearDown puts StageIndex back to 0 so
// that a boss-fight case does not carry its stage into later tests.
struct GimmickFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    ClearGimmicks();
    ClearEffects();
    AddFloor(-200, 1000, 490);
    StandOn(400, 490);
    PlayerAttack = {};
  }
  void TearDown() override {
    ClearGimmicks();
    ClearEffects();
    StageIndex = 0;
    PlayerFixture::TearDown();
  }
  // Only state, the 120-frame duration and the push are set and the rest is zeroed, so a gust has
  // no box; the push test shows this duration giving 121 pushed frames.
  static GimmickObject& Gust(int32_t slot, double push) {
    GimmickObject& g = GimmickObjects[slot];
    g = {};
    g.state = GimmickActive;
    g.duration = 120;
    g.vx = push;
    return g;
  }
  // The box edges are set by hand to match the 32 x 32 box centred on (x, y), so hit tests see the
  // blob where it stands before its first update moves it.
  static GimmickObject& Blob(int32_t slot, double x, double y) {
    GimmickObject& g = GimmickObjects[slot];
    g = {};
    g.state = GimmickActive;
    g.x = x;
    g.y = y;
    g.width = g.height = 32;
    g.left = x - 16;
    g.top = y - 16;
    g.right = x + 16;
    g.bottom = y + 16;
    return g;
  }
  // Only the active flag and the box are set; kind and damage keep whatever PlayerAttack holds,
  // which is zero after SetUp.
  static void Swinging(double left, double top, double right, double bottom) {
    PlayerAttack.active = 1;
    PlayerAttack.left = left;
    PlayerAttack.top = top;
    PlayerAttack.right = right;
    PlayerAttack.bottom = bottom;
  }
  // The lava without its spawner: frame 500 of a cycle spawns nothing.
  static void LavaFrame() {
    // Frame 500 of a 1200-frame cycle lies past the spout window, which ends at 400. Clearing the
    // sound requests lets a test expect a count of exactly 1 for the frame it just ran.
    SceneTimer = 500;
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    UpdateLavaGimmick();
  }
};

// ---- wind -----------------------------------------------------------------------

TEST_F(GimmickFixture, WindSpawnsOnEveryThousandthFrameWithItsPushByOneDraw) {
  struct Case {
    int32_t timer;
    uint32_t seed;
    bool spawns;
  };
  // Only multiples of 1000 spawn, and 0 counts as one.
  const Case cases[] = {{999, 1, false}, {1000, 1, true}, {1001, 1, false},
                        {2000, 2, true}, {3000, 3, true}, {0, 4, true}};
  int32_t pushes[2] = {};
  for (const Case& c : cases) {
    SetUp();
    SeedRandom(c.seed);
    // The push is drawn from the same seed before the call and the seed is then reset, so the
    // gust's own RandomInt(1) gives the same value: 0 means +5, anything else -5.
    const double expected = RandomInt(1) == 0 ? 5 : -5;
    SeedRandom(c.seed);
    SceneTimer = c.timer;
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    UpdateWindGimmick();
    const GimmickObject& g = GimmickObjects[0];
    if (!c.spawns) {
      EXPECT_EQ(CountLiveGimmicks(), 0) << c.timer;
      EXPECT_EQ(SoundRequests[SoundWind], 0) << c.timer;
      continue;
    }
    // Indexed by sign: slot 1 counts +5 gusts and slot 0 counts -5 gusts, so both directions must
    // show up across the seeds.
    pushes[expected > 0] += 1;
    EXPECT_EQ(g.state, GimmickActive) << c.timer;
    EXPECT_EQ(g.duration, 120) << c.timer;
    EXPECT_EQ(g.counter, 1) << c.timer;
    EXPECT_EQ(g.vx, expected) << c.timer;
    EXPECT_EQ(PlayerX, 400 + expected) << "pushed in its first frame";
    EXPECT_EQ(SoundRequests[SoundWind], 1) << c.timer;
    // Eight gusts across the screen drift with the push.
    int32_t gusts = 0;
    for (const Effect& e : Effects) {
      if (!e.active) continue;
      EXPECT_EQ(e.kind, EffectWindGust);
      EXPECT_EQ(e.vx, expected);
      gusts += 1;
    }
    EXPECT_EQ(gusts, 8) << c.timer;
  }
  EXPECT_GT(pushes[0], 0) << "the seeds should give both pushes";
  EXPECT_GT(pushes[1], 0) << "the seeds should give both pushes";
}

TEST_F(GimmickFixture, AGustPushesThePlayerAndTheSwordFor121Frames) {
  Gust(3, -5);
  // Frame 1 is not a multiple of 1000, so the spawner adds no second gust.
  SceneTimer = 1;
  PlayerAttack.left = 420;
  PlayerAttack.right = 480;
  PlayerAttack.startX = 410;
  int32_t pushedFrames = 0;
  for (int32_t frame = 0; frame < 130; ++frame) {
    // Moving the player back to 400 each frame makes every pushed frame show as exactly 395.
    PlayerX = 400;
    UpdateWindGimmick();
    if (PlayerX != 400) {
      EXPECT_EQ(PlayerX, 395) << frame;
      pushedFrames += 1;
    }
  }
  EXPECT_EQ(pushedFrames, 121);
  EXPECT_EQ(GimmickObjects[3].state, GimmickFree);
  // The sword box and its start go along, even while no swing runs.
  EXPECT_EQ(PlayerAttack.left, 420 - 5 * 121);
  EXPECT_EQ(PlayerAttack.right, 480 - 5 * 121);
  EXPECT_EQ(PlayerAttack.startX, 410 - 5 * 121);
}

TEST_F(GimmickFixture, AGustStopsForGoodOnceThePlayerLeavesTheBand) {
  struct Case {
    double startX, push, endX;
  };
  const Case cases[] = {
      {900, 5, 900},   // starts outside: never pushes
      {900, -5, 900},
      {10, -5, 10},
      {760, 5, 785},   // 780 is still inside, so one more push
      {40, -5, 15},
      {400, 5, 785},
      {400, -5, 15},
  };
  // Traced from 40 with -5, the player goes 40, 35, 30, 25, 20, 15; 20 still counts as inside, so
  // it is pushed once more, while 15 is outside and the pushes stop. From 400 with +5, 77 pushes
  // reach 785, well within the gust's 121 frames.
  for (const Case& c : cases) {
    SetUp();
    Gust(0, c.push);
    SceneTimer = 1;
    PlayerX = c.startX;
    for (int32_t frame = 0; frame < 121; ++frame) UpdateWindGimmick();
    EXPECT_EQ(PlayerX, c.endX) << c.startX << " " << c.push;
    // Back in the band, a spent gust stays spent.
    if (GimmickObjects[0].state == GimmickActive) {
      PlayerX = 400;
      UpdateWindGimmick();
      EXPECT_EQ(PlayerX, 400);
    }
  }
}

// ---- lava -----------------------------------------------------------------------

TEST_F(GimmickFixture, LavaCycleSpawnsTenBlobsThenThirtySpoutsFromOneLane) {
  // A fixed seed and cycles 1 to 6 keep the run repeatable and stay clear of frame 0, which spawns
  // nothing.
  SeedRandom(11);
  std::set<double> lanes;
  for (int32_t cycle = 1; cycle <= 6; ++cycle) {
    int32_t small = 0, spouts = 0, late = 0;
    std::set<double> xs;
    for (int32_t q = 0; q < 1200; ++q) {
      SceneTimer = cycle * 1200 + q;
      UpdateLavaGimmick();
      for (const GimmickObject& g : GimmickObjects) {
        // A counter of 1 singles out blobs spawned in this call, so each blob is counted once
        // across the loop.
        if (g.state != GimmickActive || g.counter != 1) continue;
        // One frame after the spawn: the start plus one step of gravity.
        xs.insert(std::round(g.x - g.vx));
        // Undoing one move gives back the spawn height: y after the frame is the spawn y plus the
        // new vy, so y minus vy is 580.
        EXPECT_NEAR(g.y - g.vy, 580, 1e-9);
        EXPECT_GE(g.vx, -5);
        EXPECT_LE(g.vx, 5);
        if (q < 100) {
          small += 1;
          // Gravity has already added 0.5, so small blobs start with vy from -8 to 2 and spouts
          // from -20 to -10.
          EXPECT_GE(g.vy, -7.5) << q;
          EXPECT_LE(g.vy, 2.5) << q;
        } else if (q < 400) {
          spouts += 1;
          EXPECT_GE(g.vy, -19.5) << q;
          EXPECT_LE(g.vy, -9.5) << q;
        } else {
          late += 1;
        }
      }
    }
    EXPECT_EQ(small, 10) << cycle;
    EXPECT_EQ(spouts, 30) << cycle;
    EXPECT_EQ(late, 0) << cycle;
    // xs holds the rounded spawn x of every blob in the cycle, so a single entry proves that they
    // all came from one lane.
    ASSERT_EQ(xs.size(), 1u) << "one lane per cycle";
    const double x = *xs.begin();
    EXPECT_TRUE(x == 100 || x == 400 || x == 700) << x;
    lanes.insert(x);
  }
  EXPECT_GT(lanes.size(), 1u) << "the lane is drawn anew each cycle";
}

TEST_F(GimmickFixture, TheFirstFrameOfAFightSpawnsNoLava) {
  // Frame 0 is skipped: the first cycle has nine small blobs.
  SceneTimer = 0;
  UpdateLavaGimmick();
  EXPECT_EQ(CountLiveGimmicks(), 0);
  int32_t spawned = 0;
  for (SceneTimer = 1; SceneTimer < 100; ++SceneTimer) {
    UpdateLavaGimmick();
    for (const GimmickObject& g : GimmickObjects) {
      if (g.state != GimmickActive || g.counter != 1) continue;
      spawned += 1;
      EXPECT_NEAR(g.x - g.vx, 100, 1e-9) << "lane 0 until a cycle draws one";
    }
  }
  // Nine spawns over frames 1 to 99 against ten per full cycle show that only frame 0 is missing.
  EXPECT_EQ(spawned, 9);
}

TEST_F(GimmickFixture, LavaFallsSpinsAndLeavesTheArea) {
  // Traced: gravity first turns vy from -4 to -3.5, then x moves to 298 and y to 496.5, giving
  // left 282 and bottom 512.5 for the 16-pixel half size.
  GimmickObject& g = Blob(0, 300, 500);
  g.vx = -2;
  g.vy = -4;
  LavaFrame();
  EXPECT_EQ(g.vy, -3.5);
  EXPECT_EQ(g.x, 298);
  EXPECT_EQ(g.y, 496.5);
  EXPECT_EQ(g.left, 282);
  EXPECT_EQ(g.bottom, 512.5);
  EXPECT_EQ(g.counter, 1);
  EXPECT_EQ(g.spin, 0) << "turns from counter 0, the wrong way for vx <= 0";
  LavaFrame();
  EXPECT_DOUBLE_EQ(g.spin, -0.052359877166666666);

  struct Case {
    double x, y;
    bool stays;
  };
  // Bounds after the move; gravity adds 0.5 to y.
  const Case cases[] = {{900, 300, true}, {900.5, 300, false}, {-100, 300, true},
                        {-100.5, 300, false}, {400, -100.5, true}, {400, -101, false},
                        {400, 699.5, true}, {400, 700, false}};
  for (const Case& c : cases) {
    // Slot 1 is refilled for each case with zero velocity, so only gravity moves it.
    GimmickObject& b = Blob(1, c.x, c.y);
    LavaFrame();
    EXPECT_EQ(b.state != GimmickFree, c.stays) << c.x << "," << c.y;
  }
}

TEST_F(GimmickFixture, ABlobBattedTwiceFliesAwayFromThePlayerEachTime) {
  GimmickObject& g = Blob(2, 500, 400);
  Blob(3, 700, 100);  // outside the swing: untouched
  PlayerX = 400;
  Swinging(450, 350, 550, 450);
  LavaFrame();
  EXPECT_EQ(g.state, GimmickBatted);
  // The player at 400 is left of the blob at 500, so the blob goes right at 20; its upward speed
  // is random, between -10 and -5.
  EXPECT_EQ(g.vx, 20);
  EXPECT_GE(g.vy, -10);
  EXPECT_LE(g.vy, -5);
  EXPECT_EQ(GimmickObjects[3].state, GimmickActive);
  EXPECT_EQ(SoundRequests[SoundEnemyDamage], 1);
  EXPECT_EQ(CountLiveEffects(), 7) << "the hit spark and six spokes";
  EXPECT_EQ(PlayerAttack.right, 550) << "the swing's box stays";

  // The player runs past it and swings again: now it goes left.
  LavaFrame();
  PlayerX = g.x + 100;
  Swinging(g.left, g.top, g.right, g.bottom);
  LavaFrame();
  EXPECT_EQ(g.state, GimmickBatted);
  EXPECT_EQ(g.vx, -20);

  // Straight above the player counts as left of it.
  GimmickObject& above = Blob(4, 300, 300);
  // The player and the blob share x 300, and the blob still flies left.
  PlayerX = 300;
  Swinging(250, 250, 350, 350);
  LavaFrame();
  EXPECT_EQ(above.vx, -20);
}

TEST_F(GimmickFixture, ABattedBlobHitsTheFirstEnemyOnlyAndSparesThePlayer) {
  // A bare active enemy with 100 hp and a 64 x 64 box centred on (x, 400).
  auto enemyAt = [](int32_t slot, double x) {
    Enemy& e = Enemies[slot];
    e = {};
    e.state = EnemyActive;
    e.hp = 100;
    e.x = x;
    e.y = 400;
    e.left = x - 32;
    e.right = x + 32;
    e.top = 368;
    e.bottom = 432;
  };
  enemyAt(0, 640);
  enemyAt(1, 640);  // touched in the same frame: the blob is spent on slot 0
  GimmickObject& g = Blob(0, 440, 440);
  PlayerX = 400;
  Swinging(420, 420, 460, 460);
  LavaFrame();
  ASSERT_EQ(g.state, GimmickBatted);
  // With vy held at 0 the blob's box stays across y 440, inside the enemies' 368 to 432 band,
  // while it flies right.
  g.vy = 0;  // keep it level for the flight

  // Over the player, batted: no damage.
  const double x = g.x, y = g.y;
  // The box is moved over the player for this one check and then put back where the blob really
  // is.
  g.left = PlayerX - 16, g.right = PlayerX + 16, g.top = PlayerY - 16, g.bottom = PlayerY + 16;
  PlayerAttack = {};
  TakePlayerHits();
  EXPECT_EQ(Player.hp, 120);
  EXPECT_EQ(PlayerState, PlayerNormal);
  g.left = x - 16, g.right = x + 16, g.top = y - 16, g.bottom = y + 16;

  int32_t frames = 0;
  // Each frame moves the blob and then lets HitEnemies test it against the enemy table. The
  // 30-frame cap ends the loop even if the blob never reaches the enemies at 640.
  while (g.state == GimmickBatted && frames < 30) {
    LavaFrame();
    g.vy = 0;
    HitEnemies();
    frames += 1;
  }
  EXPECT_EQ(g.state, GimmickFree);
  // A batted blob takes 20 hp and leaves hit kind 0; slot 1 is untouched because the blob is freed
  // on its first hit.
  EXPECT_EQ(Enemies[0].hp, 80);
  EXPECT_EQ(Enemies[0].state, EnemyHurt);
  EXPECT_EQ(Enemies[0].hitKind, 0);
  EXPECT_EQ(Enemies[1].hp, 100);
  EXPECT_EQ(Enemies[1].state, EnemyActive);
}

// ---- rocks ----------------------------------------------------------------------

TEST_F(GimmickFixture, RocksRollInFromEitherSideAndLandAboveTheFloorLine) {
  struct Case {
    uint32_t seed;
    double floorLeftY, floorRightY;  // the floor line from x -200 to 1000
  };
  // The first three seeds roll on a flat floor; the fourth slopes from 520 on the left to 420 on
  // the right.
  const Case cases[] = {{1, 490, 490}, {2, 490, 490}, {3, 490, 490}, {4, 520, 420}};
  bool sides[2] = {};
  for (const Case& c : cases) {
    SetUp();
    SegmentCount = 0;
    AddSegment(-200, c.floorLeftY, 1000, c.floorRightY);
    SeedRandom(c.seed);
    // The side comes from the same one-number draw the spawner makes: 0 means from the left.
    const bool fromLeft = RandomInt(1) == 0;
    sides[fromLeft] = true;
    SeedRandom(c.seed);
    SceneTimer = 1000;
    UpdateRockGimmick();
    GimmickObject& g = GimmickObjects[0];
    ASSERT_EQ(g.state, GimmickActive);
    EXPECT_EQ(g.vx, fromLeft ? 4 : -4);
    EXPECT_EQ(g.x, (fromLeft ? -100 : 900) + g.vx) << "moved in its first frame";
    EXPECT_EQ(g.width, 64);
    EXPECT_EQ(g.bodyProbe.radius, 64);
    // It falls until the probe meets the floor, then sits 32 above the line.
    const TerrainSegment& f = TerrainSegments[0];
    bool landed = false;
    for (SceneTimer = 1001; SceneTimer < 1100 && !landed; ++SceneTimer) {
      const double xBefore = g.x, vyBefore = g.vy;
      UpdateRockGimmick();
      if (vyBefore > 0 && g.vy == 0) {
        landed = true;
        // The floor height under the rock comes from the segment's angle and first point, taken at
        // the x the rock had before this frame's step; the rock's centre then sits 32 above it.
        const double lineY = std::tan(f.angle) * (xBefore - f.x1) + f.y1;
        EXPECT_NEAR(g.y, lineY - 32, 1e-9) << c.seed;
      }
    }
    ASSERT_TRUE(landed) << c.seed;
    // The sloped floor is only checked for landing, not for rolling.
    if (c.floorLeftY != c.floorRightY) continue;
    // On a flat floor it rolls on at 4 pixels a frame, never leaving the line.
    for (int32_t frame = 0; frame < 60; ++frame) {
      const double xBefore = g.x;
      UpdateRockGimmick();
      EXPECT_EQ(g.x - xBefore, g.vx);
      EXPECT_EQ(g.y, c.floorLeftY - 32);
      EXPECT_EQ(g.vy, 0);
    }
  }
  EXPECT_TRUE(sides[0] && sides[1]) << "the seeds should give both sides";
}

TEST_F(GimmickFixture, RocksNeverLeaveSoTheTableFillsAndTheSpawnerStops) {
  // One rock spawns every 1000 frames and none is ever freed, so 127 are live by frame 127999 and
  // the spawn at 128000 fills the table.
  for (SceneTimer = 1; SceneTimer <= 128000; ++SceneTimer) {
    UpdateRockGimmick();
    if (SceneTimer == 127999) {
      EXPECT_EQ(CountLiveGimmicks(), 127);
    }
  }
  EXPECT_EQ(CountLiveGimmicks(), 128);
  EXPECT_EQ(FindFreeGimmick(), -1);
  // A full table draws no random number: the next draw is the seed's first.
  SeedRandom(5);
  const int first = RandomInt(10000);
  SeedRandom(5);
  SceneTimer = 129000;
  UpdateRockGimmick();
  EXPECT_EQ(RandomInt(10000), first);
  EXPECT_EQ(CountLiveGimmicks(), 128);
}

// ---- the table and the fight ------------------------------------------------------

TEST_F(GimmickFixture, FindFreeGimmickTakesTheFirstFreeSlot) {
  EXPECT_EQ(FindFreeGimmick(), 0);
  Blob(0, 0, 0);
  // A batted gimmick counts as live and is not free; only GimmickFree slots are handed out.
  Blob(1, 0, 0).state = GimmickBatted;
  EXPECT_EQ(FindFreeGimmick(), 2);
  EXPECT_EQ(CountLiveGimmicks(), 2);
  for (int32_t slot = 0; slot < GimmickCapacity; ++slot) Blob(slot, 0, 0);
  // With every slot filled, freeing 77 makes it the only answer.
  GimmickObjects[77].state = GimmickFree;
  EXPECT_EQ(FindFreeGimmick(), 77);
}

TEST_F(GimmickFixture, TheBossFightRunsItsStagesHazardAndTheBossStartClearsIt) {
  struct Case {
    int32_t stage;
    int32_t timer;
    int32_t live;
  };
  // Indices 2 and 4 spawn at frame 1000, index 3 at frame 10, and 0, 1 and 5 spawn nothing at
  // these frames.
  const Case cases[] = {{0, 1000, 0}, {1, 1000, 0}, {2, 1000, 1}, {3, 10, 1},
                        {4, 1000, 1}, {5, 1000, 0}};
  for (const Case& c : cases) {
    SetUp();
    SceneState = SceneBossFight;
    StageIndex = c.stage;
    SceneTimer = c.timer;
    RunSceneWork();
    EXPECT_EQ(CountLiveGimmicks(), c.live) << "stage index " << c.stage;
  }
  // Outside the table nothing runs.
  RunStageGimmicks(-1);
  RunStageGimmicks(6);

  // The boss start, the boss clear and an area start each empty the table.
  Blob(9, 100, 100);
  Gust(10, 5);
  StageIndex = 0;
  SceneState = SceneBossStart;
  RunSceneWork();
  EXPECT_EQ(SceneState, SceneBossFight);
  EXPECT_EQ(CountLiveGimmicks(), 0);
  Blob(9, 100, 100);
  LeaveBossFight();
  EXPECT_EQ(CountLiveGimmicks(), 0);
  Blob(9, 100, 100);
  SceneState = SceneAreaStart;
  RunSceneWork();
  EXPECT_EQ(SceneState, ScenePlay);
  EXPECT_EQ(CountLiveGimmicks(), 0);
}

// Saves the gimmick image handles and the loaded flag so TearDown can restore them after the solid
// test pictures; PlatformEnd closes the headless screen that SetUp opened.
struct GimmickDrawFixture : GimmickFixture, ScreenReader {
  int32_t savedImages[GimmickImageCount] = {};
  bool savedLoaded = false;
  void SetUp() override {
    GimmickFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    std::memcpy(savedImages, GimmickImages, sizeof GimmickImages);
    savedLoaded = HazardPictureLoaded;
  }
  void TearDown() override {
    std::memcpy(GimmickImages, savedImages, sizeof GimmickImages);
    HazardPictureLoaded = savedLoaded;
    PlatformEnd();
    GimmickFixture::TearDown();
  }
};

TEST_F(GimmickDrawFixture, FourFramesOfTenAndOnlyOnStagesWithAPicture) {
  // One colour per animation frame, so the pixel read tells which image was drawn.
  const uint32_t colours[GimmickImageCount] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int32_t i = 0; i < GimmickImageCount; ++i) GimmickImages[i] = Solid(colours[i], 16, 16);
  struct Case {
    int32_t loadedStage, counter, state;
    uint32_t colour;  // 0: nothing drawn
  };
  // The image follows counter divided by 10, taken modulo 4: 9 shows image 0, 10 image 1, 25 image
  // 2, 39 image 3, and 40 wraps back to image 0. A batted blob is drawn too; a free one is not.
  const Case cases[] = {
      {3, 0, GimmickActive, colours[0]}, {3, 9, GimmickActive, colours[0]},
      {3, 10, GimmickActive, colours[1]}, {4, 25, GimmickBatted, colours[2]},
      {4, 39, GimmickActive, colours[3]}, {4, 40, GimmickActive, colours[0]},
      {4, 10, GimmickFree, 0},
      // Stage 3's gusts have no picture, whatever the slots hold.
      {2, 0, GimmickActive, 0}, {0, 0, GimmickActive, 0},
  };
  for (const Case& c : cases) {
    ClearScreen();
    // The picture is drawn only when the chosen stage's content has a gimmick picture: indices 3
    // and 4 have one, 2 and 0 do not.
    HazardPictureLoaded = Stages[c.loadedStage].content.gimmick != nullptr;
    GimmickObject& g = Blob(0, 400, 300);
    g.state = c.state;
    g.counter = c.counter;
    DrawGimmicks();
    EXPECT_EQ(ReadPixel(400, 300) & 0xFFFFFF, c.colour & 0xFFFFFF)
        << c.loadedStage << " " << c.counter;
  }
  // Turned by its spin about its centre: a 16-pixel square turned 45 degrees
  // reaches 11 pixels along the diagonal's axis.
  ClearScreen();
  HazardPictureLoaded = true;
  GimmickObject& g = Blob(0, 400, 300);
  g.spin = 0.7853981575;
  DrawGimmicks();
  // The upright square ends at x 408, so colour at 410 shows the square was turned; (409, 291)
  // lies outside it either way.
  EXPECT_EQ(ReadPixel(410, 300) & 0xFFFFFF, colours[0] & 0xFFFFFF);
  EXPECT_EQ(ReadPixel(409, 291) & 0xFFFFFF, 0u);
}

TEST(GimmickTrace, TheTraceCountsLiveGimmicks) {
  // One trace line per frame, and over five headless frames of the fight each one reports no live
  // gimmicks.
  const GameRun run = RunGameBinary("--headless --boss 1 --frames 5 --trace");
  ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
  ASSERT_EQ(run.trace.size(), 5u);
  for (const TraceLine& line : run.trace) EXPECT_EQ(Int(line, "gimmicks"), 0);
}

}  // namespace
