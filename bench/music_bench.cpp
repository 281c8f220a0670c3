// Times the frames on which a music track starts, in a window with a sound
// device (SDL's dummy sound driver unless another is named, its dummy video
// driver where there is no display): the
// frame that loads the stage track (the area start) and the one that starts
// it (play), the same two for the first boss's track, and the frames of play
// after them. Each route runs with its music and again with no track files
// (the set-up scenes' own work, for comparison). CPU per frame, every thread
// of the process counted, minimum and median over RUNS runs of each. Run
// from build/ (it reads dat/).
//   music_bench [RUNS]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "frame_times.h"
#include "main/main.h"
#include "platform/platform.h"

namespace {

constexpr int FramesPerRun = 150;
constexpr int SettleFrames = 10;  // after the start, before a frame counts as normal

// What one run of a route measured; a child process sends it whole.
struct RunTimes {
  double load = -1, start = -1;
  int normalCount = 0;
  double normal[FramesPerRun];
  bool heard = false;
  long peakKb = 0;  // the most memory the run held
};

long PeakMemoryKb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb;
}

// One run from start-up. The game's tables live for one run, so each run
// has a process of its own.
RunTimes RunRoute(const std::vector<const char*>& options, const char* script, bool music) {
  RunTimes times;
  if (!music) {
    SoundOps.load = [](const char* path, int buffers, int unused) {
      return std::strncmp(path, "dat/bgm/", 8) == 0 ? -1 : LoadSoundFile(path, buffers, unused);
    };
  }
  const std::string frames = std::to_string(FramesPerRun);
  std::vector<const char*> args = {"music_bench", "--seed", "1", "--windowed",
                                   "--frames", frames.c_str(), "--input", script};
  args.insert(args.end(), options.begin(), options.end());
  const int parsed = ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()));
  if (parsed != 0) return times;
  SeedRandom(Runner.seed);
  SetWindowed(1);
  SetScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return times;
  int startFrame = -1;
  for (int frame = 0;; ++frame) {
    const int32_t musicBefore = MusicState;
    const double begin = CpuMilliseconds();
    const int ended = RunFrame();
    const double ms = CpuMilliseconds() - begin;
    const bool loading = MusicState == MusicStageLoaded || MusicState == MusicBossLoaded;
    const bool wasLoading = musicBefore == MusicStageLoaded || musicBefore == MusicBossLoaded;
    if (loading && !wasLoading) {
      times.load = ms;
    } else if (wasLoading && !loading) {
      times.start = ms;
      startFrame = frame;
    } else if (startFrame >= 0 && frame > startFrame + SettleFrames) {
      times.normal[times.normalCount++] = ms;
      times.heard = times.heard || IsSoundPlaying(BgmHandle) == 1;
    }
    if (ended) break;
  }
  times.peakKb = PeakMemoryKb();
  PlatformEnd();
  return times;
}

RunTimes RunInChild(const std::vector<const char*>& options, const char* script, bool music) {
  RunTimes times;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return times;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const RunTimes measured = RunRoute(options, script, music);
    const bool sent = write(pipeEnds[1], &measured, sizeof measured) == sizeof measured;
    _exit(sent ? 0 : 1);
  }
  close(pipeEnds[1]);
  size_t got = 0;
  for (ssize_t n;
       got < sizeof times &&
       (n = read(pipeEnds[0], reinterpret_cast<char*>(&times) + got, sizeof times - got)) > 0;) {
    got += static_cast<size_t>(n);
  }
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (got != sizeof times) times = RunTimes{};
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  const char* script = "/tmp/music_bench_input.txt";
  if (FILE* f = std::fopen(script, "w")) {
    std::fputs("5 z\n20-150 right\n", f);
    std::fclose(f);
  }
  struct Route {
    const char* name;
    std::vector<const char*> options;
    FrameTimes load[2], start[2], normal[2];  // without music, with it
    long peakKb[2] = {};
    int silentRuns = 0;
  } routes[] = {{"stage track", {}}, {"boss track", {"--boss", "1"}}};
  for (int run = 0; run < runs; ++run) {
    for (Route& route : routes) {
      for (int music = 0; music < 2; ++music) {
        const RunTimes times = RunInChild(route.options, script, music == 1);
        if (times.load < 0 || times.start < 0) {
          std::fprintf(stderr, "music_bench: %s: no track was loaded and started\n", route.name);
          return 1;
        }
        route.load[music].Add(times.load);
        route.start[music].Add(times.start);
        for (int i = 0; i < times.normalCount; ++i) route.normal[music].Add(times.normal[i]);
        if (music == 1 && !times.heard) route.silentRuns += 1;
        route.peakKb[music] = std::max(route.peakKb[music], times.peakKb);
      }
    }
  }
  for (const Route& route : routes) {
    std::printf("%s, %d runs%s:\n", route.name, runs,
                route.silentRuns ? " (SILENT: no sound device opened)" : "");
    for (int music = 1; music >= 0; --music) {
      std::printf(" %s: peak memory %.1f MB\n", music ? "with the track" : "no track file",
                  route.peakKb[music] / 1024.0);
      route.load[music].Print("  frame that loads it");
      route.start[music].Print("  frame that starts it");
      route.normal[music].Print("  frames of play after it");
    }
  }
  return 0;
}
