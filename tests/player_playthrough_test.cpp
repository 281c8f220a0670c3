// The first stage played by the headless game from start-up, with the
// scripted inputs in tests/data, read back through the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_run.h"
#include "main/main.h"
#include "player/player.h"

namespace {

std::vector<TraceLine> RunScript(const std::string& script, int frames) {
  return RunGameBinary("--headless --trace --frames " + std::to_string(frames) + " --input " +
                       SOURCE_DIR + "/tests/data/" + script)
      .trace;
}

bool Sounded(const TraceLine& line, const char* slot) {
  std::string sounds = "," + line.at("sounds") + ",";
  return sounds.find(std::string(",") + slot + ",") != std::string::npos;
}

TEST(Stage1Playthrough, ClimbsToTheGoalAndReturnsToTheLogo) {
  const std::vector<TraceLine> trace = RunScript("stage1_clear.txt", 2100);
  ASSERT_EQ(trace.size(), 2100u);
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},      {SceneNewGame, 1}, {SceneEnterLogo, 1}, {SceneLogo, 1},
      {SceneStageStart, 1}, {SceneAreaStart, 1}, {ScenePlay, 1395}, {SceneAreaClear, 679},
      {SceneNextArea, 1},  {SceneNewGame, 1}, {SceneEnterLogo, 1}, {SceneLogo, 17},
  };
  EXPECT_EQ(SceneRuns(trace), expected);

  // What the route used on its way, and that the enemies on it cost hit
  // points but never a life.
  bool walked = false, jumped = false, dashed = false, swung = false, pulled = false;
  bool met = false, hurt = false;
  for (int f = 6; f <= 1400; ++f) {
    const TraceLine& line = trace[f];
    ASSERT_NE(Int(line, "playerState"), PlayerDead) << "frame " << f;
    ASSERT_GE(Int(line, "hp"), 0) << "frame " << f;
    ASSERT_EQ(Int(line, "lives"), 3) << "frame " << f;
    met = met || Int(line, "enemies") > 0;
    hurt = hurt || Int(line, "playerState") == PlayerHurt;
    walked = walked || std::abs(Real(line, "playerVx")) == 3;
    jumped = jumped || Sounded(line, "3");
    dashed = dashed || Sounded(line, "4");
    swung = swung || Int(line, "anchorState") == 3;
    pulled = pulled || Int(line, "anchorState") == 4;
  }
  EXPECT_TRUE(walked && jumped && dashed && swung && pulled);
  EXPECT_TRUE(met && hurt);
  // The goal: strictly inside the radius around (10240, 0).
  const TraceLine& last = trace[1400];
  const double dx = 10240 - Real(last, "playerX"), dy = 0 - Real(last, "playerY");
  EXPECT_LT(dx * dx + dy * dy, GoalRadiusSquared);
  const TraceLine& before = trace[1399];
  const double bx = 10240 - Real(before, "playerX"), by = 0 - Real(before, "playerY");
  EXPECT_GE(bx * bx + by * by, GoalRadiusSquared);
  // Back at the logo with a fresh game.
  EXPECT_EQ(Int(trace[2099], "stage"), 0);
  EXPECT_EQ(Int(trace[2099], "wave"), 0);
  EXPECT_EQ(Int(trace[2099], "lives"), 3);
}

// The same route with four stops to fight: each kill is counted 30 frames
// after the killing slash, with the death sound, and the area clear adds the
// area's kills to the run's total.
TEST(Stage1Playthrough, FightsFiveEnemiesAndTheAreaClearCountsThem) {
  const std::vector<TraceLine> trace = RunScript("stage1_kills.txt", 2400);
  ASSERT_EQ(trace.size(), 2400u);
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},      {SceneNewGame, 1}, {SceneEnterLogo, 1}, {SceneLogo, 1},
      {SceneStageStart, 1}, {SceneAreaStart, 1}, {ScenePlay, 1675}, {SceneAreaClear, 679},
      {SceneNextArea, 1},  {SceneNewGame, 1}, {SceneEnterLogo, 1}, {SceneLogo, 37},
  };
  EXPECT_EQ(SceneRuns(trace), expected);

  std::vector<int> kills;
  int hits = 0, shotFrames = 0;
  for (int f = 7; f <= 1680; ++f) {
    const TraceLine& line = trace[f];
    ASSERT_EQ(Int(line, "scene"), ScenePlay) << f;
    ASSERT_NE(Int(line, "playerState"), PlayerDead) << f;
    ASSERT_EQ(Int(line, "totalKills"), 0) << f;
    const int before = Int(trace[f - 1], "areaKills"), now = Int(line, "areaKills");
    ASSERT_GE(now, before) << f;
    ASSERT_LE(now, before + 1) << f;
    if (now > before) {
      kills.push_back(f);
      EXPECT_TRUE(Sounded(line, "16")) << f;
      EXPECT_GT(Int(line, "effects"), 0) << f;
    }
    hits += Sounded(line, "14") ? 1 : 0;
    shotFrames += Int(line, "enemyShots") > 0 ? 1 : 0;
  }
  EXPECT_EQ(kills.size(), 5u);
  EXPECT_GE(hits, 5);
  EXPECT_GT(shotFrames, 0);
  // Each kill started dying 30 frames earlier: a slash hit on that frame.
  for (int f : kills) EXPECT_TRUE(Sounded(trace[f - 30], "14")) << f;

  const TraceLine& goal = trace[1680];
  const double dx = 10240 - Real(goal, "playerX"), dy = 0 - Real(goal, "playerY");
  EXPECT_LT(dx * dx + dy * dy, GoalRadiusSquared);
  // The last frame of the area clear holds the area's kills in the total; the
  // new game after it starts counting again.
  EXPECT_EQ(Int(trace[2359], "scene"), SceneAreaClear);
  EXPECT_EQ(Int(trace[2359], "totalKills"), 5);
  EXPECT_EQ(Int(trace[2359], "areaKills"), 5);
  EXPECT_EQ(Int(trace[2361], "totalKills"), 0);
}

TEST(Stage1Playthrough, FallingOutRestartsTheStageWithALifeFewer) {
  const std::vector<TraceLine> trace = RunScript("stage1_fall.txt", 600);
  ASSERT_EQ(trace.size(), 600u);
  int death = -1;
  for (int f = 6; f < 600 && death < 0; ++f) {
    if (Int(trace[f], "playerState") == PlayerDead) death = f;
  }
  ASSERT_GT(death, 0);
  const TraceLine& fall = trace[death];
  EXPECT_EQ(Int(fall, "scene"), ScenePlay);
  EXPECT_GT(Real(fall, "playerY"), 1960);
  EXPECT_LE(Real(trace[death - 1], "playerY"), 1960);
  // More than 240 frames into the area: the sequence ends at once, without
  // the death effect's sound or a fade.
  EXPECT_GT(death - 6, 240);
  EXPECT_FALSE(Sounded(fall, "6"));
  EXPECT_EQ(Int(fall, "fade"), 255);
  EXPECT_EQ(Int(fall, "lives"), 2);
  EXPECT_EQ(Int(fall, "music"), 2);
  for (int f = 6; f < death; ++f) ASSERT_EQ(Int(trace[f], "lives"), 3) << f;

  EXPECT_EQ(Int(trace[death + 1], "scene"), SceneStageStart);
  EXPECT_EQ(Real(trace[death + 1], "playerX"), 400);
  EXPECT_EQ(Real(trace[death + 1], "playerY"), 1500);
  EXPECT_EQ(Int(trace[death + 2], "scene"), SceneAreaStart);
  EXPECT_EQ(Int(trace[death + 2], "playerState"), PlayerNormal);
  EXPECT_EQ(Int(trace[death + 2], "hp"), 120);
  EXPECT_EQ(Int(trace[death + 2], "wave"), 0);
  for (int f = death + 3; f < 600; ++f) {
    ASSERT_EQ(Int(trace[f], "scene"), ScenePlay) << f;
    ASSERT_EQ(Int(trace[f], "lives"), 2) << f;
  }
  // The restarted player falls from the start onto the floor below.
  EXPECT_EQ(Int(trace[599], "grounded"), 1);
  EXPECT_EQ(Real(trace[599], "playerY"), 1570);
}

}  // namespace
