// Every stage's map, read by its loader from the build folder's data: its
// shape, its segment budget and the places the route and the boss fight
// depend on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage_test_files.h"

namespace {

bool IsFloor(const TerrainSegment& s) { return std::fabs(s.angle) < FloorAngleLimit; }
bool IsWall(const TerrainSegment& s) {
  return std::fabs(std::fabs(s.angle) - NearVerticalAngle) < 1e-6;
}

std::string GridPath(int32_t stage) {
  return "dat/blockmat/stage" + std::to_string(stage + 1) + ".txt";
}

// Loads a stage as the game does on a grid untouched since start-up; the
// read-error box, headless, would go to stderr, which is handed back.
std::string LoadAsTheGameDoes(int32_t stage) {
  std::memset(BlockGrid, 0, sizeof BlockGrid);
  std::memset(TerrainSegments, 0, sizeof TerrainSegments);
  SegmentCount = 0;
  const int saved = IsHeadless();
  SetHeadless(1);
  testing::internal::CaptureStderr();
  LoadStage(stage);
  SetHeadless(saved);
  return testing::internal::GetCapturedStderr();
}

std::string StageName(const ::testing::TestParamInfo<int32_t>& info) {
  return "Stage" + std::to_string(info.param + 1);
}

struct MapFixture : ::testing::TestWithParam<int32_t> {
  std::vector<std::string> lines;
  std::string errors;
  void SetUp() override {
    const std::string text = ReadAll(GridPath(GetParam()));
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
      lines.push_back(text.substr(start, at - start));
      start = at + 1;
    }
    ASSERT_EQ(start, text.size()) << "the last line must end with a line break";
    ASSERT_EQ(lines.size(), 22u);
    errors = LoadAsTheGameDoes(GetParam());
  }
  void TearDown() override { SegmentCount = 0; }
  char At(int row, int column) const { return lines[row][column]; }
  bool Solid(int row, int column) const {
    if (row < 0 || row >= 22 || column < 0 || column >= 128) return false;
    const char c = At(row, column);
    return c != ' ' && c != 'S' && c != '=';
  }
  // A wall on the line x from y0 to y1, or an underside along y from x0 to x1.
  bool HasWall(double x, double y0, double y1) const {
    for (int32_t k = 0; k < SegmentCount; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      if (IsWall(s) && s.x1 == x && std::fmin(s.y1, s.y2) <= y0 && std::fmax(s.y1, s.y2) >= y1)
        return true;
    }
    return false;
  }
  bool HasUnderside(double y, double x0, double x1) const {
    for (int32_t k = 0; k < SegmentCount; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      if (s.y1 == y && s.y2 == y && s.x1 > s.x2 && s.x2 <= x0 && s.x1 >= x1) return true;
    }
    return false;
  }
};

TEST_P(MapFixture, TwentyTwoLinesOf128TileCharactersReadWithoutError) {
  EXPECT_EQ(errors.find("読み込みエラー"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("dropped"), std::string::npos) << errors;
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 128u) << "line " << i;
    for (size_t j = 0; j < 128; ++j) {
      ASSERT_GE(TileCodeOf(static_cast<unsigned char>(lines[i][j])), 0)
          << "line " << i << " column " << j;
      EXPECT_EQ(BlockGrid[i][j], TileCodeOf(static_cast<unsigned char>(lines[i][j])));
    }
    EXPECT_EQ(BlockGrid[i][128], TileTop) << "a character landed in column 128 of row " << i;
  }
}

TEST_P(MapFixture, FitsTheSegmentTableWithTheEdgeFloors) {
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

TEST_P(MapFixture, StartDropsOntoAFloorBelowTheFootProbes) {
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
    QueryTerrain(feet, 2, &floor, &wall, &ceiling, {400, y - 20, 10}, {400, y, 30}, PlayerX, PlayerY);
    EXPECT_EQ(wall, nullptr) << y;
    EXPECT_EQ(ceiling, nullptr) << y;
    if (floor) break;
  }
  ASSERT_NE(floor, nullptr) << "nothing to land on below the start";
  EXPECT_EQ(floor->y1, nearest);
  EXPECT_LT(floor->y1, 1960.0 - 40);
}

TEST_P(MapFixture, AnchorPointsHangWithinReachOfAFloorOrASwing) {
  // Forward throw: the head flies about 320 pixels at 30 pixels above the
  // feet, from a hand up to 31 pixels beyond the floor's end, and hooks a
  // 32 x 32 box. Upward throw: straight up from 60 pixels above the feet.
  // Both with some margin. Thrown again at the far end of a forward swing,
  // 200 pixels past its anchor at the anchor's height, the anchor flies on
  // to the next one in the row.
  std::vector<std::pair<int, int>> anchors;
  for (int j = 0; j < 128; ++j) {
    for (int i = 0; i < 22; ++i) {
      if (At(i, j) == 'S') anchors.push_back({i, j});
    }
  }
  std::set<std::pair<int, int>> reached;
  for (const auto& [i, j] : anchors) {
    const double sx = 80 * j + 40;
    const double sy = 80 * i + 40;
    bool forward = false, upward = false, chained = false;
    for (int32_t k = 0; k < SegmentCount; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      if (!IsFloor(s) || s.y1 != s.y2) continue;
      const double left = std::fmin(s.x1, s.x2), right = std::fmax(s.x1, s.x2);
      const double gap = sx < left ? left - sx : (sx > right ? sx - right : 0);
      if (std::fabs(s.y1 - 30 - sy) < 32 && gap <= 300) forward = true;
      if (sx + 32 > left && sx - 32 < right && s.y1 - 60 - sy > 0 && s.y1 - 60 - sy < 280)
        upward = true;
    }
    for (const auto& [ri, rj] : reached) {
      const double swingEnd = 80 * rj + 40 + 200;
      chained = chained || (ri == i && sx > swingEnd && sx - swingEnd <= 300);
    }
    EXPECT_TRUE(forward || upward || chained) << "anchor point at row " << i << " column " << j;
    if (forward || upward || chained) reached.insert({i, j});
  }
}

// The boss fights on the top-left screen: a floor at 490 from 0 to 800 with
// nothing over it.
TEST_P(MapFixture, BossArenaHasAFloorAtRowSixAndNothingAbove) {
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(At(6, j), 'T') << j;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(i, j), ' ') << i << "," << j;
  }
  for (double x = 10; x < 800; x += 20) {
    bool floor = false;
    for (int32_t k = 0; k < SegmentCount && !floor; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      floor = IsFloor(s) && s.y1 == 490 && s.y2 == 490 && s.x1 < x && x < s.x2;
    }
    EXPECT_TRUE(floor) << x;
  }
}

TEST_P(MapFixture, GoalCanBeReachedStandingOnAFloor) {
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

TEST_P(MapFixture, SomewhereAFallLeavesTheWorld) {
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

INSTANTIATE_TEST_SUITE_P(Stages, MapFixture, ::testing::Range<int32_t>(0, PlayedStageCount),
                         StageName);

// The later stages draw only their own two tiles, the anchor points and the
// plank bridges: every other code shows the first stage's pictures. Their
// masses get their walls and undersides from the segment file, so that no
// side of a block can be walked or jumped into.
struct LaterMapFixture : MapFixture {};

TEST_P(LaterMapFixture, UsesItsOwnTilesWithWallsAndUndersidesFromItsFile) {
  for (int i = 0; i < 22; ++i) {
    for (int j = 0; j < 128; ++j) {
      const char c = At(i, j);
      ASSERT_NE(std::string("T#S= ").find(c), std::string::npos) << "row " << i << " column " << j;
      if (!Solid(i, j)) continue;
      const double top = 80 * i + (c == 'T' ? 10 : 0), bottom = 80 * i + 80;
      if (j > 0 && !Solid(i, j - 1)) {
        EXPECT_TRUE(HasWall(80 * j, top, bottom)) << "left face, row " << i << " column " << j;
      }
      if (j < 127 && !Solid(i, j + 1)) {
        EXPECT_TRUE(HasWall(80 * j + 80, top, bottom))
            << "right face, row " << i << " column " << j;
      }
      if (i < 21 && !Solid(i + 1, j)) {
        EXPECT_TRUE(HasUnderside(bottom, 80 * j, 80 * j + 80))
            << "underside, row " << i << " column " << j;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, LaterMapFixture, ::testing::Range<int32_t>(1, PlayedStageCount),
                         StageName);

// Every kind but the stair pieces that derive nothing (C and G, the rock
// under a slope, now a top block carrying the floor at the slope's foot) and
// E (the step above a falling slope, now faced where the slope leaves it).
TEST(StageOneMap, UsesEveryTileKind) {
  const std::string text = ReadAll(GridPath(0));
  for (char c : std::string("T#]}[{SABDFH_= "))
    EXPECT_NE(text.find(c), std::string::npos) << "tile '" << c << "'";
}

// The sixth stage is never entered, but its loader finds its segment file
// and the first stage's grid.
TEST(SixthStageMap, LoadsWithoutError) {
  const std::string errors = LoadAsTheGameDoes(5);
  EXPECT_EQ(errors.find("読み込みエラー"), std::string::npos) << errors;
  EXPECT_GT(SegmentCount, 22);
  EXPECT_LE(SegmentCount, TerrainSegmentCapacity);
  SegmentCount = 0;
}

}  // namespace
