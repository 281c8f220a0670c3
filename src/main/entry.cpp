#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "main/main.h"
#include "platform/platform.h"

namespace {

// Made only by the content generator: a dat/ without it holds the
// hand-written files alone.
constexpr char GeneratedPicture[] = "img/title/narvologo.png";

// 0 once the data folder is known; otherwise says where it was looked for
// and how the content is made, and gives 1, before any window opens.
int FindData() {
  const char* chosen = Runner.dataFolder;
  if (!chosen) chosen = std::getenv("MILFENT_DATA");
  if (chosen && !*chosen) chosen = nullptr;
  char tried[8192];
  if (FindDataFolder(chosen, GeneratedPicture, tried, sizeof tried) == 0) return 0;
  std::fprintf(stderr,
               "game: the game's data was not found; looked in:\n%s"
               "The pictures, sounds and music are made when the game is built, from its "
               "source folder:\n"
               "  cmake -S . -B build && cmake --build build\n"
               "Another data folder can be named with --data DIR or MILFENT_DATA=DIR.\n",
               tried);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int parsed = ParseCommandLine(argc, argv);
  if (parsed == 1) return 0;
  if (parsed != 0) return parsed;
  if (FindData() != 0) return 1;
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
