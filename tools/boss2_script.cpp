// Plays the second boss fight in-process with a simple closed-loop player
// and writes the input it used as a script, for a scripted run of the
// headless game (`--boss 2 --seed S`) to replay. The first life stands still
// and is lost; the next ones slash at the boss and at enemies close by, keep
// away from the volleys and the spot the hanging knives were aimed at, and
// jump over the knives flying level at them. Run from build/:
//   ./boss2_script SEED FRAMES > script.txt
#include <algorithm>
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

constexpr double Reach = 45;
constexpr double EnemyReach = 70;
constexpr double KeepAway = 170;
// How far ahead a knife's path is followed, in frames.
constexpr int LookAhead = 14;

// True when a flying knife will cross the player's box soon.
bool KnifeComing() {
  const PlayerRecord& p = Player;
  for (const BossBullet& u : BossBarrage.bullets) {
    // Only knives flying level enough to jump over.
    if (u.state <= 0 || u.speed <= 0 || std::abs(std::sin(u.angle)) > 0.5) continue;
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

// The nearest live enemy within reach, or nullptr.
const Enemy* EnemyNear() {
  const Enemy* nearest = nullptr;
  double best = EnemyReach;
  for (const Enemy& e : Enemies) {
    if (e.state != EnemyActive || std::abs(e.y - PlayerY) > 80) continue;
    const double d = std::abs(e.x - PlayerX);
    if (d < best) {
      best = d;
      nearest = &e;
    }
  }
  return nearest;
}

std::string ChooseKeys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || PlayerState == PlayerFrozen) {
    return "";
  }
  // The first life stands still and is lost.
  if (Player.lives == 3) return "";
  std::string keys;
  const double px = PlayerX;
  if (KnifeComing() && Player.grounded) keys += " c";
  // An enemy close by first: a swing shields from its touch.
  const Enemy* enemy = EnemyNear();
  const double bx = enemy ? enemy->x : Boss.x;
  const double by = enemy ? enemy->y : Boss.y;
  double target = enemy ? px : (bx > px ? bx - Reach : bx + Reach);
  // Out of the way of the volleys, and off the spot the hanging knives
  // were aimed at.
  const int32_t t = BossMove.timer, move = BossMove.choice;
  const bool volley = BossMove.active && ((move >= 2 && move <= 3 && t >= 140) ||
                                          (move >= 4 && move <= 6 && t >= 50 && t < 110));
  if (!enemy && volley) target = Boss.x > px ? Boss.x - KeepAway : Boss.x + KeepAway;
  if (BossMove.active && move <= 1 && t >= 466) target = px < 400 ? px + 150 : px - 150;
  target = std::clamp(target, 40.0, 760.0);
  const bool attacking = PlayerAttack.active != 0;
  // A dash attack (30 a hit) from a run-up at the boss standing open: tap
  // towards it, let go, tap again, and swing once within reach.
  static int tap = 0;
  const double gap = std::abs(Boss.x - px);
  const std::string toBoss = Boss.x > px ? " right" : " left";
  if (Player.dashRight == 1 || Player.dashLeft == 1) {
    tap = 0;
    return keys + toBoss + (gap < 85 && !attacking ? " z" : "");
  }
  const bool open = !enemy && !volley && Boss.pose != BossPoseCharge &&
                    std::abs(Boss.y - PlayerY) < 60 && Player.grounded && !attacking;
  if (open && (tap > 0 || (gap > 110 && gap < 260))) {
    const int step = tap++;
    if (tap > 2) tap = 0;
    return keys + (step == 1 ? "" : toBoss);
  }
  tap = 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (std::abs(bx - px) < 90 && std::abs(by - PlayerY) < 90 && frame % 2 == 0) {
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
    script.Press(frame, ChooseKeys(frame));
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
