// Plays the fifth boss fight in-process with a simple closed-loop player and
// writes the input it used as a script, for a scripted run of the headless
// game (`--boss 5 --seed S`) to replay. Run from build/:
//   ./boss5_script SEED FRAMES > script.txt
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

// The flyer's moves by the selector's choice.
constexpr int32_t CornerShotsChoice = 2;
constexpr int32_t FirstCannonChoice = 3;
constexpr int32_t CannonFireAt = 350;
constexpr int32_t CannonGoneAt = 975;
// Where the boss can be reached: low enough for a jump's slash.
constexpr double ReachableY = 320;
constexpr double Reach = 56;
constexpr double ArenaLeft = 30, ArenaRight = 770;
constexpr int32_t FirstLives = 3;

bool CannonMove() { return BossMove.active && BossMove.choice >= FirstCannonChoice; }

// The live cannon box's column, or -1.
double BeamX() {
  for (const BossShot& s : BossShots) {
    if (s.active > 0) return s.x;
  }
  return -1;
}

// A light shot on its way here within this many frames.
bool ShotComing(double px, double py, int frames) {
  for (const BossBullet& u : BossBarrage.bullets) {
    if (u.state <= 0) continue;
    const double vx = std::cos(u.angle) * u.speed, vy = std::sin(u.angle) * u.speed;
    for (int f = 1; f <= frames; ++f) {
      if (std::abs(u.x + vx * f - px) < 30 && std::abs(u.y + vy * f - py) < 40) return true;
    }
  }
  return false;
}

std::string Walk(double px, double target) {
  if (std::abs(px - target) <= 6) return "";
  return target > px ? " right" : " left";
}

// The nearest live enemy within reach of a slash, or nullptr.
const Enemy* EnemyInReach(double px, double py) {
  const Enemy* nearest = nullptr;
  for (const Enemy& e : Enemies) {
    if (e.state != EnemyActive || std::abs(e.y - py) > 70) continue;
    if (std::abs(e.x - px) > 90) continue;
    if (!nearest || std::abs(e.x - px) < std::abs(nearest->x - px)) nearest = &e;
  }
  return nearest;
}

// Faces x and slashes on every other frame; a slash in the air holds the
// player up, and Jump held keeps a jump rising.
std::string SlashAt(double px, double x, int64_t frame, bool jump) {
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = x > px;
  std::string keys;
  if (!attacking && (Player.facing == 1) != faceRight) keys = faceRight ? " right" : " left";
  if (jump) keys += " c";
  if (frame % 2 == 0) keys += " z";
  return keys;
}

std::string ChooseKeys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || Boss.state != BossFighting) {
    return "";
  }
  // The first life stands still and is lost, so the fight restarts once.
  if (Player.lives == FirstLives) return "";
  const double px = PlayerX, py = PlayerY, bx = Boss.x, by = Boss.y;
  const int32_t t = BossMove.timer;
  const bool grounded = Player.grounded == 1;
  const bool attacking = PlayerAttack.active != 0;

  // Fairies close by first: their touch costs more than the beam.
  if (const Enemy* e = EnemyInReach(px, py)) return SlashAt(px, e->x, frame, false);
  // The cannon: away from the column to the far side until the beam is gone.
  const double beam = BeamX();
  if (beam >= 0 || (CannonMove() && t >= CannonFireAt - 5 && t < CannonGoneAt)) {
    const double column = beam >= 0 ? beam : px;
    return Walk(px, column < 400 ? ArenaRight : ArenaLeft);
  }
  // Light shots are aimed where the player stands: keep walking, end to end.
  static double pace = ArenaRight - 100;
  if (std::abs(px - pace) <= 6) pace = pace > 400 ? ArenaLeft + 100 : ArenaRight - 100;
  if (ShotComing(px, py, 30)) return Walk(px, pace);
  const bool reachable = by > ReachableY - 100 && by < 480 && bx > 20 && bx < 780;
  if (!reachable) {
    // Keep moving under a flyer that shoots, wait under one that does not.
    if (BossMove.active && BossMove.choice == CornerShotsChoice) return Walk(px, pace);
    return Walk(px, bx < 400 ? 450 : 350);
  }
  const double target = bx > px ? bx - Reach : bx + Reach;
  if (!attacking && grounded && std::abs(px - target) > 10) return Walk(px, target);
  if (std::abs(bx - px) > 80) return "";
  // A high boss needs a jump first.
  const bool high = by < py - 60;
  if (high && grounded && !attacking) return " c";
  if (high && !grounded && !attacking && Player.vy < 0 && py > by + 5) return " c";
  // Rising to the boss's height and no higher: a slash barely falls.
  return SlashAt(px, bx, frame, !grounded && Player.vy < 0 && py > by + 5);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string seed = argc > 1 ? argv[1] : "1";
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 9000;
  const std::vector<std::string> options = {"--boss",  "5",        "--headless",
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
  std::printf("# --boss 5 --seed %s: a closed-loop player, written by tools/boss5_script\n%s",
              seed.c_str(), script.Finish(RunnerFrame - 1).c_str());
  std::fprintf(stderr, "boss clear from frame %lld, lives %d\n", static_cast<long long>(cleared),
               Player.lives);
  PlatformEnd();
  return cleared >= 0 ? 0 : 1;
}
