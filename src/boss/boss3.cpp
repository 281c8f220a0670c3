// The third stage's boss: a sword fighter that guards. Struck while it
// guards, it only gives way with a spark and answers with six counter-cuts;
// it also crosses the arena in one long dash cut, and flies an aerial star of
// five dashes between fixed points, each leaving a glowing slash line.
#include <cmath>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "world/sound.h"

namespace {

// The moves, in the order of the definition's table at the end.
enum : int32_t {
  MoveGuard = 0,     // guard, then six counter-cuts
  MoveDashCut = 1,   // one long dash cut
  MoveStar = 2,      // five dashes between the star's points
};

// The guard holds for 300 frames; then a counter-cut every 20 frames, six
// in all, each glowing from two frames after it.
constexpr int32_t GuardEnd = 300;
constexpr int32_t CounterPeriod = 20;
constexpr int32_t CounterEnd = 420;
constexpr int32_t CounterGlowAt = 2;
constexpr int32_t GuardStandEnd = 450;
constexpr double CounterReach = 80;
constexpr double CounterHalfHeight = 45;
constexpr int32_t CounterLife = 20;
constexpr double CounterLiftX = 10;
constexpr double CounterLiftY = -10;

// The dash cut: 300 pixels in 10 frames at 30 a frame, then halving.
constexpr int32_t DashCutAt = 90;
constexpr int32_t DashCutRushEnd = 100;
constexpr int32_t DashCutGlideEnd = 130;
constexpr double DashCutReach = 300;
constexpr double DashCutHalfHeight = 32;
constexpr int32_t DashCutLife = 30;
constexpr double DashCutSpeed = 30;

// The star: a walk to x 575 in 90 frames, a charge until 270, then five
// 10-frame dashes, a trail box on every even frame of them.
constexpr double StarStartX = 575;
constexpr int32_t StarWalkEnd = 90;
constexpr int32_t StarDashAt = 270;
constexpr int32_t StarSegment = 10;
constexpr int32_t StarLastDashAt = 310;
constexpr int32_t StarDashEnd = 320;
constexpr double StarTrailReach = 40;
constexpr double StarTrailHalfHeight = 20;
constexpr int32_t StarTrailLife = 30;
struct Point {
  double x, y;
};
constexpr Point StarTargets[5] = {{50, 150}, {750, 150}, {175, 450}, {400, 50}, {575, 450}};

void Sound(int32_t slot) { SoundRequests[slot] = 1; }

void FacePlayer() { Boss.facing = IsPlayerRightOfBoss() ? 1 : 0; }

// An invisible, still cut box of the given reach on the side the boss
// faces, from y - halfHeight to y + halfHeight; skipped when every slot is
// taken.
void LayCut(double reach, double halfHeight, int32_t life) {
  const int32_t slot = FindFreeBossShot();
  if (slot < 0) return;
  const BossRecord& b = Boss;
  BossShot& s = BossShots[slot];
  s = {};
  s.active = 1;
  s.age = 0;
  s.life = life;
  s.look = BossShotInvisible;
  s.flip = b.facing;
  s.x = b.x;
  s.y = b.y;
  s.boxLeft = b.facing == 1 ? b.x : b.x - reach;
  s.boxRight = s.boxLeft + reach;
  s.boxTop = b.y - halfHeight;
  s.boxBottom = b.y + halfHeight;
}

void GuardAndCounter(int32_t t) {
  BossRecord& b = Boss;
  if (t < GuardEnd) {
    FacePlayer();
    b.drawOffsetY = 0;
    b.drawOffsetX = 0;
    // Immune until struck; the state outlasts the move.
    b.state = BossGuarding;
    b.pose = BossPoseGuard;
  } else if (t < CounterEnd) {
    const int32_t s = (t - GuardEnd) % CounterPeriod;
    if (s == 0) {
      b.drawOffsetY = CounterLiftY;
      b.drawOffsetX = b.facing == 1 ? CounterLiftX : -CounterLiftX;
      b.pose = BossPoseAttack;
      Sound(SoundCounterCut);
      LayCut(CounterReach, CounterHalfHeight, CounterLife);
      b.vx = 0;
    }
    if (s == CounterGlowAt) {
      for (int32_t slot = 0; slot < BossShotCapacity; ++slot) {
        if (BossShots[slot].active > 0) SpawnBossShotGlow(slot);
      }
    }
  } else if (t < GuardStandEnd) {
    b.pose = BossPoseStand;
    b.drawOffsetX = b.drawOffsetY = 0;
  }
}

void DashCut(int32_t t) {
  BossRecord& b = Boss;
  if (t < DashCutAt) {
    b.pose = BossPoseStand;
    b.vx = 0;
    return;
  }
  if (t == DashCutAt) {
    // Laid before the turn: with the player behind, the box lies behind
    // the boss while it dashes the other way.
    LayCut(DashCutReach, DashCutHalfHeight, DashCutLife);
    FacePlayer();
    Sound(SoundDashCut);
  }
  if (t < DashCutRushEnd) {
    b.vx = b.facing == 1 ? DashCutSpeed : -DashCutSpeed;
    b.pose = BossPoseAttack2;
    Sound(SoundBossDash);
  } else if (t < DashCutGlideEnd) {
    b.vx *= 0.5;
    if (t == DashCutGlideEnd - 1) {
      b.pose = BossPoseStand;
      b.vx = 0;
    }
  }
}

// One dash of the star: ten frames at a tenth of the way each end exactly
// on the target, where the next line starts.
void StartStarDash(const Point& target) {
  BossRecord& b = Boss;
  const double dx = target.x - b.x;
  const double dy = target.y - b.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  b.drawAngle = std::atan2(dy, dx);
  b.vx = std::cos(b.drawAngle) * d / StarSegment;
  b.vy = std::sin(b.drawAngle) * d / StarSegment;
  SpawnBossSlashBeam(d);
}

void Star(int32_t t) {
  BossRecord& b = Boss;
  if (t < StarWalkEnd) {
    if (t == 0) {
      b.pose = BossPoseDash;
      b.vx = (StarStartX - b.x) / StarWalkEnd;
    }
    b.facing = b.vx > 0 ? 1 : 0;
  } else if (t == StarWalkEnd) {
    b.pose = BossPoseCharge;
    b.vx = 0;
    StartBossChargeEmitter();
    Sound(SoundBossCharge);
    b.facing = 0;
  } else if (t >= StarDashAt && t < StarDashEnd) {
    const int32_t u = t - StarDashAt;
    if (u % StarSegment == 0) {
      Sound(SoundDashCut);
      if (t == StarLastDashAt) Sound(SoundFlashCut);
      // Flying, so neither gravity nor the screen box bends the lines.
      if (t == StarDashAt) b.flying = 1;
      StartStarDash(StarTargets[u / StarSegment]);
    }
    if (t % 2 == 0) LayCut(StarTrailReach, StarTrailHalfHeight, StarTrailLife);
    b.pose = BossPoseAttack2;
  } else if (t >= StarDashEnd) {
    b.pose = BossPoseStand;
    b.drawAngle = 0;
    b.flying = 0;
    b.vx = b.vy = 0;
  }
}

}  // namespace

void SpawnBossSlashBeam(double length) {
  const int32_t alphas[2] = {0, 200};
  const int32_t lives[2] = {60, 120};
  for (int32_t i = 0; i < 2; ++i) {
    Effect* e = SpawnSprite(EffectBossFlash, BossFlashImage, Boss.x, Boss.y, alphas[i], 0);
    if (!e) continue;
    e->style = EffectStyleBeam;
    e->angle = Boss.drawAngle;
    e->width = length;
    e->height = 64;
    e->life = lives[i];
  }
}

const BossDefinition Boss3Definition = {
    .setup = {.x = 700, .y = 404, .hp = 500, .width = 50, .height = 96, .flying = 0,
              .hitLeft = 675, .hitTop = 356, .hitRight = 725, .hitBottom = 452,
              .footLeftX = 680, .footRightX = 720, .footY = 444},
    .moves = {{.run = GuardAndCounter, .duration = 500},
              {.run = DashCut, .duration = 150},
              {.run = Star, .duration = 330}},
    .moveOfChoice = {MoveGuard, MoveGuard, MoveDashCut, MoveDashCut, MoveDashCut, MoveDashCut,
                     MoveDashCut, MoveStar, MoveStar, MoveStar},
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage3/teishi.png", 4, 80, 80},
                      {BossSheetDamage, "dat/img/stage3/damage.png", 4, 80, 80},
                      {BossSheetCharge, "dat/img/stage3/tame.png", 4, 80, 80},
                      {BossSheetDash, "dat/img/stage3/dash.png", 4, 80, 80},
                      {BossSheetJump, "dat/img/stage3/boss/gurd.png", 4, 80, 80},
                      {BossSheetAttack, "dat/img/stage3/kiri.png", 4, 100, 100},
                      {BossSheetAttack2, "dat/img/stage3/dashgiri.png", 4, 80, 80},
                      {BossSheetGuard, "dat/img/stage3/gurd.png", 4, 80, 80},
                      {BossSheetEffect, "dat/img/stage3/tesca_kiri.png", 4, 120, 120}},
                 .portrait = "dat/img/inter_face/sam/tesca_img.png",
                 .name = "dat/img/inter_face/ch_name/tescaname.png",
                 .victory = "dat/img/inter_face/victory/tesca.png"},
    .track = 2,
};
