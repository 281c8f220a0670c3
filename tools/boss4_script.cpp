// Plays the fourth boss fight in-process with a simple closed-loop player
// and writes the input it used as a script, for a scripted run of the
// headless game (`--boss 4 --seed S`) to replay. Its first life only
// crowds the boss without swinging, so it falls; the second keeps just out
// of his body's reach and swings, which also shields it from his touch.
// Run from build/:
//   ./boss4_script SEED FRAMES > script.txt
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "boss_bots.h"
#include "script_writer.h"

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "4";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 9000;
  const std::vector<std::string> options = {"--boss",  "4",        "--headless",
                                             "--seed",  seed,       "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int64_t cleared = -1;
  int32_t deaths = 0;
  bool dead = false;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    if (PlayerState == PlayerDead && !dead) ++deaths;
    dead = PlayerState == PlayerDead;
    script.Press(frame, Boss4Keys(frame, deaths > 0));
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  std::printf("# --boss 4 --seed %s: a closed-loop player, written by tools/boss4_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "deaths %d, boss clear from frame %lld, lives %d\n", deaths,
               static_cast<long long>(cleared), Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
