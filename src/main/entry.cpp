#include <cstdio>
#include <ctime>

#include "main/main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const int parsed = ParseCommandLine(argc, argv);
  if (parsed == 1) return 0;
  if (parsed != 0) return parsed;
  if (!Runner.seeded) Runner.seed = static_cast<uint32_t>(std::time(nullptr));
  SeedRandom(Runner.seed);
  const int result = RunGame();
  const int written = FinishRunner();
  if (result != 0) {
    std::fprintf(stderr, "game: the game could not start (see the message above)\n");
    return 1;
  }
  return written;
}
