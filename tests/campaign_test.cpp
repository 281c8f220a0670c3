// The campaign route: its changed scene exits, the bindings file, and the
// headless game played through it from start-up with scripted input.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "flow/flow.h"
#include "game_run.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage_test_files.h"

namespace {

// ---- helpers --------------------------------------------------------------------

void WriteText(const std::string& path, const std::string& text) {
  // Opens the stream as a temporary, so the file is flushed and closed at the end of this
  // statement. Binary mode keeps CRLF pairs and NUL bytes in test text byte for byte. A file that
  // cannot be opened is skipped without any error.
  std::ofstream(path, std::ios::binary) << text;
}

// Every name in the folder except "." and "..", in readdir order, which is not sorted. Callers
// that compare more than one name sort first. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.push_back(entry->d_name);
      }
    }
    closedir(dir);
  }
  return names;
}

// Sets an environment variable for one scope and puts the old value back.
struct EnvScope {
  std::string name;
  // This flag tells apart a variable that was unset from one set to an empty string, so the
  // destructor restores the right one of the two.
  bool had = false;
  std::string old;
  EnvScope(const char* variable, const char* value) : name(variable) {
    // The value is copied into a std::string before setenv runs, because setenv may invalidate the
    // pointer getenv returned.
    if (const char* v = std::getenv(variable)) {
      had = true;
      old = v;
    }
    // A null value unsets the variable for the scope. The bindings path cases use this.
    if (value) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
  }
  ~EnvScope() {
    if (had) {
      setenv(name.c_str(), old.c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
};

// A script of tests/data with every frame number moved on by offset, keeping
// only the original's frames from..until-1.
std::string ShiftedScript(const char* name, int offset, int from = 0, int until = 1 << 30) {
  // Each script line is a frame or a frame range, then words, with an optional "#" comment. For
  // example, "10-20 z" with offset 2 and from 4 becomes "12-22 z".
  std::istringstream lines(ReadAll(std::string(SOURCE_DIR) + "/tests/data/" + name));
  std::string line, out;
  while (std::getline(lines, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string frames, rest, word;
    // Blank lines and lines that hold only a comment produce no output.
    if (!(words >> frames)) continue;
    while (words >> word) rest += " " + word;
    const size_t dash = frames.find('-');
    // atoi stops at the dash, so first is the number before it. A single frame N gives the range
    // N..N.
    const int first = std::atoi(frames.c_str());
    int last = dash == std::string::npos ? first : std::atoi(frames.c_str() + dash + 1);
    // Only the first frame is filtered. A range that starts before from is dropped whole, even
    // when it ends inside the window. A range that runs past until is clipped to until-1.
    if (first < from || first >= until) continue;
    if (last >= until) last = until - 1;
    out += std::to_string(first + offset) + "-" + std::to_string(last + offset) + rest + "\n";
  }
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A headless campaign run in its own configuration folder.
struct CampaignRun : ::testing::Test {
  // Members initialise in declaration order, so folder must come before config, script and xdg.
  // They are destroyed in reverse, so the environment is restored before the folder goes.
  TempFolder folder;
  std::string config = folder.Root().string();
  std::string script = config + "/script.txt";
  // The game binary is started with this environment. It therefore keeps its bindings under
  // config/milfent and never touches the user's real folder.
  EnvScope xdg{"XDG_CONFIG_HOME", config.c_str()};
  std::string BindingsPath() const { return config + "/milfent/bindings.txt"; }
  // Each run overwrites the script and uses seed 1, so the traces are repeatable. The script lives
  // in config, which is why an untouched config folder holds exactly one entry.
  GameRun Play(const std::string& text, int frames, const std::string& more = "") {
    WriteText(script, text);
    return RunGameBinary("--campaign --headless --seed 1 --trace --frames " + std::to_string(frames) +
                         " --input " + script + " " + more);
  }
};

// ---- the changed exits, in-process ----------------------------------------------

TEST(CampaignScenes, ChangedExitsAndWhatTheyKeep) {
  // For each case: the scene and wave before one step, whether Z is held, and the scene and wave
  // expected after it. atStageStart expects the player to be moved to (400, 1500). Otherwise the
  // player must stay at (9000, 300).
  struct {
    const char* what;
    bool campaign;
    int32_t scene, wave;
    bool attack;
    int32_t next, waveAfter;
    bool atStageStart;
  } const cases[] = {
      {"logo skipped, default", false, SceneLogo, 0, true, SceneStageStart, 0, false},
      {"logo skipped, campaign", true, SceneLogo, 0, true, SceneTitle, 0, false},
      {"logo running, campaign", true, SceneLogo, 0, false, SceneLogo, 0, false},
      {"first area cleared, default", false, SceneNextArea, 0, false, SceneNewGame, 1, false},
      {"first area cleared, campaign", true, SceneNextArea, 0, false, SceneAreaStart, 1, true},
      {"second area cleared, campaign", true, SceneNextArea, 1, false, SceneAreaStart, 2, true},
      {"third area cleared, campaign", true, SceneNextArea, 2, false, SceneBossStart, 3, false},
      {"third area cleared, default", false, SceneNextArea, 2, false, SceneBossStart, 3, false},
      {"past the third, campaign", true, SceneNextArea, 3, false, SceneNewGame, 4, false},
      {"game over skipped, campaign", true, SceneGameOver, 0, true, SceneNewGame, 0, false},
  };
  // Runner is global and other tests depend on it, so it is restored once all cases have run.
  const RunnerOptions saved = Runner;
  uint8_t keys[256] = {};
  // Input then comes only from FeedScriptedInput, so a case's keys are exactly the keys array.
  SetScriptedInput(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Runner.campaign = c.campaign;
    // Known, non-default values for position, lives, kills and attack binding. The checks below
    // can then show that every exit keeps them, except the stage-start move.
    std::memset(&Player, 0, sizeof Player);
    PlayerX = 9000;
    PlayerY = 300;
    Player.lives = 2;
    TotalKills = 33;
    FadeTimer = 10;
    SetDefaultBindings();
    ActionBindings[ActionAttack] = 9;
    // Held counts are cleared so that no earlier case's held key carries into this one.
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    keys[KeyZ] = c.attack ? 1 : 0;
    FeedScriptedInput(keys, 0);
    ReadKeyboardState();
    ReadPadState();
    SceneState = c.scene;
    WaveIndex = c.wave;
    // One step of scene work. For "first area cleared, campaign", SceneNextArea with wave 0 goes
    // to SceneAreaStart with wave 1 and the player at (400, 1500). The default route goes to
    // SceneNewGame instead.
    RunSceneWork();
    EXPECT_EQ(SceneState, c.next);
    EXPECT_EQ(WaveIndex, c.waveAfter);
    EXPECT_EQ(PlayerX, c.atStageStart ? 400 : 9000);
    EXPECT_EQ(PlayerY, c.atStageStart ? 1500 : 300);
    EXPECT_EQ(Player.lives, 2);
    EXPECT_EQ(TotalKills, 33);
    EXPECT_EQ(ActionBindings[ActionAttack], 9);
  }
  // Puts back the global state this test changed, for the tests that run after it.
  SetScriptedInput(0);
  Runner = saved;
  FadeTimer = 0;
}

// ---- the bindings file ----------------------------------------------------------

TEST(BindingsFile, PathFollowsTheConfigurationFolderConvention) {
  // When XDG_CONFIG_HOME is empty or relative, HOME/.config is used. When HOME is unset or empty,
  // there is no path at all.
  struct {
    const char* xdg;  // null: unset
    const char* home;
    const char* path;  // null: none
  } const cases[] = {
      {"/cfg", "/home/a", "/cfg/milfent/bindings.txt"},
      {nullptr, "/home/a", "/home/a/.config/milfent/bindings.txt"},
      {"", "/home/a", "/home/a/.config/milfent/bindings.txt"},
      {"relative/cfg", "/home/a", "/home/a/.config/milfent/bindings.txt"},
      {nullptr, nullptr, nullptr},
      {nullptr, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EnvScope xdg("XDG_CONFIG_HOME", c.xdg);
    EnvScope home("HOME", c.home);
    // The buffer is pre-filled, so the empty-string check shows that a failure clears it rather
    // than leaving old contents.
    char path[BindingsPathSize] = "x";
    EXPECT_EQ(BindingsFilePath(path, sizeof path), c.path != nullptr);
    EXPECT_STREQ(path, c.path ? c.path : "");
  }
  // A name too long for the buffer names no file rather than a cut-off one.
  EnvScope xdg("XDG_CONFIG_HOME", ("/" + std::string(BindingsPathSize, 'a')).c_str());
  char path[BindingsPathSize];
  EXPECT_FALSE(BindingsFilePath(path, sizeof path));
  EXPECT_STREQ(path, "");
}

TEST(BindingsFile, RoundTripMakesTheFoldersAndLeavesNoTemporary) {
  const TempFolder temp;
  const std::string root = temp.Root().string();
  // None of these folders exist yet, so the write itself has to create all three levels.
  const std::string folder = root + "/deep/er/milfent";
  const std::string path = folder + "/bindings.txt";
  const int32_t first[PendingCount] = {15, 9, 5, 10, 7};
  const int32_t second[PendingCount] = {6, 4, 12, 15, 8};
  // The second write replaces the first, so both a new file and an overwrite go through the round
  // trip.
  for (const int32_t* bits : {first, second}) {
    ASSERT_TRUE(WriteBindingsFile(path.c_str(), bits));
    int32_t read[PendingCount] = {};
    ASSERT_EQ(ReadBindingsFile(path.c_str(), read), BindingsRead);
    for (int i = 0; i < PendingCount; ++i) EXPECT_EQ(read[i], bits[i]) << i;
    // After each save only the final file is left: the temporary it wrote through is gone.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"bindings.txt"});
  }
  // The index-1 value of the second set, 4, is written under the name attack.
  EXPECT_NE(ReadAll(path).find("attack=4\n"), std::string::npos);
  int32_t untouched[PendingCount] = {1, 2, 3, 4, 5};
  // A missing file is told apart from a damaged one, and the array is left untouched.
  EXPECT_EQ(ReadBindingsFile((folder + "/none.txt").c_str(), untouched), BindingsMissing);
  EXPECT_EQ(untouched[0], 1);
}

TEST(BindingsFile, DamagedFilesGiveNothing) {
  // The names in index order: jump, attack, special, pause, spare. Accepted values run from 4 to
  // 15, so 3, 0 and 16 are rejected.
  const std::string all = "jump=6\nattack=4\nspecial=5\npause=10\nspare=7\n";
  struct {
    const char* what;
    std::string text;
    bool read;
  } const cases[] = {
      {"as written", all, true},
      {"comments, blanks, spaces and CRLF", "# keys\r\n\r\n jump = 6\r\nattack=4\r\n  # x\nspecial=5\npause=10\nspare=7",
       true},
      {"empty", "", false},
      {"a name missing", "jump=6\nattack=4\nspecial=5\npause=10\n", false},
      {"a name twice", all + "jump=7\n", false},
      {"past the last bit", "jump=16\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"the first button and the last", "jump=6\nattack=15\nspecial=4\npause=10\nspare=7\n", true},
      {"a d-pad bit", "jump=6\nattack=3\nspecial=5\npause=10\nspare=7\n", false},
      {"the first d-pad bit", "jump=6\nattack=4\nspecial=5\npause=10\nspare=0\n", false},
      {"negative", "jump=-1\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"not a number", "jump=six\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"trailing letters", "jump=6x\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"no value", "jump=\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"no equals sign", "jump 6\nattack=4\nspecial=5\npause=10\nspare=7\n", false},
      {"an unknown name", all + "fly=3\n", false},
      {"a line too long", all + "# " + std::string(400, 'x') + "\n", false},
      {"too long in short lines", all + std::string(5000, '\n'), false},
      {"a NUL byte in a comment", all + std::string("# \0\n", 4), false},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), false},
  };
  const TempFolder folder;
  const std::string root = folder.Root().string();
  const std::string path = root + "/bindings.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(path, c.text);
    // A sentinel value that no real bit can have. A failed read must leave all five of them, so a
    // read is all or nothing.
    int32_t bits[PendingCount] = {-7, -7, -7, -7, -7};
    EXPECT_EQ(ReadBindingsFile(path.c_str(), bits), c.read ? BindingsRead : BindingsDamaged);
    if (c.read) {
      // Only jump and pause are checked because the two readable texts agree on just these. The
      // "first button and the last" case moves attack and special.
      EXPECT_EQ(bits[PendingJump], 6);
      EXPECT_EQ(bits[PendingPause], 10);
    } else {
      for (int32_t bit : bits) EXPECT_EQ(bit, -7);
    }
  }
}

// A save killed before its rename leaves its temporary file; the next save
// removes those old enough not to be another game's save in progress.
TEST(BindingsFile, ASaveRemovesStaleTemporaries) {
  const TempFolder folder;
  const std::string root = folder.Root().string();
  // Only a suffix of exactly six letters or digits that has also been aged is removed. fresh1 is
  // not aged; "old" and "a1B2c3d" have the wrong length; notes.txt is not a temporary.
  const char* const names[] = {"bindings.txt.a1B2c3", "bindings.txt.Zz9999", "bindings.txt.fresh1",
                               "bindings.txt.old", "bindings.txt.a1B2c3d", "notes.txt"};
  for (const char* name : names) WriteText(root + "/" + name, "jump=6\n");
  // Access and modification times are both set 120 seconds back.
  const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  for (const char* name : names) {
    if (std::strcmp(name, "bindings.txt.fresh1") != 0) utimensat(AT_FDCWD, (root + "/" + name).c_str(), old, 0);
  }
  const int32_t bits[PendingCount] = {6, 4, 5, 10, 7};
  ASSERT_TRUE(WriteBindingsFile((root + "/bindings.txt").c_str(), bits));
  std::vector<std::string> left = FolderEntries(root);
  std::sort(left.begin(), left.end());
  const std::vector<std::string> kept = {"bindings.txt", "bindings.txt.a1B2c3d", "bindings.txt.fresh1",
                                         "bindings.txt.old", "notes.txt"};
  EXPECT_EQ(left, kept);
}

TEST(BindingsFile, UnwritableFolderFailsCleanly) {
  const TempFolder folder;
  const std::string root = folder.Root().string();
  // A plain file where the milfent folder's parent must be, so creating the folders has to fail.
  WriteText(root + "/plain", "a file where a folder should be");
  const int32_t bits[PendingCount] = {6, 4, 5, 10, 7};
  errno = 0;
  EXPECT_FALSE(WriteBindingsFile((root + "/plain/milfent/bindings.txt").c_str(), bits));
  EXPECT_NE(errno, 0);
  // The failed save creates nothing beside the blocking file.
  EXPECT_EQ(FolderEntries(root), std::vector<std::string>{"plain"});
}

// ---- the campaign played from start-up ------------------------------------------

// The default route's scripts play two frames later here: the attack on
// frame 3 leaves the logo, and one on frame 5 starts the game from the title.
const char Start[] = "3 z\n5 z\n";

TEST_F(CampaignRun, ClearsTheFirstAreaAndStartsTheSecondAtTheStart) {
  // Frames 0..3 of the default script are replaced by Start, and the rest is shifted two frames
  // later. The runs add up to 2200: play starts on frame 8, area clear ends on 2081, and frame
  // 2082 is SceneNextArea.
  const GameRun run = Play(Start + ShiftedScript("stage1_clear.txt", 2, 4), 2200);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 2200u) << run.out;
  const std::vector<std::pair<int, int>> expected = {
      {SceneLoad, 1},       {SceneNewGame, 1},   {SceneEnterLogo, 1}, {SceneLogo, 1},
      {SceneTitle, 2},      {SceneStageStart, 1}, {SceneAreaStart, 1}, {ScenePlay, 1395},
      {SceneAreaClear, 679}, {SceneNextArea, 1},  {SceneAreaStart, 1}, {ScenePlay, 116},
  };
  EXPECT_EQ(SceneRuns(trace), expected);
  // Frame 5 is the title's second frame, when the attack that starts the game is taken.
  EXPECT_EQ(Int(trace[5], "sounds"), SoundTitleConfirm);
  const TraceLine& next = trace[2082];
  EXPECT_EQ(Int(next, "wave"), 1);
  EXPECT_EQ(Real(next, "playerX"), 400);
  EXPECT_EQ(Real(next, "playerY"), 1500);
  // After the area change the game is still stage 0, with lives and hp as they were.
  for (int f = 2083; f < 2200; ++f) {
    ASSERT_EQ(Int(trace[f], "wave"), 1) << f;
    ASSERT_EQ(Int(trace[f], "stage"), 0) << f;
    ASSERT_EQ(Int(trace[f], "lives"), 3) << f;
    ASSERT_EQ(Int(trace[f], "hp"), 120) << f;
  }
  EXPECT_EQ(Int(trace[2083], "sceneTimer"), 1);
  // The new area's player falls from the start onto the floor below it.
  EXPECT_EQ(Int(trace[2199], "grounded"), 1);
  EXPECT_EQ(Real(trace[2199], "playerX"), 400);
  EXPECT_EQ(Real(trace[2199], "playerY"), 1570);
  EXPECT_TRUE(FolderEntries(config).size() == 1) << "only the script: nothing saved";
}

TEST_F(CampaignRun, PauseThenBackToTheTitle) {
  // The route is kept up to original frame 298, which is frame 300 here. Escape then lands on the
  // first frame counted by SceneRuns.
  const std::string text = Start + ShiftedScript("stage1_clear.txt", 2, 4, 299) +
                           "300 esc\n310 down\n320 z\n330 z\n";
  const GameRun run = Play(text, 340);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 340u) << run.out;
  const std::vector<std::pair<int, int>> expected = {
      {ScenePlay, 1}, {ScenePausedPlay, 20}, {SceneNewGame, 1}, {SceneEnterLogo, 1},
      {SceneLogo, 8}, {SceneTitle, 9}};
  // The runs from frame 300 add up to 40 frames. The pause lasts from 301 to 320, and the Z on 330
  // cuts the logo to 8 frames.
  EXPECT_EQ(SceneRuns(trace, 300), expected);
  // While paused, neither the player nor the scene timer moves.
  for (int f = 301; f <= 320; ++f) {
    ASSERT_EQ(Real(trace[f], "playerX"), Real(trace[300], "playerX")) << f;
    ASSERT_EQ(Int(trace[f], "sceneTimer"), Int(trace[300], "sceneTimer")) << f;
  }
  EXPECT_EQ(Int(trace[309], "pauseCursor"), 0);
  EXPECT_EQ(Int(trace[310], "pauseCursor"), 1);
  // The Z on 320 is taken while still paused. By then the cursor reads 0 and the music is idle.
  EXPECT_EQ(Int(trace[320], "pauseCursor"), 0);
  EXPECT_EQ(Int(trace[320], "music"), MusicIdle);
  EXPECT_EQ(Int(trace[339], "titleCursor"), 0);
  EXPECT_EQ(Int(trace[339], "lives"), 3);
}

TEST_F(CampaignRun, FourDeathsToGameOverAndBackToTheTitle) {
  // A walk off the first ledge on the default route gives the period of a
  // try: its restart frame. Enemies met on the way may lengthen the death
  // sequence, the same way in every try.
  const std::string fall = std::string(SOURCE_DIR) + "/tests/data/stage1_walk_off.txt";
  // A run on the default route, without --campaign, that measures the death and restart frames the
  // campaign tries are built from.
  const GameRun plain = RunGameBinary("--headless --seed 1 --trace --frames 700 --input " + fall);
  const int defaultDeath = FirstFrame(plain.trace, "playerState", PlayerDead, 6);
  const int defaultRestart = FirstFrame(plain.trace, "scene", SceneStageStart, defaultDeath);
  ASSERT_GT(defaultDeath, 6);
  ASSERT_GT(defaultRestart, defaultDeath);
  // Play starts on frame 8 here; each try restarts play three frames after
  // the scene change.
  const int period = defaultRestart + 2 + 3 - 8;
  std::string text = Start;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Each try keeps the walk only up to the death frame, so no input from a try spills into the
    // restart that follows it.
    text += ShiftedScript("stage1_walk_off.txt", 2 + attempt * period, 4, defaultDeath + 1);
  }
  const int lastChange = defaultRestart + 2 + 3 * period;
  // The Z at lastChange+30 leaves game over, and the Z at lastChange+60 leaves the logo. The runs
  // from change therefore add up to lastChange+70-change.
  text += std::to_string(lastChange + 30) + " z\n" + std::to_string(lastChange + 60) + " z\n";
  const GameRun run = Play(text, lastChange + 70);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(static_cast<int>(trace.size()), lastChange + 70) << run.out;

  // A restarted try runs a frame or two behind the first, so each death and
  // scene change is looked for rather than predicted.
  int death = 5;
  int change = 0;  // the last frame of play of a try
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The search starts past the previous try's last play frame, so that try's death is not found
    // again.
    death = FirstFrame(trace, "playerState", PlayerDead, change + 3);
    ASSERT_GT(death, 0) << attempt;
    // A restarted try may drift a frame or two, so the predicted frame is only a guide, within 3
    // frames.
    EXPECT_NEAR(death, defaultDeath + 2 + attempt * period, 3) << attempt;
    change = death;
    while (change + 1 < static_cast<int>(trace.size()) && Int(trace[change + 1], "scene") == ScenePlay) {
      ++change;
    }
    // Lives at the end of each try are 2, 1 and 0, and then 0 again when the fourth death leads to
    // game over.
    EXPECT_EQ(Int(trace[change], "lives"), attempt < 3 ? 2 - attempt : 0) << attempt;
    EXPECT_EQ(Int(trace[change + 1], "scene"), attempt < 3 ? SceneStageStart : SceneGameOver) << attempt;
  }
  const std::vector<std::pair<int, int>> expected = {
      {ScenePlay, 1}, {SceneGameOver, lastChange + 30 - change}, {SceneNewGame, 1},
      {SceneEnterLogo, 1}, {SceneLogo, 28}, {SceneTitle, 9}};
  EXPECT_EQ(SceneRuns(trace, change), expected);
  EXPECT_EQ(Int(trace.back(), "lives"), 3);
}

// Attack moved to button 6 (bit 9) and jump to button 12 (bit 15), kept by
// the back row, then used in play; a second run starts with them.
TEST_F(CampaignRun, KeyConfigurationChangedLeftSavedAndApplied) {
  // Pad tokens name pad bits: pad9 is button 6 and pad4 is button 1.
  const std::string text =
      "3 z\n6 down\n8 z\n"               // title: key configuration
      "12-14 pad9\n16 down\n18 pad15\n"  // attack on bit 9, jump on bit 15
      "20 up\n22 up\n26 pad4\n"          // the back row, left by button 1
      "30 up\n32 z\n"                    // title: start
      "80 pad4\n120 pad9\n";             // in play: button 1, then button 6
  const GameRun run = Play(text, 160);
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(trace.size(), 160u) << run.out;
  EXPECT_EQ(Int(trace[9], "scene"), SceneKeyConfig);
  EXPECT_EQ(trace[12].at("pendingBindings"), "6,9,5,10,7");
  EXPECT_EQ(trace[18].at("pendingBindings"), "15,9,5,10,7");
  // Two ups from where the cursor ended reach row 4, the back row.
  EXPECT_EQ(Int(trace[24], "configRow"), 4);
  EXPECT_EQ(Int(trace[26], "scene"), SceneKeyConfig);
  EXPECT_EQ(Int(trace[27], "scene"), SceneTitle);
  EXPECT_EQ(ReadAll(BindingsPath()),
            "# ミルフェント key bindings: name=pad bit (4..15; bit 4 is button 1)\n"
            "jump=15\nattack=9\nspecial=5\npause=10\nspare=7\n");
  EXPECT_EQ(Int(trace[35], "scene"), ScenePlay);
  // Button 1 was the default attack. Once rebound, it starts no attack until button 6 is pressed
  // on frame 120.
  for (int f = 35; f < 120; ++f) ASSERT_EQ(Int(trace[f], "attackActive"), 0) << f;
  EXPECT_EQ(Int(trace[120], "attackActive"), 1);
  EXPECT_EQ(run.out.find("game:"), std::string::npos) << run.out;

  // A new run: the saved keys from its first game on.
  const GameRun again = Play(Start + std::string("60 pad9\n"), 70);
  ASSERT_EQ(again.trace.size(), 70u) << again.out;
  // The second run already has the saved bindings on frame 1, before any game starts.
  EXPECT_EQ(again.trace[1].at("pendingBindings"), "15,9,5,10,7");
  EXPECT_EQ(Int(again.trace[60], "attackActive"), 1);
}

TEST_F(CampaignRun, DamagedFileGivesDefaultsAndUnwritableFolderGoesOn) {
  // The folder is made ahead of time, so the damaged file sits exactly where the game looks.
  ASSERT_EQ(system(("mkdir -p " + config + "/milfent").c_str()), 0);
  WriteText(BindingsPath(), "attack=99\n");
  // Through two new games: the file is read, and reported, once.
  const GameRun damaged = Play(Start + std::string("60 esc\n62 down\n64 z\n70 z\n"), 80);
  ASSERT_EQ(damaged.trace.size(), 80u) << damaged.out;
  EXPECT_EQ(Count(damaged.out, "cannot be read as key bindings"), 1) << damaged.out;
  EXPECT_EQ(Int(damaged.trace[65], "scene"), SceneNewGame);
  // A damaged file gives the default bindings.
  EXPECT_EQ(damaged.trace[79].at("pendingBindings"), "6,4,5,10,7");
  // The damaged file is reported but never rewritten.
  EXPECT_EQ(ReadAll(BindingsPath()), "attack=99\n");

  WriteText(config + "/plain", "a file where a folder should be");
  // XDG_CONFIG_HOME is pointed at a plain file, so saving the bindings cannot create its folder.
  EnvScope blocked("XDG_CONFIG_HOME", (config + "/plain").c_str());
  // Key configuration is entered, then left from the back row with button 1. That triggers the
  // save, which fails here.
  const GameRun unwritable = Play("3 z\n6 down\n8 z\n12 up\n14 pad4\n18 up\n20 z\n", 40);
  ASSERT_EQ(unwritable.trace.size(), 40u) << unwritable.out;
  EXPECT_EQ(Count(unwritable.out, "could not save the key bindings"), 1) << unwritable.out;
  EXPECT_EQ(Int(unwritable.trace[15], "scene"), SceneTitle);
  // The failed save is reported once, and play still starts.
  EXPECT_EQ(Int(unwritable.trace[39], "scene"), ScenePlay);
}

}  // namespace
