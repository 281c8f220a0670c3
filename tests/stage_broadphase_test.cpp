// The enemies' batch of terrain queries must answer exactly as the whole
// walk over the segment table: the same segments, the lowest index first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "player/player.h"
#include "stage/stage.h"

namespace {

struct Answer {
  int32_t found;
  const TerrainSegment *floor, *wall, *ceiling;
  bool operator==(const Answer&) const = default;
};

Answer Ask(const TerrainProbe feet[2], TerrainProbe head, TerrainProbe body) {
  Answer a{};
  a.found = QueryTerrain(feet, 2, &a.floor, &a.wall, &a.ceiling, head, body, PlayerX, PlayerY);
  return a;
}

struct BroadPhaseFixture : ::testing::Test {
  std::mt19937 random{12345};

  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

  void LoadFirstStage() {
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
    ASSERT_EQ(LoadBlockGrid("dat/blockmat/stage1.txt"), 0);
    ASSERT_GT(SegmentCount, 100);
  }

  // Probes near segment ends and edges as well as anywhere, in the sizes
  // the enemies use; the player moves too, for the motion test of floors.
  int32_t CompareMany(int count) {
    int32_t touched = 0;
    for (int i = 0; i < count; ++i) {
      double x, y;
      if (i % 2 == 0 && SegmentCount > 0) {
        const TerrainSegment& s = TerrainSegments[random() % SegmentCount];
        const double t = Uniform(-0.05, 1.05);
        x = s.x1 + (s.x2 - s.x1) * t + Uniform(-40, 40);
        y = s.y1 + (s.y2 - s.y1) * t + Uniform(-40, 40);
      } else {
        x = Uniform(-200, 10500);
        y = Uniform(-200, 2000);
      }
      const double w = Uniform(0, 120);
      const double r = i % 3 == 0 ? 30 : 15;
      const TerrainProbe feet[2] = {{x - w / 2, y + 20, r}, {x + w / 2, y + 20, r}};
      const TerrainProbe head = i % 4 == 0 ? TerrainProbe{x, y - 20, 15} : TerrainProbe{};
      const TerrainProbe body = {x, y, i % 3 == 0 ? 80.0 : 40.0};
      PlayerX = x + Uniform(-10, 10);
      PlayerY = y + Uniform(-10, 10);
      const double prevX = PrevQueryX = x + Uniform(-15, 15);
      const double prevY = PrevQueryY = y + Uniform(-15, 15);
      const Answer plain = Ask(feet, head, body);
      PrevQueryX = prevX;
      PrevQueryY = prevY;
      BeginTerrainBatch();
      const Answer batch = Ask(feet, head, body);
      EndTerrainBatch();
      EXPECT_TRUE(plain == batch) << "probe at " << x << ", " << y;
      if (plain.found) ++touched;
    }
    return touched;
  }
};

TEST_F(BroadPhaseFixture, TheFirstStageMapAnswersAsTheWholeWalk) {
  LoadFirstStage();
  const int32_t touched = CompareMany(20000);
  EXPECT_GT(touched, 2000);  // the probes did meet the terrain
}

TEST_F(BroadPhaseFixture, RandomSegmentsOfEveryAngleAnswerAsTheWholeWalk) {
  for (int round = 0; round < 5; ++round) {
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
    for (int i = 0; i < 400; ++i) {
      TerrainSegment& s = TerrainSegments[SegmentCount++];
      s.x1 = Uniform(0, 3000);
      s.y1 = Uniform(0, 1500);
      const double length = i % 10 == 0 ? Uniform(500, 3000) : Uniform(1, 200);
      const double angle = Uniform(-M_PI, M_PI);
      s.x2 = s.x1 + length * std::cos(angle);
      s.y2 = s.y1 + length * std::sin(angle);
      s.angle = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
    }
    CompareMany(3000);
  }
}

TEST_F(BroadPhaseFixture, ANewTableBetweenBatchesIsSeenAndOddValuesFallBackToTheWalk) {
  LoadFirstStage();
  CompareMany(200);
  // Same count, one segment moved: the next batch must not use the old cells.
  TerrainSegment& s = TerrainSegments[SegmentCount / 2];
  s.x1 += 4000;
  s.x2 += 4000;
  CompareMany(2000);

  // Non-finite and far-away values: the batch gives the walk's answer.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TerrainProbe odd[] = {{nan, 100, 15}, {100, inf, 15}, {5e6, 5e6, 15}, {100, 100, -15},
                              {100, 100, inf}, {1000, 1500, 1e5}};
  for (const TerrainProbe& p : odd) {
    const TerrainProbe feet[2] = {p, p};
    const Answer plain = Ask(feet, {}, p);
    BeginTerrainBatch();
    const Answer batch = Ask(feet, {}, p);
    EndTerrainBatch();
    EXPECT_TRUE(plain == batch) << p.x << " " << p.y << " " << p.radius;
  }
  TerrainSegments[0].x1 = nan;
  CompareMany(200);
  SegmentCount = 0;
}

}  // namespace
