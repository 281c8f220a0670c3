// The first boss fought by the headless game from start-up (`--boss 1`):
// a fight won through the boss clear on to the second stage, a death that restarts
// the fight with one life fewer, the arena the fight keeps to, and the
// campaign's last stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss.h"
#include "game_run.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

GameRun Fight(const std::string& input, int frames) {
  return RunGameBinary("--boss 1 --headless --seed 1 --trace --frames " + std::to_string(frames) +
                       " --input " + input);
}

// The player is held inside the arena and the boss inside the screen.
void ExpectInsideTheArena(const std::vector<TraceLine>& trace) {
  for (size_t f = 2; f < trace.size(); ++f) {
    const int scene = Int(trace[f], "scene");
    if (scene != SceneBossFight && scene != SceneBossClear) continue;
    ASSERT_GE(Real(trace[f], "playerX"), 20) << f;
    ASSERT_LE(Real(trace[f], "playerX"), 780) << f;
    ASSERT_LE(Real(trace[f], "playerY"), 600) << f;
    ASSERT_GE(Real(trace[f], "bossX"), 20) << f;
    ASSERT_LE(Real(trace[f], "bossX"), 780) << f;
  }
}

TEST(BossFight, WonThroughTheBossClearOnToTheSecondStage) {
  const GameRun run =
      Fight(std::string(SOURCE_DIR) + "/tests/data/boss1_defeat.txt", 6200);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 6200u) << run.out;
  // The closed-loop player loses its first try and wins the second.
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},       {SceneNewGame, 1},   {SceneBossStart, 1}, {SceneBossFight, 2751},
      {SceneBossStart, 1},  {SceneBossFight, 2683}, {SceneBossClear, 679}, {SceneNextStage, 1},
      {SceneStageStart, 1}, {SceneAreaStart, 1},    {ScenePlay, 80},
  };
  EXPECT_EQ(SceneRuns(trace), expected);
  ExpectInsideTheArena(trace);

  // The fight starts with the player on the arena's floor and the boss
  // falling onto it.
  EXPECT_EQ(Real(trace[2], "playerX"), 160);
  EXPECT_EQ(Real(trace[2], "playerY"), 450);
  EXPECT_EQ(Int(trace[2], "bossHp"), 500);
  EXPECT_EQ(Real(trace[2], "bossY"), 404);

  // The restart: one life fewer, full hit points on both sides.
  const int restart = 2 + 1 + 2751;
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 500);
  EXPECT_EQ(Real(trace[restart], "playerX"), 160);

  // Hit points fall only by the sword: 10 a slash, 30 a dash attack, 3 a
  // hit while the boss charges (until the next stage clears the boss).
  int hits = 0;
  for (size_t f = restart + 1; f < trace.size() && Int(trace[f], "stage") == 0; ++f) {
    const int drop = Int(trace[f - 1], "bossHp") - Int(trace[f], "bossHp");
    if (drop == 0) continue;
    ASSERT_TRUE(drop == 10 || drop == 30 || drop == 3) << f << ": " << drop;
    ++hits;
  }
  EXPECT_GE(hits, 17);

  // The defeat: below 0 in state 3, the tables cleared on the next frame,
  // the burst emitter running, the boss clear 301 frames later.
  const int defeat = FirstFrame(trace, "bossState", BossDefeated, restart);
  ASSERT_GT(defeat, restart);
  EXPECT_LT(Int(trace[defeat], "bossHp"), 0);
  EXPECT_EQ(Int(trace[defeat - 1], "bossState"), BossFighting);
  EXPECT_EQ(Int(trace[defeat + 1], "bossShots"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "bossBullets"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "enemies"), 0);
  EXPECT_EQ(Int(trace[defeat + 1], "emitters"), 1);
  for (int f = defeat + 1; f <= defeat + 301; ++f) {
    ASSERT_EQ(Int(trace[f], "scene"), SceneBossFight) << f;
    ASSERT_EQ(Int(trace[f], "enemies"), 0) << f;
    // A defeated boss hurts nobody.
    ASSERT_GE(Int(trace[f], "hp"), Int(trace[f - 1], "hp")) << f;
  }
  EXPECT_EQ(Int(trace[defeat + 302], "scene"), SceneBossClear);
  EXPECT_EQ(Int(trace[defeat + 302], "sceneTimer"), 2);
  const int clearEnd = defeat + 302 + 679;
  EXPECT_EQ(Int(trace[clearEnd], "scene"), SceneNextStage);
  EXPECT_EQ(Int(trace[clearEnd], "stage"), 1);
  // The second boss is built: on into the second stage, its map loaded.
  EXPECT_EQ(Int(trace[clearEnd - 1], "map"), 0);
  EXPECT_EQ(Int(trace[clearEnd], "map"), 1);
  EXPECT_EQ(Int(trace[clearEnd + 1], "scene"), SceneStageStart);
  EXPECT_EQ(Int(trace[clearEnd + 1], "stage"), 1);
  EXPECT_EQ(Int(trace[clearEnd + 3], "scene"), ScenePlay);
  EXPECT_EQ(Int(trace.back(), "map"), 1);
  EXPECT_EQ(Int(trace.back(), "lives"), 2);
}

TEST(BossFight, ADeathRestartsTheFightWithOneLifeFewer) {
  // Standing still at the start: the boss's dashes, cuts and spirits.
  const GameRun run = Fight("/dev/null", 1900);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 1900u) << run.out;
  ExpectInsideTheArena(trace);
  const int death = FirstFrame(trace, "playerState", PlayerDead);
  ASSERT_GT(death, 2);
  EXPECT_LT(Int(trace[death], "hp"), 0);
  // The death sequence: the fade, then the boss start 242 frames on.
  for (int f = death; f <= death + 241; ++f) ASSERT_EQ(Int(trace[f], "scene"), SceneBossFight) << f;
  const int restart = death + 242;
  EXPECT_EQ(Int(trace[restart], "scene"), SceneBossStart);
  EXPECT_EQ(Int(trace[restart], "lives"), 2);
  EXPECT_EQ(Int(trace[restart], "hp"), 120);
  EXPECT_EQ(Int(trace[restart], "playerState"), PlayerNormal);
  EXPECT_EQ(Real(trace[restart], "playerX"), 160);
  EXPECT_EQ(Real(trace[restart], "playerY"), 450);
  EXPECT_EQ(Int(trace[restart], "bossHp"), 500);
  EXPECT_EQ(Real(trace[restart], "bossX"), 700);
  EXPECT_EQ(Real(trace[restart], "bossY"), 404);
  EXPECT_EQ(Int(trace[restart], "fade"), 255);
  EXPECT_EQ(Int(trace[restart + 1], "scene"), SceneBossFight);
  EXPECT_EQ(Int(trace.back(), "lives"), 2);
}

TEST(BossFight, BossOptionNeedsAStageFromOneToFive) {
  struct Case {
    const char* args;
    const char* message;
  } const cases[] = {
      {"--boss 0", "--boss: needs a stage from 1 to 5"},
      {"--boss 6", "--boss: needs a stage from 1 to 5"},
      {"--boss one", "--boss: needs a stage from 1 to 5"},
      {"--boss", "--boss: needs a stage from 1 to 5"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGameBinary(std::string(c.args) + " --headless --frames 1");
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << ": " << run.out;
    EXPECT_TRUE(run.trace.empty()) << c.args;
  }
}

TEST(BossFight, TheCampaignEndsAfterTheLastBuiltBoss) {
  struct Case {
    bool campaign;
    int32_t stage;
    int32_t next;
  } const cases[] = {
      {true, 0, SceneStageStart},  {false, 0, SceneStageStart},
      {true, 1, IsBossBuilt(2) ? SceneStageStart : SceneEnding},
      {true, 4, SceneEnding},      {false, 4, SceneEnding},
      {false, 3, SceneStageStart},
  };
  const RunnerOptions saved = Runner;
  const int savedHeadless = IsHeadless();
  // The campaign loads the stage it goes on to.
  SetHeadless(1);
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    Runner.campaign = c.campaign;
    SceneState = SceneNextStage;
    StageIndex = c.stage;
    RunSceneWork();
    EXPECT_EQ(SceneState, c.next) << c.campaign << " " << c.stage;
    EXPECT_EQ(StageIndex, c.stage + 1);
  }
  testing::internal::GetCapturedStderr();
  // Back to the first stage alone, as the load scene leaves it.
  SegmentCount = 0;
  LoadStage(0);
  SetHeadless(savedHeadless);
  Runner = saved;
  StageIndex = 0;
}

}  // namespace
