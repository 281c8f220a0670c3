// Plays the first boss fight in-process with a simple closed-loop player and
// writes the input it used as a script, for a scripted run of the headless
// game (`--boss 1 --seed S`) to replay. Run from build/:
//   ./boss1_script SEED FRAMES > script.txt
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
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 8000;
  const std::vector<std::string> options = {"--boss",  "1",        "--headless",
                                             "--seed",  seed,       "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int64_t cleared = -1;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    script.Press(frame, Boss1Keys(frame));
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  std::printf("# --boss 1 --seed %s: a closed-loop player, written by tools/boss1_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "boss clear from frame %lld, lives %d\n", static_cast<long long>(cleared),
               Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
