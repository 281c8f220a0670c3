// Plays the third boss fight in-process with a simple closed-loop player and
// writes the input it used as a script, for a scripted run of the headless
// game (`--boss 3 --seed S`) to replay. Run from build/:
//   ./boss3_script SEED FRAMES > script.txt
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"

namespace {

constexpr double Reach = 45;
// Out of the counter-cuts' reach, and the floor's corners the star's lines
// and trail boxes keep clear of.
constexpr double CounterDistance = 150;
constexpr double StarRefugeLeft = 60;
constexpr double StarRefugeRight = 730;

enum Move { Guard, DashCut, Star };

Move MoveOf(int32_t choice) { return choice <= 1 ? Guard : choice <= 6 ? DashCut : Star; }

std::string ChooseKeys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead) return "";
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  const int32_t t = BossMove.timer;
  const Move move = MoveOf(BossMove.choice);
  const bool running = BossMove.active == 1;
  double target = bx > px ? bx - Reach : bx + Reach;
  bool strike = true;
  if (running && move == DashCut && t >= 82 && t < 92) keys += " c";  // over the dash
  if (running && move == Guard && t >= 292 && t < 425) {
    target = px < bx ? bx - CounterDistance : bx + CounterDistance;
    strike = false;
  }
  if (running && move == Star && t >= 262) {
    target = px < 400 ? StarRefugeLeft : StarRefugeRight;
    strike = false;
  }
  target = std::fmin(std::fmax(target, 30), 770);
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (strike && !attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (strike && std::abs(bx - px) < 90 && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 8000;
  const std::vector<std::string> options = {"--boss",  "3",        "--headless",
                                             "--seed",  seed,       "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int64_t cleared = -1;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    script.Press(frame, ChooseKeys(frame));
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  std::printf("# --boss 3 --seed %s: a closed-loop player, written by tools/boss3_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "boss clear from frame %lld, lives %d\n", static_cast<long long>(cleared),
               Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
