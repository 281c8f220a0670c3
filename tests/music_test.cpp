// The music machine over the scene sequences of the game, and the rules of
// the per-frame sound requests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "sound_fake.h"

namespace {

// Stage and boss loads use this loop start, as the expectations show with "loopstart(...,1500)",
// while the title track is expected with a loop start of 0.
constexpr int32_t LoopStart = 1500;

// One frame as the music step sees it: the scene chosen by the frame's work,
// and what the scene work or another module set on the way.
struct Frame {
  // Written into SceneState before UpdateMusic runs, so the step sees the scene the frame's work
  // chose; the number printed first in the expectation is this value.
  int32_t scene;
  const char* expect;     // "scene -> music state: calls"
  int32_t setMusic = -1;  // MusicState written during the frame
  int32_t wave = -1;      // WaveIndex from this frame on
};

// One scenario starts from a fresh SetUp and a fresh fake; its frames then run in order, and
// MusicState, WaveIndex and the loaded handle carry from one frame to the next.
struct Scenario {
  const char* name;
  int32_t music;  // MusicState before the first frame
  int32_t stage;
  std::vector<Frame> frames;
  // Inserted into Fake.missing, so the load of that path reports -1; the expectations show the -1
  // handle still passed to volume, play, stop and release.
  const char* missingTrack = nullptr;  // a track file that fails to load
};

// Each expectation reads "scene -> music state: calls", with numbers for the scene and state: "10
// -> 3" is SceneAreaStart leaving MusicState at 3. Handles count up from 101 within a scenario,
// and a reload first stops and releases the old handle.
const Scenario Scenarios[] = {
    {"boot route: logo without the title track, stage music from the area start",
     0, 0,
     {
         {SceneNewGame, "1 -> 0"},
         {SceneEnterLogo, "2 -> 2", 2},
         {SceneLogo, "4 -> 2"},
         {SceneLogo, "4 -> 2"},
         {SceneStageStart, "9 -> 2"},
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)"},
         {ScenePlay, "11 -> 2: play(101,loop)"},
         {ScenePlay, "11 -> 2"},
         {SceneAreaClear, "12 -> 2"},
         {SceneNextArea, "20 -> 2"},
         {SceneNewGame, "1 -> 2"},
         // Back through the logo: the stage track plays on until the next
         // area start restarts it.
         {SceneEnterLogo, "2 -> 2", 2, 0},
         {SceneLogo, "4 -> 2"},
         {SceneStageStart, "9 -> 2"},
         {SceneAreaStart,
          "10 -> 3: stop(101) release(101) load(dat/bgm/stg_0.ogg)=102 volume(102,100) "
          "loopstart(102,1500)"},
         {ScenePlay, "11 -> 2: play(102,loop)"},
     }},
    {"title track: loaded at the logo when nothing is wanted, started at the title",
     0, 0,
     {
         {SceneLogo, "4 -> 1: load(dat/bgm/ttl_0.ogg)=101 volume(101,100) loopstart(101,0)"},
         {SceneLogo, "4 -> 1"},
         {SceneTitle, "5 -> 2: play(101,loop)"},
         {SceneTitle, "5 -> 2"},
         {SceneKeyConfig, "6 -> 2"},
     }},
    {"death in the first area restarts the stage music",
     2, 0,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)"},
         {ScenePlay, "11 -> 2: play(101,loop)"},
         {ScenePlay, "11 -> 2"},
         {SceneStageStart, "9 -> 2", 2},
         {SceneAreaStart,
          "10 -> 3: stop(101) release(101) load(dat/bgm/stg_0.ogg)=102 volume(102,100) "
          "loopstart(102,1500)"},
         {ScenePlay, "11 -> 2: play(102,loop)"},
     }},
    {"third area, boss, death in the fight, next stage",
     2, 3,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)", -1, 2},
         {ScenePlay, "11 -> 4: play(101,loop)"},
         {SceneAreaClear, "12 -> 4"},
         {SceneNextArea, "20 -> 4"},
         {SceneBossStart,
          "13 -> 5: stop(101) release(101) load(dat/bgm/boss_3.ogg)=102 volume(102,100) "
          "loopstart(102,1500)",
          -1, 3},
         {SceneBossFight, "14 -> 2: play(102,loop)"},
         {SceneBossFight, "14 -> 2"},
         {SceneBossStart,
          "13 -> 5: stop(102) release(102) load(dat/bgm/boss_3.ogg)=103 volume(103,100) "
          "loopstart(103,1500)",
          4},
         {SceneBossFight, "14 -> 2: play(103,loop)"},
         {SceneBossClear, "17 -> 2"},
         {SceneNextStage, "19 -> 2"},
         {SceneStageStart, "9 -> 2", -1, 0},
         {SceneAreaStart,
          "10 -> 3: stop(103) release(103) load(dat/bgm/stg_0.ogg)=104 volume(104,100) "
          "loopstart(104,1500)"},
         {ScenePlay, "11 -> 2: play(104,loop)"},
     }},
    {"a boss track is only loaded at the boss start",
     2, 4,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)", -1, 2},
         {ScenePlay, "11 -> 4: play(101,loop)"},
         // Death in the third area: back to the stage start with stage music.
         {SceneStageStart, "9 -> 2", 2, 0},
         {SceneAreaStart,
          "10 -> 3: stop(101) release(101) load(dat/bgm/stg_0.ogg)=102 volume(102,100) "
          "loopstart(102,1500)",
          -1, 2},
         {ScenePlay, "11 -> 4: play(102,loop)"},
         {SceneNextArea, "20 -> 4", -1, 3},
         {SceneBossStart,
          "13 -> 5: stop(102) release(102) load(dat/bgm/boss_4.ogg)=103 volume(103,100) "
          "loopstart(103,1500)"},
         {SceneBossFight, "14 -> 2: play(103,loop)"},
     }},
    {"game over stops the music at once; the logo after it is silent",
     2, 0,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)"},
         {ScenePlay, "11 -> 2: play(101,loop)"},
         {SceneGameOver, "25 -> 0: stop(101) release(101)", 0},
         {SceneGameOver, "25 -> 0"},
         {SceneNewGame, "1 -> 0"},
         {SceneEnterLogo, "2 -> 2", 2},
         {SceneLogo, "4 -> 2"},
         {SceneStageStart, "9 -> 2"},
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=102 volume(102,100) loopstart(102,1500)"},
     }},
    {"game over during the boss fight",
     2, 1,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)", -1, 2},
         {ScenePlay, "11 -> 4: play(101,loop)"},
         {SceneBossStart,
          "13 -> 5: stop(101) release(101) load(dat/bgm/boss_1.ogg)=102 volume(102,100) "
          "loopstart(102,1500)"},
         {SceneBossFight, "14 -> 2: play(102,loop)"},
         {SceneGameOver, "25 -> 0: stop(102) release(102)", 0},
         {SceneNewGame, "1 -> 0"},
     }},
    {"the ending is silent and releases the track once",
     2, 4,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)"},
         {ScenePlay, "11 -> 2: play(101,loop)"},
         {SceneNextStage, "19 -> 2"},
         {SceneEnding, "29 -> 2: stop(101) release(101)"},
         {SceneEnding, "29 -> 2"},
         {SceneEnding, "29 -> 2"},
         {SceneNewGame, "1 -> 2"},
         {SceneEnterLogo, "2 -> 2", 2},
         {SceneLogo, "4 -> 2"},
         {SceneStageStart, "9 -> 2"},
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=102 volume(102,100) loopstart(102,1500)"},
     }},
    {"back to the title from the pause menu: the stage track plays on",
     2, 0,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=101 volume(101,100) loopstart(101,1500)"},
         {ScenePlay, "11 -> 2: play(101,loop)"},
         {ScenePausedPlay, "27 -> 2"},
         {SceneNewGame, "1 -> 0", 0},
         {SceneEnterLogo, "2 -> 2", 2},
         {SceneLogo, "4 -> 2"},
         {SceneStageStart, "9 -> 2"},
         {SceneAreaStart,
          "10 -> 3: stop(101) release(101) load(dat/bgm/stg_0.ogg)=102 volume(102,100) "
          "loopstart(102,1500)"},
     }},
    {"a track that does not load leaves the game without music",
     2, 0,
     {
         {SceneAreaStart,
          "10 -> 3: load(dat/bgm/stg_0.ogg)=-1 volume(-1,100) loopstart(-1,1500)"},
         {ScenePlay, "11 -> 2: play(-1,loop)"},
         {SceneGameOver, "25 -> 0: stop(-1) release(-1)", 0},
         {SceneGameOver, "25 -> 0"},
     },
     "dat/bgm/stg_0.ogg"},
};

// Zeroes the globals UpdateMusic and LoadMusicTrack read and write, so no test depends on what an
// earlier one left behind.
struct MusicFixture : ::testing::Test {
  // Its Take returns the sound calls recorded since the last Take as one space-separated string,
  // empty when there were none.
  SoundFakeScope fake;
  void SetUp() override {
    MusicState = 0;
    BgmHandle = 0;
    StageMusicLoopStart = LoopStart;
    StageIndex = 0;
    WaveIndex = 0;
    SceneState = SceneLoad;
  }
};

TEST_F(MusicFixture, FollowsTheScenes) {
  for (const Scenario& s : Scenarios) {
    SCOPED_TRACE(s.name);
    SetUp();
    // A new fake per scenario is why every scenario's first load is expected as 101 and why no
    // missing track leaks into the next scenario.
    Fake = SoundFake{};
    if (s.missingTrack) Fake.missing.insert(s.missingTrack);
    MusicState = s.music;
    StageIndex = s.stage;
    for (size_t i = 0; i < s.frames.size(); ++i) {
      const Frame& f = s.frames[i];
      SceneState = f.scene;
      // Applied after the scene and before the step, this mimics another module writing MusicState
      // during the frame: in the game-over rows, 0 is written and the step still stops and
      // releases.
      if (f.setMusic >= 0) MusicState = f.setMusic;
      if (f.wave >= 0) WaveIndex = f.wave;
      UpdateMusic();
      const std::string calls = fake.Take();
      // Built from MusicState after the step, so a row checks both the state the step left and the
      // calls it made.
      const std::string seen = std::to_string(f.scene) + " -> " + std::to_string(MusicState) +
                               (calls.empty() ? "" : ": " + calls);
      EXPECT_EQ(seen, f.expect) << "frame " << i;
    }
  }
}

// States 0 through 5 are covered; in every one, game over must stop and release the current
// handle, set MusicState to 0 and clear BgmHandle.
TEST_F(MusicFixture, GameOverReleasesFromEveryState) {
  for (int32_t state = 0; state <= 5; ++state) {
    SCOPED_TRACE(state);
    // Starting without a handle keeps the load from first stopping and releasing an old one.
    BgmHandle = 0;
    LoadMusicTrack("stg", 0, 0);
    const int32_t handle = BgmHandle;
    // Discards the load's calls so that only the game-over calls are compared.
    fake.Take();
    MusicState = state;
    SceneState = SceneGameOver;
    UpdateMusic();
    EXPECT_EQ(fake.Take(), "stop(" + std::to_string(handle) + ") release(" +
                               std::to_string(handle) + ")");
    EXPECT_EQ(MusicState, 0);
    EXPECT_EQ(BgmHandle, 0);
  }
}

// MusicState 6 matches no known state: across seven different scenes the step makes no call and
// leaves the state alone, yet game over still resets it to 0.
TEST_F(MusicFixture, UnknownStateOnlyHeedsGameOver) {
  MusicState = 6;
  for (int32_t scene : {SceneLogo, SceneTitle, SceneAreaStart, ScenePlay, SceneBossStart,
                        SceneBossFight, SceneEnding}) {
    SceneState = scene;
    UpdateMusic();
  }
  EXPECT_EQ(fake.Take(), "");
  EXPECT_EQ(MusicState, 6);
  SceneState = SceneGameOver;
  UpdateMusic();
  EXPECT_EQ(MusicState, 0);
}

TEST_F(MusicFixture, TrackPathMustFitItsBuffer) {
  // "dat/bgm/" + name + "_0.ogg" in 64 characters with the terminator: a
  // 49-character name just fits, a 50-character one would be cut off.
  const std::string fits(49, 'a');
  LoadMusicTrack(fits.c_str(), 0, 0);
  EXPECT_EQ(fake.Take(), "load(dat/bgm/" + fits + "_0.ogg)=101 volume(101,100) loopstart(101,0)");
  EXPECT_EQ(BgmHandle, 101);

  const std::string tooLong(50, 'a');
  // The path does not fit, so the old handle 101 is stopped and released, nothing is loaded and
  // BgmHandle ends at 0.
  LoadMusicTrack(tooLong.c_str(), 0, 0);
  EXPECT_EQ(fake.Take(), "stop(101) release(101)");
  EXPECT_EQ(BgmHandle, 0);

  // The smallest int32 is written as -2147483647 - 1 because 2147483648 does not fit in an int.
  // Its eleven characters still fit the buffer: "dat/bgm/boss_-2147483648.ogg" is 28 characters.
  LoadMusicTrack("boss", -2147483647 - 1, 0);
  EXPECT_EQ(fake.Take(), "load(dat/bgm/boss_-2147483648.ogg)=102 volume(102,100) loopstart(102,0)");
}

// ---- sound requests -------------------------------------------------------

struct RequestFixture : ::testing::Test {
  SoundFakeScope fake;
  // The real handles are kept here and put back in TearDown, because the test replaces them.
  int32_t savedHandles[SoundSlotCount];
  void SetUp() override {
    std::memcpy(savedHandles, SoundHandles, sizeof SoundHandles);
    // Slot s gets handle 1000 + s, so "play(1014,once)" in an expectation names slot 14.
    for (int32_t slot = 0; slot < SoundSlotCount; ++slot) SoundHandles[slot] = 1000 + slot;
    std::memset(SoundRequests, 0, sizeof SoundRequests);
  }
  void TearDown() override {
    std::memcpy(SoundHandles, savedHandles, sizeof SoundHandles);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
  }
  // Clears every flag, then sets only the listed entries to 1, so each call judges a single
  // frame's requests.
  std::string Request(std::initializer_list<int32_t> requests) {
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    for (int32_t entry : requests) SoundRequests[entry] = 1;
    PlayRequestedSounds();
    return fake.Take();
  }
};

// The playing list is what the fake reports as still sounding. A playing sound is stopped and
// played again, except slot 8, which is left alone while it plays. Duplicate requests of one entry
// give a single play, and the slots play in increasing order whatever order the requests came in.
TEST_F(RequestFixture, RequestRules) {
  struct Case {
    const char* what;
    std::vector<int32_t> playing;
    std::vector<int32_t> requests;
    const char* calls;
  };
  const Case cases[] = {
      {"nothing asked", {}, {}, ""},
      {"idle sound plays once from the start", {}, {14}, "play(1014,once)"},
      {"a playing sound restarts", {1014}, {14}, "stop(1014) play(1014,once)"},
      {"slot 8 plays when idle", {}, {8}, "play(1008,once)"},
      {"slot 8 is not restarted while it plays", {1008}, {8}, ""},
      {"slot 8 playing does not hold back the others", {1008, 1009}, {8, 9},
       "stop(1009) play(1009,once)"},
      {"slots in increasing order", {}, {39, 0, 16}, "play(1000,once) play(1016,once) play(1039,once)"},
      {"several requests of one entry play once", {}, {5, 5, 5}, "play(1005,once)"},
      {"entries 40..99 have no slot", {}, {40, 41, 63, 99}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaced for each case so that no earlier case's playing handles affect this one.
    Fake.playing = {c.playing.begin(), c.playing.end()};
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    for (int32_t entry : c.requests) SoundRequests[entry] = 1;
    PlayRequestedSounds();
    EXPECT_EQ(fake.Take(), c.calls);
  }
}

// Only the value 1 counts as a request: 2 and -1 are both ignored.
TEST_F(RequestFixture, OnlyAFlagOfOneCounts) {
  SoundRequests[3] = 2;
  SoundRequests[4] = -1;
  PlayRequestedSounds();
  EXPECT_EQ(fake.Take(), "");
}

// A sound asked for on ten frames in a row is stopped and replayed on each of them. The handle
// goes back into the playing set each time, so every frame sees it as still sounding.
TEST_F(RequestFixture, RequestsOnConsecutiveFramesRestartEachFrame) {
  for (int i = 0; i < 10; ++i) {
    Fake.playing.insert(1005);  // still sounding from the frame before
    EXPECT_EQ(Request({5}), "stop(1005) play(1005,once)") << "frame " << i;
  }
  // Slot 8 stays silent on every one of the ten frames, however often it is asked for.
  for (int i = 0; i < 10; ++i) {
    Fake.playing.insert(1008);
    EXPECT_EQ(Request({8}), "") << "frame " << i;
  }
}

// A plain TEST with no fixture, so it clears the flags itself at the start and at the end.
TEST(SoundTrace, ListsTheRequestedEntries) {
  std::memset(SoundRequests, 0, sizeof SoundRequests);
  char text[512];
  // With no flags set the text is "-".
  FormatSoundRequests(text, sizeof text);
  EXPECT_STREQ(text, "-");
  SoundRequests[3] = 1;
  SoundRequests[14] = 1;
  SoundRequests[39] = 1;
  FormatSoundRequests(text, sizeof text);
  // The entries are listed in ascending order, separated by commas.
  EXPECT_STREQ(text, "3,14,39");
  // A short buffer keeps whole entries only.
  char shortText[6];
  // With six bytes, "3,14" takes 4 and the terminator 1. Adding ",39" would need 8, so that entry
  // is dropped whole and not cut to ",3".
  FormatSoundRequests(shortText, sizeof shortText);
  EXPECT_STREQ(shortText, "3,14");
  std::memset(SoundRequests, 0, sizeof SoundRequests);
}

// ---- the real frame loop ---------------------------------------------------

// From start-up, skipping the logo with the attack key: the stage track is
// loaded in the frame that chooses the area start and started in the frame
// that chooses play.
TEST(MusicFrameLoop, BootRouteLoadsAndStartsTheStageTrack) {
  SoundFakeScope fake;
  // Runs without a window and with scripted keys, so RunFrame can be stepped twenty times inside
  // the test.
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  SetScriptedInput(1);
  SceneState = SceneLoad;
  MusicState = 0;
  BgmHandle = 0;
  FadeTimer = 0;
  RunFrameQuit = false;
  uint8_t keys[256] = {};
  int loadFrame = -1, areaStartFrame = -1, playFrame = -1, startFrame = -1;
  for (int frame = 0; frame < 20; ++frame) {
    // The attack key is down on frame 5 only: a single press skips the logo.
    keys[KeyZ] = frame == 5 ? 1 : 0;
    FeedScriptedInput(keys, 0);
    ASSERT_EQ(RunFrame(), 0);
    // Keeps only the first frame in which each scene is chosen.
    if (SceneState == SceneAreaStart && areaStartFrame < 0) areaStartFrame = frame;
    if (SceneState == ScenePlay && playFrame < 0) playFrame = frame;
    for (const std::string& call : Fake.calls) {
      // rfind with position 0 is a prefix test. Any track load must be the first stage track, and
      // the frame of the last load is kept.
      if (call.rfind("load(dat/bgm/", 0) == 0) {
        EXPECT_EQ(call.rfind("load(dat/bgm/stg_0.ogg)", 0), 0u) << call;
        loadFrame = frame;
      }
      // A call ending in ",loop)" is a looping play, and its frame is recorded as the start.
      if (call.find(",loop)") != std::string::npos) startFrame = frame;
    }
    // Clearing the calls after each frame ties every recorded call to the frame that made it.
    Fake.calls.clear();
  }
  SetScriptedInput(0);
  PlatformEnd();
  ASSERT_GE(areaStartFrame, 0);
  // The load happens in the same frame that chose the area start, and the play happens one frame
  // later, in the frame that chose play.
  EXPECT_EQ(loadFrame, areaStartFrame);
  EXPECT_EQ(playFrame, areaStartFrame + 1);
  EXPECT_EQ(startFrame, playFrame);
  EXPECT_EQ(MusicState, 2);
}

}  // namespace
