// The boss's projectiles: shots (attack boxes and heavy props) and the
// barrage with its bullets, their update, the barrage step and drawing.
#include <cmath>

#include "boss/boss.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "world/tables.h"

// Holds the boss's shots and barrage bullets in fixed tables that are updated and drawn each
// frame. Shots move by their velocity, carry their attack box along, and end when their age
// reaches their life. Bullets move along their angle at their speed, plus drift, and rebuild their
// box around the centre. They end off screen or once past their life. StartBossBarrage arms the
// one barrage record, and StepBossBarrage runs that barrage's script by number and counts its
// timer. UpdateBossBullets ends the barrage at its duration or on defeat.
BossShot BossShots[BossShotCapacity];
BossBarrageRecord BossBarrage;

namespace {

// A chain is drawn as one link per 50 pixels, each centred on its span.
constexpr double ChainLinkLength = 50;
// Eight cells of five frames each.
constexpr int32_t WideCellCount = 8;
constexpr int32_t WideFramesPerCell = 5;

// Any other blend value sets nothing, so the blend already in force is kept.
void SetBlendFor(int32_t blend, int32_t alpha) {
  if (blend == BossBlendAdd) SetBlend(2, alpha);
  if (blend == BossBlendAlpha) SetBlend(1, alpha);
}

void DrawChain(const BossShot& s) {
  // The count is truncated: a length of 120 gives 2 links, centred 25 and 75 pixels out, and the
  // last 20 pixels stay bare.
  const int32_t links = static_cast<int32_t>(s.length / ChainLinkLength);
  const double ca = std::cos(s.angle), sa = std::sin(s.angle);
  for (int32_t i = 0; i < links; ++i) {
    const double d = ChainLinkLength * i + ChainLinkLength / 2;
    DrawImageRotatedF(static_cast<float>(s.x + ca * d), static_cast<float>(s.y + sa * d), 1.0,
                      s.angle, BossPropImages[1], 1, 0);
  }
}

int32_t BulletImage(const BossBullet& u) {
  if (u.look == BulletLookShot) return BossShotImage;
  if (u.look == BulletLookWide) {
    // A negative age would pick a cell before the sheet.
    const int32_t phase = u.age % (WideCellCount * WideFramesPerCell);
    return phase >= 0 ? BossSheets[BossSheetWide].cells[phase / WideFramesPerCell] : 0;
  }
  // Any other look draws image 0.
  return 0;
}

// The script of a number is whichever boss lists it; nullptr when none does.
BossRoutine FindBarrageScript(int32_t script) {
  if (script < 0 || script >= BossBarrageScriptCount) return nullptr;
  // Bosses are checked in stage order, so the first boss that lists the number supplies the
  // script.
  for (const BossDefinition* boss : BossDefinitions) {
    if (boss->barrages[script]) return boss->barrages[script];
  }
  return nullptr;
}

}  // namespace

int32_t FindFreeBossShot() {
  return FindFree(BossShots, [](const BossShot& s) { return s.active == 0; });
}

int32_t FindFreeBossBullet() {
  return FindFree(BossBarrage.bullets, [](const BossBullet& u) { return u.state == 0; });
}

void StartBossBarrage(int32_t script, int32_t duration) {
  // A second start while one runs is ignored until active returns to 0.
  if (BossBarrage.active != 0) return;
  BossBarrage.active = 1;
  BossBarrage.script = script;
  BossBarrage.timer = 0;
  BossBarrage.duration = duration;
}

void UpdateBossShots() {
  for (BossShot& s : BossShots) {
    if (s.active <= 0) continue;
    s.age += 1;
    s.x += s.vx;
    s.y += s.vy;
    // The box moves with the shot, so the hit area follows it.
    s.boxLeft += s.vx;
    s.boxRight += s.vx;
    s.boxTop += s.vy;
    s.boxBottom += s.vy;
    // A life of 60 ends the shot on the frame its age reaches 60.
    if (s.age >= s.life) s.active = 0;
  }
}

void StepBossBarrage() {
  if (BossBarrage.active <= 0) return;
  // A number that no boss lists still advances the timer, so the barrage still reaches its
  // duration.
  if (const BossRoutine script = FindBarrageScript(BossBarrage.script)) script();
  BossBarrage.timer += 1;
}

void UpdateBossBullets() {
  for (BossBullet& u : BossBarrage.bullets) {
    if (u.state <= 0) continue;
    u.age += 1;
    u.x += std::cos(u.angle) * u.speed + u.vx;
    u.y += std::sin(u.angle) * u.speed + u.vy;
    u.boxLeft = u.x - u.width / 2;
    u.boxTop = u.y - u.height / 2;
    u.boxRight = u.x + u.width / 2;
    u.boxBottom = u.y + u.height / 2;
    const bool offScreen = u.x < BulletLeftLimit || u.x > BulletRightLimit ||
                           u.y < BulletTopLimit || u.y > BulletBottomLimit;
    // A bullet ends only once its age exceeds its life, one frame later than a shot.
    if (offScreen || u.age > u.life) u.state = 0;
  }
  // Ending the barrage leaves bullets already fired in flight until they expire.
  if (Boss.state == BossDefeated) BossBarrage.active = 0;
  if (BossBarrage.timer >= BossBarrage.duration) BossBarrage.active = 0;
}

void DrawBossShots() {
  for (const BossShot& s : BossShots) {
    if (s.active <= 0) continue;
    SetBlendFor(s.blend, s.alpha);
    // A hidden ball draws nothing, but its blend is still set and reset.
    if (s.look == BossShotBall && s.hidden != 1) {
      DrawImageRotatedF(static_cast<float>(s.x), static_cast<float>(s.y), 1.0, s.angle,
                        BossPropImages[0], 1, s.flip != 0);
    } else if (s.look == BossShotChain) {
      DrawChain(s);
    }
    if (s.blend > 0) SetBlend(0, 0);
  }
}

void DrawBossBullets() {
  SetFiltering(1);
  for (const BossBullet& u : BossBarrage.bullets) {
    if (u.state != 1) continue;
    SetBlendFor(u.blend, u.alpha);
    DrawImageRotatedF(static_cast<float>(u.x + ShakeX), static_cast<float>(u.y + ShakeY), u.scale,
                      u.drawAngle, BulletImage(u), 1, u.flip != 0);
    // Only the two blends that SetBlendFor changes are reset here.
    if (u.blend == BossBlendAdd || u.blend == BossBlendAlpha) SetBlend(0, 0);
  }
  SetFiltering(0);
}

int32_t CountLiveBossShots() {
  return CountLive(BossShots, [](const BossShot& s) { return s.active > 0; });
}

int32_t CountLiveBossBullets() {
  return CountLive(BossBarrage.bullets, [](const BossBullet& u) { return u.state > 0; });
}
