/*
 * Tests the scene state machine by calling its functions directly on the game's globals, then
 * checks whole headless frames with pixels and sound read back. SceneFixture puts the scene, fade,
 * kill and player globals back to their starting values and switches input to a scripted keyboard,
 * so Hold chooses which keys the next SampleInput sees. Each scene test sets globals, calls
 * FadeSplash, FadeEnding, FadeToBlack, RunSceneWork or a reset, and reads the globals back.
 * FrameFixture adds the headless screen, a sound fake and numbered sound handles, and TearDown
 * restores the handles and the two images it replaces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "screen_check.h"
#include "sound_fake.h"

namespace {

// Scene globals back to program start, and no keys held.
struct SceneFixture : ::testing::Test {
  // The key array given to the scripted input; Hold rewrites it whole, so any key it does not name
  // reads as released.
  uint8_t keys[256] = {};
  void SetUp() override {
    SceneState = SceneTimer = StageIndex = WaveIndex = FadeLevel = FadeTimer = 0;
    AreaKills = TotalKills = 0;
    // The goal sits at (10240, 0); GoalTestIsStrict and the area-clear test place the player
    // relative to it.
    GoalX = 10240;
    GoalY = 0;
    RunFrameQuit = false;
    RequestedScene = NoSceneRequested;
    MusicState = 0;
    std::memset(&Player, 0, sizeof Player);
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    SetDefaultBindings();
    // Scripted input stays on for the whole test, so samples read Hold's array and not a device;
    // TearDown turns it off.
    SetScriptedInput(1);
    Hold();
  }
  void TearDown() override { SetScriptedInput(0); }
  // Holds the given keys from the next sample on.
  void Hold(std::initializer_list<int> held = {}) {
    std::memset(keys, 0, sizeof keys);
    for (int k : held) keys[k] = 1;
    // Later samples read this array until Hold is called again.
    FeedScriptedInput(keys, 0);
  }
  // Keyboard and pad are both sampled, as in a real frame, so the held-frame counters advance and
  // a fresh press can be told from a key still held.
  void SampleInput() {
    ReadKeyboardState();
    ReadPadState();
  }
};

// The splash brightness on entry t = 0..499, as the logo shows it.
int32_t SplashLevelAfter(int t) {
  if (t == 0) return 0;
  if (t < 128) return 2 * t;
  if (t < 278) return 255;
  if (t < 406) return 255 - 2 * (t - 277);
  return -1;
}

// SceneState is forced back to SceneLogo before every call, so the check at t < 499 shows
// FadeSplash leaves the scene alone until its 500th call. That call switches to the given scene,
// resets FadeTimer to 0 and leaves the level at −1.
TEST_F(SceneFixture, FadeSplashRisesHoldsFallsAndEndsAfter500Frames) {
  for (int t = 0; t < 500; ++t) {
    SampleInput();
    SceneState = SceneLogo;
    FadeSplash(SceneStageStart);
    ASSERT_EQ(FadeLevel, SplashLevelAfter(t)) << "t=" << t;
    if (t < 499) {
      ASSERT_EQ(SceneState, SceneLogo) << "t=" << t;
      ASSERT_EQ(FadeTimer, t + 1);
    }
  }
  EXPECT_EQ(SceneState, SceneStageStart);
  EXPECT_EQ(FadeTimer, 0);
  EXPECT_EQ(FadeLevel, -1);
}

// After 60 calls FadeTimer is 60. The 61st call samples z as newly pressed, so it would have
// reached 2·60 = 120; it keeps that level, resets the timer and switches scene. It does this even
// though SceneState was SceneGameOver and not the logo.
TEST_F(SceneFixture, FadeSplashLeavesOnAttackPressAtWhateverLevel) {
  for (int t = 0; t < 60; ++t) {
    SampleInput();
    FadeSplash(SceneNewGame);
  }
  Hold({KeyZ});
  SampleInput();
  SceneState = SceneGameOver;
  FadeSplash(SceneNewGame);
  EXPECT_EQ(SceneState, SceneNewGame);
  EXPECT_EQ(FadeTimer, 0);
  EXPECT_EQ(FadeLevel, 120);
  // Held, not pressed: the next splash runs on.
  SampleInput();
  SceneState = SceneGameOver;
  FadeSplash(SceneNewGame);
  EXPECT_EQ(SceneState, SceneGameOver);
}

// z is held from the first frame, yet the ending fade runs its full 500 calls and only then
// returns to a new game.
TEST_F(SceneFixture, FadeEndingIgnoresKeysAndReturnsToNewGame) {
  Hold({KeyZ});
  SceneState = SceneEnding;
  for (int t = 0; t < 499; ++t) {
    SampleInput();
    FadeEnding();
    ASSERT_EQ(FadeLevel, SplashLevelAfter(t));
    ASSERT_EQ(SceneState, SceneEnding);
  }
  FadeEnding();
  EXPECT_EQ(SceneState, SceneNewGame);
  EXPECT_EQ(FadeTimer, 0);
}

// The level falls by 2 per call from 255, so call 2 gives 251, call 127 gives 1 and call 128 gives
// 0. It then falls by 1 per call, so call 178 gives −50. The 180th call (index 179) sets both
// level and timer back to 0.
TEST_F(SceneFixture, FadeToBlackSequence) {
  struct {
    int call;  // 0-based
    int32_t level;
  } const cases[] = {{0, 255},  {1, 253},   {2, 251},   {127, 1},
                     {128, 0},  {129, -1},  {130, -2},  {178, -50},
                     {179, 0}};  // below zero, 255/180 truncated toward zero: 1 a call
  std::vector<int32_t> levels;
  for (int call = 0; call < 180; ++call) {
    FadeToBlack();
    levels.push_back(FadeLevel);
    if (call < 179) {
      ASSERT_EQ(FadeTimer, call + 1);
    }
  }
  for (const auto& c : cases) EXPECT_EQ(levels[c.call], c.level) << "call " << c.call;
  // From call 130 on, each level must be strictly below the one before it.
  for (int call = 130; call < 179; ++call) EXPECT_LT(levels[call], levels[call - 1]);
  EXPECT_EQ(FadeTimer, 0);
  EXPECT_EQ(FadeLevel, 0);
}

TEST_F(SceneFixture, FadeTimerIsSharedBetweenFades) {
  // A death fade left at 100 calls: the area-clear fade continues from there.
  FadeTimer = 100;
  FadeLevel = 57;
  // The level steps down from whatever FadeLevel holds (57 to 55) and is not recomputed from the
  // timer; only the step size depends on FadeTimer.
  FadeToBlack();
  EXPECT_EQ(FadeLevel, 55);
  EXPECT_EQ(FadeTimer, 101);
  // And a splash entered at t = 300 is already on its way down.
  FadeTimer = 300;
  FadeLevel = 100;
  SampleInput();
  // The same holds for the splash: at timer 300, on its falling part, it takes 2 off the stored
  // 100 rather than showing the curve's value of 209 for that time.
  FadeSplash(SceneStageStart);
  EXPECT_EQ(FadeLevel, 98);
}

// One row per case: the scene, timer, stage and wave set before a single RunSceneWork, and the
// scene expected after it.
struct Transition {
  int32_t scene;
  int32_t timer, stage, wave;
  int32_t next;
};

// The area clear leaves only at timer 679, and the boss clear also leaves at 679 but not at 678.
// Next stage turns into the ending only when StageIndex is 4. Next area starts the boss only on
// wave 2. Scenes without work, including out-of-range numbers, keep their number.
TEST_F(SceneFixture, SceneTableExits) {
  const Transition cases[] = {
      {SceneLoad, 0, 0, 0, SceneNewGame},
      {SceneNewGame, 7, 3, 2, SceneEnterLogo},
      {SceneEnterLogo, 0, 0, 0, SceneLogo},
      {SceneStageStart, 0, 1, 2, SceneAreaStart},
      {SceneAreaStart, 0, 0, 0, ScenePlay},
      {SceneAreaClear, 100, 0, 0, SceneAreaClear},
      {SceneAreaClear, 679, 0, 0, SceneNextArea},
      {SceneBossStart, 0, 0, 3, SceneBossFight},
      {SceneBossClear, 678, 0, 0, SceneBossClear},
      {SceneBossClear, 679, 0, 0, SceneNextStage},
      {SceneNextStage, 5, 0, 0, SceneStageStart},
      {SceneNextStage, 5, 3, 0, SceneStageStart},
      {SceneNextStage, 5, 4, 0, SceneEnding},
      {SceneNextArea, 0, 0, 0, SceneNewGame},
      {SceneNextArea, 0, 0, 1, SceneNewGame},
      {SceneNextArea, 0, 0, 2, SceneBossStart},
      {SceneNextArea, 0, 0, 3, SceneNewGame},
      {SceneNextArea, 0, 0, 9, SceneNewGame},
      {SceneQuit, 10, 0, 0, SceneQuit},
      {ScenePausedPlay, 0, 0, 0, ScenePausedPlay},
      {3, 0, 0, 0, 3},
      {21, 0, 0, 0, 21},
      {-4, 0, 0, 0, -4},
      {1000, 0, 0, 0, 1000},
  };
  for (const Transition& c : cases) {
    // SetUp is rerun for each row so the globals changed by one row's scene work do not carry into
    // the next.
    SetUp();
    SceneState = c.scene;
    SceneTimer = c.timer;
    StageIndex = c.stage;
    WaveIndex = c.wave;
    RunSceneWork();
    EXPECT_EQ(SceneState, c.next) << "scene " << c.scene << " timer " << c.timer << " stage "
                                  << c.stage << " wave " << c.wave;
  }
}

TEST_F(SceneFixture, SceneWorkSetsCounters) {
  // New game: everything back, music wanted for the stage, bindings reset.
  SceneState = SceneNewGame;
  StageIndex = 3;
  WaveIndex = 2;
  TotalKills = 40;
  FadeLevel = 200;
  // The binding is changed so the test can see the new game put it back to its default of 4.
  ActionBindings[ActionAttack] = 9;
  RunSceneWork();
  EXPECT_EQ(StageIndex, 0);
  EXPECT_EQ(WaveIndex, 0);
  EXPECT_EQ(TotalKills, 0);
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(MusicState, 2);
  EXPECT_EQ(ActionBindings[ActionAttack], 4);
  EXPECT_EQ(Player.lives, 3);

  // Stage start: first area, player at the start.
  SceneState = SceneStageStart;
  WaveIndex = 2;
  RunSceneWork();
  EXPECT_EQ(WaveIndex, 0);
  EXPECT_EQ(PlayerX, 400);
  EXPECT_EQ(PlayerY, 1500);

  // Area start: full brightness, timer 1, placements emptied before the
  // area's file is read, so what the file does not reach stays empty.
  SceneState = SceneAreaStart;
  FadeLevel = -1;
  SceneTimer = 77;
  RunSceneWork();
  EXPECT_EQ(FadeLevel, 255);
  EXPECT_EQ(SceneTimer, 1);
  // Slot −1 with a NaN x is how an empty placement reads.
  EXPECT_EQ(EnemyPlacements[999].slot, -1);
  EXPECT_TRUE(std::isnan(EnemyPlacements[999].x));

  // Next stage past the fifth: ending with its timer at 0.
  SceneState = SceneNextStage;
  StageIndex = 4;
  SceneTimer = 300;
  RunSceneWork();
  // The stage count is stepped past the last stage before the ending is entered.
  EXPECT_EQ(StageIndex, 5);
  EXPECT_EQ(SceneTimer, 0);

  // Ending: the drum on its 50th frame only.
  for (int32_t timer : {49, 50, 51}) {
    SceneState = SceneEnding;
    SceneTimer = timer;
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    RunSceneWork();
    // Sound request 39 is set only when the timer is 50 on entry, and the timer goes up by one on
    // every call.
    EXPECT_EQ(SoundRequests[39], timer == 50 ? 1 : 0) << timer;
    EXPECT_EQ(SceneTimer, timer + 1);
  }
}

TEST_F(SceneFixture, QuitEndsOnceTimerPassesSixty) {
  SceneState = SceneQuit;
  SceneTimer = 0;
  int frames = 0;
  // The 100-frame cap stops the loop if the quit flag never gets set; quitting needs exactly 61
  // calls from timer 0.
  while (!RunFrameQuit && frames < 100) {
    RunSceneWork();
    ++frames;
  }
  EXPECT_EQ(frames, 61);
}

// The squared distance must be strictly below 353600. 560² + 200² is exactly that, so it fails;
// 594.6² ≈ 353549 passes and 594.7² ≈ 353668 fails. Squaring makes the sign irrelevant: (−400,
// −439.9) gives 353512.01.
TEST_F(SceneFixture, GoalTestIsStrict) {
  struct {
    double dx, dy;
    bool reached;
  } const cases[] = {
      {560, 200, false},  // exactly 353600
      {560, 199.999, true},
      {0, 0, true},
      {594.6, 0, true},
      {594.7, 0, false},
      {-400, -439.9, true},
  };
  for (const auto& c : cases) {
    PlayerX = GoalX - c.dx;
    PlayerY = GoalY - c.dy;
    EXPECT_EQ(GoalReached(), c.reached) << c.dx << "," << c.dy;
  }
}

TEST_F(SceneFixture, AreaClearLasts679FramesAndCountsKillsAtTheEnd) {
  NewGameReset();
  SceneState = ScenePlay;
  SceneTimer = 300;
  PlayerX = GoalX;
  // The player is 100 units from the goal (squared distance 10000), so the very next scene step
  // reaches it.
  PlayerY = GoalY + 100;
  AreaKills = 7;
  TotalKills = 5;
  RunSceneWork();  // the frame that reaches the goal
  ASSERT_EQ(SceneState, SceneAreaClear);
  ASSERT_EQ(SceneTimer, 1);
  int frames = 0;
  while (SceneState == SceneAreaClear) {
    EXPECT_EQ(TotalKills, 5);
    // At timer 500 the fade has not started yet; its 180 calls fill the clear's last frames, which
    // leaves both FadeTimer and FadeLevel at 0 when the clear ends.
    if (SceneTimer == 500) {
      EXPECT_EQ(FadeTimer, 0);
    }
    RunSceneWork();
    ++frames;
  }
  EXPECT_EQ(frames, 679);
  EXPECT_EQ(SceneState, SceneNextArea);
  // The area's kills are added only on leaving: 5 + 7 = 12.
  EXPECT_EQ(TotalKills, 12);
  EXPECT_EQ(FadeTimer, 0);  // exactly 180 fade calls
  EXPECT_EQ(FadeLevel, 0);
}

TEST_F(SceneFixture, ResetsKeepWhatTheyShould) {
  NewGameReset();
  EXPECT_EQ(PlayerX, 30);
  EXPECT_EQ(PlayerY, 400);
  EXPECT_EQ(Player.boxWidth, 40);
  EXPECT_EQ(Player.boxHeight, 70);
  EXPECT_EQ(Player.hp, 120);
  EXPECT_EQ(Player.hpMax, 120);
  EXPECT_EQ(Player.lives, 3);
  EXPECT_EQ(PlayerState, PlayerNormal);
  EXPECT_EQ(Player.facing, 1);
  EXPECT_EQ(Player.boxBottom, 65);
  EXPECT_EQ(Player.footProbeLeft.y, 425);
  EXPECT_EQ(Player.footProbeRight.radius, 10);
  EXPECT_EQ(Player.headProbe.radius, 15);

  PlayerX = 1234;
  PlayerY = 567;
  Player.vx = 3;
  Player.vy = -4;
  Player.spin = 1;
  Player.state = PlayerDead;
  Player.facing = 0;
  Player.hp = 5;
  Player.stateTimer = 99;
  Player.lives = 2;
  TotalKills = 8;
  AreaKills = 4;
  Effects[1027].kind = EffectDeathOrb;
  EffectEmitters[15].active = 1;
  // AreaReset keeps position, lives and total kills. It zeroes motion, state, timer and area
  // kills, refills hp to 120 and clears effects and emitters.
  AreaReset();
  EXPECT_EQ(PlayerX, 1234);
  EXPECT_EQ(PlayerY, 567);
  EXPECT_EQ(Player.vx, 0);
  EXPECT_EQ(Player.vy, 0);
  EXPECT_EQ(Player.spin, 0);
  EXPECT_EQ(PlayerState, PlayerNormal);
  EXPECT_EQ(Player.facing, 1);
  EXPECT_EQ(Player.hp, 120);
  EXPECT_EQ(Player.stateTimer, 0);
  EXPECT_EQ(Player.lives, 2);
  EXPECT_EQ(TotalKills, 8);
  EXPECT_EQ(AreaKills, 0);
  EXPECT_EQ(Effects[1027].kind, 0);
  EXPECT_EQ(EffectEmitters[15].active, 0);

  Enemies[999].state = 2;
  EnemyShots[511].state = ShotBlockArmed;
  ClearEnemies();
  EXPECT_EQ(Enemies[999].state, 0);
  EXPECT_EQ(EnemyShots[511].state, ShotBlockFree);

  // A defeat left over from the last fight must not carry into the next.
  BossState = 1;
  ClearBoss();
  EXPECT_EQ(BossState, 0);
}

// ---- the whole frame, headless ----------------------------------------------

struct FrameFixture : SceneFixture, ScreenReader {
  // The fake records each sound play as text that Take() returns and clears.
  SoundFakeScope fake;
  int32_t savedHandles[SoundSlotCount];
  int32_t savedCurtain = 0, savedCaption = 0;
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    SetScriptedInput(1);
    Hold();
    std::memcpy(savedHandles, SoundHandles, sizeof SoundHandles);
    // Handles of 1000 plus the slot make a recorded play name its slot; for example,
    // play(1039,once) is slot 39.
    for (int32_t slot = 0; slot < SoundSlotCount; ++slot) SoundHandles[slot] = 1000 + slot;
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    savedCurtain = CurtainImage;
    savedCaption = ClearCaptionImage;
    BgmHandle = 0;
  }
  void TearDown() override {
    std::memcpy(SoundHandles, savedHandles, sizeof SoundHandles);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    CurtainImage = savedCurtain;
    ClearCaptionImage = savedCaption;
    PlatformEnd();
    SceneFixture::TearDown();
  }
  // The top byte is masked off so only the RGB value is compared.
  uint32_t At(int x, int y) { return ReadPixel(x, y) & 0xFFFFFF; }
};

// A scene number without work: no scene step, but input is still sampled,
// the requests of the frame before are dropped and the music step runs.
TEST_F(FrameFixture, UnknownSceneStillDoesTheCommonSteps) {
  // For each scene number, the frame must still sample input (so z reads as pressed), drop the
  // slash request from before without playing it, and keep MusicState, while SceneState and
  // SceneTimer stay as set.
  for (int32_t scene : {3, 8, 18, 24, 30, -1}) {
    SCOPED_TRACE(scene);
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    SceneState = scene;
    SceneTimer = 40;
    MusicState = 3;
    SoundRequests[SoundSlash] = 1;
    Hold({KeyZ});
    ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(RunnerSceneWorked, scene);
    EXPECT_EQ(SceneState, scene);
    EXPECT_EQ(SceneTimer, 40);
    EXPECT_EQ(CheckStatePad(ActionBindings[ActionAttack]), 1);
    EXPECT_EQ(SoundRequests[SoundSlash], 0);
    EXPECT_EQ(fake.Take(), "");
    EXPECT_EQ(MusicState, 3);
  }
}

// What the scene work asks for is played in the same frame.
TEST_F(FrameFixture, SceneRequestsPlayInTheirFrame) {
  SceneState = SceneEnding;
  SceneTimer = 50;
  MusicState = 2;
  // The ending's timer-50 request for slot 39 plays once in this frame; on the next frame, at
  // timer 51, nothing is asked for.
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(fake.Take(), "play(1039,once)");
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(fake.Take(), "");
}

// The curtain at alpha 150 from the first frame; the caption, unblended and
// centred on (500, 545), blinks 30 frames on and 30 off from timer 120.
TEST_F(FrameFixture, AreaClearCurtainAndBlinkingCaption) {
  CurtainImage = Solid(MakeColor(255, 255, 255), 800, 600);
  ClearCaptionImage = Solid(MakeColor(255, 0, 0), 40, 20);
  // 0x96 is 150, the white curtain at alpha 150 over black. The 40×20 caption centred on (500,
  // 545) covers x 480–519 and y 535–554, and the probes at 479, 520, 534 and 555 lie just outside
  // it.
  constexpr uint32_t Grey = 0x969696, Red = 0xFF0000;
  struct {
    int32_t timer;
    bool caption;
  } const cases[] = {{1, false},   {80, false},  {100, false}, {119, false},
                     {120, true},  {149, true},  {150, false}, {179, false},
                     {180, true},  {209, true},  {210, false}, {600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    // Clearing first keeps a caption drawn for an earlier row from making this row's check pass.
    ASSERT_EQ(ClearScreen(), 0);
    SceneTimer = c.timer;
    DrawAreaClear();
    EXPECT_EQ(At(10, 10), Grey);
    EXPECT_EQ(At(500, 545), c.caption ? Red : Grey);
    if (!c.caption) continue;
    EXPECT_EQ(At(480, 535), Red);
    EXPECT_EQ(At(519, 554), Red);
    EXPECT_EQ(At(479, 545), Grey);
    EXPECT_EQ(At(520, 545), Grey);
    EXPECT_EQ(At(500, 534), Grey);
    EXPECT_EQ(At(500, 555), Grey);
  }
  // The blend is switched off afterwards.
  ASSERT_EQ(ClearScreen(), 0);
  // Solid white at (1, 1) shows the drawing after DrawAreaClear is no longer blended at alpha 150.
  DrawRect(0, 0, 4, 4, MakeColor(255, 255, 255), 1);
  EXPECT_EQ(At(1, 1), 0xFFFFFFu);
}

}  // namespace
