// The title, the pause menu, the key configuration and the ending, driven
// in-process with scripted input and checked by their tables and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss/boss.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "screen_check.h"
#include "sound_fake.h"

namespace {

// Compared against At, which drops the alpha byte, so it holds only the red, green and blue bits.
constexpr uint32_t Black = 0x000000;

// Scene globals and counters at program start, the headless platform up,
// and every picture the screens draw set to nothing unless a test gives one.
struct MenuFixture : ::testing::Test, ScreenReader {
  SoundFakeScope fake;
  uint32_t pad = 0;
  uint8_t keys[256] = {};

  // The screen is started before the fonts are made and before anything is drawn. A pad count of 0
  // means no pad is present unless a case sets one, which the "no pad, no choice"
  // key-configuration case depends on.
  void SetUp() override {
    SceneState = SceneTimer = StageIndex = WaveIndex = FadeLevel = FadeTimer = 0;
    TotalKills = AreaKills = 0;
    MusicState = 0;
    TitleCursor = PauseCursor = ConfigCursor = 0;
    RunFrameQuit = false;
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    SetDefaultBindings();
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    SetScriptedInput(1);
    SetScriptedPadCount(0);
    // The first read after SetUp sees nothing held, so a test's first Sample of a key is a fresh
    // press.
    Feed({});
    CreateFontsAndColors();
    TitleBackImage = TitleStartImage = TitleConfigImage = TitleEndImage = MenuLineImage = 0;
    ConfigBackImage = ConfigBarImage = 0;
    for (int32_t& image : ConfigLabelImages) image = 0;
    for (int32_t& image : ConfigDigits) image = 0;
    for (int32_t& image : ClearLevelImages) image = 0;
    for (int32_t& image : ScoreDigits) image = 0;
    PauseCapture = 0;
  }
  // The pad count and scripted input are reset before the platform ends, so the next test's SetUp
  // starts clean.
  void TearDown() override {
    SetScriptedPadCount(0);
    SetScriptedInput(0);
    PlatformEnd();
  }
  // Holds exactly these keys and pad bits from the next sample on.
  void Feed(std::initializer_list<int> held, uint32_t bits = 0) {
    std::memset(keys, 0, sizeof keys);
    for (int k : held) keys[k] = 1;
    pad = bits;
    // This only queues the input. No counter changes until Sample, or RunFrame, reads it.
    FeedScriptedInput(keys, pad);
  }
  // One frame's input sampling, as the frame loop does it.
  void Sample(std::initializer_list<int> held, uint32_t bits = 0) {
    Feed(held, bits);
    ReadKeyboardState();
    ReadPadState();
  }
  uint32_t At(int x, int y) { return ReadPixel(x, y) & 0xFFFFFF; }
};

// ---- title ------------------------------------------------------------------

TEST_F(MenuFixture, TitleCursorWrapsWithTheCursorSound) {
  struct {
    int32_t from;
    std::initializer_list<int> keys;
    int32_t to;
    bool sound;
  } const cases[] = {
      {0, {KeyUp}, 2, true},          {2, {KeyDown}, 0, true},  {1, {KeyUp}, 0, true},
      {1, {KeyDown}, 2, true},        {0, {KeyUp, KeyDown}, 0, true},
      {2, {KeyUp, KeyDown}, 2, true}, {2, {}, 2, false},        {1, {KeyLeft, KeyRight}, 1, false},
  };
  // Each case samples an empty frame first, so the keys arrive as fresh presses. Up and down
  // together move away and back again: the cursor ends where it began, yet the cursor sound is
  // still asked for once.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " with " << c.keys.size() << " keys");
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    Sample({});
    Sample(c.keys);
    SceneState = SceneTitle;
    TitleCursor = c.from;
    TitleMenu();
    EXPECT_EQ(TitleCursor, c.to);
    EXPECT_EQ(SoundRequests[SoundTitleCursor], c.sound ? 1 : 0);
    EXPECT_EQ(SoundRequests[SoundTitleConfirm], 0);
    EXPECT_EQ(SceneState, SceneTitle);
  }
}

TEST_F(MenuFixture, TitleConfirmSoundsAndLeavesByTheChosenItem) {
  struct {
    // Cursor values 3 and -1 name no item: the title stays on screen, but the confirm sound still
    // plays.
    int32_t cursor;
    int32_t next;
  } const cases[] = {{0, SceneStageStart}, {1, SceneKeyConfig}, {2, SceneQuit},
                     {3, SceneTitle},      {-1, SceneTitle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    Sample({});
    Sample({KeyZ});
    SceneState = SceneTitle;
    SceneTimer = 37;
    TitleCursor = c.cursor;
    TitleMenu();
    EXPECT_EQ(SceneState, c.next);
    EXPECT_EQ(SoundRequests[SoundTitleConfirm], 1);
    EXPECT_EQ(SceneTimer, 37);
    EXPECT_EQ(TitleCursor, c.cursor);
  }
  // Held from an earlier frame, the attack chooses nothing.
  Sample({KeyZ});
  SceneState = SceneTitle;
  TitleCursor = 0;
  TitleMenu();
  EXPECT_EQ(SceneState, SceneTitle);
}

// All three items are centred on x 220: 170 + 50, 145 + 75 and 180 + 40.
TEST_F(MenuFixture, TitleItemsCentredOnTheColumnAndTheBarAboveTheChosen) {
  constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;
  TitleStartImage = Solid(MakeColor(255, 0, 0), 101, 30);
  TitleConfigImage = Solid(MakeColor(0, 255, 0), 150, 30);
  TitleEndImage = Solid(MakeColor(0, 0, 255), 80, 30);
  MenuLineImage = Solid(MakeColor(255, 255, 255), 800, 10);
  for (int32_t cursor = 0; cursor < 3; ++cursor) {
    SCOPED_TRACE(cursor);
    ASSERT_EQ(ClearScreen(), 0);
    TitleCursor = cursor;
    TitleMenu();
    // Half widths truncated: 50, 75, 40.
    EXPECT_EQ(At(170, 300), Red);
    // The red item's last column is 170 + 101 - 1 = 270, and its last row is 300 + 30 - 1 = 329.
    EXPECT_EQ(At(270, 329), Red);
    EXPECT_EQ(At(169, 300), Black);
    EXPECT_EQ(At(271, 300), Black);
    EXPECT_EQ(At(145, 370), Green);
    EXPECT_EQ(At(294, 370), Green);
    EXPECT_EQ(At(144, 370), Black);
    // The blue item is 80 wide, so it ends at 180 + 79 = 259.
    EXPECT_EQ(At(180, 440), Blue);
    EXPECT_EQ(At(259, 440), Blue);
    EXPECT_EQ(At(260, 440), Black);
    const int32_t tops[3] = {300, 370, 440};
    for (int32_t row = 0; row < 3; ++row) {
      // The 10-high bar covers rows top - 20 to top - 11 of the chosen item only.
      EXPECT_EQ(At(5, tops[row] - 20), row == cursor ? White : Black) << row;
      EXPECT_EQ(At(5, tops[row] - 11), row == cursor ? White : Black) << row;
      EXPECT_EQ(At(5, tops[row] - 21), Black) << row;
      EXPECT_EQ(At(5, tops[row] - 10), Black) << row;
    }
  }
}

// ---- pause --------------------------------------------------------------------

// Each pause keeps the frame drawn when it was taken, in the one image made
// at the first pause; a paused frame shows it under the shade.
TEST_F(MenuFixture, PauseCapturesTheFrameOfEachPauseInOneImage) {
  constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF;
  const std::pair<uint32_t, uint32_t> frames[] = {{MakeColor(255, 0, 0), Red},
                                                  {MakeColor(0, 0, 255), Blue}};
  // Zero means no capture has been seen yet. The first pause records the image handle, and the
  // second pause must reuse that same handle.
  int32_t image = 0;
  for (const auto& [colour, seen] : frames) {
    Sample({});
    Sample({KeyEscape});
    ASSERT_EQ(ClearScreen(), 0);
    // Each pause gets a screen of a different solid colour, so the capture shows which frame it
    // holds.
    DrawRect(0, 0, 800, 600, colour, 1);
    SceneState = ScenePlay;
    PauseControl();
    EXPECT_EQ(SceneState, ScenePausedPlay);
    if (image == 0) image = PauseCapture;
    EXPECT_EQ(PauseCapture, image);
    ASSERT_EQ(ClearScreen(), 0);
    DrawImage(0, 0, PauseCapture, 0);
    EXPECT_EQ(At(0, 0), seen);
    EXPECT_EQ(At(799, 599), seen);
  }
  // A whole paused frame: the blue capture under (10, 10, 10) at alpha 80.
  Feed({KeyEscape});  // still held: no resume
  // Escape has not been released, so this frame stays paused and draws the shaded capture.
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(SceneState, ScenePausedPlay);
  const uint32_t shaded = At(5, 5);
  // The capture has no red, so red comes only from the shade: 10 × 80 / 255 ≈ 3.
  EXPECT_NEAR(static_cast<int>(shaded >> 16), 3, 1);
  // Blue: 255 × 175 / 255 + 10 × 80 / 255 = 175 + 3 = 178.
  EXPECT_NEAR(static_cast<int>(shaded & 0xFF), 255 * 175 / 255 + 10 * 80 / 255, 1);
}

TEST_F(MenuFixture, PauseMenuCursorItemsAndThePauseKey) {
  // What a chosen item leaves besides the scene: the music wanted, the scene
  // timer (77 before) and the boss barrage.
  enum Leaves { Nothing, NewGameTables, QuitTimer };
  struct {
    const char* what;
    int32_t paused;
    int32_t cursor;
    std::initializer_list<int> keys;
    int32_t scene;
    int32_t cursorAfter;
    Leaves leaves;
  } const cases[] = {
      {"resume from play", ScenePausedPlay, 0, {KeyZ}, ScenePlay, 0, Nothing},
      {"resume from the boss", ScenePausedBoss, 0, {KeyZ}, SceneBossFight, 0, Nothing},
      {"back to the start", ScenePausedBoss, 1, {KeyZ}, SceneNewGame, 0, NewGameTables},
      {"quit", ScenePausedPlay, 2, {KeyZ}, SceneQuit, 0, QuitTimer},
      {"unknown item", ScenePausedPlay, 5, {KeyZ}, ScenePausedPlay, 0, Nothing},
      {"pause and attack together resume", ScenePausedPlay, 2, {KeyZ, KeyEscape}, ScenePlay, 0, QuitTimer},
      {"the pause key keeps the cursor", ScenePausedBoss, 2, {KeyEscape}, SceneBossFight, 2, Nothing},
      {"up from the first wraps", ScenePausedPlay, 0, {KeyUp}, ScenePausedPlay, 2, Nothing},
      {"down from the last wraps", ScenePausedPlay, 2, {KeyDown}, ScenePausedPlay, 0, Nothing},
      {"up then down from the first", ScenePausedPlay, 0, {KeyUp, KeyDown}, ScenePausedPlay, 0, Nothing},
      {"up and choose in one frame", ScenePausedPlay, 2, {KeyUp, KeyZ}, SceneNewGame, 0, NewGameTables},
  };
  // Each case starts with the timer at 77, music following, the barrage on and its last bullet
  // live, so only clearing by "back to the start" or the quit timer changes them. In the "up and
  // choose" case the move happens before the choice: cursor 2 goes up to 1, the start item.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sample({});
    Sample(c.keys);
    SceneState = c.paused;
    SceneTimer = 77;
    MusicState = MusicFollowing;
    BossBarrage.active = 1;
    BossBarrage.bullets[BossBulletCapacity - 1].state = 1;
    PauseCursor = c.cursor;
    PauseControl();
    // The scenes are checked after this call, so a scene that was only requested counts as
    // entered.
    TakeUpRequestedScene();
    EXPECT_EQ(SceneState, c.scene);
    EXPECT_EQ(PauseCursor, c.cursorAfter);
    const bool cleared = c.leaves == NewGameTables;
    EXPECT_EQ(MusicState, cleared ? MusicIdle : MusicFollowing);
    EXPECT_EQ(BossBarrage.active, cleared ? 0 : 1);
    EXPECT_EQ(BossBarrage.bullets[BossBulletCapacity - 1].state, cleared ? 0 : 1);
    EXPECT_EQ(SceneTimer, c.leaves == QuitTimer ? 0 : 77);
  }
  // The barrage is zeroed so later tests do not begin with bullets live.
  std::memset(&BossBarrage, 0, sizeof BossBarrage);
}

TEST_F(MenuFixture, PauseKeyWorksOnlyInPlayAndTheBossFight) {
  const std::pair<int32_t, int32_t> cases[] = {
      {ScenePlay, ScenePausedPlay}, {SceneBossFight, ScenePausedBoss}, {SceneAreaClear, SceneAreaClear},
      {SceneBossClear, SceneBossClear}, {SceneTitle, SceneTitle}, {SceneEnding, SceneEnding},
      {SceneGameOver, SceneGameOver}};
  for (const auto& [scene, next] : cases) {
    SCOPED_TRACE(scene);
    Sample({});
    Sample({KeyEscape});
    SceneState = scene;
    PauseControl();
    EXPECT_EQ(SceneState, next);
  }
}

// The bar sits on the cursor's row, 18 high, from 10 left of the widest item
// to 10 right of it; a list without its empty entry is read to 52 entries.
TEST_F(MenuFixture, DrawMenuHighlightAndItsEntryLimit) {
  const char* items[] = {"ゲームに戻る", "タイトルへ戻る", "終了する", ""};
  int32_t widest = 0;
  for (int i = 0; i < 3; ++i) widest = std::max(widest, MeasureTextFont(FontSmall, "%s", items[i]));
  ASSERT_GT(widest, 40);
  // The items are centred on the 800-wide screen.
  const int32_t left = 400 - widest / 2;
  for (int32_t cursor = 0; cursor < 3; ++cursor) {
    SCOPED_TRACE(cursor);
    ASSERT_EQ(ClearScreen(), 0);
    // A white screen makes the shade show, and the bar is measured against it.
    DrawRect(0, 0, 800, 600, MakeColor(255, 255, 255), 1);
    Sample({});
    PauseCursor = cursor;
    DrawMenu(items);
    const int32_t top = 230 + 20 * cursor;
    const uint32_t shade = At(5, 5);
    const uint32_t bar = At(left - 9, top + 9);
    // The bar must be darker than the shade by more than 40 in blue.
    EXPECT_LT(bar & 0xFF, (shade & 0xFF) - 40);
    EXPECT_EQ(At(left - 10, top), bar);
    EXPECT_EQ(At(left - 10, top + 17), bar);
    EXPECT_EQ(At(left + widest + 9, top + 17), bar);
    // The samples one pixel outside each edge must show the shade, which fixes the bar at 18 rows
    // by widest + 20 columns.
    EXPECT_EQ(At(left - 11, top + 9), shade);
    EXPECT_EQ(At(left + widest + 10, top + 9), shade);
    EXPECT_EQ(At(left - 9, top - 1), shade);
    EXPECT_EQ(At(left - 9, top + 18), shade);
  }

  // Sixty entries and no empty terminator. Up from 0 wraps to the last entry read, which shows
  // where reading stops.
  std::vector<const char*> endless(60, "x");
  Sample({KeyUp});
  PauseCursor = 0;
  DrawMenu(endless.data());
  EXPECT_EQ(PauseCursor, MenuMaxEntries - 1);
  PauseCursor = 0;
}

// ---- key configuration ------------------------------------------------------------

TEST_F(MenuFixture, KeyConfigRowActions) {
  constexpr uint32_t Bit = 1;
  // Slot order is attack, jump, special, then two more, matching the default binding table.
  const int32_t defaults[PendingCount] = {6, 4, 5, 10, 7};
  const int32_t chosen[PendingCount] = {6, 9, 5, 10, 7};  // attack on button 6
  struct {
    const char* what;
    int32_t row;
    int pads;
    std::initializer_list<int> keys;
    uint32_t bits;
    // When true, one extra frame of the same input comes first, so the input is seen as held
    // rather than fresh.
    bool heldBefore;  // the same input on the frame before
    const int32_t* pendingBefore;
    int32_t pendingAttack, pendingJump, pendingSpecial;
    int32_t scene;
    int32_t boundAttack;
  } const cases[] = {
      {"row 0 takes the held button", 0, 1, {}, Bit << 6, false, defaults, 6, 6, 5, SceneKeyConfig, 4},
      {"a button held on from before still counts", 0, 1, {}, Bit << 11, true, defaults, 11, 6, 5,
       SceneKeyConfig, 4},
      {"the highest held button wins", 1, 1, {}, Bit << 4 | Bit << 8, false, defaults, 4, 8, 5,
       SceneKeyConfig, 4},
      {"bit 15 is the last button", 2, 1, {}, Bit << 15 | Bit << 5, false, defaults, 4, 6, 15,
       SceneKeyConfig, 4},
      {"directions are not buttons", 2, 1, {}, 0xF, false, defaults, 4, 6, 5, SceneKeyConfig, 4},
      {"no pad, no choice", 0, 0, {}, Bit << 6, false, defaults, 4, 6, 5, SceneKeyConfig, 4},
      {"a key counts through its bit", 0, 1, {KeyC}, 0, false, defaults, 6, 6, 5, SceneKeyConfig, 4},
      {"reset with attack held", 3, 0, {KeyZ}, 0, true, chosen, 4, 6, 5, SceneKeyConfig, 4},
      {"reset needs the attack", 3, 0, {KeyC}, 0, false, chosen, 9, 6, 5, SceneKeyConfig, 9},
      {"back on a fresh button applies", 4, 1, {}, Bit << 7, false, chosen, 9, 6, 5, SceneTitle, 9},
      {"back on a fresh key's bit, no pad", 4, 0, {KeyX}, 0, false, chosen, 9, 6, 5, SceneTitle, 9},
      {"back ignores a held button", 4, 1, {}, Bit << 7, true, chosen, 9, 6, 5, SceneKeyConfig, 9},
      {"back ignores directions", 4, 1, {}, Bit << 0, false, chosen, 9, 6, 5, SceneKeyConfig, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDefaultBindings();
    std::memcpy(PendingBindings, c.pendingBefore, sizeof PendingBindings);
    // The live attack binding starts equal to the pending one, so boundAttack shows whether a
    // reset or an apply changed it.
    ActionBindings[ActionAttack] = c.pendingBefore[PendingAttack];
    SetScriptedPadCount(c.pads);
    Sample({});
    if (c.heldBefore) Sample(c.keys, c.bits);
    Sample(c.keys, c.bits);
    SceneState = SceneKeyConfig;
    ConfigCursor = c.row;
    KeyConfigActions();
    EXPECT_EQ(PendingBindings[PendingAttack], c.pendingAttack);
    EXPECT_EQ(PendingBindings[PendingJump], c.pendingJump);
    EXPECT_EQ(PendingBindings[PendingSpecial], c.pendingSpecial);
    EXPECT_EQ(SceneState, c.scene);
    EXPECT_EQ(ActionBindings[ActionAttack], c.boundAttack);
    EXPECT_EQ(ConfigCursor, c.row);
  }
}

// The cursor moves over five rows, 0 to 4, wraps at both ends and asks for no sound.
TEST_F(MenuFixture, KeyConfigCursorWrapsWithoutSound) {
  struct {
    int32_t from;
    std::initializer_list<int> keys;
    int32_t to;
  } const cases[] = {
      {0, {KeyUp}, 4}, {4, {KeyDown}, 0}, {2, {KeyUp}, 1}, {2, {KeyDown}, 3}, {0, {KeyUp, KeyDown}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    Sample({});
    Sample(c.keys);
    SceneState = SceneKeyConfig;
    ConfigCursor = c.from;
    KeyConfigScreen();
    EXPECT_EQ(ConfigCursor, c.to);
    for (int32_t slot = 0; slot < SoundRequestCount; ++slot) ASSERT_EQ(SoundRequests[slot], 0) << slot;
  }
}

// The attack that chose the title's item is still down on the first frame of
// the key configuration, whose cursor was left on the reset row.
TEST_F(MenuFixture, EnteringWithAttackHeldOnTheResetRowResets) {
  const int32_t chosen[PendingCount] = {11, 9, 5, 10, 7};
  std::memcpy(PendingBindings, chosen, sizeof PendingBindings);
  ApplyPendingBindings();
  SceneState = SceneTitle;
  TitleCursor = 1;
  ConfigCursor = 3;
  Feed({KeyZ});
  // Trace: the first frame, with Z fresh and the title cursor on 1, enters the key configuration
  // with the pending attack still 9. On the second frame Z is still held on row 3, so the defaults
  // (4, 6) go to both the pending and the live bindings.
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(SceneState, SceneKeyConfig);
  EXPECT_EQ(PendingBindings[PendingAttack], 9);
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(SceneState, SceneKeyConfig);
  EXPECT_EQ(PendingBindings[PendingAttack], 4);
  EXPECT_EQ(PendingBindings[PendingJump], 6);
  EXPECT_EQ(ActionBindings[ActionAttack], 4);
  EXPECT_EQ(ActionBindings[ActionJump], 6);
}

// Bits 4..9 as one digit picture; 10..15 as "1" and the bit less 10 beside it.
TEST_F(MenuFixture, KeyConfigDigitPicturesForEveryButtonBit) {
  uint32_t seen[10];
  for (int d = 0; d < 10; ++d) {
    // Ten different colours, so each digit picture can be told apart on screen.
    const int r = 25 * d + 10, g = 255 - 20 * d, b = (d * 90) % 256;
    ConfigDigits[d] = Solid(MakeColor(r, g, b), 20, 30);
    seen[d] = static_cast<uint32_t>(r << 16 | g << 8 | b);
  }
  ConfigCursor = 3;
  for (int32_t bit = 4; bit < 16; ++bit) {
    SCOPED_TRACE(bit);
    PendingBindings[PendingAttack] = bit;
    ASSERT_EQ(ClearScreen(), 0);
    Sample({});
    KeyConfigScreen();
    // Row 0's number at (220 + 300, 160 - 10).
    EXPECT_EQ(At(520, 150), seen[bit < 10 ? bit : 1]);
    EXPECT_EQ(At(539, 179), seen[bit < 10 ? bit : 1]);
    // For bit 12, the second 20-wide picture is digit 2, drawn from x 540 to 559.
    EXPECT_EQ(At(540, 150), bit < 10 ? Black : seen[bit - 10]);
    EXPECT_EQ(At(559, 179), bit < 10 ? Black : seen[bit - 10]);
    EXPECT_EQ(At(560, 150), Black);
    EXPECT_EQ(At(519, 150), Black);
  }
}

// ---- ending --------------------------------------------------------------------

TEST_F(MenuFixture, EndingPictureByKillBandAndTheFourDigits) {
  const uint32_t bands[4] = {0x800000, 0x008000, 0x000080, 0x808000};
  for (int i = 0; i < 4; ++i) {
    ClearLevelImages[i] = Solid(MakeColor(bands[i] >> 16, bands[i] >> 8 & 0xFF, bands[i] & 0xFF), 800, 600);
  }
  uint32_t digits[10];
  for (int d = 0; d < 10; ++d) {
    digits[d] = static_cast<uint32_t>((20 * d + 40) << 16 | 200 << 8 | (255 - 20 * d));
    ScoreDigits[d] = Solid(MakeColor(20 * d + 40, 200, 255 - 20 * d), 40, 40);
  }
  struct {
    int32_t kills;
    int32_t band;  // -1 none
    const char* shown;
  } const cases[] = {
      {-5, -1, "0000"},   {0, 0, "0000"},    {57, 0, "0057"},   {1799, 0, "1799"},
      {1800, 1, "1800"},  {1999, 1, "1999"}, {2000, 2, "2000"}, {2199, 2, "2199"},
      {2200, 3, "2200"},  {9999, 3, "9999"}, {10000, 3, "9999"}, {123456, 3, "9999"},
  };
  // The digits are 40 wide and 75 apart, starting at x 20.
  const int lefts[4] = {20, 95, 170, 245};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kills);
    ASSERT_EQ(ClearScreen(), 0);
    TotalKills = c.kills;
    FadeTimer = 200;  // in the hold: full brightness
    SceneState = SceneEnding;
    DrawEnding();
    EXPECT_EQ(FadeLevel, 255);
    EXPECT_EQ(At(700, 500), c.band < 0 ? Black : bands[c.band]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(At(lefts[i] + 20, 130), digits[c.shown[i] - '0']) << "digit " << i;
    }
    // Just past the fourth digit's 40 columns, the band picture shows through.
    EXPECT_EQ(At(lefts[3] + 41, 130), c.band < 0 ? Black : bands[c.band]);
  }
  // Black on its first frame.
  ASSERT_EQ(ClearScreen(), 0);
  TotalKills = 2000;
  // A zero fade timer is the ending's first frame, which is still fully dark.
  FadeTimer = 0;
  DrawEnding();
  EXPECT_EQ(At(700, 500), Black);
  EXPECT_EQ(At(40, 130), Black);
  // Full brightness and a zero fade timer are restored, so later tests draw unfaded.
  SetBrightness(255, 255, 255);
  FadeTimer = 0;
}

}  // namespace
