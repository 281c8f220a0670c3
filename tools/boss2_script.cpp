// Plays the second boss fight in-process with a simple closed-loop player
// and writes the input it used as a script, for a scripted run of the
// headless game (`--boss 2 --seed S`) to replay. The first life only slashes
// and is lost to the knives; the second also jumps over the knives it sees
// coming. Run from build/:
//   ./boss2_script SEED FRAMES > script.txt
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
// How far ahead a knife's path is followed, in frames.
constexpr int LookAhead = 14;

// True when a flying knife will cross the player's box soon.
bool KnifeComing() {
  const PlayerRecord& p = Player;
  for (const BossBullet& u : BossBarrage.bullets) {
    if (u.state <= 0 || u.speed <= 0) continue;
    const double dx = std::cos(u.angle) * u.speed, dy = std::sin(u.angle) * u.speed;
    for (int k = 1; k <= LookAhead; ++k) {
      const double x = u.x + dx * k, y = u.y + dy * k;
      if (x + 16 > p.boxLeft && x - 16 < p.boxRight && y + 16 > p.boxTop && y - 16 < p.boxBottom) {
        return true;
      }
    }
  }
  return false;
}

std::string ChooseKeys(int64_t frame, bool dodging) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || PlayerState == PlayerFrozen) {
    return "";
  }
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  if (dodging && KnifeComing() && Player.grounded) keys += " c";
  const double target = bx > px ? bx - Reach : bx + Reach;
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (std::abs(bx - px) < 90 && std::abs(Boss.y - PlayerY) < 90 && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 8000;
  const std::vector<std::string> options = {"--boss",  "2",        "--headless",
                                             "--seed",  seed,       "--frames",
                                             std::to_string(frames)};
  if (const int failed = StartHeadlessGame(options)) return failed;
  int64_t cleared = -1;
  ScriptWriter script;
  while (true) {
    const int64_t frame = RunnerFrame;
    script.Press(frame, ChooseKeys(frame, Player.lives < 3));
    if (cleared < 0 && SceneState == SceneBossClear) cleared = frame;
    if (RunFrame() != 0) break;
  }
  std::printf("# --boss 2 --seed %s: a closed-loop player, written by tools/boss2_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "boss clear from frame %lld, lives %d\n", static_cast<long long>(cleared),
               Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
