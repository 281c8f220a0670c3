/*
 * Tests the stage camera and block drawing against fixed numbers. They check how the camera
 * follows the player inside a band and stands still when the player is outside both bands, and
 * where the two parallax background copies and the block origin land. They also check that drawing
 * stays inside the grid and gives the same picture as drawing every cell. Each test sets the
 * camera, shake, world and player globals directly and then calls one stage function, so the
 * fixture resets them to a 10240 by 1760 world at the origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/player.h"
#include "screen_check.h"
#include "stage/stage.h"

namespace {

struct CameraFixture : ::testing::Test {
  void SetUp() override {
    CameraX = CameraY = 0;
    ShakeX = ShakeY = 0;
    CameraWidth = WorldWidth = 10240;
    CameraHeight = WorldHeight = 1760;
  }
  // Tear-down repeats the set-up, so no later test inherits a moved camera, a shake or a changed
  // world size.
  void TearDown() override { SetUp(); }
};

TEST_F(CameraFixture, FollowsInsideTheBandAndStandsStillOutside) {
  struct Case {
    double playerX, playerY;
    double cameraX, cameraY;  // after the update, from (123, 456)
    const char* what;
  } cases[] = {
      {300, 300, 123, 456, "left of and above the band"},
      {399.99, 439.99, 123, 456, "just outside both bands"},
      {400, 440, 0, 0, "band start"},
      {400, 1500, 0, 1060, "the stage start position"},
      {5000.5, 1000.25, 4600.5, 560.25, "inside"},
      {9840, 1560, 9440, 1120, "band end"},
      {9840.01, 1560.01, 123, 456, "just beyond both bands"},
      {10300, 1900, 123, 456, "falling out at the right"},
  };
  // Each case starts from (123, 456), so a camera that stood still can be told apart from one that
  // moved. Inside the bands the camera is the player less (400, 440), e.g. 5000.5 - 400 = 4600.5
  // and 1000.25 - 440 = 560.25.
  for (const Case& c : cases) {
    CameraX = 123;
    CameraY = 456;
    PlayerX = c.playerX;
    PlayerY = c.playerY;
    UpdateCamera(PlayerX, PlayerY);
    EXPECT_EQ(CameraX, c.cameraX) << c.what;
    EXPECT_EQ(CameraY, c.cameraY) << c.what;
  }
}

TEST_F(CameraFixture, KeepsTheLastValueWhenThePlayerLeavesTheBand) {
  PlayerX = 9800;
  PlayerY = 1500;
  UpdateCamera(PlayerX, PlayerY);
  // Walking right and falling: both bands end at the same step (9840, 1560).
  for (int k = 1; k <= 60; ++k) {
    PlayerX = 9800 + 8 * k;
    PlayerY = 1500 + 12 * k;
    UpdateCamera(PlayerX, PlayerY);
  }
  // At k = 5 the player reaches (9840, 1560), giving 9440 and 1120. From k = 6 on, both axes are
  // outside their bands, so those values stay.
  EXPECT_EQ(CameraX, 10240 - 800);
  EXPECT_EQ(CameraY, 1120);
}

TEST_F(CameraFixture, ParallaxBackgroundPositions) {
  struct Case {
    int32_t worldWidth;
    double cameraX;
    int32_t shakeX;
    int32_t first, second;
    const char* what;
  } cases[] = {
      {10240, 0, 0, 0, 1600, "camera at the left"},
      {10240, 600, 0, -100, 1500, "one sixth of the camera"},
      {10240, 600, 5, -100, 1500, "the shake does not move it"},
      {10240, 9440, 0, -1573, 26, "right end: truncated toward zero"},
      {10240, 3.5, 0, 0, 1599, "fractions truncate toward zero"},
      {1600, 100, 0, -100, 1500, "divisor -1"},
      {1599, 600, 0, 0, 1600, "narrower than 1600: unscrolled"},
      {0, 600, 0, 0, 1600, "no width: unscrolled"},
  };
  // Worked case: 9440 / 6 = 1573.33, so the first copy lands at -1573 but the second at 1600 -
  // 1573.33 = 26.67, truncated to 26 and not first + 1600. Camera 3.5 gives -0.58 and 1599.42,
  // truncated to 0 and 1599.
  for (const Case& c : cases) {
    WorldWidth = c.worldWidth;
    CameraX = c.cameraX;
    ShakeX = c.shakeX;
    int32_t first = -1, second = -1;
    GetBackgroundPositions(&first, &second);
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
  }
}

TEST_F(CameraFixture, BlocksAreDrawnAtTheTruncatedCameraAndShake) {
  struct Case {
    double cameraX, cameraY;
    int32_t shakeX, shakeY;
    int32_t column2X, row20Y;  // screen position of block (20, 2)
    const char* what;
  } cases[] = {
      {100.5, 1060, 3, 0, 57, 540, "shake 3, camera 100.5"},
      {0, 1060, 0, 0, 160, 540, "stage start"},
      {0.5, 1060.75, -3, 2, 162, 538, "negative sums truncate toward zero"},
      {9440, 0, -5, 5, 160 - 9435, 1600 - 5, "right end, shaken"},
  };
  for (const Case& c : cases) {
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    ShakeX = c.shakeX;
    ShakeY = c.shakeY;
    int32_t x = 0, y = 0;
    // The origin is the negated camera plus shake, truncated as one sum: 0.5 + -3 = -2.5 gives 2,
    // so column 2 is at 162. Truncating the camera first would give 163.
    GetBlockOrigin(&x, &y);
    EXPECT_EQ(x + 80 * 2, c.column2X) << c.what;
    EXPECT_EQ(y + 80 * 20, c.row20Y) << c.what;
  }
}

TEST_F(CameraFixture, DrawingStaysInsideTheGridWhateverTheSizes) {
  // Sizes beyond the grid and codes outside 0..19 draw what they can and
  // never leave BlockGrid or TileImages (run under the sanitizers).
  const int32_t saved = BlockGrid[0][0];
  // Codes 1000 and -7 lie outside the tile table. The sizes below run past the grid, below zero or
  // to zero, with cameras at plus or minus 1e300.
  BlockGrid[0][0] = 1000;
  BlockGrid[1][1] = -7;
  struct Case {
    int32_t width, height;
    double cameraX;
  } cases[] = {{10240, 1760, 0}, {100000, 100000, 1e300}, {-800, -80, -1e300}, {0, 0, 0}};
  for (const Case& c : cases) {
    WorldWidth = c.width;
    WorldHeight = c.height;
    CameraX = c.cameraX;
    DrawStage();
  }
  BlockGrid[0][0] = saved;
  BlockGrid[1][1] = 0;
}

TEST_F(CameraFixture, OnlyTheCellsThatShowAreDrawnWithTheSamePicture) {
  ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
  int32_t savedTiles[TileCodeCount];
  std::copy(TileImages, TileImages + TileCodeCount, savedTiles);
  std::vector<int32_t> savedGrid(&BlockGrid[0][0], &BlockGrid[0][0] + BlockRows * BlockColumns);
  const int32_t savedBackground = BackgroundImage;
  BackgroundImage = -1;
  // One tile reaches 30 pixels past its cell on the right and below.
  TileImages[0] = Solid(0xFF204080u, 80, 80);
  // Tile 1 is 110 pixels square in an 80 pixel cell, so a cell just left of or above the screen
  // can still show its overhang, and the pruned drawing must keep it.
  TileImages[1] = Solid(0xFFC08020u, 110, 110);
  for (int32_t i = 0; i < BlockRows; ++i) {
    // Two residues out of five get a code, 0 or 1 by the parity of i + j; the rest are -1, which
    // the reference loop skips.
    for (int32_t j = 0; j < BlockColumns; ++j) BlockGrid[i][j] = (i * 7 + j * 3) % 5 < 2 ? (i + j) % 2 : -1;
  }
  struct Case {
    double cameraX, cameraY;
    int32_t shakeX, shakeY;
  } cases[] = {{0, 0, 0, 0},      {35.5, 1000, 0, 0}, {9440, 1160, -5, 5},
               {-900, -700, 0, 0}, {10300, 1900, 3, 3}, {4020, 595, -7, -2}};
  ScreenReader drawn, reference;
  for (const Case& c : cases) {
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    ShakeX = c.shakeX;
    ShakeY = c.shakeY;
    ClearScreen();
    DrawStage();
    drawn.ReadPixel(0, 0);
    // Every cell, as the stage was always drawn.
    ClearScreen();
    int32_t x = 0, y = 0;
    GetBlockOrigin(&x, &y);
    // The reference draws every cell across the world width with no pruning, at the same origin.
    // The screens must be equal for cameras inside the stage, past its end and before its start.
    for (int32_t i = 0; i < BlockRows; ++i) {
      for (int32_t j = 0; j < WorldWidth / BlockSize; ++j) {
        const int32_t code = BlockGrid[i][j];
        if (code >= 0) DrawImage(x + BlockSize * j, y + BlockSize * i, TileImages[code], 1);
      }
    }
    reference.ReadPixel(0, 0);
    EXPECT_EQ(drawn.screen, reference.screen) << "camera " << c.cameraX << ", " << c.cameraY;
  }
  std::copy(savedTiles, savedTiles + TileCodeCount, TileImages);
  std::copy(savedGrid.begin(), savedGrid.end(), &BlockGrid[0][0]);
  BackgroundImage = savedBackground;
  PlatformEnd();
}

}  // namespace
