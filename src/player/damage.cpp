// The damage intake: everything that can hurt the player is tested from the
// player's side, every overlapping source counts, and the last one decides
// the reaction.
#include "assets/assets.h"
#include "boss/boss.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/sound.h"
#include "world/state.h"

namespace {

constexpr int32_t EnemyTouchDamage = 10;
constexpr int32_t EnemyShotDamage = 2;
constexpr int32_t BossTouchDamage = 20;
constexpr int32_t BossBulletDamage = 10;
constexpr int32_t BossShotDamage = 20;
constexpr int32_t BeamDamage = 1;
// A beam hurts only once it has charged this long.
constexpr int32_t BeamWarmUp = 120;
constexpr int32_t BeamBlend = 1;

constexpr int32_t KnockbackPushFrames = 30;
constexpr int32_t KnockbackSpinFrames = 60;
constexpr int32_t KnockbackStillFrames = 90;
constexpr int32_t KnockbackFrames = 120;
constexpr double KnockbackPush = 1.0;
constexpr double KnockbackLift = -20.0;
constexpr int32_t StaggerFrames = 5;
constexpr double StaggerBrake = 0.5;

bool TouchesPlayer(double left, double top, double right, double bottom) {
  const PlayerRecord& p = Player;
  return BoxesOverlap(left, top, right, bottom, p.boxLeft, p.boxTop, p.boxRight, p.boxBottom);
}

void Hurt(int32_t damage, int32_t reaction) {
  Player.state = PlayerHurt;
  Player.stateTimer = 0;
  Player.hp -= damage;
  Player.reaction = reaction;
  SoundRequests[SoundPlayerHurt] = 1;
}

void TakeEnemyHits() {
  for (const GimmickObject& g : GimmickObjects) {
    if (g.state == GimmickActive && TouchesPlayer(g.left, g.top, g.right, g.bottom)) {
      Hurt(GimmickDamageToPlayer, ReactionKindFlinch);
    }
  }
  for (const Enemy& e : Enemies) {
    if (e.state == EnemyActive && TouchesPlayer(e.left, e.top, e.right, e.bottom)) {
      Hurt(EnemyTouchDamage, ReactionKindFlinch);
    }
  }
  for (const EnemyShotBlock& block : EnemyShots) {
    if (block.state <= ShotBlockFree) continue;
    for (const EnemyShot& s : block.shots) {
      if (s.state > 0 && TouchesPlayer(s.left, s.top, s.right, s.bottom)) {
        Hurt(EnemyShotDamage, ReactionKindFlinch);
      }
    }
  }
}

void TakeBossProjectileHits() {
  for (const BossBullet& b : BossBarrage.bullets) {
    if (b.state > 0 && TouchesPlayer(b.boxLeft, b.boxTop, b.boxRight, b.boxBottom)) {
      Hurt(BossBulletDamage, ReactionKindKnockback);
    }
  }
  for (const BossShot& s : BossShots) {
    if (s.active <= 0 || !TouchesPlayer(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom)) continue;
    if (s.blend == BeamBlend) {
      if (s.age > BeamWarmUp) Hurt(BeamDamage, ReactionKindStagger);
    } else {
      Hurt(BossShotDamage, ReactionKindKnockback);
    }
  }
}

}  // namespace

void TakePlayerHits() {
  if (Player.state != PlayerNormal) return;
  // A running attack shields from touches, but not from the boss's missiles.
  if (PlayerAttack.active == 0) {
    TakeEnemyHits();
    if (BossState == BossDefeated) return;
    if (BossState > BossDefeated && TouchesPlayer(Boss.hitLeft, Boss.hitTop, Boss.hitRight, Boss.hitBottom)) {
      Hurt(BossTouchDamage, ReactionKindFlinch);
    }
  }
  TakeBossProjectileHits();
}

void ReactionFlinch() {
  Player.state = PlayerRecovering;
  Player.stateTimer = 0;
}

void ReactionKnockback() {
  PlayerRecord& p = Player;
  const int32_t t = p.stateTimer;
  if (t >= 0 && t < KnockbackPushFrames) {
    p.vx = p.facing == 1 ? -KnockbackPush : KnockbackPush;
    p.grounded = 0;
    p.vy = KnockbackLift;
    p.spin = TumbleSpin(t);
  } else if (t >= KnockbackPushFrames && t < KnockbackSpinFrames) {
    p.spin = TumbleSpin(t);
  } else if (t >= KnockbackSpinFrames && t < KnockbackStillFrames) {
    p.vx = 0;
  } else if (t > KnockbackFrames) {
    p.state = PlayerRecovering;
    p.spin = 0;
    p.stateTimer = 0;
  }
}

void ReactionStagger() {
  PlayerRecord& p = Player;
  if (p.stateTimer < StaggerFrames) {
    p.vx *= StaggerBrake;
  } else {
    p.state = PlayerNormal;
    p.spin = 0;
    p.stateTimer = 0;
  }
}
