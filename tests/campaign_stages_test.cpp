// The campaign through the five stages: --stage, the stage each new game and
// each next stage loads, and every later stage played from its start.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "game_run.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

TEST(StageOption, ErrorsAreUsageErrors) {
  struct Case {
    const char* args;
    const char* message;
  } const cases[] = {
      {"--stage", "--stage: needs a stage from 1 to 5"},
      {"--stage 0", "--stage: needs a stage from 1 to 5"},
      {"--stage 6", "--stage: needs a stage from 1 to 5"},
      {"--stage two", "--stage: needs a stage from 1 to 5"},
      {"--stage -2", "--stage: needs a stage from 1 to 5"},
      {"--stage 02", "--stage: needs a stage from 1 to 5"},
      {"--stage 2 --boss 1", "--stage and --boss each choose where the game starts"},
      {"--boss 1 --stage 3", "--stage and --boss each choose where the game starts"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGameBinary(std::string(c.args) + " --headless --frames 1");
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << ": " << run.out;
    EXPECT_NE(run.out.find("usage:"), std::string::npos) << c.args;
    EXPECT_TRUE(run.trace.empty()) << c.args;
  }
}

// The first game goes from the load straight to the stage's first area, and
// the logo and title are never shown.
TEST(StageOption, StartsAtTheStagesFirstArea) {
  for (int stage = 1; stage <= PlayedStageCount; ++stage) {
    SCOPED_TRACE(stage);
    const GameRun run = RunGameBinary("--stage " + std::to_string(stage) + " --headless --seed 1 --trace --frames 6");
    ASSERT_EQ(run.trace.size(), 6u) << run.out;
    const std::vector<std::pair<int, int>> expected = {
        {SceneLoad, 1}, {SceneNewGame, 1}, {SceneStageStart, 1}, {SceneAreaStart, 1}, {ScenePlay, 2}};
    EXPECT_EQ(SceneRuns(run.trace), expected);
    EXPECT_EQ(Int(run.trace[5], "stage"), stage - 1);
    EXPECT_EQ(Int(run.trace[5], "wave"), 0);
    EXPECT_EQ(Real(run.trace[3], "playerX"), 400);
    EXPECT_EQ(Real(run.trace[3], "playerY"), 1500);
  }
}

// A recorded run says how to start the game again for its replay.
TEST(StageOption, RecordNamesTheStartForTheReplay) {
  const std::string record = ::testing::TempDir() + "stage_option_record.txt";
  struct Case {
    const char* args;
    const char* replay;
  } const cases[] = {
      {"--stage 3", "# replay: game --seed 5 --stage 3 --input FILE\n"},
      {"--boss 1", "# replay: game --seed 5 --boss 1 --input FILE\n"},
      {"--campaign", "# replay: game --seed 5 --campaign --input FILE\n"},
      {"", "# replay: game --seed 5 --input FILE\n"},
  };
  for (const Case& c : cases) {
    const GameRun run =
        RunGameBinary(std::string(c.args) + " --headless --seed 5 --frames 4 --record " + record);
    ASSERT_EQ(run.exitCode, 0) << c.args << ": " << run.out;
    std::ifstream in(record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.replay), std::string::npos) << c.args << ": " << text;
  }
  std::remove(record.c_str());
}

// In-process: which stage each scene leaves loaded. The default route never
// loads a stage after the load scene; the campaign loads the stage it enters
// and only when another one is loaded.
TEST(CampaignStages, NewGamesAndNextStagesLoadTheirStage) {
  const bool secondBossBuilt = IsBossBuilt(1);
  struct Case {
    const char* what;
    bool campaign;
    int32_t firstStage;
    int32_t scene, stage, loaded;
    int32_t next, stageAfter, loadedAfter;
  } const cases[] = {
      {"default new game", false, 0, SceneNewGame, 3, 0, SceneEnterLogo, 0, 0},
      {"default new game over another stage", false, 0, SceneNewGame, 3, 3, SceneEnterLogo, 0, 3},
      {"campaign new game", true, 0, SceneNewGame, 3, 0, SceneEnterLogo, 0, 0},
      {"campaign new game after the fourth stage", true, 0, SceneNewGame, 3, 3, SceneEnterLogo, 0, 0},
      {"--stage 3", true, 3, SceneNewGame, 0, 0, SceneStageStart, 2, 2},
      {"--stage 5 over the fifth", true, 5, SceneNewGame, 0, 4, SceneStageStart, 4, 4},
      {"--stage 1 after the second", true, 1, SceneNewGame, 0, 1, SceneStageStart, 0, 0},
      {"default next stage", false, 0, SceneNextStage, 1, 0, SceneStageStart, 2, 0},
      {"campaign next stage", true, 0, SceneNextStage, 0, 0,
       secondBossBuilt ? SceneStageStart : SceneEnding, 1, secondBossBuilt ? 1 : 0},
  };
  const RunnerOptions saved = Runner;
  const int savedHeadless = IsHeadless();
  SetHeadless(1);
  // The first stage alone, as the load scene leaves it.
  SegmentCount = 0;
  testing::internal::CaptureStderr();
  LoadStage(0);
  const int32_t firstStageSegments = SegmentCount;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner.campaign = c.campaign;
    Runner.firstStage = c.firstStage;
    if (LoadedStage != c.loaded) {
      if (c.loaded == 0) SegmentCount = 0;
      LoadStage(c.loaded);
    }
    SceneState = c.scene;
    StageIndex = c.stage;
    RunSceneWork();
    EXPECT_EQ(SceneState, c.next);
    EXPECT_EQ(StageIndex, c.stageAfter);
    EXPECT_EQ(LoadedStage, c.loadedAfter);
    EXPECT_EQ(Runner.firstStage, 0);
    // Back on the first stage, its grid's segments are all the table holds.
    if (c.loadedAfter == 0) {
      EXPECT_EQ(SegmentCount, firstStageSegments);
    }
  }
  testing::internal::GetCapturedStderr();
  SetHeadless(savedHeadless);
  Runner = saved;
  SegmentCount = 0;
}

}  // namespace
