// The campaign played from the title to the ending in hops: the first stage
// from start-up through the title, its three areas and its boss into the
// second stage on its own map; then each later stage from its start
// (`--stage N`) through its three areas into its boss fight. Each boss's
// own scripted fight (`--boss N`, in the boss tests) takes it from there to
// the next stage, and the fifth to the ending. The scripts come from
// tools/campaign_script.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "game_run.h"
#include "main/main.h"
#include "stage/stage.h"
#include "stage_test_files.h"

namespace {

// The frames a script was written for, from its first line.
int ScriptFrames(const std::string& path) {
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  const size_t end = first.rfind(" frames");
  const size_t start = first.rfind(' ', end - 1);
  return end == std::string::npos ? 0 : std::atoi(first.substr(start + 1, end - start - 1).c_str());
}

// Frames after the hand-over, to see the next stage's first area begin.
constexpr int Overrun = 60;

class CampaignLeg : public ::testing::TestWithParam<int> {
 protected:
  // The remembered keys of whoever runs the tests stay out of it.
  void SetUp() override { setenv("XDG_CONFIG_HOME", config.Root().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  TempFolder config;
};

TEST_P(CampaignLeg, ClearsTheStageIntoWhatFollows) {
  const int stage = GetParam();
  const std::string script =
      std::string(SOURCE_DIR) + "/tests/data/campaign_" + std::to_string(stage) + ".txt";
  const int frames = ScriptFrames(script) + Overrun;
  ASSERT_GT(frames, Overrun) << script;
  const std::string route = stage == 1 ? "--campaign" : "--stage " + std::to_string(stage);
  const GameRun run = RunGameBinary(route + " --headless --seed 1 --trace --frames " +
                                    std::to_string(frames) + " --input " + script);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), static_cast<size_t>(frames)) << run.out.substr(0, 2000);
  const std::vector<std::pair<int, int>> runs = SceneRuns(trace);

  // Only the first leg passes the title.
  const bool titled = runs.size() > 4 && runs[4].first == SceneTitle;
  EXPECT_EQ(titled, stage == 1);
  // Three areas cleared, a death only sending the player back to the first;
  // never a game over.
  int areasCleared = 0;
  for (const auto& [scene, length] : runs) {
    EXPECT_NE(scene, SceneGameOver);
    if (scene == SceneAreaClear) areasCleared += 1;
  }
  EXPECT_GE(areasCleared, 3);
  const int fight = FirstFrame(trace, "scene", SceneBossFight);
  ASSERT_GE(fight, 0);
  for (int f = FirstFrame(trace, "scene", SceneStageStart); f <= fight; ++f) {
    ASSERT_EQ(Int(trace[f], "stage"), stage - 1) << f;
  }
  EXPECT_EQ(Int(trace[fight], "wave"), 3);
  EXPECT_GT(Int(trace[fight], "totalKills"), 0);
  // The stage's own boss, with all its hit points.
  EXPECT_EQ(Int(trace[fight], "bossHp"), BossDefinitions[stage - 1]->setup.hp);
  if (stage > 1) return;

  // The first boss beaten, the second stage starts on its own map.
  const int next = FirstFrame(trace, "scene", SceneNextStage);
  ASSERT_GE(next, 0);
  const std::vector<std::pair<int, int>> after = SceneRuns(trace, next);
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[1].first, SceneStageStart);
  EXPECT_EQ(after[2].first, SceneAreaStart);
  EXPECT_EQ(after[3].first, ScenePlay);
  const TraceLine& last = trace.back();
  EXPECT_EQ(Int(last, "stage"), 1);
  EXPECT_EQ(Int(last, "map"), 1);
  EXPECT_EQ(Int(last, "wave"), 0);
  EXPECT_EQ(Int(last, "totalKills"), Int(trace[next], "totalKills"));
  EXPECT_EQ(Real(last, "playerX"), 400);
}

INSTANTIATE_TEST_SUITE_P(Stages, CampaignLeg, ::testing::Range(1, PlayedStageCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

}  // namespace
