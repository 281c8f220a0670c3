#include <cstdio>
#include <ctime>

#include "main/main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const int parsed = ParseCommandLine(argc, argv);
  if (parsed == 1) return 0;
  if (parsed != 0) return parsed;
  SeedRandom(Runner.seeded ? Runner.seed : static_cast<uint32_t>(std::time(nullptr)));
  const int result = RunGame();
  std::fflush(stdout);
  if (result != 0) {
    std::fprintf(stderr, "game: the game could not start (see the message above)\n");
    return 1;
  }
  return 0;
}
