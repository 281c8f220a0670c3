// Times the game over a scripted run: the logo skipped, then a walk right
// through the first stage, or with --boss N through that boss's fight.
// Prints the CPU per frame of play (from the first frame of play or of the
// fight on; loading before it is printed apart) and the costliest frame
// with its scene. Headless unless a window is asked for:
//   frame_bench [FRAMES] [--boss N] [--windowed [--renderer auto|gpu|software]]
// With --scripted DIR, plays every scripted run of DIR (tests/data) headless
// instead, each in a process of its own, and prints a table row per run:
// the costliest frame, load frames included, with its scene.
//   frame_bench --scripted DIR [PART OF A SCRIPT'S NAME]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_times.h"
#include "main/main.h"
#include "platform/platform.h"

namespace {

// The scripted runs of tests/data: script, frames, options.
struct ScriptedRun {
  const char* script;
  int frames;
  const char* options[4];
};
const ScriptedRun ScriptedRuns[] = {
    {"stage1_clear.txt", 2100, {}},
    {"stage1_kills.txt", 2400, {}},
    {"stage1_fall.txt", 600, {}},
    {"stage1_walk_off.txt", 700, {}},
    {"stage1_walk_off.txt", 3000, {"--campaign"}},
    {"boss1_defeat.txt", 6200, {"--boss", "1", "--seed", "1"}},
    {"stage1_walk_off.txt", 2000, {"--boss", "1", "--seed", "3"}},
    {"boss2_defeat.txt", 3500, {"--boss", "2", "--seed", "2"}},
    {"boss3_defeat.txt", 8600, {"--boss", "3", "--seed", "1"}},
    {"boss4_defeat.txt", 4800, {"--boss", "4", "--seed", "4"}},
    {"boss5_defeat.txt", 8900, {"--boss", "5", "--seed", "1"}},
    {"stage2_clear.txt", 2335, {"--stage", "2", "--seed", "1"}},
    {"stage3_clear.txt", 4008, {"--stage", "3", "--seed", "1"}},
    {"stage4_clear.txt", 2557, {"--stage", "4", "--seed", "1"}},
    {"stage5_clear.txt", 4675, {"--stage", "5", "--seed", "1"}},
    {"campaign_1.txt", 19455, {"--campaign", "--seed", "2"}},
    {"campaign_2.txt", 9377, {"--stage", "2", "--seed", "1"}},
    {"campaign_3.txt", 15344, {"--stage", "3", "--seed", "1"}},
    {"campaign_4.txt", 10123, {"--stage", "4", "--seed", "1"}},
    {"campaign_5.txt", 17349, {"--stage", "5", "--seed", "1"}},
};

// One run, in this process: every frame timed from the first on.
int PlayScripted(const std::string& folder, const ScriptedRun& run) {
  const std::string input = folder + "/" + run.script;
  const std::string frameCount = std::to_string(run.frames);
  std::vector<const char*> args = {"frame_bench", "--headless", "--frames", frameCount.c_str(),
                                   "--input", input.c_str()};
  std::string options;
  bool seeded = false;
  for (const char* option : run.options) {
    if (!option) break;
    args.push_back(option);
    options += std::string(" ") + option;
    seeded = seeded || std::strcmp(option, "--seed") == 0;
  }
  if (!seeded) {
    args.push_back("--seed");
    args.push_back("1");
  }
  if (ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data())) != 0) return 2;
  SeedRandom(Runner.seed);
  SetHeadless(1);
  const double initStart = CpuMilliseconds();
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return 1;
  const double init = CpuMilliseconds() - initStart;
  FrameTimes all;
  all.Reserve(run.frames);
  // The first frame loads the common pictures, sounds and the first
  // stage: the start-up, apart from the frames after it. A frame's cost is
  // the frame thread's CPU; the whole process's (a loader decoding the next
  // stage beside it on the other core) is printed for the costliest.
  double first = 0, worst = -1, worstProcess = 0, second = -1;
  int64_t worstFrame = 0;
  int32_t worstScene = 0;
  for (;;) {
    const int64_t frame = RunnerFrame;
    const double start = ThreadMilliseconds(), processStart = CpuMilliseconds();
    const int ended = RunFrame();
    const double ms = ThreadMilliseconds() - start, process = CpuMilliseconds() - processStart;
    all.Add(ms);
    if (frame == 0) {
      first = process;
    } else if (ms > worst) {
      second = worst;
      worst = ms;
      worstProcess = process;
      worstFrame = frame;
      worstScene = RunnerSceneWorked;
    } else if (ms > second) {
      second = ms;
    }
    if (ended) break;
  }
  PlatformEnd();
  std::vector<double> sorted = all.samples;
  std::sort(sorted.begin(), sorted.end());
  std::printf("| %s %d%s | %.0f + %.0f | %.2f | %.1f (%.1f) at frame %lld (scene %d) | %.1f |\n",
              run.script, run.frames, options.c_str(), init, first, sorted[sorted.size() / 2],
              worst, worstProcess, static_cast<long long>(worstFrame),
              static_cast<int>(worstScene), second);
  return 0;
}

int PlayAllScripted(const std::string& folder, const char* only) {
  std::printf("| run | start-up + frame 0, ms | median ms | costliest later frame, ms (whole process) | next costliest, ms |\n"
              "|---|---|---|---|---|\n");
  std::fflush(stdout);
  int status = 0;
  for (const ScriptedRun& run : ScriptedRuns) {
    if (only && !std::strstr(run.script, only)) continue;
    // A process each: the game's tables start afresh, as in a real run.
    const pid_t child = fork();
    if (child == 0) {
      const int result = PlayScripted(folder, run);
      std::fflush(stdout);
      _exit(result);
    }
    int childStatus = 1;
    if (child < 0 || waitpid(child, &childStatus, 0) != child || childStatus != 0) status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--scripted") == 0) {
    return PlayAllScripted(argv[2], argc > 3 ? argv[3] : nullptr);
  }
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  const std::string script = "/tmp/frame_bench_input.txt";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fprintf(f, "5 z\n20-%d right\n", frames);
    std::fclose(f);
  }
  const std::string frameCount = std::to_string(frames);
  std::vector<const char*> args = {"frame_bench", "--seed", "1", "--frames", frameCount.c_str(),
                                   "--input", script.c_str()};
  bool windowed = false;
  for (int i = 2; i < argc; ++i) {
    windowed = windowed || std::strcmp(argv[i], "--windowed") == 0;
    args.push_back(argv[i]);
  }
  if (!windowed) args.push_back("--headless");
  if (ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data())) != 0) return 2;
  SeedRandom(Runner.seed);
  if (Runner.headless) SetHeadless(1);
  SetWindowed(1);
  SetScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  const double initStart = CpuMilliseconds();
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return 1;
  double startUp = CpuMilliseconds() - initStart;

  FrameTimes play, intervals;
  play.Reserve(frames);
  intervals.Reserve(frames);
  double lastEnd = 0;
  double worst = -1;
  int64_t worstFrame = 0;
  int32_t worstScene = 0;
  bool playing = false;
  for (;;) {
    const int64_t frame = RunnerFrame;
    const double start = CpuMilliseconds();
    const int ended = RunFrame();
    const double ms = CpuMilliseconds() - start;
    playing = playing || SceneState == ScenePlay || SceneState == SceneBossFight;
    if (!playing) {
      startUp += ms;
    } else {
      play.Add(ms);
      // In a window, the time from one frame's end to the next: the pacing.
      const double end = WallMilliseconds();
      if (lastEnd > 0) intervals.Add(end - lastEnd);
      lastEnd = end;
      if (ms > worst) {
        worst = ms;
        worstFrame = frame;
        worstScene = RunnerSceneWorked;
      }
    }
    if (ended) break;
  }
  PlatformEnd();
  std::printf("start-up to the first frame of play: %.0f ms CPU\n", startUp);
  play.Print("play");
  if (windowed) intervals.Print("frame to frame", "ms elapsed");
  std::printf("costliest frame: %.3f ms at frame %lld (scene %d)\n", worst,
              static_cast<long long>(worstFrame), static_cast<int>(worstScene));
  return 0;
}
