// Every stage's three placement files, read by the game's own reader from the
// build folder, checked against the rules a fair layout keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "main/main.h"
#include "stage/stage.h"

namespace {

// The patterns that fire a volley; only slots 0..511 own a shot block.
const std::set<int32_t> ShootingPatterns = {42, 43, 44, 45, 50, 55, 56, 57, 58, 59, 64, 65,
                                            68, 69, 71, 73, 74, 75, 80, 81, 83, 84, 88};
constexpr int32_t ShotBlockSlots = 512;
constexpr int32_t KnightLook = 3;

// Where every stage puts the player, and a margin around it that stays
// empty so that nothing is met before the first step.
constexpr double StartX = 400, StartY = 1500;
constexpr double StartMargin = 250;
// The last screen before the goal stays calm.
constexpr double CalmFromX = 10240 - 800;

struct Box {
  double left, top, right, bottom;
};

bool Overlaps(const Box& a, const Box& b) {
  return a.right > b.left && a.bottom > b.top && a.left < b.right && a.top < b.bottom;
}

Box BoxOf(const EnemyPlacement& p) {
  return {p.x - p.width / 2, p.y - p.height / 2, p.x + p.width / 2, p.y + p.height / 2};
}

// Whether the box reaches into the solid part of the block at row i, column j.
// Top blocks are solid from their floor 10 px down; slopes below their line;
// anchor points count as solid, since the route needs them clear.
bool HitsBlock(const Box& b, int32_t i, int32_t j) {
  const double X = j * BlockSize, Y = i * BlockSize;
  const Box cell = {X, Y, X + BlockSize, Y + BlockSize};
  if (!Overlaps(b, cell)) return false;
  switch (BlockGrid[i][j]) {
    case TileEmpty:
      return false;
    case TileTop:
    case TileTopRightFace:
    case TileTopLeftFace:
    case TileStair1:
    case TileStair4:
    case TileStair5:
    case TileStair8:
      return Overlaps(b, {X, Y + 10, X + BlockSize, Y + BlockSize});
    case TileThinPlatform:
      return Overlaps(b, {X, Y, X + BlockSize, Y + 32});
    case TileStair2: {  // rising: highest at the right end of the overlap
      const double x = std::min(b.right, X + BlockSize);
      return b.bottom > Y + 90 - (x - X);
    }
    case TileStair6: {  // falling: highest at the left end of the overlap
      const double x = std::max(b.left, X);
      return b.bottom > Y + 10 + (x - X);
    }
    default:
      return true;
  }
}

std::vector<EnemyPlacement> LoadArea(int32_t stage, int32_t wave) {
  StageIndex = stage;
  WaveIndex = wave;
  ClearEnemyPlacements();
  LoadEnemyPlacements();
  StageIndex = 0;
  WaveIndex = 0;
  std::vector<EnemyPlacement> placed;
  for (const EnemyPlacement& p : EnemyPlacements) {
    if (p.slot != -1) placed.push_back(p);
  }
  return placed;
}

// Walkers keep to the ground: they come down onto it.
bool IsWalker(const EnemyPlacement& p) {
  return p.pattern == 0 || p.pattern == 1 || p.pattern == 4 || p.pattern == 5 || p.pattern == 61;
}

struct Area {
  int32_t stage, wave;
};

std::string AreaName(const ::testing::TestParamInfo<Area>& info) {
  return "Stage" + std::to_string(info.param.stage + 1) + "Area" +
         std::to_string(info.param.wave + 1);
}

class StageLayout : public ::testing::TestWithParam<Area> {
 protected:
  void SetUp() override {
    SegmentCount = 0;
    const std::string grid = "dat/blockmat/stage" + std::to_string(GetParam().stage + 1) + ".txt";
    ASSERT_EQ(LoadBlockGrid(grid.c_str()), 0);
    placed_ = LoadArea(GetParam().stage, GetParam().wave);
  }
  void TearDown() override { SegmentCount = 0; }
  std::vector<EnemyPlacement> placed_;
};

TEST_P(StageLayout, EveryRecordIsWithinTheRules) {
  ASSERT_GE(placed_.size(), 10u);
  std::set<int32_t> slots, looks;
  bool shooter = false, walker = false, flier = false;
  for (const EnemyPlacement& p : placed_) {
    SCOPED_TRACE("slot " + std::to_string(p.slot));
    EXPECT_GE(p.slot, 0);
    EXPECT_LT(p.slot, EnemyCapacity);
    EXPECT_TRUE(slots.insert(p.slot).second) << "slot used twice";
    EXPECT_GE(p.pattern, 0);
    EXPECT_LT(p.pattern, EnemyPatternCount);
    EXPECT_GE(p.look, 0);
    EXPECT_LE(p.look, KnightLook);
    looks.insert(p.look);
    if (ShootingPatterns.count(p.pattern)) {
      EXPECT_LT(p.slot, ShotBlockSlots) << "a shooter without a shot block";
      shooter = true;
    }
    walker = walker || p.pattern == 0 || p.pattern == 1;
    flier = flier || p.pattern == 2 || (p.pattern >= 7 && p.pattern != 19 && p.pattern != 20);
    if (p.look == KnightLook) {
      // One combo of three slashes, and a box over the armour's body.
      EXPECT_GE(p.hp, 30);
      EXPECT_LE(p.hp, 60);
      EXPECT_GE(p.width, 80);
      EXPECT_LE(p.width, 100);
      EXPECT_GE(p.height, 130);
      EXPECT_LE(p.height, 160);
    } else {
      // One or two slashes, and a box over the fairy's body.
      EXPECT_GE(p.hp, 10);
      EXPECT_LE(p.hp, 20);
      EXPECT_GE(p.width, 32);
      EXPECT_LE(p.width, 56);
      EXPECT_GE(p.height, 40);
      EXPECT_LE(p.height, 64);
    }
  }
  EXPECT_EQ(looks, (std::set<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(shooter && walker && flier);
}

TEST_P(StageLayout, NothingStandsInAWallOnTheStartOrByTheGoal) {
  const Box start = {StartX - 20 - StartMargin, StartY - 35 - StartMargin, StartX + 20 + StartMargin,
                     StartY + 35 + StartMargin};
  for (const EnemyPlacement& p : placed_) {
    SCOPED_TRACE("slot " + std::to_string(p.slot));
    const Box box = BoxOf(p);
    EXPECT_FALSE(Overlaps(box, start));
    EXPECT_LT(box.right, CalmFromX);
    EXPECT_GT(box.left, 0);
    EXPECT_LT(box.bottom, BlockRows * BlockSize);
    for (int32_t i = 0; i < BlockRows; ++i) {
      for (int32_t j = 0; j < BlockColumns - 2; ++j) {
        EXPECT_FALSE(HitsBlock(box, i, j)) << "block row " << i << " column " << j;
      }
    }
  }
}

// Placed walkers stand 2 pixels above a floor of the grid, so they settle on
// it rather than drop into a pit.
TEST_P(StageLayout, WalkersStandOnAFloor) {
  for (const EnemyPlacement& p : placed_) {
    if (!IsWalker(p)) continue;
    SCOPED_TRACE("slot " + std::to_string(p.slot));
    const double feet = p.y + p.height / 2 + 2;
    bool floor = false;
    for (int32_t k = 0; k < SegmentCount && !floor; ++k) {
      const TerrainSegment& s = TerrainSegments[k];
      floor = s.y1 == feet && s.y2 == feet && s.x1 <= p.x && p.x <= s.x2;
    }
    EXPECT_TRUE(floor) << "no floor at " << feet << " under " << p.x;
  }
}

std::vector<Area> EveryArea() {
  std::vector<Area> areas;
  for (int32_t stage = 0; stage < PlayedStageCount; ++stage) {
    for (int32_t wave = 0; wave < 3; ++wave) areas.push_back({stage, wave});
  }
  return areas;
}

INSTANTIATE_TEST_SUITE_P(Areas, StageLayout, ::testing::ValuesIn(EveryArea()), AreaName);

int32_t TotalHp(const std::vector<EnemyPlacement>& placed) {
  int32_t total = 0;
  for (const EnemyPlacement& p : placed) total += p.hp;
  return total;
}

// More enemies and more hit points from area to area within a stage, and
// from each stage to the next in the same area.
TEST(StageLayouts, HarderFromAreaToAreaAndFromStageToStage) {
  std::vector<EnemyPlacement> areas[PlayedStageCount][3];
  for (int32_t stage = 0; stage < PlayedStageCount; ++stage) {
    for (int32_t wave = 0; wave < 3; ++wave) areas[stage][wave] = LoadArea(stage, wave);
  }
  for (int32_t stage = 0; stage < PlayedStageCount; ++stage) {
    for (int32_t wave = 0; wave < 3; ++wave) {
      SCOPED_TRACE("stage " + std::to_string(stage + 1) + " area " + std::to_string(wave + 1));
      const std::vector<EnemyPlacement>& area = areas[stage][wave];
      if (wave > 0) {
        EXPECT_GT(area.size(), areas[stage][wave - 1].size());
        EXPECT_GT(TotalHp(area), TotalHp(areas[stage][wave - 1]));
      }
      if (stage > 0) {
        EXPECT_GT(area.size(), areas[stage - 1][wave].size());
        EXPECT_GT(TotalHp(area), TotalHp(areas[stage - 1][wave]));
      }
    }
  }
}

}  // namespace
