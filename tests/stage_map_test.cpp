// The first stage's map: its shape, its segment budget and the places the
// route and the boss fight depend on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

const std::string MapPath = std::string(SOURCE_DIR) + "/dat/blockmat/stage1.txt";

std::string ReadMap() {
  std::ifstream in(MapPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsFloor(const TerrainSegment& s) { return std::fabs(s.angle) < FloorAngleLimit; }

struct MapFixture : ::testing::Test {
  std::vector<std::string> lines;
  void SetUp() override {
    const std::string text = ReadMap();
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
      lines.push_back(text.substr(start, at - start));
      start = at + 1;
    }
    ASSERT_EQ(start, text.size()) << "the last line must end with a line break";
    // Loaded as the game loads it, on a grid untouched since start-up.
    std::memset(BlockGrid, 0, sizeof BlockGrid);
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
    ASSERT_EQ(LoadBlockGrid(MapPath.c_str()), 0);
  }
  void TearDown() override { SegmentCount = 0; }
  char At(int row, int column) const { return lines[row][column]; }
};

TEST_F(MapFixture, TwentyTwoLinesOf128TileCharacters) {
  ASSERT_EQ(lines.size(), 22u);
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 128u) << "line " << i;
    for (size_t j = 0; j < 128; ++j) {
      ASSERT_GE(TileCodeOf(static_cast<unsigned char>(lines[i][j])), 0) << "line " << i << " column " << j;
    }
    EXPECT_EQ(BlockGrid[i][128], TileTop) << "a character landed in column 128 of row " << i;
  }
}

TEST_F(MapFixture, FitsTheSegmentTableWithTheEdgeFloors) {
  EXPECT_LE(SegmentCount, TerrainSegmentCapacity);
  for (int i = 0; i < 22; ++i) {
    bool found = false;
    for (int32_t k = 0; k < SegmentCount && !found; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      found = s.x1 == 10240 && s.x2 == 10320 && s.y1 == 80 * i + 10 && s.y2 == s.y1;
    }
    EXPECT_TRUE(found) << "edge floor of row " << i;
  }
}

TEST_F(MapFixture, UsesEveryTileKind) {
  std::set<char> used;
  for (const std::string& line : lines) used.insert(line.begin(), line.end());
  for (char c : std::string("T#]}[{SABCDEFGH_= ")) EXPECT_TRUE(used.count(c)) << "tile '" << c << "'";
}

TEST_F(MapFixture, StartDropsOntoAFloorBelowTheFootProbes) {
  // The first play frame still probes from the old placement, and feet find
  // a floor only from above: the nearest floor under the feet (x 380 and
  // 420, 40 below the centre) must lie below them, or the player falls
  // through it.
  double nearest = 1e9;
  for (int32_t k = 0; k < SegmentCount; ++k) {
    const TerrainSegment& s = TerrainSegments[k];
    const double left = std::fmin(s.x1, s.x2), right = std::fmax(s.x1, s.x2);
    const bool underFoot = (left < 380 && 380 < right) || (left < 420 && 420 < right);
    if (IsFloor(s) && underFoot && s.y1 > 1500 - 35) nearest = std::fmin(nearest, s.y1);
  }
  EXPECT_GT(nearest, 1540.0);
  // Falling from the start lands on it, without a wall or ceiling on the way.
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  for (double y = 1500; y < 1960; y += 1) {
    PlayerX = PrevQueryX = 400;
    PlayerY = PrevQueryY = y;
    TerrainProbe feet[2] = {{380, y + 40, 15}, {420, y + 40, 15}};
    QueryTerrain(feet, 2, &floor, &wall, &ceiling, {400, y - 20, 10}, {400, y, 30});
    EXPECT_EQ(wall, nullptr) << y;
    EXPECT_EQ(ceiling, nullptr) << y;
    if (floor) break;
  }
  ASSERT_NE(floor, nullptr) << "nothing to land on below the start";
  EXPECT_EQ(floor->y1, nearest);
  EXPECT_LT(floor->y1, 1960.0 - 40);
}

TEST_F(MapFixture, AnchorPointsHangWithinReachOfAFloor) {
  // Forward throw: the head flies about 320 pixels at 30 pixels above the
  // feet, from a hand up to 31 pixels beyond the floor's end, and hooks a
  // 32 x 32 box. Upward throw: straight up from 60 pixels above the feet.
  // Both with some margin.
  int anchors = 0;
  for (int i = 0; i < 22; ++i) {
    for (int j = 0; j < 128; ++j) {
      if (At(i, j) != 'S') continue;
      ++anchors;
      const double sx = 80 * j + 40;
      const double sy = 80 * i + 40;
      bool forward = false, upward = false;
      for (int32_t k = 0; k < SegmentCount; ++k) {
        const TerrainSegment& s = TerrainSegments[k];
        if (!IsFloor(s) || s.y1 != s.y2) continue;
        const double left = std::fmin(s.x1, s.x2), right = std::fmax(s.x1, s.x2);
        const double gap = sx < left ? left - sx : (sx > right ? sx - right : 0);
        if (std::fabs(s.y1 - 30 - sy) < 32 && gap <= 300) forward = true;
        if (sx + 32 > left && sx - 32 < right && s.y1 - 60 - sy > 0 && s.y1 - 60 - sy < 280) upward = true;
      }
      EXPECT_TRUE(forward || upward) << "anchor point at row " << i << " column " << j;
    }
  }
  EXPECT_GE(anchors, 2);
}

TEST_F(MapFixture, BossArenaHasAFloorAtRowSixAndNothingAbove) {
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(At(6, j), 'T') << j;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(i, j), ' ') << i << "," << j;
  }
}

TEST_F(MapFixture, GoalCanBeReachedStandingOnAFloor) {
  bool reachable = false;
  for (int32_t k = 0; k < SegmentCount && !reachable; ++k) {
    const TerrainSegment& s = TerrainSegments[k];
    if (!IsFloor(s) || s.y1 != s.y2 || s.x1 >= 10240) continue;
    const double dx = 10240 - std::fmax(s.x1, s.x2);
    const double dy = 0 - (s.y1 - 40);
    reachable = dx * dx + dy * dy < GoalRadiusSquared;
  }
  EXPECT_TRUE(reachable);
}

TEST_F(MapFixture, SomewhereAFallLeavesTheWorld) {
  const std::string floors = "T][ADEH=";
  auto hasFloor = [&](int i, int j) { return floors.find(At(i, j)) != std::string::npos; };
  int pits = 0;
  for (int j = 1; j < 128; ++j) {
    for (int r = 0; r < 22; ++r) {
      if (!hasFloor(r, j - 1)) continue;
      bool bottomless = true;
      for (int i = r; i < 22; ++i) bottomless = bottomless && !hasFloor(i, j);
      if (bottomless) {
        ++pits;
        break;
      }
    }
  }
  EXPECT_GE(pits, 1);
}

TEST_F(MapFixture, LoadStage1ReadsItFromTheDataFolder) {
  // Run from the build folder, where the data folder is copied.
  std::memset(BlockGrid, 0, sizeof BlockGrid);
  const int32_t expected = SegmentCount;
  SegmentCount = 0;
  const int saved = IsHeadless();
  SetHeadless(1);
  testing::internal::CaptureStderr();
  LoadStage1();
  const std::string errors = testing::internal::GetCapturedStderr();
  SetHeadless(saved);
  EXPECT_EQ(errors.find("読み込みエラー"), std::string::npos) << errors;
  EXPECT_EQ(SegmentCount, expected);
}

}  // namespace
