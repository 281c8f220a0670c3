// The fifth stage's boss: a flyer that glides between the screen's corners
// firing aimed light shots, swoops across the arena, dives off the top and
// sweeps back in from a side, and, most often, charges and leaves the screen
// to fire a cannon beam down on the player while the screen shakes.
#include <cmath>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/sound.h"

namespace {

// The cannon beam's timeline, one for its picture and for its damage box
// down the same column: it widens from 120, flickers at its width from 240,
// narrows from 500 and is gone at 620.
constexpr int32_t CannonBeamWidenAge = 120;
constexpr int32_t CannonBeamHoldAge = 240;
constexpr int32_t CannonBeamNarrowAge = 500;
constexpr int32_t CannonBeamEndAge = 620;

// The beam's picture widens to 720 and flickers up to 10 wider. Its three
// layers start out of step in alpha, and reach from 50 above the screen to
// 50 below it.
constexpr double PictureWidthStep = 6;
constexpr double PictureHeldWidth = 720;
constexpr int32_t PictureLayerAlphaStep = 85;
constexpr double PictureOverhang = 50;

// The moves, in the order of the definition's table at the end.
enum : int32_t {
  MoveSwoop = 0,
  MoveDive = 1,
  MoveCornerShots = 2,
  MoveCannon = 3,
};

// The swoop: a 20-pixel bob with a 65-frame period, a glide at 9 pixels a
// frame towards the player's side, then a slow stop.
constexpr int32_t BobPeriod = 65;
constexpr double BobStep = 0.09666438861538461;
constexpr double BobSpeed = 2;
constexpr int32_t SwoopAt = 20;
constexpr double SwoopSpeed = 9;
constexpr int32_t SwoopBrakeAt = 90;
constexpr int32_t SwoopStopAt = 110;
constexpr double SwoopBrake = 0.8;

// The dive: up and off the top, back in low beyond a side edge, across,
// then over to the side away from the player.
constexpr int32_t DiveClimbAt = 20;
constexpr double DiveClimb = -15;
constexpr int32_t DiveWaitAt = 80;
constexpr int32_t DiveSweepAt = 90;
constexpr double DiveSweepY = 400;
constexpr double DiveLeftEntry = -100;
constexpr double DiveRightEntry = 900;
constexpr double DiveSweepSpeed = 15;
constexpr int32_t DiveSlowAt = 130;
constexpr double DiveSlow = 0.9;
constexpr double DiveSlowLift = 0.8;
constexpr int32_t DiveRiseAt = 150;
constexpr double DiveRiseLift = 0.4;
constexpr int32_t DiveHoverAt = 160;
constexpr int32_t DiveReturnAt = 180;
constexpr double DiveReturnLeft = 60;
constexpr double DiveReturnRight = 740;
constexpr double DiveReturnY = 300;
constexpr double DiveReturnFrames = 30;
constexpr int32_t DiveArriveAt = 210;

// Corner shots: a glide of 60 frames to a corner, then a light shot every
// 60 frames from t 90 to 330, firing from below or above the middle.
constexpr double Corners[4][2] = {{100, 100}, {700, 100}, {700, 400}, {100, 400}};
constexpr double CornerGlideFrames = 60;
constexpr int32_t CornerArriveAt = 60;
constexpr int32_t ShootFrom = 90;
constexpr int32_t ShootUntil = 390;
constexpr int32_t ShotPeriod = 60;
constexpr double ShotAboveBelow = 300;
constexpr int32_t LightShotScript = 3;
constexpr int32_t LightShotBarrage = 30;

// The light shot: a 32-pixel bullet at 9 pixels a frame, aimed from the
// boss's centre at the player.
constexpr double LightShotSize = 32;
constexpr double LightShotSpeed = 9;
constexpr int32_t LightShotLife = 2000;
constexpr int32_t LightShotAlpha = 200;

// The cannon: ease into (700, 400), charge, fly off the top, hang above the
// player and fire, glide back to (100, 300).
constexpr double CannonPostX = 700;
constexpr double CannonPostY = 400;
constexpr double CannonEaseFrames = 30;
constexpr int32_t CannonEaseEnd = 30;
constexpr int32_t CannonHoldEnd = 60;
constexpr int32_t CannonChargeAt = 90;
constexpr int32_t CannonLeaveAt = 270;
constexpr double CannonLeaveSpeed = -20;
constexpr int32_t CannonWaitAt = 330;
constexpr double CannonWaitY = -100;
constexpr int32_t CannonFireAt = 350;
constexpr int32_t CannonReturnAt = 980;
constexpr double CannonReturnX = 100;
constexpr double CannonReturnY = 300;
constexpr double CannonReturnFrames = 100;
constexpr int32_t CannonArriveAt = 1080;

// The cannon's damage box, on the beam's timeline (effect.h): a line 700 tall
// down the column, harmless until it widens, to 600, flickering 590..610,
// then narrowing until it is freed.
constexpr double BeamY = 300;
constexpr double BeamHeight = 700;
constexpr double BeamWidthStep = 5;
constexpr double BeamHeldWidth = 600;
constexpr int32_t BeamFlickerSpan = 20;
constexpr double BeamFlicker = 10;
constexpr int32_t ShakeAmplitude = 5;
constexpr int32_t ShakeFrames = 360;

void Sound(int32_t slot) { SoundRequests[slot] = 1; }

void FacePlayer() { Boss.facing = IsPlayerRightOfBoss() ? 1 : 0; }

void Swoop(int32_t t) {
  BossRecord& b = Boss;
  b.vy = BobSpeed * std::cos((t % BobPeriod) * BobStep);
  if (t == SwoopAt) {
    b.pose = BossPoseJumpLoop;
    FacePlayer();
    b.vx = b.facing == 1 ? SwoopSpeed : -SwoopSpeed;
  }
  if (t >= SwoopBrakeAt && t < SwoopStopAt) b.vx *= SwoopBrake;
  if (t >= SwoopStopAt) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
}

void Dive(int32_t t) {
  BossRecord& b = Boss;
  // Drawn every frame; only the sweep's frame reads it.
  const int32_t r = RandomInt(1);
  if (t == DiveClimbAt) {
    b.vy = DiveClimb;
    b.pose = BossPoseDashLoop;
  }
  if (t == DiveWaitAt) b.vy = 0;
  if (t == DiveSweepAt) {
    b.pose = BossPoseJumpLoop;
    b.y = DiveSweepY;
    b.facing = r == 1 ? 1 : 0;
    b.x = r == 1 ? DiveLeftEntry : DiveRightEntry;
    b.vx = r == 1 ? DiveSweepSpeed : -DiveSweepSpeed;
  }
  if (t >= DiveSlowAt && t < DiveRiseAt) {
    b.vx *= DiveSlow;
    b.vy -= DiveSlowLift;
  }
  if (t >= DiveRiseAt && t < DiveHoverAt) {
    b.vx = 0;
    b.pose = BossPoseDashLoop;
    b.vy -= DiveRiseLift;
  }
  if (t >= DiveHoverAt && t < DiveReturnAt) {
    b.vy = 0;
    b.pose = BossPoseStand;
  }
  if (t == DiveReturnAt) {
    // To the side away from the player.
    const double targetX = IsPlayerRightOfBoss() ? DiveReturnLeft : DiveReturnRight;
    b.vx = (targetX - b.x) / DiveReturnFrames;
    b.vy = (DiveReturnY - b.y) / DiveReturnFrames;
  }
  if (t >= DiveArriveAt) b.vx = b.vy = 0;
}

void CornerShots(int32_t t) {
  BossRecord& b = Boss;
  // Drawn every frame; only the first frame's picks the corner.
  const int32_t r = RandomInt(3);
  if (t == 0) {
    b.pose = BossPoseJumpLoop;
    b.vx = (Corners[r][0] - b.x) / CornerGlideFrames;
    b.vy = (Corners[r][1] - b.y) / CornerGlideFrames;
  }
  if (t >= CornerArriveAt && t < ShootFrom) b.vx = b.vy = 0;
  if (t >= ShootFrom && t < ShootUntil) {
    FacePlayer();
    if ((t - ShootFrom) % ShotPeriod == 0) {
      b.pose = b.y < ShotAboveBelow ? BossPoseBarrageAttack2 : BossPoseBarrageAttack;
      StartBossBarrage(LightShotScript, LightShotBarrage);
      Sound(SoundLightShot);
    }
  }
  if (t >= ShootUntil) b.pose = BossPoseStand;
}

// The beam's damage box down the column at x; nothing when every slot is
// taken.
void FireCannon(double x) {
  const int32_t slot = FindFreeBossShot();
  if (slot < 0) return;
  BossShot& s = BossShots[slot];
  s = {};
  s.active = 1;
  s.x = x;
  s.y = BeamY;
  s.life = CannonBeamEndAge;
  s.flip = Boss.facing;
  s.look = BossShotBall;
  s.hidden = 1;  // the beam is the effect's picture
  s.blend = BossBlendAdd;
  s.alpha = 255;
  s.width = 0;
  s.height = BeamHeight;
  s.boxLeft = s.boxRight = x;
  s.boxTop = BeamY - BeamHeight / 2;
  s.boxBottom = BeamY + BeamHeight / 2;
  SpawnCannonBeams(slot);
}

// Every live shot of this fight is a cannon box.
void UpdateCannonBoxes() {
  for (BossShot& s : BossShots) {
    if (s.active <= 0) continue;
    const int32_t a = s.age;
    if (a >= CannonBeamWidenAge && a < CannonBeamHoldAge) {
      s.width += BeamWidthStep;
      if (a == CannonBeamWidenAge) Sound(SoundCannonWiden);
    } else if (a >= CannonBeamHoldAge && a < CannonBeamNarrowAge) {
      // 590 to 610, in whole pixels.
      s.width = BeamHeldWidth + RandomInt(10000) * BeamFlickerSpan / 10000 - BeamFlicker;
      if (a == CannonBeamHoldAge) StartScreenShake(ShakeAmplitude, ShakeFrames);
    } else if (a >= CannonBeamNarrowAge && a < CannonBeamEndAge) {
      s.width -= BeamWidthStep;
    }
    s.boxLeft = s.x - s.width / 2;
    s.boxTop = s.y - s.height / 2;
    s.boxRight = s.x + s.width / 2;
    s.boxBottom = s.y + s.height / 2;
    s.alpha = 100 + RandomInt(150);
  }
}

void Cannon(int32_t t) {
  BossRecord& b = Boss;
  if (t < CannonEaseEnd) {
    b.pose = BossPoseJumpLoop;
    b.vx = (CannonPostX - b.x) / CannonEaseFrames;
    b.vy = (CannonPostY - b.y) / CannonEaseFrames;
  } else if (t < CannonHoldEnd) {
    b.pose = BossPoseStand;
    b.vx = b.vy = 0;
  }
  if (t == CannonChargeAt) {
    b.pose = BossPoseCharge;
    StartBossChargeEmitter();
    Sound(SoundBossCharge);
  }
  if (t == CannonLeaveAt) {
    Sound(SoundWings);
    b.vy = CannonLeaveSpeed;
    b.pose = BossPoseDashLoop;
  }
  if (t == CannonWaitAt) {
    b.y = CannonWaitY;
    b.vy = 0;
  }
  if (t == CannonFireAt) {
    Sound(SoundCannonFire);
    b.x = PlayerX;
    FireCannon(PlayerX);
  }
  if (t == CannonReturnAt) {
    b.pose = BossPoseStand;
    b.vx = (CannonReturnX - b.x) / CannonReturnFrames;
    b.vy = (CannonReturnY - b.y) / CannonReturnFrames;
  }
  if (t >= CannonArriveAt) b.vx = b.vy = 0;
  UpdateCannonBoxes();
}

void FireLightShot() {
  if (BossBarrage.timer != 0) return;
  const int32_t slot = FindFreeBossBullet();
  if (slot < 0) return;
  const BossRecord& b = Boss;
  BossBullet& u = BossBarrage.bullets[slot];
  u = {};
  u.state = 1;
  u.look = BulletLookShot;
  u.alpha = LightShotAlpha;
  u.blend = BossBlendAdd;
  u.life = LightShotLife;
  u.sway = 1;
  u.scale = 1;
  u.speed = LightShotSpeed;
  u.x = b.x;
  u.y = b.y;
  u.width = u.height = LightShotSize;
  u.boxLeft = b.x - LightShotSize / 2;
  u.boxTop = b.y - LightShotSize / 2;
  u.boxRight = b.x + LightShotSize / 2;
  u.boxBottom = b.y + LightShotSize / 2;
  u.angle = u.drawAngle = std::atan2(PlayerY - b.y, PlayerX - b.x);
  SpawnLightBurst(u.x, u.y);
}

void UpdateLightBurst(Effect& e) {
  e.age += 1;
  e.scale += 0.3;
  e.alpha = 200;
  if (e.age > 10) e.active = 0;
}

void UpdateCannonBeam(Effect& e) {
  e.age += 1;
  if (e.age >= CannonBeamWidenAge && e.age < CannonBeamHoldAge) {
    e.width += PictureWidthStep;
  } else if (e.age >= CannonBeamHoldAge && e.age < CannonBeamNarrowAge) {
    e.width = PictureHeldWidth + RandomInt(10);
  } else if (e.age >= CannonBeamNarrowAge && e.age < CannonBeamEndAge) {
    e.width -= PictureWidthStep;
  }
  e.alpha += 1;
  if (e.alpha > 255) e.alpha = 0;
  if (e.age > CannonBeamEndAge) e.active = 0;
  e.rectLeft = e.x - e.width / 2;
  e.rectTop = e.y - e.height / 2;
  e.rectRight = e.x + e.width / 2;
  e.rectBottom = e.y + e.height / 2;
}

}  // namespace

void SpawnLightBurst(double x, double y) {
  Effect* e = SpawnSprite(EffectLightBurst, LightEffectImage, InFrontOfBoss(x), y + 20, 200, 0.1);
  if (!e) return;
  e->style = -1;
  e->flip = Boss.facing;
}

void SpawnCannonBeams(int32_t shotSlot) {
  if (shotSlot < 0 || shotSlot >= BossShotCapacity) return;
  const double x = BossShots[shotSlot].x;
  for (int32_t layer = 0; layer < 3; ++layer) {
    // The alpha steps for each layer even when a slot was missing.
    Effect* e = SpawnSprite(EffectCannonBeam, CannonBeamImages[layer], x, ArenaHeight / 2,
                            layer * PictureLayerAlphaStep, 0);
    if (!e) continue;
    e->style = EffectStyleScreenRect;
    e->width = 1;
    e->height = ArenaHeight + 2 * PictureOverhang;
    e->rectLeft = x - 0.5;
    e->rectTop = -PictureOverhang;
    e->rectRight = x + 0.5;
    e->rectBottom = ArenaHeight + PictureOverhang;
    e->life = 120;
  }
}

const BossDefinition Boss5Definition = {
    .setup = {.x = 700, .y = 204, .hp = 600, .width = 50, .height = 96, .flying = 1,
              .hitLeft = 675, .hitTop = 156, .hitRight = 725, .hitBottom = 252,
              .footLeftX = 680, .footRightX = 720, .footY = 244},
    .moves = {{.run = Swoop, .duration = 130},
              {.run = Dive, .duration = 240},
              {.run = CornerShots, .duration = 420},
              {.run = Cannon, .duration = 1150}},
    .moveOfChoice = {MoveSwoop, MoveDive, MoveCornerShots, MoveCannon, MoveCannon, MoveCannon,
                     MoveCannon, MoveCannon, MoveCannon, MoveCannon},
    .barrages = {nullptr, nullptr, nullptr, FireLightShot},  // at LightShotScript
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage5/teishi.png", 4, 100, 100},
                      {BossSheetDamage, "dat/img/stage5/damage.png", 4, 100, 100},
                      {BossSheetCharge, "dat/img/stage5/tame.png", 4, 100, 100},
                      {BossSheetDash, "dat/img/stage5/tateidou.png", 4, 100, 100},
                      {BossSheetJump, "dat/img/stage5/yokoidou.png", 4, 100, 100},
                      {BossSheetAttack, "dat/img/stage5/shot01.png", 4, 100, 100},
                      {BossSheetAttack2, "dat/img/stage5/shot02.png", 4, 100, 100}},
                 .shot = "dat/img/stage5/ub00.png",
                 .props = {"dat/img/stage5/kakuhou.png"},
                 .portrait = "dat/img/inter_face/sam/lisse_img.png",
                 .name = "dat/img/inter_face/ch_name/lissename.png",
                 .victory = "dat/img/inter_face/victory/lisse.png"},
    .track = 4,
    .effectRules = {{EffectLightBurst, UpdateLightBurst}, {EffectCannonBeam, UpdateCannonBeam}},
};
