// Times the game over a scripted run: the logo skipped, then a walk right
// through the first stage, or with --boss N through that boss's fight.
// Prints the CPU per frame of play (from the first frame of play or of the
// fight on; loading before it is printed apart) and the costliest frame
// with its scene. Headless unless a window is asked for:
//   frame_bench [FRAMES] [--boss N] [--windowed [--renderer auto|gpu|software]]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_times.h"
#include "main/main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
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

  FrameTimes play;
  play.Reserve(frames);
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
  std::printf("costliest frame: %.3f ms at frame %lld (scene %d)\n", worst,
              static_cast<long long>(worstFrame), static_cast<int>(worstScene));
  return 0;
}
