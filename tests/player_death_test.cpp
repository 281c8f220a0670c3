// The death sequence: its frames, the scene it leads to, and the lives.
#include <vector>

#include "main/main.h"
#include "player_fixture.h"

namespace {

// y 1961 is below the 1760 WorldHeight the base fixture sets, so the next Step finds the player
// out of the world and kills it.
struct DeathFixture : PlayerFixture {
  // Drops the player out of the world in the next frame with this timer.
  static void FallWithTimer(int32_t timer) {
    HangAt(1000, 1961);
    Player.stateTimer = timer;
  }
};

struct DeathRun {
  int fallFrame = -1;
  // It stays -1 when the scene never changes within maxFrames.
  int sceneChange = -1;  // frames after the fall frame
  int fadeCalls = 0;
  bool deathSound = false;
};

// Frame 0 is the fall frame, where death and sound request 6 are checked. A frame counts as a fade
// call when FadeTimer or FadeLevel changed. The loop stops at the first scene change.
DeathRun RunDeath(int maxFrames) {
  DeathRun run;
  const int32_t scene = SceneState;
  for (int f = 0; f < maxFrames; ++f) {
    const int32_t fadeTimer = FadeTimer;
    const int32_t fadeLevel = FadeLevel;
    PlayerFixture::Step();
    if (FadeTimer != fadeTimer || FadeLevel != fadeLevel) ++run.fadeCalls;
    if (f == 0) {
      EXPECT_EQ(PlayerState, PlayerDead);
      run.deathSound = SoundRequests[6] == 1;
    }
    if (SceneState != scene) {
      run.sceneChange = f;
      break;
    }
  }
  return run;
}

// The cases are consistent with a sequence that ends at timer 240. The fade runs while the timer
// is between 60 and 240: 0 gives 180 frames and 100 gives 140. The change comes 241 - timer frames
// after the fall, and at once once the timer is past 240.
TEST_F(DeathFixture, SequenceFramesByTheTimerAtTheFall) {
  struct Case {
    const char* name;
    int32_t timer;
    bool sound;
    int fadeCalls;
    int sceneChange;
  };
  const Case cases[] = {
      {"killed at t = 0: effect, 180 fade frames, change at t = 241", 0, true, 180, 241},
      {"t = 100 after a recovery: no effect, fade from 100", 100, false, 140, 141},
      {"t = 239: one fade frame", 239, false, 1, 2},
      {"t = 240: nothing, then the change", 240, false, 0, 1},
      {"more than 240 frames of play: over on the very frame", 500, false, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    FallWithTimer(c.timer);
    const DeathRun run = RunDeath(400);
    EXPECT_EQ(run.deathSound, c.sound) << c.name;
    EXPECT_EQ(run.fadeCalls, c.fadeCalls) << c.name;
    EXPECT_EQ(run.sceneChange, c.sceneChange) << c.name;
    EXPECT_EQ(SceneState, SceneStageStart) << c.name;
  }
}

// Timer 300 makes the change happen on the fall frame. In play and in the boss fight a restart
// costs one life. At 0 lives or below the game is over with the lives unchanged. In boss clear the
// scene and the preset music 7 stay, and the lives are kept.
TEST_F(DeathFixture, WhereTheSequenceLeadsAndTheLivesItUses) {
  struct Case {
    int32_t scene, lives;
    int32_t nextScene, music, livesAfter;
  };
  const Case cases[] = {
      {ScenePlay, 3, SceneStageStart, 2, 2},     {ScenePlay, 1, SceneStageStart, 2, 0},
      {ScenePlay, 0, SceneGameOver, 0, 0},       {ScenePlay, -2, SceneGameOver, 0, -2},
      {SceneBossFight, 2, SceneBossStart, 4, 1}, {SceneBossFight, 0, SceneGameOver, 0, 0},
      {SceneBossClear, 2, SceneBossClear, 7, 2}, {SceneBossClear, 0, SceneGameOver, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SceneState = c.scene;
    MusicState = 7;  // a value no rule writes
    Player.lives = c.lives;
    FallWithTimer(300);
    Step();
    TakeUpRequestedScene();  // as the frame does after the scene's work
    EXPECT_EQ(SceneState, c.nextScene) << c.scene << " " << c.lives;
    EXPECT_EQ(MusicState, c.music) << c.scene << " " << c.lives;
    EXPECT_EQ(Player.lives, c.livesAfter) << c.scene << " " << c.lives;
  }
}

// The lives show 2, 1, 0 and then 0, so the third death still restarts at 0 lives and the fourth
// ends the game. Two scene passes take StageStart back to play.
TEST_F(DeathFixture, ThreeRestartsThenGameOver) {
  std::vector<int32_t> shown;
  for (int death = 0; death < 4; ++death) {
    SceneState = ScenePlay;
    FallWithTimer(300);
    Step();
    shown.push_back(Player.lives);
    if (SceneState == SceneGameOver) break;
    ASSERT_EQ(SceneState, SceneStageStart);
    RunSceneWork();  // back to (400, 1500)
    RunSceneWork();  // the area reset
    ASSERT_EQ(SceneState, ScenePlay);
    EXPECT_EQ(PlayerState, PlayerNormal);
    EXPECT_EQ(PlayerX, 400);
    EXPECT_EQ(PlayerY, 1500);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0, 0}));
  EXPECT_EQ(SceneState, SceneGameOver);
}

// The combo is cut after a second slash is queued. After AreaReset the next press opens a new
// first slash (kind 0) rather than continuing the combo.
TEST_F(DeathFixture, ADeathMidComboRestartsWithAWorkingSword) {
  AddFloor(0, 4000, 500);
  StandOn(1000, 500);
  Step({KeyZ});
  Step();
  Step({KeyZ});  // a second slash queued
  ASSERT_EQ(Player.comboStep, 1);
  AreaReset();
  StandOn(1000, 500);
  Step();
  Step({KeyZ});
  EXPECT_EQ(PlayerAttack.active, 1);
  EXPECT_EQ(PlayerAttack.kind, 0);
}

// The death frame comes first, so the y recorded here is the dead player's.
TEST_F(DeathFixture, TheDeadNeitherMoveNorAttack) {
  FallWithTimer(10);
  Step();
  const double y = Player.y;
  Step({KeyZ, KeyRight});
  EXPECT_DOUBLE_EQ(Player.y, y);
  EXPECT_EQ(PlayerAttack.active, 0);
  PlayerSprite sprite;
  EXPECT_FALSE(ChoosePlayerSprite(&sprite));
}

}  // namespace
