// Plays the first boss fight in-process with a simple closed-loop player and
// writes the input it used as a script, for a scripted run of the headless
// game (`--boss 1 --seed S`) to replay. Run from build/:
//   ./boss1_script SEED FRAMES > script.txt
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boss/boss.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

// Safe columns between the rising spirits' sway.
constexpr double SafeLeft = 150;
constexpr double SafeRight = 550;
constexpr double Reach = 45;

std::string ChooseKeys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead) return "";
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  const int32_t t = BossMove.timer;
  const bool flashMove = BossMove.active && BossMove.choice <= 2;
  // Over the floor-wide cut.
  if (flashMove && t >= 262 && t < 292) keys += " c";
  bool spirits = BossBarrage.active > 0 || CountLiveBossBullets() > 0;
  double target;
  if (spirits) {
    target = bx < 400 ? SafeLeft : SafeRight;
  } else {
    target = bx > px ? bx - Reach : bx + Reach;
  }
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (std::abs(bx - px) < 90 && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 8000;
  const std::string limit = std::to_string(frames);
  const char* args[] = {"game", "--boss", "1", "--headless", "--seed", seed.c_str(), "--frames",
                        limit.c_str()};
  if (ParseCommandLine(8, const_cast<char**>(args)) != 0) return 2;
  SeedRandom(Runner.seed);
  SetHeadless(1);
  SetWindowTitle("ミルフェント");
  SetScreenMode(800, 600, 32, 60);
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return 1;
  std::printf("# --boss 1 --seed %s: a closed-loop player, written by tools/boss1_script\n",
              seed.c_str());
  int64_t cleared = -1;
  // Equal keys on following frames are written as one range.
  std::string held;
  int64_t from = 0;
  auto flush = [&](int64_t last) {
    if (!held.empty()) std::printf("%lld-%lld%s\n", static_cast<long long>(from), static_cast<long long>(last), held.c_str());
  };
  while (true) {
    const int64_t frame = RunnerFrame;
    const std::string keys = ChooseKeys(frame);
    const std::string line = std::to_string(frame) + keys + "\n";
    char error[128];
    ParseInputScript(line.c_str(), error, sizeof error);
    if (keys != held) {
      flush(frame - 1);
      held = keys;
      from = frame;
    }
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  flush(RunnerFrame - 1);
  std::fprintf(stderr, "boss clear from frame %lld, lives %d\n", static_cast<long long>(cleared),
               Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
