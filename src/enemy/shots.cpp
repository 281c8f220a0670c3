// Enemy shots: one block of bullets per enemy slot 0..511, armed once per
// area by the enemy's pattern, fired on the frame it is armed.
#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/tables.h"

EnemyShotBlock EnemyShots[EnemyShotBlockCount];

namespace {

constexpr int32_t ShotLife = 300;
constexpr double ShotSpeed = 5;
constexpr int32_t FanShots = 10;
constexpr double FanStep = Pi / 20;
// The band a shot may fly in, relative to the camera; it is lopsided, so
// shots vanish before the right and bottom edges of the screen.
constexpr double BandLeft = -100, BandRight = 740, BandTop = -100, BandBottom = 580;

void LaunchShot(int32_t block, double heading) {
  const int32_t index = FindFreeEnemyShot(block);
  if (index < 0) return;
  const Enemy& e = Enemies[EnemyShots[block].owner];
  EnemyShot& s = EnemyShots[block].shots[index];
  s.state = 1;
  s.age = 0;
  s.life = ShotLife;
  s.speed = ShotSpeed;
  s.x = e.x;
  s.y = e.y;
  s.heading = heading;
}

double AimedHeading(int32_t block) { return AngleToPlayer(EnemyShots[block].owner); }

bool FiresNow(int32_t block) {
  return EnemyShots[block].state > ShotBlockFree && EnemyShots[block].timer == 0;
}

using VolleyEmitter = void (*)(int32_t block);
constexpr VolleyEmitter VolleyEmitters[VolleyKindCount] = {FireAimedShot, FireFanShots};

void MoveShot(EnemyShot& s) {
  s.x += std::cos(s.heading) * s.speed;
  s.y += std::sin(s.heading) * s.speed;
  s.age += 1;
  s.left = s.x - s.width / 2;
  s.top = s.y - s.height / 2;
  s.right = s.x + s.width / 2;
  s.bottom = s.y + s.height / 2;
  const double sx = s.x - CameraX;
  const double sy = s.y - CameraY;
  if (sx < BandLeft || sx > BandRight || sy < BandTop || sy > BandBottom) s.state = 0;
  // Counted twice a frame, so a life of 300 ends on the shot's 151st frame.
  s.age += 1;
  if (s.age > s.life) s.state = 0;
}

}  // namespace

void ArmEnemyVolley(int32_t slot, int32_t kind) {
  // Slots from 512 on own no block, and a kind without an emitter would
  // never fire.
  if (slot < 0 || slot >= EnemyShotBlockCount || kind < 0 || kind >= VolleyKindCount) return;
  EnemyShotBlock& block = EnemyShots[slot];
  if (block.state != ShotBlockFree) return;
  block.state = ShotBlockArmed;
  block.timer = 0;
  block.kind = kind;
  block.owner = slot;
}

int32_t FindFreeEnemyShot(int32_t block) {
  return FindFree(EnemyShots[block].shots, [](const EnemyShot& s) { return s.state == 0; });
}

void FireAimedShot(int32_t block) {
  if (!FiresNow(block)) return;
  LaunchShot(block, AimedHeading(block));
}

void FireFanShots(int32_t block) {
  if (!FiresNow(block)) return;
  const double aimed = AimedHeading(block);
  for (int32_t k = 0; k < FanShots; ++k) LaunchShot(block, aimed - QuarterPi + k * FanStep);
}

void UpdateEnemyShots() {
  for (int32_t b = 0; b < EnemyShotBlockCount; ++b) {
    EnemyShotBlock& block = EnemyShots[b];
    if (block.state <= ShotBlockFree) continue;
    if (block.kind >= 0 && block.kind < VolleyKindCount) VolleyEmitters[block.kind](b);
    if (Enemies[block.owner].state == EnemyDying) block.state = ShotBlockOwnerDying;
    for (EnemyShot& s : block.shots) {
      if (s.state > 0) MoveShot(s);
    }
    block.timer += 1;
  }
}

int32_t CountFlyingEnemyShots() {
  int32_t n = 0;
  for (const EnemyShotBlock& block : EnemyShots) {
    if (block.state <= ShotBlockFree) continue;
    n += CountLive(block.shots, [](const EnemyShot& s) { return s.state > 0; });
  }
  return n;
}

void DrawEnemyShots() {
  SetFiltering(1);
  for (const EnemyShotBlock& block : EnemyShots) {
    if (block.state <= ShotBlockFree) continue;
    for (const EnemyShot& s : block.shots) {
      if (s.state != 1) continue;
      DrawImageRotatedF(static_cast<float>(WorldToScreenX(s.x)), static_cast<float>(WorldToScreenY(s.y)),
                        1.0, s.heading - Pi, EnemyShotImage, 1, 0);
    }
  }
  SetFiltering(0);
}
