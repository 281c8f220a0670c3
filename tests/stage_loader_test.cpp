/*
 * Tests the stage loader for each stage entry. The checks cover which files it reads and in what
 * order, and which world, camera, goal and start values it sets. They also cover whether it
 * appends to or restarts the terrain table, and how unreadable files are reported. Each test
 * creates the data files in a temporary folder and switches the working directory into it, because
 * the loader opens relative dat/ paths. Runs are headless, so each read-error box can be counted
 * in captured stderr.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "boss/boss.h"
#include "flow/flow.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage_test_files.h"

namespace {

// The caption and text of the read-error box, counted in stderr to tell how many boxes a load
// showed.
const char ReadErrorCaption[] = "読み込みエラー";
const char ReadErrorText[] = "ゲームを終了してください";

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // Each search restarts one character past the last hit, so overlapping occurrences are counted
  // too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// 22 lines of 128 blanks with one character placed.
std::string GridWith(int row, int column, char c) {
  std::string text;
  for (int i = 0; i < 22; ++i) {
    std::string line(128, ' ');
    if (i == row) line[column] = c;
    text += line + "\n";
  }
  return text;
}

struct LoaderFixture : ::testing::Test {
  TempFolder folder;
  int savedHeadless = 0;
  // The headless flag is saved and put back, so later tests run in the mode they started with.
  void SetUp() override {
    // Headless, the read-error box goes to stderr instead of a window.
    savedHeadless = IsHeadless();
    SetHeadless(1);
    std::memset(BlockGrid, 0, sizeof BlockGrid);
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
  }
  void TearDown() override {
    SetHeadless(savedHeadless);
    SegmentCount = 0;
  }
};

TEST_F(LoaderFixture, Stage1SetsTheWorldAndAppendsItsGrid) {
  folder.Write("dat/blockmat/stage1.txt", GridWith(20, 5, 'T'));
  WorkingDirectory inside(folder.Root());
  GoalX = GoalY = -1;
  WorldWidth = WorldHeight = CameraWidth = CameraHeight = 0;
  StageMusicLoopStart = 99;
  SegmentCount = 3;  // not reset: the grid's segments go after these
  testing::internal::CaptureStderr();
  const StageStart* start = LoadStage(0);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOf(errors, ReadErrorCaption), 0) << errors;
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->x, 400.0);
  EXPECT_EQ(start->y, 1500.0);
  EXPECT_EQ(GoalX, 10240.0);
  EXPECT_EQ(GoalY, 0.0);
  EXPECT_EQ(WorldWidth, 10240);
  EXPECT_EQ(CameraWidth, 10240);
  EXPECT_EQ(WorldHeight, 1760);
  EXPECT_EQ(CameraHeight, 1760);
  EXPECT_EQ(StageMusicLoopStart, 0);
  // Rows 0 to 19 add only their edge floors, so after the 3 old records come 20 edge floors and
  // then, at 23, row 20's 'T': x = 5 x 80 = 400, y = 20 x 80 + 10 = 1610.
  ASSERT_EQ(SegmentCount, 3 + 1 + 22);
  EXPECT_EQ(TerrainSegments[3 + 20].x1, 400);  // row 20's floor, before its edge floor
  EXPECT_EQ(TerrainSegments[3 + 20].y1, 1610);
}

TEST_F(LoaderFixture, Stage1WithoutItsGridShowsTheBoxOnceAndCarriesOn) {
  WorkingDirectory inside(folder.Root());
  testing::internal::CaptureStderr();
  LoadStage(0);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOf(errors, ReadErrorCaption), 1) << errors;
  EXPECT_EQ(CountOf(errors, ReadErrorText), 1) << errors;
  EXPECT_EQ(CountOf(errors, "cannot read dat/blockmat/stage1.txt: No such file or directory"), 1)
      << errors;
  // A missing grid leaves the table empty and the grid at the zeros SetUp wrote, while the world
  // size and goal are still set.
  EXPECT_EQ(SegmentCount, 0);
  EXPECT_EQ(BlockGrid[0][0], TileTop);  // still all top blocks
  EXPECT_EQ(BlockGrid[21][127], TileTop);
  EXPECT_EQ(WorldWidth, 10240);  // the rest of the set-up still happened
  EXPECT_EQ(GoalX, 10240.0);
}

TEST_F(LoaderFixture, LaterStagesReadTheirSegmentFileBeforeTheirGrid) {
  struct Case {
    int entry;
    const char* segmentFile;
    const char* gridFile;
    bool placesPlayer, setsTiles;
  } cases[] = {
      {1, "dat/mapdat/stage2map.txt", "dat/blockmat/stage2.txt", true, true},
      {2, "dat/mapdat/stage3map.txt", "dat/blockmat/stage3.txt", true, true},
      {3, "dat/mapdat/stage4map.txt", "dat/blockmat/stage4.txt", true, true},
      {4, "dat/mapdat/stage5map.txt", "dat/blockmat/stage5.txt", true, true},
      {5, "dat/mapdat/stage6map.txt", "dat/blockmat/stage1.txt", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TempFolder stageFolder;
    // The map file's two segments come first, then the '=' at (0, 0) with its top at y = 0 and its
    // underside at 32, then the 22 edge floors: 2 + 2 + 22.
    stageFolder.Write(c.segmentFile, "0, 500, 100, 500\n100, 500, 0, 500\n");
    stageFolder.Write(c.gridFile, GridWith(0, 0, '='));
    WorkingDirectory inside(stageFolder.Root());
    // SetUp runs again inside each case's folder, which resets the grid and the table between
    // entries.
    SetUp();
    SegmentCount = 40;
    TerrainSegments[39].x1 = 5;  // cleared before the file is read
    WorldWidth = CameraWidth = 10240;
    WorldHeight = CameraHeight = 1760;
    GoalX = 10240;
    // 1234 marks tile images the load did not replace. Entries 1 to 4 replace the top tile, entry
    // 5 does not, and no entry replaces the stair tile.
    TileImages[TileTop] = 1234;
    TileImages[TileStair1] = 1234;
    testing::internal::CaptureStderr();
    const StageStart* start = LoadStage(c.entry);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(errors, ReadErrorCaption), 0) << errors;
    ASSERT_EQ(SegmentCount, 2 + 2 + 22);
    EXPECT_EQ(TerrainSegments[0].y1, 500);
    EXPECT_EQ(TerrainSegments[1].x1, 100);
    EXPECT_EQ(TerrainSegments[2].y1, 0);   // the grid's thin platform
    EXPECT_EQ(TerrainSegments[3].y1, 32);
    EXPECT_EQ(TerrainSegments[39].x1, 0);  // cleared, above the new count
    ASSERT_EQ(start != nullptr, c.placesPlayer);
    if (start) {
      EXPECT_EQ(start->x, 400.0);
      EXPECT_EQ(start->y, 100.0);
    }
    EXPECT_EQ(WorldWidth, 10240);
    EXPECT_EQ(WorldHeight, 1760);
    EXPECT_EQ(GoalX, 10240.0);
    EXPECT_EQ(TileImages[TileTop] != 1234, c.setsTiles);
    EXPECT_EQ(TileImages[TileStair1], 1234);  // stage 1's stairs stay
  }
}

TEST_F(LoaderFixture, LaterStageWithoutFilesShowsTwoBoxes) {
  WorkingDirectory inside(folder.Root());
  testing::internal::CaptureStderr();
  LoadStage(1);
  const std::string errors = testing::internal::GetCapturedStderr();
  // One box comes for the missing map file and one for the missing grid file, so a failed first
  // read does not stop the second.
  EXPECT_EQ(CountOf(errors, ReadErrorCaption), 2) << errors;
  EXPECT_EQ(CountOf(errors, "cannot read dat/mapdat/stage2map.txt: "), 1) << errors;
  EXPECT_EQ(CountOf(errors, "cannot read dat/blockmat/stage2.txt: "), 1) << errors;
}

TEST_F(LoaderFixture, FoldersInPlaceOfTheFilesAreReadErrors) {
  std::filesystem::create_directories(folder.Path("dat/mapdat/stage2map.txt"));
  std::filesystem::create_directories(folder.Path("dat/blockmat/stage2.txt"));
  WorkingDirectory inside(folder.Root());
  testing::internal::CaptureStderr();
  LoadStage(1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOf(errors, ReadErrorCaption), 2) << errors;
  // Folders in the files' places fail with the system's "Is a directory" text, and nothing reaches
  // the table.
  EXPECT_EQ(CountOf(errors, "cannot read dat/mapdat/stage2map.txt: Is a directory"), 1) << errors;
  EXPECT_EQ(CountOf(errors, "cannot read dat/blockmat/stage2.txt: Is a directory"), 1) << errors;
  EXPECT_EQ(SegmentCount, 0);
}

}  // namespace
