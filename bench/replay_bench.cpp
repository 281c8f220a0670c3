// Times the replay of a long record against a short one: the runner's input
// step over 100,000 frames, and the headless game over the frames both
// records hold alike. A replay must cost the same per frame whatever the
// record's length. Prints one line per record length, the best of five runs.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/main.h"
#include "platform/platform.h"

namespace {

constexpr int64_t InputFrames = 100000;
// The short record's length: the long one begins with the same input.
constexpr int GameFrames = 100;
constexpr int Runs = 5;

// A record as --record writes it, of a player who changes what is held
// every one to six frames: about 29,000 lines for 100,000 frames. Any
// length gives the same first frames.
std::string WriteRecord(int64_t frames) {
  const std::string path = "/tmp/replay_bench_" + std::to_string(frames) + ".txt";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return "";
  std::fprintf(f, "# input recorded frame by frame\n# seed 1\n# replay: game --seed 1 --input FILE\n");
  static const char* const Held[] = {"right", "right z", "right c", "left", "up x", "right x", "z", "pad4", ""};
  uint32_t state = 12345;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  // The logo is skipped on frame 3; play follows.
  std::fprintf(f, "3 z\n");
  for (int64_t first = 10; first < frames;) {
    const int64_t last = std::min<int64_t>(frames - 1, first + next(6));
    const char* keys = Held[next(sizeof Held / sizeof Held[0])];
    if (*keys) std::fprintf(f, "%lld-%lld %s\n", static_cast<long long>(first), static_cast<long long>(last), keys);
    first = last + 1;
  }
  std::fprintf(f, "# %lld frames: replay with --frames %lld\n", static_cast<long long>(frames),
               static_cast<long long>(frames));
  std::fclose(f);
  return path;
}

double Nanoseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count();
}

// One run in this process: nanoseconds per frame of the input step, then
// of the game, written to the pipe.
int Measure(const std::string& record, int out) {
  const char* args[] = {"replay_bench", "--headless", "--seed", "1", "--input", record.c_str()};
  if (ParseCommandLine(6, const_cast<char**>(args)) != 0) return 2;
  auto start = std::chrono::steady_clock::now();
  for (RunnerFrame = 0; RunnerFrame < InputFrames; ++RunnerFrame) RunnerFrameStart();
  const double input = Nanoseconds(std::chrono::steady_clock::now() - start) / InputFrames;

  // The first frame loads everything and is not timed.
  RunnerFrame = 0;
  SeedRandom(Runner.seed);
  SetHeadless(1);
  SetScreenMode(800, 600, 32, 60);
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return 1;
  RunFrame();
  start = std::chrono::steady_clock::now();
  for (int i = 1; i < GameFrames; ++i) RunFrame();
  const double game = Nanoseconds(std::chrono::steady_clock::now() - start) / (GameFrames - 1);
  PlatformEnd();
  const double both[2] = {input, game};
  return write(out, both, sizeof both) == sizeof both ? 0 : 1;
}

}  // namespace

int main() {
  for (const int64_t frames : {int64_t{GameFrames}, int64_t{100000}}) {
    const std::string record = WriteRecord(frames);
    if (record.empty()) return 1;
    double best[2] = {1e30, 1e30};
    for (int run = 0; run < Runs; ++run) {
      int pipeEnds[2];
      if (pipe(pipeEnds) != 0) return 1;
      std::fflush(stdout);
      // The game starts once per process.
      const pid_t child = fork();
      if (child == 0) std::_Exit(Measure(record, pipeEnds[1]));
      close(pipeEnds[1]);
      double both[2];
      const bool read = ::read(pipeEnds[0], both, sizeof both) == sizeof both;
      close(pipeEnds[0]);
      int status = 0;
      waitpid(child, &status, 0);
      if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
      best[0] = std::min(best[0], both[0]);
      best[1] = std::min(best[1], both[1]);
    }
    std::printf("%6lld-frame record: input step %.0f ns per frame, game %.3f ms per frame\n",
                static_cast<long long>(frames), best[0], best[1] / 1e6);
  }
  return 0;
}
