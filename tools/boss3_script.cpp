// Plays the third boss fight in-process with a simple closed-loop player and
// writes the input it used as a script, for a scripted run of the headless
// game (`--boss 3 --seed S`) to replay. Run from build/:
//   ./boss3_script SEED FRAMES [stand] > script.txt
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"

namespace {

// Slashing range, clear of the boss's body (a touch hurts unless a slash
// is running).
constexpr double Reach = 56;
// Clear of the body when the dash is jumped.
constexpr double JumpFrom = 70;
// Out of the counter-cuts' reach.
constexpr double CounterDistance = 150;
// The floor spots the star's lines and trail boxes pass high over: the
// middle, left of where the star starts, and the right side.
constexpr double StarRefugeLeft = 395;
constexpr double StarRefugeRight = 700;
// An enemy this close is cut down first.
constexpr double EnemyReachX = 70;
constexpr double EnemyReachY = 60;

constexpr int32_t FirstTryLives = 3;
bool StandFirst = false;

enum Move { Guard, DashCut, Star };

Move MoveOf(int32_t choice) { return choice <= 1 ? Guard : choice <= 6 ? DashCut : Star; }

// The nearest live enemy within reach, or nullptr.
const Enemy* EnemyInReach() {
  const Enemy* nearest = nullptr;
  for (const Enemy& e : Enemies) {
    if (e.state != EnemyActive) continue;
    const double dx = std::abs(e.x - PlayerX);
    if (dx < EnemyReachX && std::abs(e.y - PlayerY) < EnemyReachY &&
        (!nearest || dx < std::abs(nearest->x - PlayerX))) {
      nearest = &e;
    }
  }
  return nearest;
}

// A running slash shields from touches, so the player slashes whenever it
// stands still, at the boss or at the air; it stops only to jump the dash.
std::string ChooseKeys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead) return "";
  // With "stand", the first try stands still until it dies, so the fight
  // restarts.
  if (StandFirst && Player.lives == FirstTryLives) return "";
  // Where the dash cut starts and whether its box lies towards the player.
  static double dashFrom = 0;
  static bool boxTowardsPlayer = false;
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  const int32_t t = BossMove.timer;
  const Move move = MoveOf(BossMove.choice);
  const bool running = BossMove.active == 1;
  double target = bx > px ? bx - Reach : bx + Reach;
  double foe = bx;
  bool slash = true;
  // A strike on the guard before its counter-cuts only renews it: keep
  // back until they are over, then break it.
  if (running && move == Guard && t < 425) {
    target = px < bx ? bx - CounterDistance : bx + CounterDistance;
  }
  // Where the dash cut's box lies is known from its start: the boss only
  // turns as it lays the box. Behind the boss, the running slash shields
  // from its body passing through; ahead of it, jump the dash and come down
  // behind where it started, out of the box.
  if (running && move == DashCut && t == 35) {
    dashFrom = bx;
    boxTowardsPlayer = (Boss.facing == 1) == (px > bx);
  }
  if (running && move == DashCut && boxTowardsPlayer && t >= 35 && t < 112) {
    slash = false;
    target = t < 72 ? (px < bx ? bx - JumpFrom : bx + JumpFrom) : px;
    // A fresh press on the ground, then held for the whole height.
    const bool canJump = Player.grounded && PlayerAttack.active == 0;
    if (t >= 72 && t < 95 && (canJump || !Player.grounded)) keys += " c";
    if (t >= 72 && PlayerY < 390) target = px > dashFrom ? dashFrom - 80 : dashFrom + 80;
  }
  if (running && move == Star && t >= 220) {
    target = px < bx ? StarRefugeLeft : StarRefugeRight;
  }
  if (const Enemy* e = EnemyInReach()) foe = e->x;
  target = std::fmin(std::fmax(target, 30), 770);
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = foe > px;
  if (!attacking && std::abs(px - target) > 5) {
    keys += target > px ? " right" : " left";
  } else if (slash && !attacking && (Player.facing == 1) != faceRight && std::abs(foe - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (slash && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 8000;
  StandFirst = argc > 3 && std::string(argv[3]) == "stand";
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
