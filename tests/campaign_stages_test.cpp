// The campaign through the five stages: --stage, the stage each new game and
// each next stage loads, and every later stage played from its start.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "game_run.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage_test_files.h"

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
    const GameRun run = RunGameBinary("--stage " + std::to_string(stage) +
                                      " --headless --seed 1 --trace --frames 6");
    ASSERT_EQ(run.trace.size(), 6u) << run.out;
    const std::vector<std::pair<int, int>> expected = {{SceneLoad, 1},
                                                       {SceneNewGame, 1},
                                                       {SceneStageStart, 1},
                                                       {SceneAreaStart, 1},
                                                       {ScenePlay, 2}};
    EXPECT_EQ(SceneRuns(run.trace), expected);
    EXPECT_EQ(Int(run.trace[5], "stage"), stage - 1);
    EXPECT_EQ(Int(run.trace[5], "wave"), 0);
    EXPECT_EQ(Real(run.trace[3], "playerX"), 400);
    EXPECT_EQ(Real(run.trace[3], "playerY"), 1500);
    // Every file of the stage was found: no read error, no missing
    // placements. Only the boss's pictures, which come with each boss, may
    // be missing yet.
    const StageContent& c = Stages[stage - 1].content;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("game:", 0) != 0) continue;
      EXPECT_EQ(line.rfind("game: cannot load picture", 0), 0u) << line;
      for (const char* own : {c.background, c.tiles[0], c.tiles[1], c.title}) {
        EXPECT_EQ(line.find(own), std::string::npos) << line;
      }
    }
    EXPECT_EQ(run.out.find("read error"), std::string::npos) << run.out;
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
    const std::string text = ReadAll(record);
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
      {"campaign new game after the fourth stage", true, 0, SceneNewGame, 3, 3, SceneEnterLogo, 0,
       0},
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

// ---- each later stage's first area, played from its start to its goal ------------

// The scripts of tests/data, written by the closed-loop player of
// tools/stage_script: the frame the goal is reached, the kills on the way,
// and what each stage asks of the player's moves, counted in the trace.
struct StageRun {
  int stage;
  int clear;  // the last frame of play
  int kills;
  int dashes, jumps, pulls, swings;
  bool descends;  // comes down from high ground on the way
};

void PrintTo(const StageRun& run, std::ostream* out) { *out << "stage " << run.stage; }

std::string RunName(const ::testing::TestParamInfo<StageRun>& info) {
  return "Stage" + std::to_string(info.param.stage);
}

int Starts(const std::vector<TraceLine>& trace, int last, const char* key, int value) {
  int n = 0;
  for (int f = 1; f <= last; ++f)
    n += Int(trace[f], key) == value && Int(trace[f - 1], key) != value;
  return n;
}

int Sounds(const std::vector<TraceLine>& trace, int last, const char* slot) {
  int n = 0;
  for (int f = 0; f <= last; ++f) {
    const std::string sounds = "," + trace[f].at("sounds") + ",";
    n += sounds.find(std::string(",") + slot + ",") != std::string::npos;
  }
  return n;
}

struct StageRunTest : ::testing::TestWithParam<StageRun> {};

TEST_P(StageRunTest, ReachesTheGoalOfTheFirstAreaThroughItsEnemies) {
  const StageRun& c = GetParam();
  const std::string script =
      std::string(SOURCE_DIR) + "/tests/data/stage" + std::to_string(c.stage) + "_clear.txt";
  const GameRun run = RunGameBinary("--stage " + std::to_string(c.stage) +
                                    " --seed 1 --headless --trace --frames " +
                                    std::to_string(c.clear + 2) + " --input " + script);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(static_cast<int>(trace.size()), c.clear + 2) << run.out.substr(0, 2000);
  const std::vector<std::pair<int, int>> expected = {{SceneLoad, 1},           {SceneNewGame, 1},
                                                     {SceneStageStart, 1},     {SceneAreaStart, 1},
                                                     {ScenePlay, c.clear - 3}, {SceneAreaClear, 1}};
  EXPECT_EQ(SceneRuns(trace), expected);
  // The whole way on the stage's own map, with no life lost.
  for (int f = 1; f <= c.clear; ++f) {
    ASSERT_EQ(Int(trace[f], "stage"), c.stage - 1) << f;
    ASSERT_EQ(Int(trace[f], "lives"), 3) << f;
    ASSERT_NE(Int(trace[f], "playerState"), PlayerDead) << f;
  }
  // The goal: strictly inside the radius around (10240, 0) on the last
  // frame of play, not before.
  auto distance2 = [&](int f) {
    const double dx = 10240 - Real(trace[f], "playerX"), dy = 0 - Real(trace[f], "playerY");
    return dx * dx + dy * dy;
  };
  EXPECT_LT(distance2(c.clear), GoalRadiusSquared);
  EXPECT_GE(distance2(c.clear - 1), GoalRadiusSquared);
  EXPECT_EQ(Int(trace[c.clear], "areaKills"), c.kills);
  EXPECT_GE(c.kills, 2);
  // What the stage asked of the moves.
  EXPECT_GE(Sounds(trace, c.clear, "4"), c.dashes);
  EXPECT_GE(Sounds(trace, c.clear, "3"), c.jumps);
  EXPECT_GE(Starts(trace, c.clear, "anchorState", AnchorPulledUp), c.pulls);
  EXPECT_GE(Starts(trace, c.clear, "anchorState", AnchorSwingForward), c.swings);
  bool high = false, cameDown = false;
  for (int f = 4; f <= c.clear; ++f) {
    high = high || Real(trace[f], "playerY") < 1000;
    cameDown = cameDown || (high && Real(trace[f], "playerY") > 1400);
  }
  EXPECT_EQ(cameDown, c.descends);
}

// Stage 2 runs and dash-jumps the pits; stage 3 pulls up two towers; stage 4
// swings from hook to hook across the caldera; stage 5 jumps from ledge to
// ledge up three shafts and drops down two chutes between them.
INSTANTIATE_TEST_SUITE_P(LaterStages, StageRunTest,
                         ::testing::Values(StageRun{2, 2334, 2, 10, 20, 0, 0, false},
                                           StageRun{3, 4007, 6, 5, 10, 10, 0, true},
                                           StageRun{4, 2556, 3, 2, 8, 2, 14, false},
                                           StageRun{5, 4674, 10, 0, 28, 0, 1, true}),
                         RunName);

}  // namespace
