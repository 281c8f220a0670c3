// The goal marker: where it stands over the ground near the goal point.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "screen_check.h"
#include "stage/stage.h"
#include "world/state.h"

namespace {

constexpr uint32_t Green = 0xFF00FF00;

// Rows of blanks, as the grid reader leaves them, with tile 0 drawn black.
struct GoalMarkerFixture : ::testing::Test, ScreenReader {
  int32_t savedMarker = 0, savedTile = 0;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    savedMarker = GoalMarkerImage;
    savedTile = TileImages[0];
    GoalMarkerImage = Solid(Green, 40, 100);
    TileImages[0] = Solid(0xFF000000, 80, 80);
    Blank();
    GoalX = 10240;
    GoalY = 0;
    CameraX = 10240 - ScreenWidth;
    CameraY = 0;
    ShakeX = ShakeY = 0;
  }
  void TearDown() override {
    GoalMarkerImage = savedMarker;
    TileImages[0] = savedTile;
    std::memset(BlockGrid, 0, sizeof BlockGrid);
    PlatformEnd();
  }
  bool GreenAt(int x, int y) { return (ReadPixel(x, y) | 0xFF000000) == Green; }
  static void Blank() {
    for (auto& row : BlockGrid) {
      for (int32_t& cell : row) cell = TileCodeOf(' ');
    }
  }
};

TEST_F(GoalMarkerFixture, StandsOnTheHighestGroundThreeBlocksLeftOfTheGoal) {
  // Column 125 is drawn from screen x 10000 - 9440 = 560 to 640; its middle is 600.
  struct Case {
    const char* what;
    int groundRow;       // -1: no ground in the column
    int top, bottom;     // the marker's rows on screen; top > bottom: none
  } const cases[] = {
      {"room above", 5, 300, 399},
      {"room for part of it: shrunk to fit", 1, 0, 79},
      {"ground at the world's top: nothing", 0, 1, 0},
      {"no ground: nothing", -1, 1, 0},
      {"a code without a picture is no ground", -2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blank();
    if (c.groundRow == -2) BlockGrid[2][125] = TileCodeOf('S');
    if (c.groundRow >= 0) {
      BlockGrid[c.groundRow][125] = 0;
      BlockGrid[c.groundRow + 3][125] = 0;  // lower ground does not count
    }
    ClearScreen();
    DrawGoalMarker();
    // A row at either end may be smoothed into its neighbour.
    for (int y = 0; y < 500; ++y) {
      if (y >= c.top + 2 && y <= c.bottom - 2) {
        ASSERT_TRUE(GreenAt(600, y)) << "row " << y;
      }
      if (y < c.top - 1 || y > c.bottom + 1) {
        ASSERT_FALSE(GreenAt(600, y)) << "row " << y;
      }
    }
    if (c.top <= c.bottom) {
      EXPECT_FALSE(GreenAt(520, (c.top + c.bottom) / 2));  // column 124
      EXPECT_FALSE(GreenAt(680, (c.top + c.bottom) / 2));  // column 126
    }
  }
}

TEST_F(GoalMarkerFixture, NothingForAGoalOutsideTheGridOrOffTheScreen) {
  BlockGrid[5][125] = 0;
  for (double goal : {-1.0, 1e300, 20000.0}) {
    GoalX = goal;
    ClearScreen();
    DrawGoalMarker();
    EXPECT_FALSE(GreenAt(600, 350)) << goal;
  }
  GoalX = 10240;
  CameraX = 0;
  ClearScreen();
  DrawGoalMarker();
  for (int x = 0; x < ScreenWidth; x += 20) EXPECT_FALSE(GreenAt(x, 350)) << x;
}

}  // namespace
