// Plays the fifth boss fight in-process with the closed-loop player of
// tools/boss_bots.h and writes the input it used as a script, for a scripted
// run of the headless game (`--boss 5 --seed S`) to replay. The first life
// stands still and is lost, so the fight restarts once. Run from build/:
//   ./boss5_script SEED FRAMES > script.txt
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "boss_bots.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 12000;
  const std::vector<std::string> options = {"--boss",  "5",        "--headless",
                                             "--seed",  seed,       "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int32_t firstLives = -1;
  int64_t cleared = -1;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    if (firstLives < 0 && SceneState == SceneBossFight) firstLives = Player.lives;
    script.Press(frame, Player.lives == firstLives ? "" : Boss5Keys(frame));
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  std::printf("# --boss 5 --seed %s: a closed-loop player, written by tools/boss5_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "boss clear from frame %lld, lives %d, boss hp %d\n",
               static_cast<long long>(cleared), Player.lives, Boss.hp);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
