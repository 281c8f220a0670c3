// Plays the campaign in-process from start-up, through the title, every
// area and every boss, with the closed-loop players of the stage and boss
// tools; writes the input it used as a script for a scripted run of the
// headless game (`--campaign --seed S`) to replay. Run from build/:
//   ./campaign_script SEED FRAMES [FROM [UNTIL]] > script.txt
// From the title, or with FROM (1..5) from that stage's start (`--stage`);
// it stops at the ending, after FRAMES frames, once stage UNTIL (2..5) has
// started, or with UNTIL "boss" once a boss fight has begun. Each scene
// change is reported on stderr.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss_bots.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"
#include "stage_bot.h"

namespace {

struct Campaign {
  std::vector<Move> route;
  Bot bot;
  bool inArea = false;

  std::string Keys(int64_t frame) {
    switch (SceneState) {
      case SceneLogo:
      case SceneTitle:
      case SceneGameOver:
        // Each press must be a new one.
        return frame % 2 == 1 ? " z" : "";
      case ScenePlay: {
        if (!inArea) StartArea();
        return bot.Keys(frame);
      }
      case SceneBossFight:
        inArea = false;
        return BossKeys(StageIndex, frame);
      default:
        // A death or a new area starts the route again.
        inArea = false;
        return "";
    }
  }

  void StartArea() {
    inArea = true;
    route = Route(StageIndex + 1);
    bot = Bot{};
    bot.route = &route;
    // The later stages are crowded enough to want it; on the first one's
    // stairs it only stalls the climb.
    bot.guard = StageIndex > 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 100000;
  const int from = argc > 3 ? std::atoi(argv[3]) : 0;
  const std::string until = argc > 4 ? argv[4] : "";
  const int untilStage = std::atoi(until.c_str());
  std::vector<std::string> options = {"--headless", "--seed", seed, "--frames",
                                      std::to_string(frames)};
  if (from > 0) {
    options.insert(options.end(), {"--stage", std::to_string(from)});
  } else {
    options.push_back("--campaign");
  }
  if (const int failed = StartHeadlessGame(options)) return failed;
  Campaign campaign;
  ScriptWriter script;
  int32_t lastScene = -1;
  bool reached = false;
  while (!reached) {
    const int64_t frame = RunnerFrame;
    script.Press(frame, campaign.Keys(frame));
    if (RunFrame() != 0) break;
    if (SceneState != lastScene) {
      std::fprintf(stderr, "frame %lld scene %d stage %d wave %d lives %d\n",
                   static_cast<long long>(frame), SceneState, StageIndex, WaveIndex,
                   Player.lives);
      lastScene = SceneState;
    }
    reached = SceneState == SceneEnding ||
              (untilStage > 0 && StageIndex == untilStage - 1 && SceneState == SceneAreaStart) ||
              (until == "boss" && SceneState == SceneBossFight);
  }
  const std::string route = from > 0 ? "--stage " + std::to_string(from) : "--campaign";
  std::printf("# %s --seed %s: closed-loop play from start-up, written by "
              "tools/campaign_script; %lld frames\n%s",
              route.c_str(), seed.c_str(), static_cast<long long>(RunnerFrame),
              script.Finish(RunnerFrame - 1).c_str());
  PlatformEnd();
  return reached ? 0 : 1;
}
