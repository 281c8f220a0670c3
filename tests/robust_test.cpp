// The game binary against hostile users and CI jobs: signals, unwritable
// targets, broken data files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "boss/boss.h"
#include "main/main.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "stage_test_files.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The game binary under a time limit, so a hang fails the test instead of
// stalling it; prefix goes before the command (NAME=value, cd FOLDER &&).
struct TimedRun {
  int exitCode = -1;
  std::string out;                 // stdout and stderr
  std::vector<std::string> trace;  // the trace's lines, whole
};
TimedRun RunWithin(int seconds, const std::string& prefix, const std::string& args) {
  TimedRun result;
  result.exitCode = RunShellLine(prefix + " timeout -s KILL " + std::to_string(seconds) + " " +
                                     GAME_BINARY + " " + args,
                                 result.out);
  std::istringstream lines(result.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("frame=", 0) == 0) result.trace.push_back(line);
  }
  return result;
}

// The first frame where two traces differ, or -1.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t f = 0; f < a.size() || f < b.size(); ++f) {
    if (f >= a.size() || f >= b.size() || a[f] != b[f]) return static_cast<int>(f);
  }
  return -1;
}

// The arguments of a record's "# replay: game ARGS --input FILE" line, with
// FILE the record itself.
std::string ReplayArguments(const std::string& record) {
  const std::string text = ReadAll(record);
  const std::string start = "# replay: game ";
  const size_t at = text.find(start);
  if (at == std::string::npos) return "";
  std::string args = text.substr(at + start.size(), text.find('\n', at) - at - start.size());
  const size_t file = args.rfind("FILE");
  if (file != std::string::npos) args.replace(file, 4, record);
  return args;
}

using ReadyToSignal = bool (*)(pid_t pid, const std::string& out);

bool TwentyTraceLines(pid_t, const std::string& out) { return std::count(out.begin(), out.end(), '\n') >= 20; }

// Blocked opening a FIFO that nothing writes into.
bool WaitingForAWriter(pid_t pid, const std::string&) {
  return ReadAll("/proc/" + std::to_string(pid) + "/wchan") == "wait_for_partner";
}

// Starts the headless game with no frame limit and these options, in the
// folder when one is given; once it is ready, sends the signal and reports
// the exit code (-1 when it did not end within ten seconds; it is then
// killed).
int ExitCodeAfterSignal(int signal, std::vector<std::string> options, ReadyToSignal ready = TwentyTraceLines,
                        const char* folder = nullptr) {
  options.insert(options.begin(), {GAME_BINARY, "--headless", "--trace"});
  std::vector<char*> argv;
  for (std::string& option : options) argv.push_back(option.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -2;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (folder && chdir(folder) != 0) _exit(126);
    execv(GAME_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  // Keep reading so a full pipe never blocks the game.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string seen;
  bool sent = false;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    char buffer[65536];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) seen.append(buffer, static_cast<size_t>(n));
    if (!sent && ready(pid, seen)) {
      kill(pid, signal);
      sent = true;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(out[0]);
      return -1;
    }
    pollfd p{out[0], POLLIN, 0};
    poll(&p, 1, 10);
  }
  close(out[0]);
  if (!sent) return -3;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Signals, InterruptAndTerminateEndAHeadlessRunAtAFrameEnd) {
  EXPECT_EQ(ExitCodeAfterSignal(SIGTERM, {}), 0);
  const std::string record = ::testing::TempDir() + std::to_string(getpid()) + "-signalled.txt";
  EXPECT_EQ(ExitCodeAfterSignal(SIGINT, {"--record", record}), 0);
  // The record is complete up to the last frame played.
  const std::string text = ReadAll(record);
  EXPECT_NE(text.find("# seed "), std::string::npos) << text;
  EXPECT_NE(text.find(" frames: replay with --frames "), std::string::npos) << text;
}

TEST(Dumps, AFailedWriteNamesTheFileAndFailsTheRun) {
  // A picture name that leads to /dev/full: opening works, writing does not.
  const std::string full = ::testing::TempDir() + std::to_string(getpid()) + "-full.png";
  std::remove(full.c_str());
  ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
  const GameRun run = RunGameBinary("--headless --frames 6 --dump 5:" + full + " --trace");
  std::remove(full.c_str());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("could not write " + full + ": No space left on device"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.trace.size(), 6u);  // the run itself went on to its end
  const GameRun folder = RunGameBinary("--headless --frames 6 --dump 5:/nonexistent/shot.png");
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_NE(folder.out.find("could not write /nonexistent/shot.png: No such file or directory"),
            std::string::npos)
      << folder.out;
}

TEST(InputScript, ReadAsBytes) {
  using namespace std::string_literals;
  struct {
    std::string text;
    const char* error;  // "" when the script is good
  } const cases[] = {
      {"\xEF\xBB\xBF" "0 z\n", ""},
      {"0 z\r1 x\r2 c", ""},
      {"0 z\r\n\r\n1 x\n", ""},
      {"# caf\xC3\xA9 comment\n0 z\n", ""},
      {"0 z\0\n1 jump\n"s, "line 1: control byte 0x00"},
      {"0 z\n1 x # \0\n"s, "line 2: control byte 0x00"},
      {"0 z\x1B\n", "line 1: control byte 0x1B"},
      {"0 z\n\xEF\xBB\xBF" "1 x\n", "line 2: bad frame number '\xEF\xBB\xBF" "1'"},
      {"1 pad+3\n", "line 1: unknown key 'pad+3'"},
      {"1 pad007\n", "line 1: unknown key 'pad007'"},
      {"1 pad 3\n", "line 1: unknown key 'pad'"},
      {"+5 z\n", "line 1: bad frame number '+5'"},
      {"05 z\n", "line 1: bad frame number '05'"},
      {"1-+5 z\n", "line 1: bad frame range '1-+5'"},
      {"99999999999999999999 z\n", "line 1: bad frame number '99999999999999999999'"},
  };
  for (const auto& c : cases) {
    char error[256] = "";
    EXPECT_EQ(ParseInputScript(c.text.data(), c.text.size(), error, sizeof error), *c.error == 0)
        << c.text;
    EXPECT_STREQ(error, c.error) << c.text;
  }
  ClearRunnerScript();
  // The script file is read whole, NUL bytes included.
  const std::string nul = WriteTemp("nul.txt", "0 z\0\n1 jump\n"s);
  const GameRun run = RunGameBinary("--headless --frames 1 --input " + nul);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("line 1: control byte 0x00"), std::string::npos) << run.out;
}

TEST(Record, AReplayOfTheRecordGivesTheSameTrace) {
  const std::string script = WriteTemp("play.txt",
                                       "100 z\n"
                                       "110-160 right\n130-131 c\n150 x up\n"
                                       "170-175 left pad4\n176-190 pad2 pad9\n"
                                       "192 lshift esc c x z down right up left pad15 pad0\n");
  const std::string record = ::testing::TempDir() + std::to_string(getpid()) + "-record.txt";
  const GameRun first =
      RunGameBinary("--headless --frames 200 --seed 77 --trace --input " + script + " --record " + record);
  ASSERT_EQ(first.exitCode, 0) << first.out.substr(0, 2000);
  const std::string text = ReadAll(record);
  EXPECT_NE(text.find("# seed 77\n"), std::string::npos) << text;
  // Ranges are merged: one line per change of what is held.
  EXPECT_NE(text.find("\n110-129 right\n130-131 right c\n132-149 right\n150 up right x\n151-160 right\n"),
            std::string::npos)
      << text;
  // Every name the scripts know, written back in the recording's order.
  EXPECT_NE(text.find("\n170-175 left pad4\n176-190 pad2 pad9\n"
                      "192 left up right down z x c esc lshift pad0 pad15\n# 200 frames"),
            std::string::npos)
      << text;
  const GameRun replay = RunGameBinary("--headless --frames 200 --seed 77 --trace --input " + record);
  ASSERT_EQ(replay.exitCode, 0) << replay.out.substr(0, 2000);
  ASSERT_EQ(replay.trace.size(), first.trace.size());
  for (size_t f = 0; f < first.trace.size(); ++f) {
    ASSERT_EQ(replay.trace[f], first.trace[f]) << "frame " << f;
  }
  // A record that fills the disk fails the run, naming the file.
  const GameRun full = RunGameBinary("--headless --frames 120 --input " + script + " --record /dev/full");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_NE(full.out.find("could not write /dev/full: No space left on device"), std::string::npos)
      << full.out;
  // An unwritable record is refused before the game starts.
  const GameRun refused = RunGameBinary("--headless --frames 1 --record /nonexistent/r.txt");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find("cannot write /nonexistent/r.txt"), std::string::npos) << refused.out;
}

// The start-up reads of the campaign: an endless bindings file, a
// configuration path too long to use.
TEST(HostileFiles, BindingsFileAndConfigurationPath) {
  const TempFolder folder;
  const std::string config = folder.Root().string();
  ASSERT_EQ(mkdir((config + "/milfent").c_str(), 0700), 0);
  ASSERT_EQ(symlink("/dev/zero", (config + "/milfent/bindings.txt").c_str()), 0);
  const TimedRun endless =
      RunWithin(20, "XDG_CONFIG_HOME=" + config, "--campaign --headless --frames 10 --trace");
  EXPECT_EQ(endless.exitCode, 0) << endless.out.substr(0, 2000);
  EXPECT_EQ(endless.trace.size(), 10u);
  EXPECT_EQ(Count(endless.out, "cannot be read as key bindings"), 1u) << endless.out.substr(0, 2000);

  // Into the key configuration and back out, which saves.
  const std::string script = WriteTemp("config.txt", "3 z\n6 down\n8 z\n12 up\n14 pad4\n18 up\n20 z\n");
  const TimedRun deep = RunWithin(20, "XDG_CONFIG_HOME=/" + std::string(5000, 'a'),
                                 "--campaign --headless --frames 30 --input " + script);
  EXPECT_EQ(deep.exitCode, 0) << deep.out;
  EXPECT_NE(deep.out.find("game: the configuration path is too long; the key bindings are not saved"),
            std::string::npos)
      << deep.out;
}

// A content folder of links to the built one, so single files can be
// swapped for hostile ones.
struct LinkedContent : TempFolder {
  LinkedContent() {
    namespace fs = std::filesystem;
    const fs::path built = fs::current_path() / "dat";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
      const fs::path copy = Root() / "dat" / fs::relative(entry.path(), built);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else {
        fs::create_symlink(entry.path(), copy);
      }
    }
  }
};

// The third boss's sheets, each damaged in turn the same way: the fight
// that follows the first stage must draw no boss rather than the first
// boss's cells, and each file gets one line saying why.
TEST(HostileFiles, DamagedBossSheetsDrawNoOtherBoss) {
  namespace fs = std::filesystem;
  static const char TenByTen[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0a\x00\x00"
      "\x00\x0a\x08\x06\x00\x00\x00\x8d\x32\xcf\xbd\x00\x00\x00\x15\x49\x44\x41\x54\x78\xda\x63"
      "\xf8\xcf\xf0\xff\x3f\x31\x98\x61\x54\x21\x7d\x15\x02\x00\x29\x91\x2a\xe4\x88\x39\x0e\x12"
      "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  struct {
    const char* what;
    std::string bytes;  // "-" deletes the file
    const char* reason;
  } const cases[] = {
      {"missing", "-", "No such file or directory"},
      {"too small", std::string(TenByTen, sizeof TenByTen - 1), "10 x 10 pixels, too small for"},
      {"not a PNG", "GIF89a\n", "not a PNG picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LinkedContent content;
    const BossPictures& third = Stages[2].boss->pictures;
    for (const BossSheetFile& sheet : third.sheets) {
      if (!sheet.path) continue;
      const fs::path file = content.Root() / sheet.path;
      fs::remove(file);
      if (c.bytes != "-") std::ofstream(file, std::ios::binary) << c.bytes;
    }
    WorkingDirectory inside(content.Root());
    SetHeadless(1);
    ASSERT_EQ(PlatformInit(), 0);
    LoadStage(0);
    testing::internal::CaptureStderr();
    LoadStage(2);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const BossSheetFile& sheet : third.sheets) {
      if (!sheet.path) continue;
      EXPECT_EQ(BossSheets[sheet.sheet].count, 0) << sheet.path;
      for (int32_t cell : BossSheets[sheet.sheet].cells) EXPECT_EQ(GetImageSize(cell, nullptr, nullptr), -1);
      const std::string line = std::string("game: cannot load picture ") + sheet.path + ": " + c.reason;
      EXPECT_EQ(Count(err, line), 1u) << line << "\n" << err;
    }
    PlatformEnd();
    LoadedStage = -1;
  }
}

// The area start's placement file: an endless one is read no further than
// a limit, and a read that blocks (a FIFO nothing writes into) still ends
// with SIGTERM.
TEST(HostileFiles, EndlessOrBlockingPlacementFile) {
  const LinkedContent content;
  const std::string root = content.Root().string();
  const std::string placement = root + "/dat/csv/honban/stage0-0.csv";
  const std::string script = WriteTemp("skip-logo.txt", "3 z\n");
  ASSERT_EQ(std::remove(placement.c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", placement.c_str()), 0);
  const TimedRun endless = RunWithin(20, "cd " + root + " &&",
                                     "--data dat --headless --frames 20 --trace --input " + script);
  EXPECT_EQ(endless.exitCode, 0);
  EXPECT_EQ(endless.trace.size(), 20u);
  EXPECT_NE(endless.out.find("stage0-0.csv is longer than"), std::string::npos) << endless.out.substr(0, 2000);

  ASSERT_EQ(std::remove(placement.c_str()), 0);
  ASSERT_EQ(mkfifo(placement.c_str(), 0600), 0);
  EXPECT_EQ(ExitCodeAfterSignal(SIGTERM, {"--data", "dat", "--input", script}, WaitingForAWriter, root.c_str()),
            0);
}

// Every picture, sound and music file that fails to load says so once,
// naming the file and the reason, and play goes on.
TEST(HostileFiles, BrokenAssetsAreNamed) {
  namespace fs = std::filesystem;
  const LinkedContent content;
  const std::string root = content.Root().string();
  // Replaces a link with a real file: the built one's first bytes, or text.
  auto replace = [&](const std::string& file, const std::string& bytes) {
    fs::remove(root + "/" + file);
    std::ofstream(root + "/" + file, std::ios::binary) << bytes;
  };
  auto start = [](const std::string& file, size_t bytes) { return ReadAll(file).substr(0, bytes); };
  constexpr const char* Every = nullptr;  // loaded on every route
  struct {
    const char* file;
    std::string bytes;  // "-" for a deleted file
    const char* reason;
    const char* route;  // the route that loads it
  } const cases[] = {
      {"dat/img/stage1/k00.png", "-", "No such file or directory", Every},
      {"dat/img/char/m00.png", "", "not a PNG picture", Every},
      {"dat/img/title/narvologo.png", start("dat/img/title/narvologo.png", 300), "Error reading the PNG file.",
       Every},
      {"dat/se/tavi/jump_1.wav", "-", "No such file or directory", Every},
      {"dat/se/tavi/dash.wav", "junk\n", "", Every},
      {"dat/se/tavi/cancel1.wav", start("dat/se/tavi/cancel1.wav", 2000), "", Every},
      {"dat/bgm/stg_0.ogg", start("dat/bgm/stg_0.ogg", 200000), "the Ogg stream is cut off", ""},
      {"dat/bgm/boss_0.ogg", "-", "No such file or directory", "--boss 1"},
  };
  for (const auto& c : cases) {
    if (c.bytes == "-") {
      fs::remove(root + "/" + c.file);
    } else {
      replace(c.file, c.bytes);
    }
  }
  const std::string script = WriteTemp("skip-logo.txt", "3 z\n");
  for (const std::string route : {"", "--boss 1"}) {
    SCOPED_TRACE(route);
    const TimedRun run = RunWithin(20, "cd " + root + " &&",
                                   route + " --data dat --headless --frames 20 --trace --input " + script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.trace.size(), 20u);
    size_t expected = 0;
    for (const auto& c : cases) {
      if (c.route != Every && c.route != route) continue;
      const std::string kind = std::string(c.file).starts_with("dat/img/") ? "picture " : "sound ";
      const std::string line = "game: cannot load " + kind + c.file + ": " + c.reason;
      EXPECT_EQ(Count(run.out, line), 1u) << line << "\n" << run.out.substr(0, 3000);
      expected += 1;
    }
    EXPECT_EQ(Count(run.out, "game: cannot load "), expected) << run.out.substr(0, 3000);
  }
}

// A record names the route and the seed in its replay command, and a
// campaign record carries the bindings it started with: following the
// header gives the same run, even after the run changed and saved the keys.
TEST(Record, TheHeadersReplayCommandRepeatsTheRun) {
  const TempFolder folder;
  const std::string config = folder.Root().string();
  const std::string env = "XDG_CONFIG_HOME=" + config;
  ASSERT_EQ(mkdir((config + "/milfent").c_str(), 0700), 0);
  const std::string bindings = config + "/milfent/bindings.txt";
  const std::string record = config + "/record.txt";
  // Into the key configuration: attack to bit 9, jump to bit 15, saved on
  // leaving; then the game, where bit 9 attacks.
  const std::string keyConfig = WriteTemp("keyconfig.txt",
                                          "3 z\n6 down\n8 z\n12-14 pad9\n16 down\n18 pad15\n"
                                          "20 up\n22 up\n26 pad4\n30 up\n32 z\n80 pad4\n120 pad9\n");
  const std::string walk = WriteTemp("walk.txt", "3 z\n5 z\n20-90 right\n40 c\n60-62 z\n100 x\n");
  struct {
    const char* route;
    const std::string& script;
    const char* replay;  // the header's command, up to the input file
  } const cases[] = {
      {"", walk, "--seed 5 --input"},
      {"--campaign", keyConfig, "--seed 5 --campaign --input"},
      {"--boss 1", walk, "--seed 5 --boss 1 --input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    std::ofstream(bindings) << "jump=6\nattack=12\nspecial=5\npause=10\nspare=7\n";
    const TimedRun first = RunWithin(60, env,
                                     std::string(c.route) + " --headless --seed 5 --frames 160 --trace --input " +
                                         c.script + " --record " + record);
    ASSERT_EQ(first.exitCode, 0) << first.out.substr(0, 2000);
    const std::string args = ReplayArguments(record);
    EXPECT_EQ(args, std::string(c.replay) + " " + record);
    EXPECT_EQ(ReadAll(bindings).find("jump=15\nattack=9\n") != std::string::npos,
              c.script == keyConfig);
    // Bindings the replay must neither apply nor overwrite.
    const std::string other = "jump=7\nattack=13\nspecial=5\npause=10\nspare=7\n";
    std::ofstream(bindings) << other;
    const TimedRun replay = RunWithin(60, env, args + " --headless --frames 160 --trace");
    ASSERT_EQ(replay.exitCode, 0) << replay.out.substr(0, 2000);
    EXPECT_EQ(first.trace.size(), 160u);
    EXPECT_EQ(FirstDifference(first.trace, replay.trace), -1);
    EXPECT_EQ(ReadAll(bindings), other);
  }
}

}  // namespace
