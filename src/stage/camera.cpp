// The camera follow band and the drawing of the background and blocks.
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "stage/stage.h"
#include "world/state.h"

double CameraX, CameraY;
int32_t ShakeX, ShakeY;

namespace {

// The followed point (the player) sits mid-screen, 440 down, while the camera follows.
constexpr double FollowOffsetX = ScreenWidth / 2;
constexpr double FollowOffsetY = 440;
constexpr double FollowMarginBottom = 200;
// The background moves at 1/6 of the camera on a 10240 pixel stage.
constexpr int32_t ParallaxSpan = -1600;
constexpr double BackgroundCopyGap = 1600.0;

// Truncation toward zero into a screen coordinate. Values far off any
// screen are held at a billion, so that adding the grid offsets cannot
// overflow.
constexpr double FarOffScreen = 1e9;
int32_t TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value < -FarOffScreen) value = -FarOffScreen;
  if (value > FarOffScreen) value = FarOffScreen;
  return static_cast<int32_t>(value);
}

// The cells [*first, *end) of a row or column of count cells, size apart
// from origin, whose pictures (at most extent long) reach into 0..screen.
void VisibleCells(int32_t origin, int32_t size, int32_t extent, int32_t screen, int32_t count,
                  int32_t* first, int32_t* end) {
  // Cell i covers origin + size * i up to extent further.
  int64_t lo = -(static_cast<int64_t>(origin) + extent) / size;
  while (lo > 0 && static_cast<int64_t>(origin) + size * (lo - 1) + extent > 0) --lo;
  while (static_cast<int64_t>(origin) + size * lo + extent <= 0) ++lo;
  int64_t hi = (static_cast<int64_t>(screen) - origin) / size + 1;
  while (hi > lo && static_cast<int64_t>(origin) + size * (hi - 1) >= screen) --hi;
  *first = static_cast<int32_t>(std::clamp<int64_t>(lo, 0, count));
  *end = static_cast<int32_t>(std::clamp<int64_t>(hi, *first, count));
}

// The largest tile picture: a cell's picture may reach past its cell.
void LargestTile(int32_t* width, int32_t* height) {
  *width = BlockSize;
  *height = BlockSize;
  for (const int32_t image : TileImages) {
    int w = 0, h = 0;
    if (GetImageSize(image, &w, &h) != 0) continue;
    *width = std::max(*width, w);
    *height = std::max(*height, h);
  }
}

}  // namespace

void UpdateCamera(double x, double y) {
  if (FollowOffsetX <= x && x <= CameraWidth - FollowOffsetX) CameraX = x - FollowOffsetX;
  if (FollowOffsetY <= y && y <= CameraHeight - FollowMarginBottom) CameraY = y - FollowOffsetY;
}

void GetBackgroundPositions(int32_t* firstX, int32_t* secondX) {
  const int32_t divisor = WorldWidth / ParallaxSpan;
  // A stage narrower than 1600 pixels has no parallax: unscrolled.
  const double scroll = divisor != 0 ? CameraX / divisor : 0.0;
  *firstX = TruncToInt(scroll);
  *secondX = TruncToInt(scroll + BackgroundCopyGap);
}

void GetBlockOrigin(int32_t* x, int32_t* y) {
  *x = -TruncToInt(ShakeX + CameraX);
  *y = -TruncToInt(ShakeY + CameraY);
}

void DrawStage() {
  int32_t firstX, secondX;
  GetBackgroundPositions(&firstX, &secondX);
  DrawImage(firstX, 0, BackgroundImage, 0);
  DrawImage(secondX, 0, BackgroundImage, 0);

  int32_t originX, originY;
  GetBlockOrigin(&originX, &originY);
  int32_t rows = WorldHeight / BlockSize;
  int32_t columns = WorldWidth / BlockSize;
  if (rows > BlockRows) rows = BlockRows;
  if (columns > BlockColumns) columns = BlockColumns;
  // Only the cells whose pictures reach into the screen.
  int32_t tileWidth, tileHeight, firstRow, endRow, firstColumn, endColumn;
  LargestTile(&tileWidth, &tileHeight);
  VisibleCells(originY, BlockSize, tileHeight, ScreenHeight, rows, &firstRow, &endRow);
  VisibleCells(originX, BlockSize, tileWidth, ScreenWidth, columns, &firstColumn, &endColumn);
  for (int32_t i = firstRow; i < endRow; ++i) {
    for (int32_t j = firstColumn; j < endColumn; ++j) {
      const int32_t code = BlockGrid[i][j];
      if (code < 0 || code >= TileCodeCount) continue;
      DrawImage(originX + BlockSize * j, originY + BlockSize * i, TileImages[code], 1);
    }
  }
  DrawGoalMarker();
}

// The marker stands on the highest ground a few blocks left of the goal
// point, shrunk where the world's top leaves it too little room.
void DrawGoalMarker() {
  constexpr int32_t BlocksLeftOfGoal = 3;
  if (!(GoalX >= 0 && GoalX < BlockColumns * BlockSize)) return;
  const int32_t column = static_cast<int32_t>(GoalX) / BlockSize - BlocksLeftOfGoal;
  if (column < 0 || column >= BlockColumns) return;
  // Ground is a cell drawn with a tile: not a blank, nor a code without one.
  const int32_t blank = TileCodeOf(' ');
  int32_t row = 0;
  for (; row < BlockRows; ++row) {
    const int32_t code = BlockGrid[row][column];
    if (code >= 0 && code < TileCodeCount && code != blank &&
        GetImageSize(TileImages[code], nullptr, nullptr) == 0) {
      break;
    }
  }
  if (row >= BlockRows) return;
  int width = 0, height = 0;
  if (GetImageSize(GoalMarkerImage, &width, &height) != 0 || height <= 0) return;
  const double ground = static_cast<double>(row) * BlockSize;
  const double scale = ground < height ? ground / height : 1.0;
  if (scale <= 0) return;
  const double x = WorldToScreenX(column * BlockSize + BlockSize / 2.0);
  const double y = WorldToScreenY(ground - height * scale / 2.0);
  // Off the screen, or at a camera far outside the world: nothing to draw.
  if (!(x > -width && x < ScreenWidth + width && y > -height && y < ScreenHeight + height)) return;
  DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, 0.0, GoalMarkerImage, 1, 0);
}
