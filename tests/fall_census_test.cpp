// A small run of the fall census (tools/fall_census.h): random, naive and
// wandering scripts on every stage, where every fall out of the map must go
// through a pit drawn as a pit, never through drawn rock, a floor or a
// slope. Played in a child process, so the game it starts leaves this one
// as it was, and from the source folder's own maps: no pictures there, so
// nothing is drawn and the run stays short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tools/fall_census.h"

namespace {

// Plays the census and exits with the count of falls through drawn ground;
// each fall is written on stderr.
[[noreturn]] void PlaySmallCensus() {
  if (chdir(SOURCE_DIR) != 0) std::exit(100);
  // The load scene reports every missing picture: not wanted here.
  const int saved = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);
  if (census::StartCensusGame(1) != 0) std::exit(101);
  while (SceneState == SceneLoad) RunFrame();
  int ground = 0, falls = 0;
  for (int stage = 1; stage <= PlayedStageCount; ++stage) {
    census::StageTally tally;
    for (int script = 0; script < census::KindCount; ++script) {
      census::PlayScript(stage, script, script, 1, 2500, tally, [&](const census::Fall& f) {
        if (!f.ThroughGround()) return;
        dup2(saved, 2);
        std::fprintf(stderr,
                     "stage %d script %d frame %lld: out at x %.0f from x %.0f y %.0f, block "
                     "row %d column %d, floor %d, open pit %d\n",
                     f.stage, f.script, static_cast<long long>(f.frame), f.x, f.fromX, f.fromY,
                     f.row, f.column, f.floor, f.pit ? 1 : 0);
        dup2(null, 2);
      });
    }
    ground += tally.ground;
    falls += tally.falls;
  }
  dup2(saved, 2);
  std::fprintf(stderr, "%d falls, %d through drawn ground\n", falls, ground);
  std::exit(ground > 99 ? 99 : ground);
}

// How the census judges a fall, on a small map: a pit two columns wide
// (2 and 3) beside rock that draws a block but derives no floor (column 5),
// under an overhang (row 18 of column 3).
TEST(FallCensus, TellsAPitFromDrawnGround) {
  int32_t savedGrid[BlockRows][BlockColumns];
  std::memcpy(savedGrid, BlockGrid, sizeof BlockGrid);
  const int32_t savedCount = SegmentCount, savedHeight = WorldHeight;
  for (auto& row : BlockGrid) {
    for (int32_t& cell : row) cell = TileEmpty;
  }
  for (int row = 18; row < BlockRows; ++row) BlockGrid[row][5] = TileInner;
  BlockGrid[18][3] = TileUnderside;
  SegmentCount = 0;
  WorldHeight = 1760;
  struct Case {
    const char* what;
    std::vector<census::Point> path;
    bool pit;
    int row, column;
  } const cases[] = {
      {"straight down the pit", {{200, 1300}, {200, 1700}, {200, 1800}}, true, -1, -1},
      {"in under the overhang", {{200, 1420}, {260, 1600}, {270, 1800}}, true, -1, -1},
      {"down through the rock", {{440, 1300}, {440, 1500}, {440, 1800}}, false, 18, 5},
      {"into the rock from the pit", {{300, 1540}, {420, 1550}, {430, 1800}}, false, 19, 5},
  };
  for (const Case& c : cases) {
    census::Fall fall;
    fall.x = c.path.back().x;
    census::ClassifyFall(c.path, fall);
    EXPECT_EQ(fall.pit, c.pit) << c.what;
    EXPECT_EQ(fall.row, c.row) << c.what;
    EXPECT_EQ(fall.column, c.column) << c.what;
    EXPECT_EQ(fall.ThroughGround(), !c.pit) << c.what;
  }
  std::memcpy(BlockGrid, savedGrid, sizeof BlockGrid);
  SegmentCount = savedCount;
  WorldHeight = savedHeight;
}

TEST(FallCensus, EveryFallOutOfTheMapIsThroughAnOpenPit) {
  // A fresh process rather than a fork: other tests may have left threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlaySmallCensus(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
