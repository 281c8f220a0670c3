// datagen <folder> <icon folder>: writes every generated picture, sound
// effect and music track of the game under <folder> (the build's dat/), and
// the desktop icons under <icon folder>, outside the game's data.
#include <chrono>
#include <cstdio>
#include <thread>

#include "audio.h"
#include "bosses.h"
#include "toolkit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datagen <output folder> <icon folder>\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  SetOutputFolder(argv[1]);

  // The music is most of the work; it runs beside the pictures and sounds.
  std::thread music([] { MakeMusic(); });
  MakePlayerPictures();
  MakeEnemyPictures();
  MakeEffectPictures();
  MakeScreenPictures();
  MakeStagePictures();
  MakeLaterStagePictures();
  MakeGoalPictures();
  MakeHazardPictures();
  for (const BossContent* b : Bosses) b->makePictures();
  MakeSounds();
  music.join();
  // Only now: the music thread writes under the output folder too.
  SetOutputFolder(argv[2]);
  MakeIcons();

  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("datagen: wrote %d files into %s in %.1f s\n", CountWrittenFiles(), argv[1],
              seconds);
  return AudioFailed() ? 1 : 0;
}
