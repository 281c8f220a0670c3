// The second stage's boss: a knife thrower. She stops time, leaps about the
// arena leaving volleys of knives hanging in the air and lets them all fly
// at once when time runs again; otherwise she throws aimed volleys from the
// ground or from the top of a jump, or dashes a short way.
#include <cmath>

#include "boss/boss.h"
#include "player/player.h"
#include "world/sound.h"

namespace {

// The moves, in the order of the definition's table at the end.
enum : int32_t {
  MoveTimeStop = 0,
  MoveVolley = 1,
  MoveJumpThrow = 2,
  MoveDash = 3,
};

// Barrage script numbers; each volley runs for 30 frames.
constexpr int32_t HangingKnivesScript = 1;
constexpr int32_t FlyingKnivesScript = 2;
constexpr int32_t VolleyFrames = 30;

// Knives: 32 pixels square, scattered up to 50 pixels about the boss.
constexpr double KnifeSize = 32;
constexpr int32_t KnifeScatter = 50;
constexpr int32_t KnifeLife = 2000;
constexpr int32_t KnifeAlpha = 255;
constexpr double FlyingKnifeSpeed = 12;
// Hanging knives: one every other frame from the 10th to the 24th.
constexpr int32_t HangFirst = 10;
constexpr int32_t HangLast = 24;
constexpr int32_t HangEvery = 2;
// Flying knives: two a volley.
constexpr int32_t FlyFirst = 0;
constexpr int32_t FlySecond = 20;

// The time stop.
constexpr int32_t ChargeAt = 50;
constexpr int32_t StopAt = 180;
constexpr int32_t LeapAt = 200;
constexpr double LeapLift = -40;
constexpr double GlideSpeed = 5;
constexpr double RunSpeed = 20;
constexpr int32_t FastRunAt = 255;
constexpr int32_t HopHighAt = 330;
constexpr double HopLift = -20;
constexpr double HopHighLift = -30;
constexpr double DropSpeed = 12;
constexpr int32_t GlideAt = 420;
constexpr int32_t FlashAt = 460;
constexpr int32_t ReleaseAt = 470;
constexpr int32_t SpeedUpLast = 599;
constexpr double ReleaseSpeed = 5;
constexpr double SpeedUp = 0.5;
constexpr int32_t HangAt[4] = {210, 270, 340, 410};
constexpr int32_t DropAt[4] = {230, 290, 360, 430};
constexpr int32_t HopAt[2] = {260, 400};
constexpr int32_t StandAt[3] = {315, 385, 454};

// The ground volley.
constexpr int32_t VolleyChargeAt = 30;
constexpr int32_t VolleyAt[3] = {160, 220, 280};

// The jump throw.
constexpr int32_t JumpAt = 30;
constexpr double JumpLift = -20;
constexpr double JumpDrift = 5;
constexpr int32_t JumpVolleyAt = 70;
constexpr int32_t JumpFallPoseAt = 90;
constexpr int32_t JumpStandFrom = 110;

// The dash: 50 frames at 8, braking by a fifth a frame for its last 10.
constexpr int32_t DashAt = 30;
constexpr double DashSpeed = 8;
constexpr int32_t BrakeFrom = 80;
constexpr int32_t StopFrom = 90;
constexpr double Brake = 0.8;

template <size_t N>
bool IsOneOf(int32_t t, const int32_t (&frames)[N]) {
  for (int32_t f : frames) {
    if (t == f) return true;
  }
  return false;
}

void Sound(int32_t slot) { SoundRequests[slot] = 1; }

uint8_t FacingToPlayer() { return IsPlayerRightOfBoss() ? 1 : 0; }
double TowardPlayer(double speed) { return IsPlayerRightOfBoss() ? speed : -speed; }

// The sideways speed of the time stop's leaps, kept from frame to frame.
double& HopSpeed() { return BossMove.scratch[0]; }

// A dead player keeps dying: freezing it would stop its death sequence.
void FreezePlayer() {
  if (PlayerState != PlayerDead) PlayerState = PlayerFrozen;
}

void ReleasePlayer() {
  if (PlayerState == PlayerFrozen) PlayerState = PlayerNormal;
}

// Up to 50 whole pixels either side.
double Scatter() { return RandomInt(10000) * (2 * KnifeScatter) / 10000 - KnifeScatter; }

// One knife about the boss, pointing from the boss at the player, so the
// knives of one volley fly parallel. Skipped when every bullet is taken.
void ThrowKnife(double speed) {
  const int32_t slot = FindFreeBossBullet();
  if (slot < 0) return;
  BossBullet& u = BossBarrage.bullets[slot];
  u = {};
  u.state = 1;
  u.look = BulletLookShot;
  u.alpha = KnifeAlpha;
  u.sway = 1;
  u.life = KnifeLife;
  u.scale = 1;
  u.width = u.height = KnifeSize;
  u.x = Boss.x + Scatter();
  u.y = Boss.y + Scatter();
  u.boxLeft = u.x - KnifeSize / 2;
  u.boxTop = u.y - KnifeSize / 2;
  u.boxRight = u.x + KnifeSize / 2;
  u.boxBottom = u.y + KnifeSize / 2;
  u.angle = u.drawAngle = std::atan2(PlayerY - Boss.y, PlayerX - Boss.x);
  u.speed = speed;
}

void HangKnives() {
  const int32_t t = BossBarrage.timer;
  if (t >= HangFirst && t <= HangLast && t % HangEvery == 0) ThrowKnife(0);
}

void FlyKnives() {
  const int32_t t = BossBarrage.timer;
  if (t == FlyFirst || t == FlySecond) ThrowKnife(FlyingKnifeSpeed);
}

void Leap(double lift) {
  Boss.jumping = 1;
  Boss.vy = lift;
  Boss.pose = BossPoseJump;
  Sound(SoundBossJump);
}

void TimeStop(int32_t t) {
  BossRecord& b = Boss;
  double& hop = HopSpeed();
  b.facing = FacingToPlayer();
  if (t == 0) {
    b.vx = b.vy = 0;
    b.pose = BossPoseStand;
    b.drawOffsetY = 0;
  }
  if (t == ChargeAt) {
    b.pose = BossPoseCharge;
    StartBossChargeEmitter();
    b.drawOffsetY = 0;
    Sound(SoundBossCharge);
  }
  if (t == StopAt) {
    SpawnWhiteFlash();
    b.drawOffsetY = 0;
    FreezePlayer();
    b.pose = BossPoseGuard;
    Sound(SoundTimeStop);
  }
  if (t == LeapAt) {
    hop = TowardPlayer(GlideSpeed);
    b.vx = hop;
    Leap(LeapLift);
  }
  if (IsOneOf(t, HangAt)) {
    // She hangs in the air while the volley is thrown.
    StartBossBarrage(HangingKnivesScript, VolleyFrames);
    b.vx = b.vy = 0;
    b.flying = 1;
    b.pose = BossPoseAttack2;
    Sound(SoundKnifeVolley);
  }
  if (IsOneOf(t, DropAt)) {
    b.vx = hop;
    b.vy = DropSpeed;
    b.flying = 0;
    b.pose = BossPoseJump;
    Sound(SoundBossJump);
  }
  if (t == FastRunAt) {
    // A fast run that carries into the next leap.
    hop = TowardPlayer(RunSpeed);
    b.vx = hop;
  }
  if (IsOneOf(t, HopAt)) Leap(HopLift);
  if (t == HopHighAt) Leap(HopHighLift);
  if (IsOneOf(t, StandAt)) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
  if (t == GlideAt) {
    // A slow glide while still hanging.
    b.facing = FacingToPlayer();
    hop = TowardPlayer(GlideSpeed);
    b.vx = hop;
    b.pose = BossPoseDash;
    Sound(SoundBossDash);
  }
  if (t == FlashAt) SpawnWhiteFlash();
  if (t == ReleaseAt) {
    ReleasePlayer();
    for (BossBullet& u : BossBarrage.bullets) {
      if (u.state > 0) u.speed = ReleaseSpeed;
    }
  }
  if (t >= ReleaseAt && t <= SpeedUpLast) {
    for (BossBullet& u : BossBarrage.bullets) {
      if (u.state > 0) u.speed += SpeedUp;
    }
  }
}

void Volley(int32_t t) {
  BossRecord& b = Boss;
  if (t == VolleyChargeAt) {
    StartBossChargeEmitter();
    b.drawOffsetY = 0;
    Sound(SoundBossCharge);
    b.pose = BossPoseCharge;
  }
  if (IsOneOf(t, VolleyAt)) {
    StartBossBarrage(FlyingKnivesScript, VolleyFrames);
    b.pose = BossPoseAttack;
    // The glow goes where she faced before she turns.
    SpawnBossBarrageGlow();
    Sound(SoundKnifeVolley);
    b.facing = FacingToPlayer();
  }
}

void JumpThrow(int32_t t) {
  BossRecord& b = Boss;
  if (t == JumpAt) {
    b.facing = FacingToPlayer();
    b.vx = TowardPlayer(JumpDrift);
    Leap(JumpLift);
  }
  if (t > JumpAt && t < JumpStandFrom) {
    // Landed: she stops; until then she keeps her sideways speed.
    if (b.jumping == 0) {
      b.pose = BossPoseStand;
      b.vx = 0;
    }
    if (t == JumpVolleyAt) {
      StartBossBarrage(FlyingKnivesScript, VolleyFrames);
      b.pose = BossPoseAttack2;
    }
    if (t == JumpFallPoseAt) b.pose = BossPoseJump;
  }
  if (t >= JumpStandFrom) {
    b.pose = BossPoseStand;
    b.vx = 0;
  }
}

void Dash(int32_t t) {
  BossRecord& b = Boss;
  if (t == DashAt) {
    b.facing = FacingToPlayer();
    b.vx = TowardPlayer(DashSpeed);
    b.pose = BossPoseDash;
    Sound(SoundBossDash);
  }
  if (t >= BrakeFrom && t < StopFrom) b.vx *= Brake;
  if (t >= StopFrom) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
}

}  // namespace

void SpawnBossBarrageGlow() { SpawnBossGlow(BossBarrage.duration); }

const BossDefinition Boss2Definition = {
    .setup = {.x = 700, .y = 404, .hp = 500, .width = 50, .height = 96, .flying = 0,
              .hitLeft = 675, .hitTop = 356, .hitRight = 725, .hitBottom = 452,
              .footLeftX = 680, .footRightX = 720, .footY = 444},
    .moves = {{.run = TimeStop, .duration = 600},
              {.run = Volley, .duration = 300},
              {.run = JumpThrow, .duration = 120},
              {.run = Dash, .duration = 120}},
    .moveOfChoice = {MoveTimeStop, MoveTimeStop, MoveVolley, MoveVolley, MoveJumpThrow,
                     MoveJumpThrow, MoveJumpThrow, MoveDash, MoveDash, MoveDash},
    .barrages = {nullptr, HangKnives, FlyKnives},  // at their script numbers
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage2/teishi.png", 4, 80, 80},
                      {BossSheetDamage, "dat/img/stage2/damage.png", 4, 80, 80},
                      {BossSheetCharge, "dat/img/stage2/tame.png", 4, 80, 80},
                      {BossSheetDash, "dat/img/stage2/dash.png", 4, 80, 80},
                      {BossSheetJump, "dat/img/stage2/jump.png", 4, 80, 80},
                      {BossSheetAttack, "dat/img/stage2/kiru.png", 4, 80, 80},
                      {BossSheetAttack2, "dat/img/stage2/jumpgiri.png", 4, 80, 80},
                      {BossSheetExtra, "dat/img/stage2/jump.png", 4, 80, 80},
                      {BossSheetGuard, "dat/img/stage2/jikanteishi.png", 4, 80, 80},
                      {BossSheetEffect, "dat/img/stage2/se.png", 4, 120, 120}},
                 .shot = "dat/img/stage2/naifu.png",
                 .portrait = "dat/img/inter_face/sam/velna_img.png",
                 .name = "dat/img/inter_face/ch_name/velnaname.png",
                 .victory = "dat/img/inter_face/victory/velna.png"},
    .track = 1,
};
