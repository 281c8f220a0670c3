// The headless game from start-up, driven by scripted input, read back
// through its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "effect/effect.h"
#include "game_run.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "stage_test_files.h"

namespace {

TEST(Runner, BootRouteShowsTheLogoFor500FramesThenPlays) {
  const GameRun run = RunGameBinary("--headless --frames 510 --trace");
  ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
  ASSERT_EQ(run.trace.size(), 510u);
  EXPECT_EQ(Int(run.trace[0], "scene"), SceneLoad);
  EXPECT_EQ(Int(run.trace[1], "scene"), SceneNewGame);
  EXPECT_EQ(Int(run.trace[2], "scene"), SceneEnterLogo);
  for (int k = 0; k < 500; ++k) {
    const TraceLine& line = run.trace[3 + k];
    ASSERT_EQ(Int(line, "scene"), SceneLogo) << "logo frame " << k;
    // Worked values for logo frame k: k = 100 gives 200, k = 128 through 277 hold 255, k = 300
    // gives 255 − 2·23 = 209, and k = 405 onward gives −1.
    const int expected = k == 0 ? 0 : k < 128 ? 2 * k : k < 278 ? 255 : k < 406 ? 255 - 2 * (k - 277) : -1;
    ASSERT_EQ(Int(line, "fade"), expected) << "logo frame " << k;
  }
  EXPECT_EQ(Int(run.trace[503], "scene"), SceneStageStart);
  EXPECT_EQ(Int(run.trace[504], "scene"), SceneAreaStart);
  EXPECT_EQ(Int(run.trace[504], "fade"), 255);
  for (int f = 505; f < 510; ++f) EXPECT_EQ(Int(run.trace[f], "scene"), ScenePlay);
  EXPECT_EQ(Int(run.trace[509], "stage"), 0);
  EXPECT_EQ(Int(run.trace[509], "wave"), 0);
}

TEST(Runner, AttackOnALogoFrameEndsTheLogoOnTheNextFrame) {
  // The script holds z on frame 100 only; the first line is a comment.
  const std::string script = WriteTemp("skip.txt", "# skip the logo\n100 z\n");
  const GameRun run = RunGameBinary("--headless --frames 104 --trace --input " + script);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.trace.size(), 104u);
  EXPECT_EQ(Int(run.trace[99], "scene"), SceneLogo);
  EXPECT_EQ(Int(run.trace[100], "scene"), SceneLogo);
  EXPECT_EQ(Int(run.trace[100], "fade"), 2 * 97);  // left at the level it had reached
  EXPECT_EQ(Int(run.trace[101], "scene"), SceneStageStart);
  EXPECT_EQ(Int(run.trace[102], "scene"), SceneAreaStart);
  EXPECT_EQ(Int(run.trace[103], "scene"), ScenePlay);
}

TEST(Runner, CommandLineErrors) {
  const std::string bad = WriteTemp("bad.txt", "0-9 right\n10 z\n# fine\n12 jump\n");
  const std::string backwards = WriteTemp("backwards.txt", "9-3 right\n");
  const std::string played = WriteTemp("played.txt", "0-9 right\n");
  const std::string link = played + ".link";
  // A link left over from an earlier run is removed first, so symlink does not fail on an existing
  // path.
  std::remove(link.c_str());
  // Through the link, --record names the input file by a different path, and the expected error
  // shows the check compares the files themselves, not the argument text.
  ASSERT_EQ(symlink(played.c_str(), link.c_str()), 0);
  struct {
    std::string args;
    int exitCode;
    const char* says;
  } const cases[] = {
      {"--help", 0, "usage:"},
      {"--version", 0, "milfent "},
      {"--bogus", 2, "unknown option"},
      {"--frames", 2, "whole number"},
      {"--frames -3", 2, "the number must be zero or more"},
      {"--frames -1", 2, "the number must be zero or more"},
      {"--frames 1x", 2, "whole number"},
      {"--frames +5", 2, "whole number"},
      {"--frames ' 5'", 2, "whole number"},
      {"--frames 007", 2, "whole number"},
      {"--seed 99999999999", 2, "whole number"},
      {"--dump 5", 2, "N:FILE.png"},
      {"--dump 5:shot.bmp", 2, "must end in .png"},
      {"--headless --frames 5 --dump 5:shot.png", 2, "frame 5 is never drawn"},
      {"--dump 9:shot.png --frames 3", 2, "frame 9 is never drawn"},
      {"--input /nonexistent/script.txt", 2, "cannot read input script /nonexistent/script.txt"},
      {"--input " + ::testing::TempDir(), 2, "Is a directory"},
      {"--headless --input " + bad, 2, "line 4: unknown key 'jump'"},
      {"--headless --input " + backwards, 2, "line 1: bad frame range"},
      {"--input /dev/zero", 2, "cannot read input script /dev/zero: longer than 16 MB"},
      {"--headless --input " + played + " --record " + played, 2, "the same file as --input"},
      {"--headless --record " + link + " --input " + played, 2, "the same file as --input"},
      {"--no-draw --frames 1", 2, "--no-draw: only with --headless"},
      {"--headless --no-draw --frames 2 --dump 1:shot.png", 2, "leaves no picture to --dump"},
  };
  // Every case must exit with its code, print its text somewhere in the output, and produce no
  // trace lines at all.
  for (const auto& c : cases) {
    const GameRun run = RunGameBinary(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    EXPECT_TRUE(run.trace.empty()) << c.args;
  }
  // Neither refused --record may have written to the script; it still holds exactly the line it
  // was made with.
  std::ifstream kept(played);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "0-9 right\n");
  std::remove(link.c_str());
}

// Drawing changes nothing the game keeps: each recorded run's trace is the
// same drawn and undrawn, through the logo, the title, the key
// configuration, play, the pause menu and every boss's busiest moves.
TEST(Runner, TheTraceIsTheSameWithoutDrawing) {
  const std::string data = std::string(SOURCE_DIR) + "/tests/data/";
  // Right is held for frames 0 to 600, then esc, down and esc follow within the 900-frame run.
  const std::string pause = WriteTemp("pause.txt", "0-600 right\n700 esc\n760 down\n800 esc\n");
  const std::string cases[] = {
      "--campaign --seed 2 --frames 2400 --input " + data + "campaign_1.txt",
      "--seed 1 --frames 900 --input " + pause,
      "--boss 1 --seed 1 --frames 1500 --input " + data + "boss1_defeat.txt",
      "--boss 2 --seed 2 --frames 1500 --input " + data + "boss2_defeat.txt",
      "--boss 3 --seed 1 --frames 1500 --input " + data + "boss3_defeat.txt",
      "--boss 4 --seed 4 --frames 1500 --input " + data + "boss4_defeat.txt",
      "--boss 5 --seed 1 --frames 1500 --input " + data + "boss5_defeat.txt",
  };
  for (const std::string& args : cases) {
    std::string drawn, undrawn;
    // Each case runs twice with the same seed and script, once drawing and once with --no-draw,
    // and the whole output, trace included, must match.
    const std::string game = std::string(GAME_BINARY) + " --headless --trace ";
    ASSERT_EQ(RunShellLine(game + args, drawn), 0) << args << "\n" << drawn.substr(0, 2000);
    ASSERT_EQ(RunShellLine(game + "--no-draw " + args, undrawn), 0) << args;
    // The size check keeps two empty outputs from passing the equality.
    EXPECT_GT(drawn.size(), 1000u) << args;
    EXPECT_TRUE(drawn == undrawn) << args;
  }
}

// What the script holds on each frame, as the game reads it: overlapping
// ranges hold the union of their keys, lines may come in any order, and a
// run may go back to an earlier frame.
TEST(Runner, ScriptKeysFrameByFrame) {
  char error[256] = "";
  // Overlapping ranges on right (10–20 and 18) should give the union of keys. The last range ends
  // at the largest int64, so the x at frame 1000000000000 is still held.
  ASSERT_TRUE(ParseInputScript("10-20 right\n"
                               "15-25 z pad4\n"
                               "5 left\n"
                               "18 right\n"
                               "30-30 c pad15\n"
                               "40\n"
                               "50-9223372036854775807 x\n",
                               error, sizeof error))
      << error;
  struct {
    int64_t frame;
    const char* held;
  } const cases[] = {
      {0, ""}, {5, "left"}, {6, ""}, {10, "right"},
      {15, "right z pad4"}, {18, "right z pad4"}, {20, "right z pad4"}, {21, "z pad4"}, {25, "z pad4"},
      {26, ""}, {30, "c pad15"}, {31, ""}, {40, ""}, {50, "x"}, {1000000000000, "x"},
      // back to earlier frames
      {9, ""}, {12, "right"}, {5, "left"},
  };
  // Only these five keyboard names are read back; pad names come from the bits of pad 1.
  constexpr std::pair<const char*, int> Keys[] = {{"left", KeyLeft}, {"right", KeyRight}, {"z", KeyZ},
                                                  {"x", KeyX},       {"c", KeyC}};
  // Runner and RunnerFrame are globals shared with the other tests, so they are saved here and
  // restored at the end.
  const RunnerOptions saved = Runner;
  Runner.headless = true;
  for (const auto& c : cases) {
    // The frame number is set by hand before each frame start, which lets the cases step backwards
    // and still read that frame's keys.
    RunnerFrame = c.frame;
    RunnerFrameStart();
    uint8_t keys[256];
    ReadKeyboard(keys);
    const int pad = ReadPadBits(1);
    std::string held;
    for (const auto& [name, code] : Keys) {
      if (keys[code]) held += std::string(held.empty() ? "" : " ") + name;
    }
    // Bits 0 to 15 match the accepted names pad0 to pad15.
    for (int bit = 0; bit < 16; ++bit) {
      if (pad >> bit & 1) held += (held.empty() ? "pad" : " pad") + std::to_string(bit);
    }
    EXPECT_EQ(held, c.held) << "frame " << c.frame;
    // One pad is reported on every frame, including frames with no pad key held.
    EXPECT_EQ(GetPadCount(), 1) << "frame " << c.frame;
  }
  // Scripted input and the loaded script are cleared so later tests read no leftover keys.
  SetScriptedInput(0);
  ClearRunnerScript();
  Runner = saved;
  RunnerFrame = 0;
}

TEST(Runner, ReduceFlashingOnlyWhenAsked) {
  char game[] = "game", reduce[] = "--reduce-flashing";
  char* with[] = {game, reduce};
  char* without[] = {game};
  // The flag is global; the second parse, without the option, must clear it again.
  ASSERT_EQ(ParseCommandLine(2, with), 0);
  EXPECT_TRUE(ReduceFlashing);
  ASSERT_EQ(ParseCommandLine(1, without), 0);
  EXPECT_FALSE(ReduceFlashing);
}

// A bindings line needs all five actions, and only one may be given; '#bindings' without the blank
// is a plain comment. Key names are case-sensitive, pads stop at 15, and CRLF endings are
// accepted.
TEST(Runner, InputScriptLines) {
  struct {
    const char* text;
    bool ok;
    const char* error;
  } const cases[] = {
      {"", true, ""},
      {"0-9 right\n10 z\n15-40 right c\n", true, ""},
      {"  7 left up right down z x c esc lshift pad0 pad15  # all of them\n", true, ""},
      {"5\n", true, ""},
      {"3 z\r\n4 x\r\n", true, ""},
      {"# only a comment\n\n", true, ""},
      {"x z\n", false, "line 1: bad frame number 'x'"},
      {"1-\n", false, "line 1: bad frame range '1-'"},
      {"1\n-2 z\n", false, "line 2: bad frame range '-2'"},
      {"1 pad16\n", false, "line 1: unknown key 'pad16'"},
      {"1 Z\n", false, "line 1: unknown key 'Z'"},
      {"# bindings jump=6 attack=4 special=5 pause=10 spare=7\n0 z\n", true, ""},
      {"#bindings are a comment without the blank\n", true, ""},
      {"0 z\n# bindings jump=6 attack=3 special=5 pause=10 spare=7\n", false, "line 2: bad key bindings"},
      {"# bindings jump=6 attack=4 special=5 pause=10\n", false, "line 1: bad key bindings"},
      {"# bindings jump=6 attack=4 special=5 pause=10 spare=7\n"
       "# bindings jump=6 attack=4 special=5 pause=10 spare=7\n",
       false, "line 2: key bindings given twice"},
  };
  for (const auto& c : cases) {
    char error[256] = "";
    // The result and the message are checked together, so a success must leave the error buffer
    // empty.
    EXPECT_EQ(ParseInputScript(c.text, error, sizeof error), c.ok) << c.text;
    EXPECT_STREQ(error, c.error) << c.text;
  }
  // The last parsed script is cleared so it cannot feed later tests.
  ClearRunnerScript();
}

}  // namespace
