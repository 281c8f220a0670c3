// The first stage's boss: a ground fighter that hops across the arena,
// charges and flash-cuts the whole floor or calls up rising spirits, dashes
// in with short cuts and leaps over the player.
#include <cmath>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "world/sound.h"

namespace {

// The moves, in the order of the definition's table at the end.
enum : int32_t {
  MoveFlashCut = 0,  // hop, charge, flash cut
  MoveSpirits = 1,   // hop, charge, spirits
  MoveDashCuts = 2,  // three dash cuts
  MoveLeap = 3,      // leap over the player
};

// The hop phase: three hops of 28 frames each carry the boss to the far
// side, x 700 or 100.
constexpr double ArenaMiddle = ArenaWidth / 2;
constexpr double FarRight = 700;
constexpr double FarLeft = 100;
constexpr int32_t HopPeriod = 35;
constexpr int32_t HopFlight = 28;
constexpr int32_t HopSteps = 84;
constexpr int32_t HopPhaseEnd = 105;  // the charge starts here
constexpr double HopLift = -7;
constexpr double ChargeLift = -20;

// The flash cut: a floor-wide box, 700 by 20 about the arena's middle at
// y 480, for 20 frames, then a rush through the middle.
constexpr int32_t FlashCutAt = 270;
constexpr int32_t FlashCutLife = 20;
constexpr double FlashCutY = 480;
constexpr double FlashCutReach = 350;
constexpr double FlashCutHalfHeight = 10;
constexpr double FlashRush = 60;
constexpr int32_t FlashRushEnd = 280;
constexpr int32_t FlashGlideEnd = 290;
constexpr int32_t FlashStandAt = 310;

// The spirits run as long as the rest of the move, as barrage script 0.
constexpr int32_t SpiritsDuration = 300;
constexpr int32_t SpiritsScript = 0;

// Dash cuts: every 100 frames a 60-frame dash, then a 40-frame cut.
constexpr int32_t DashCutPeriod = 100;
constexpr int32_t DashCutCount = 3;
constexpr double DashSpeed = 10;
constexpr int32_t CutAt = 60;
constexpr int32_t CutGlowAt = 62;
constexpr int32_t CutLife = 40;
constexpr double CutReach = 80;
constexpr double CutAbove = 80;
constexpr double CutBelow = 40;

// The leap lands beyond the player after about 60 frames.
constexpr int32_t LeapAt = 10;
constexpr int32_t LeapLandAt = 70;
constexpr double LeapLift = -15;
constexpr double LeapFrames = 60;

// Rising spirits: ten waves of four, one every 20 frames, from below the
// screen, swaying with a 60-frame period.
constexpr int32_t SpiritWaves = 10;
constexpr int32_t SpiritWavePeriod = 20;
constexpr double SpiritColumns[4] = {20, 220, 420, 620};
constexpr double SpiritStartY = 700;
constexpr double SpiritSize = 32;
constexpr int32_t SpiritLife = 500;
constexpr double SpiritRise = -4;
constexpr double SpiritDrift = 1;
constexpr int32_t SpiritSwayPeriod = 60;
constexpr double SpiritSwayStep = Pi / 30;
constexpr double SpiritSwayWidth = 3;

void Sound(int32_t slot) { SoundRequests[slot] = 1; }

// Two flashes across the arena at the boss's height: a wide short one and a
// long one.
void SpawnFlashCutEffect() {
  Effect* wide = SpawnSprite(EffectBossFlash, BossFlashImage, ArenaMiddle, Boss.y, 200, 1.5);
  if (wide) wide->life = 60;
  Effect* lasting = SpawnSprite(EffectBossFlash, BossFlashImage, ArenaMiddle, Boss.y, 200, 1.0);
  if (lasting) lasting->life = 120;
}

// One hop step per hopping move, worked out at the move's start.
double& HopStep(int32_t move) { return BossMove.scratch[move == MoveFlashCut ? 0 : 1]; }

void HopPhase(int32_t move, int32_t t) {
  BossRecord& b = Boss;
  double& step = HopStep(move);
  if (t == 0) {
    if (b.x < ArenaMiddle) {
      b.facing = 0;
      step = (FarRight - b.x) / HopSteps;
    } else {
      b.facing = 1;
      step = (FarLeft - b.x) / HopSteps;
    }
  }
  if (t % HopPeriod == 0) {
    b.jumping = 1;
    b.pose = BossPoseJump;
    b.vy = HopLift;
    b.vx = step;
    Sound(SoundBossJump);
  }
  if (t % HopPeriod == HopFlight) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
  if (move == MoveFlashCut || t == 0) b.drawOffsetY = 0;
}

void Charge() {
  Boss.pose = BossPoseCharge;
  Boss.vx = 0;
  StartBossChargeEmitter();
  Boss.drawOffsetY = ChargeLift;
  Sound(SoundBossCharge);
}

// A box that hurts for life frames; skipped when every slot is taken.
void TakeCutShot(int32_t life, double x, double y, double left, double top, double right,
                 double bottom) {
  const int32_t slot = FindFreeBossShot();
  if (slot < 0) return;
  BossShot& s = BossShots[slot];
  s.active = 1;
  s.age = 0;
  s.life = life;
  s.x = x;
  s.y = y;
  s.boxLeft = left;
  s.boxTop = top;
  s.boxRight = right;
  s.boxBottom = bottom;
  s.vx = s.vy = 0;
  s.look = BossShotInvisible;
  s.flip = Boss.facing;
}

void FlashCut(int32_t t) {
  BossRecord& b = Boss;
  if (t < HopPhaseEnd) HopPhase(MoveFlashCut, t);
  if (t == HopPhaseEnd) Charge();
  if (t == FlashCutAt) {
    TakeCutShot(FlashCutLife, ArenaMiddle, FlashCutY, ArenaMiddle - FlashCutReach,
                FlashCutY - FlashCutHalfHeight, ArenaMiddle + FlashCutReach,
                FlashCutY + FlashCutHalfHeight);
    Sound(SoundFlashCut);
    SpawnFlashCutEffect();
    SpawnWhiteFlash();
    b.pose = BossPoseDash;
  }
  if (t >= FlashCutAt && t < FlashRushEnd) {
    b.drawOffsetY = -10;
    b.vx = b.x > ArenaMiddle ? -FlashRush : FlashRush;
  }
  if (t >= FlashRushEnd && t < FlashGlideEnd) b.vx *= 0.5;
  if (t == FlashStandAt) {
    b.pose = BossPoseStand;
    b.vx = 0;
  }
}

void Spirits(int32_t t) {
  if (t < HopPhaseEnd) HopPhase(MoveSpirits, t);
  if (t == HopPhaseEnd) Charge();
  if (t == FlashCutAt) {
    StartBossBarrage(SpiritsScript, SpiritsDuration);
    Boss.drawOffsetY = 0;
    Boss.pose = BossPoseStand;
    Sound(SoundRisingSpirits);
  }
}

void DashCuts(int32_t t) {
  BossRecord& b = Boss;
  if (t < DashCutPeriod * DashCutCount) {
    const int32_t s = t % DashCutPeriod;
    if (s == 0) {
      b.pose = BossPoseDash;
      FaceAndRunAtPlayer(DashSpeed);
      Sound(SoundBossDash);
      b.drawOffsetY = 0;
    }
    if (s == CutAt) {
      // Only on the side the boss faces.
      const double left = b.facing == 1 ? b.x : b.x - CutReach;
      TakeCutShot(CutLife, b.x, b.y, left, b.y - CutAbove, left + CutReach, b.y + CutBelow);
      b.pose = BossPoseAttack;
      b.vx = 0;
      Sound(SoundBoss1DashCut);
      b.drawOffsetY = -20;
    }
    if (s == CutGlowAt) {
      for (int32_t slot = 0; slot < BossShotCapacity; ++slot) {
        if (BossShots[slot].active > 0) SpawnBossShotGlow(slot);
      }
    }
  } else {
    b.pose = BossPoseStand;
    b.vx = 0;
    b.drawOffsetY = -10;
  }
}

void Leap(int32_t t) {
  BossRecord& b = Boss;
  if (t == LeapAt) {
    b.pose = BossPoseJump;
    b.jumping = 1;
    b.vy = LeapLift;
    b.vx = ((IsPlayerRightOfBoss() ? FarRight : FarLeft) - b.x) / LeapFrames;
    Sound(SoundBossJump);
  }
  if (t == LeapLandAt) {
    b.pose = BossPoseStand;
    b.vx = 0;
    b.drawOffsetY = 0;
  }
}

void RiseSpirits() {
  const int32_t t = BossBarrage.timer;
  if (t % SpiritWavePeriod == 0 && t >= 0 && t < SpiritWaves * SpiritWavePeriod) {
    for (double x0 : SpiritColumns) {
      const int32_t slot = FindFreeBossBullet();
      if (slot < 0) continue;
      BossBullet& u = BossBarrage.bullets[slot];
      u = {};
      u.state = 1;
      u.look = BulletLookWide;
      u.age = 0;
      u.blend = BossBlendAdd;
      u.life = SpiritLife;
      u.flip = Boss.facing;
      u.sway = 1;
      u.x = x0;
      u.y = SpiritStartY;
      u.width = u.height = SpiritSize;
      u.boxLeft = x0 - SpiritSize / 2;
      u.boxTop = SpiritStartY - SpiritSize / 2;
      u.boxRight = x0 + SpiritSize / 2;
      u.boxBottom = SpiritStartY + SpiritSize / 2;
      u.scale = 1;
      u.angle = 0;
      u.drawAngle = 0;
      u.speed = 0;
      u.vx = SpiritDrift;
      u.vy = SpiritRise;
    }
  }
  for (BossBullet& u : BossBarrage.bullets) {
    if (u.state <= 0 || u.sway != 1) continue;
    u.alpha = 200 - static_cast<int32_t>(50 - RandomInt(10000) / 100.0);
    u.vx = SpiritSwayWidth * std::sin((u.age % SpiritSwayPeriod) * SpiritSwayStep);
  }
}

}  // namespace

const BossDefinition Boss1Definition = {
    .setup = {.x = 700, .y = 404, .hp = 500, .width = 40, .height = 75, .flying = 0,
              .hitLeft = 680, .hitTop = 364, .hitRight = 720, .hitBottom = 439,
              .footLeftX = 680, .footRightX = 720, .footY = 439},
    .moves = {{.run = FlashCut, .duration = 320},
              {.run = Spirits, .duration = 570},
              {.run = DashCuts, .duration = 330},
              {.run = Leap, .duration = 80}},
    .moveOfChoice = {MoveFlashCut, MoveFlashCut, MoveFlashCut, MoveSpirits, MoveSpirits,
                     MoveDashCuts, MoveDashCuts, MoveLeap, MoveLeap, MoveLeap},
    .barrages = {RiseSpirits},  // at SpiritsScript
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage1/k00.png", 4, 80, 80},
                      {BossSheetDamage, "dat/img/stage1/k01.png", 4, 80, 80},
                      {BossSheetCharge, "dat/img/stage1/k02.png", 4, 140, 120},
                      {BossSheetDash, "dat/img/stage1/k05.png", 4, 80, 80},
                      {BossSheetJump, "dat/img/stage1/k07.png", 4, 80, 80},
                      {BossSheetAttack, "dat/img/stage1/k06.png", 4, 140, 120},
                      {BossSheetAttack2, "dat/img/stage1/k05.png", 4, 80, 80},
                      {BossSheetExtra, "dat/img/stage1/k03.png", 4, 80, 80},
                      {BossSheetWide, "dat/img/stage1/k04.png", 8, 80, 80},
                      {BossSheetEffect, "dat/img/stage1/ke00.png", 4, 160, 160}},
                 .portrait = "dat/img/inter_face/sam/orba_img.png",
                 .name = "dat/img/inter_face/ch_name/orbaname.png",
                 .victory = "dat/img/inter_face/victory/orba.png"},
    .track = 0,
};
