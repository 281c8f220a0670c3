// The boss's pictures: the hit-point bar slice by slice, the pose's sheet and
// cell, and what a defeated boss leaves on screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boss/boss.h"
#include "platform/platform.h"
#include "screen_check.h"
#include "stage/stage.h"
#include "world/state.h"

namespace {

constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Black = 0xFF000000;

// Each test starts on a cleared headless screen with the boss cleared, the bar image swapped for a
// 4x4 red solid and the stand sheet set to four empty cells; TearDown puts the saved handles back,
// since all of these are shared globals.
struct BossDrawFixture : ::testing::Test, ScreenReader {
  int32_t savedBar = 0, savedFrame = 0, savedBack = 0, savedPortrait = 0, savedName = 0;
  BossSheetCells savedStand{};
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    ASSERT_EQ(ClearScreen(), 0);
    savedBar = BossHpBarImage;
    savedFrame = BossHpFrameImage;
    savedBack = BossHpBackImage;
    savedPortrait = BossPortraitImage;
    savedName = BossNameImage;
    savedStand = BossSheets[BossSheetStand];
    // Only the bar gets a coloured image, so the bar checks expect nothing but its red or the
    // cleared black.
    BossHpFrameImage = BossHpBackImage = BossPortraitImage = BossNameImage = 0;
    BossHpBarImage = Solid(Red, 4, 4);
    BossSheets[BossSheetStand] = {{}, 4};
    ClearBoss();
    ShakeX = ShakeY = 0;
  }
  void TearDown() override {
    BossHpBarImage = savedBar;
    BossHpFrameImage = savedFrame;
    BossHpBackImage = savedBack;
    BossPortraitImage = savedPortrait;
    BossNameImage = savedName;
    BossSheets[BossSheetStand] = savedStand;
    ClearBoss();
    PlatformEnd();
  }
  // Forcing the top byte makes every comparison depend only on the low 24 bits that ReadPixel
  // returns, which is why the expected colours carry a full top byte.
  uint32_t At(int x, int y) { return ReadPixel(x, y) | 0xFF000000; }
};

TEST_F(BossDrawFixture, TheBarShrinksFromTheRightOneSlicePerHitPoint) {
  // The bar scales with hp over maxHp: 500 of 500 reaches column 715, and 250 of 500 or 50 of 100
  // reaches 624; an hp of 0 or 1, or a maxHp of zero or below, leaves no whole red pixel.
  struct Case {
    int32_t maxHp, hp;
    int lastRed;  // -1: nothing a whole pixel wide
  } const cases[] = {
      // One slice of 500 is 0.362 pixels: narrower than a pixel.
      {500, 500, 715}, {500, 250, 624}, {500, 1, -1}, {500, 0, -1}, {0, 300, -1}, {-5, 300, -1},
      {100, 50, 624},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxHp) + " " + std::to_string(c.hp));
    ClearScreen();
    Boss.maxHp = c.maxHp;
    Boss.hp = c.hp;
    DrawBossHpBar();
    // Column 535 lies inside every bar these cases draw, so it tells drawn from not drawn.
    EXPECT_EQ(At(535, 573), c.lastRed < 0 ? Black : Red);
    if (c.lastRed >= 0) {
      // Red at lastRed and black two columns on pins the right edge to within a pixel.
      EXPECT_EQ(At(c.lastRed, 573), Red);
      EXPECT_EQ(At(c.lastRed + 2, 573), Black);
      EXPECT_EQ(At(600, 566), Black);  // 13 high: rows 567 to 579
      EXPECT_EQ(At(600, 580), Black);
    }
  }
}

TEST_F(BossDrawFixture, PoseCellsAndWhenNothingIsDrawn) {
  const uint32_t colours[4] = {Red, Green, 0xFF0000FF, 0xFFFFFF00};
  // Each cell is a solid of its own colour, so the colour read back names the cell chosen.
  for (int32_t i = 0; i < 4; ++i) BossSheets[BossSheetStand].cells[i] = Solid(colours[i], 20, 20);
  // The cell steps backwards every 10 frames as if the sheet had four: anim 0 gives cell 3, 10
  // gives 2, 39 gives 0, 40 wraps to 3, 25 gives 1. On a two-cell sheet anim 0 still picks cell 3
  // and nothing shows, while 30 gives cell 0.
  struct Case {
    int32_t state, pose, anim;
    uint32_t colour;
    int32_t cells = 4;
  } const cases[] = {
      {BossFighting, BossPoseStand, 0, 0xFFFFFF00},  // cell 3 first
      {BossFighting, BossPoseStand, 10, 0xFF0000FF},
      {BossFighting, BossPoseStand, 39, Red},
      {BossFighting, BossPoseStand, 40, 0xFFFFFF00},
      {BossStaggered, BossPoseStand, 25, Green},
      {BossFighting, 16, 0, Black},    // no such pose
      {BossFighting, BossPoseStand, 0, Black, 2},  // cell 3 of a two-cell sheet
      {BossFighting, BossPoseStand, 30, Red, 2},
      {BossDefeated, BossPoseStand, 0, Black},
      {BossNone, BossPoseStand, 0, Black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    ClearScreen();
    Boss.state = c.state;
    Boss.pose = c.pose;
    Boss.animCounter = c.anim;
    BossSheets[BossSheetStand].count = c.cells;
    Boss.maxHp = 500;
    Boss.hp = 500;
    Boss.x = 300;
    Boss.y = 200;
    // With y at 200 and this offset the pose shows at y 180, and y 205 stays black.
    Boss.drawOffsetY = -20;
    DrawBoss();
    EXPECT_EQ(At(300, 180), c.colour);
    EXPECT_EQ(At(300, 205), Black);  // the draw offset lifted it
    const bool barShown = c.state != BossDefeated && c.state != BossNone;
    // DrawBoss also draws the bar, here full, except for a defeated boss or no boss.
    EXPECT_EQ(At(540, 573), barShown ? Red : Black);
  }
}

// The caption over a defeated boss: from the defeat's 40th frame, faded in
// over 40, through the boss clear; never over a fight.
TEST_F(BossDrawFixture, TheVictoryCaptionFollowsTheDefeat) {
  // Saved by hand because the fixture does not restore these; the checks below are non-fatal, so
  // the restores at the end still run.
  const int32_t savedCaption = BossVictoryImage;
  const int32_t savedScene = SceneState, savedTimer = SceneTimer;
  BossVictoryImage = Solid(Green, 100, 40);
  // At a stateTimer of 60 the caption is 20 of its 40 fade frames in, so the centre is coloured
  // but not yet full green.
  struct Case {
    int32_t scene, state, stateTimer, sceneTimer;
    bool full, some;  // at full strength; anything at all
  } const cases[] = {
      {SceneBossFight, BossFighting, 200, 0, false, false},
      {SceneBossFight, BossDefeated, 39, 0, false, false},
      {SceneBossFight, BossDefeated, 60, 0, false, true},
      {SceneBossFight, BossDefeated, 80, 0, true, true},
      {SceneBossFight, BossDefeated, 301, 0, true, true},
      {SceneBossClear, BossDefeated, 301, 0, true, true},
      {SceneBossClear, BossDefeated, 301, 679, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + " " + std::to_string(c.stateTimer));
    ClearScreen();
    SceneState = c.scene;
    SceneTimer = c.sceneTimer;
    Boss.state = c.state;
    Boss.stateTimer = c.stateTimer;
    DrawVictoryCaption();
    const uint32_t centre = At(400, 200);
    EXPECT_EQ(centre == Green, c.full);
    EXPECT_EQ(centre != Black, c.some);
  }
  BossVictoryImage = savedCaption;
  SceneState = savedScene;
  SceneTimer = savedTimer;
}

}  // namespace
