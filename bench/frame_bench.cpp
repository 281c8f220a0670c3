// Times the headless game over a scripted run: the logo skipped, then a walk
// right through the first stage. Prints milliseconds per frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  const char* args[] = {"frame_bench", "--headless", "--seed", "1", "--frames",
                        frameCount.c_str(), "--input", script.c_str()};
  if (ParseCommandLine(8, const_cast<char**>(args)) != 0) return 2;
  SeedRandom(Runner.seed);
  const auto start = std::chrono::steady_clock::now();
  const int result = RunGame();
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  std::printf("%d frames in %.0f ms: %.3f ms per frame (%.0f frames per second)\n", frames, ms,
              ms / frames, frames * 1000.0 / ms);
  return result;
}
