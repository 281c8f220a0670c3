// Plays a boss fight in-process with the closed-loop players of
// tools/boss_bots.h and writes the input it used as a script, for a scripted
// run of the headless game (`--boss N --seed S`) to replay. Run from build/:
//   ./boss_script BOSS [SEED [FRAMES [stand]]] > script.txt
// How each first life goes, so the recorded fights restart once:
//   1 fights from the start;
//   2 stands still and is lost, the later lives fight;
//   3 fights from the start, or with "stand" stands still on its first life;
//   4 crowds the boss without swinging until its first death;
//   5 stands still under the cannon and is lost.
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

namespace {

struct BossTool {
  const char* seed;
  int64_t frames;
};
// Each boss's defaults.
constexpr BossTool Tools[5] = {{"1", 8000}, {"1", 8000}, {"1", 8000}, {"4", 9000}, {"1", 12000}};

}  // namespace

int main(int argc, char** argv) {
  const int boss = argc > 1 ? std::atoi(argv[1]) : 0;
  if (boss < 1 || boss > 5) {
    std::fprintf(stderr, "usage: boss_script BOSS(1-5) [SEED [FRAMES [stand]]]\n");
    return 2;
  }
  const BossTool& tool = Tools[boss - 1];
  const std::string seed = argc > 2 ? argv[2] : tool.seed;
  const int64_t frames = argc > 3 ? std::atoll(argv[3]) : tool.frames;
  const bool standFirst = argc > 4 && std::string(argv[4]) == "stand";
  // Nobody looks at the pictures: the fight runs undrawn, as it runs drawn.
  const std::vector<std::string> options = {
      "--boss", std::to_string(boss), "--headless", "--no-draw", "--seed",
      seed,     "--frames",           std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int64_t cleared = -1;
  int32_t deaths = 0, firstLives = -1;
  bool dead = false;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    if (PlayerState == PlayerDead && !dead) ++deaths;
    dead = PlayerState == PlayerDead;
    if (firstLives < 0 && SceneState == SceneBossFight) firstLives = Player.lives;
    std::string keys;
    switch (boss) {
      case 1: keys = Boss1Keys(frame); break;
      case 2: keys = Boss2Keys(frame, Player.lives != 3); break;
      case 3: keys = Boss3Keys(frame, !(standFirst && Player.lives == 3)); break;
      case 4: keys = Boss4Keys(frame, deaths > 0); break;
      default: keys = Player.lives == firstLives ? "" : Boss5Keys(frame); break;
    }
    script.Press(frame, keys);
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  // The first line names the tool as the recorded scripts always have.
  std::printf("# --boss %d --seed %s: a closed-loop player, written by tools/boss%d_script\n%s",
              boss, seed.c_str(), boss, script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "deaths %d, boss clear from frame %lld, lives %d, boss hp %d\n", deaths,
               static_cast<long long>(cleared), Player.lives, Boss.hp);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
