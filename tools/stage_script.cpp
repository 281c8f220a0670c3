// Plays the first area of a stage in-process with a closed-loop player
// that follows the stage's route, a row of moves, and cuts down what stands
// in its way; writes the input it used as a script for a scripted run of the
// headless game (`--stage N --seed S`) to replay. Run from build/:
//   ./stage_script STAGE SEED FRAMES > script.txt
// Each move is reported on stderr as it starts, with the player's place.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"
#include "stage_bot.h"

int main(int argc, char** argv) {
  const int stage = argc > 1 ? std::atoi(argv[1]) : 2;
  const std::string seed = argc > 2 ? argv[2] : "1";
  const int64_t frames = argc > 3 ? std::atoll(argv[3]) : 8000;
  const std::vector<Move> route = Route(stage);
  if (route.empty()) return 2;
  const std::vector<std::string> options = {"--stage", std::to_string(stage), "--headless",
                                             "--seed",  seed,                  "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  Bot bot;
  bot.route = &route;
  int64_t cleared = -1;
  size_t lastStep = SIZE_MAX;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    const std::string keys = bot.Keys(frame);
    if (bot.step != lastStep) {
      std::fprintf(stderr, "frame %lld move %zu at (%.0f, %.0f)\n", static_cast<long long>(frame),
                   bot.step, Player.x, Player.y);
      lastStep = bot.step;
    }
    script.Press(frame, keys);
    if (RunFrame() != 0) break;
    if (SceneState == SceneAreaClear) {
      cleared = frame;
      break;
    }
  }
  std::printf(
      "# The first area of stage %d from its start to its goal, played by the closed-loop\n"
      "# player of tools/stage_script; the area is cleared on frame %lld with %d kills:\n"
      "#   game --stage %d --seed %s --headless --input FILE --frames %lld --trace\n%s",
      stage, static_cast<long long>(cleared), AreaKills, stage, seed.c_str(),
      static_cast<long long>(cleared + 1), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "area clear on frame %lld, lives %d, kills %d\n",
               static_cast<long long>(cleared), Player.lives, AreaKills);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
