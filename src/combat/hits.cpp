// Who hurts whom. The player takes every overlapping source and the last
// one decides the reaction; an enemy is hit by batted lava, then the sword,
// then the anchor head.
#include "boss/boss.h"
#include "combat/combat.h"
#include "enemy/enemy.h"
#include "hazard/hazard.h"
#include "player/player.h"
#include "world/gamemath.h"

namespace {

// The amount handed to HurtPlayer for each source. Every overlapping source makes its own call, so
// touching two enemies and one shot in a frame makes three calls: 10, 10 and 2.
constexpr int32_t EnemyTouchDamage = 10;
constexpr int32_t EnemyShotDamage = 2;
constexpr int32_t BossTouchDamage = 20;
constexpr int32_t BossBulletDamage = 10;
constexpr int32_t BossShotDamage = 20;
constexpr int32_t BeamDamage = 1;
// A beam hurts only once it has charged this long.
constexpr int32_t BeamWarmUp = 120;
// The BossShot blend value that marks a beam. A beam hurts for BeamDamage with a stagger only once
// its age passes BeamWarmUp, first at age 121; a shot with any other blend hurts at once for
// BossShotDamage.
constexpr int32_t BeamBlend = 1;

constexpr int32_t MultiHitPeriod = 10;  // attack kind 9 hits on every 10th frame
// Attack kinds by how they hit.
constexpr int32_t LastSingleHitKind = 5;  // 0..5: the swing stops at the first enemy
constexpr int32_t LastMultiHitKind = 8;   // 6..8: the swing passes through
constexpr int32_t PeriodicHitKind = 9;

bool TouchesPlayer(double left, double top, double right, double bottom) {
  const PlayerRecord& p = Player;
  return BoxesOverlap(left, top, right, bottom, p.boxLeft, p.boxTop, p.boxRight, p.boxBottom);
}

bool EnemyOverlaps(const Enemy& e, double left, double top, double right, double bottom) {
  return BoxesOverlap(left, top, right, bottom, e.left, e.top, e.right, e.bottom);
}

// Checks sources in this order: gimmicks, then enemies, then shots. Each of them asks for a
// flinch.
void TakeEnemyHits() {
  for (const GimmickObject& g : GimmickObjects) {
    if (g.state == GimmickActive && TouchesPlayer(g.left, g.top, g.right, g.bottom)) {
      HurtPlayer(GimmickDamageToPlayer, ReactionKindFlinch);
    }
  }
  for (const Enemy& e : Enemies) {
    if (e.state == EnemyActive && TouchesPlayer(e.left, e.top, e.right, e.bottom)) {
      HurtPlayer(EnemyTouchDamage, ReactionKindFlinch);
    }
  }
  for (const EnemyShotBlock& block : EnemyShots) {
    // A block whose state is ShotBlockFree or lower is skipped whole, without looking at its
    // shots.
    if (block.state <= ShotBlockFree) continue;
    for (const EnemyShot& s : block.shots) {
      if (s.state > 0 && TouchesPlayer(s.left, s.top, s.right, s.bottom)) {
        HurtPlayer(EnemyShotDamage, ReactionKindFlinch);
      }
    }
  }
}

void TakeBossProjectileHits() {
  for (const BossBullet& b : BossBarrage.bullets) {
    if (b.state > 0 && TouchesPlayer(b.boxLeft, b.boxTop, b.boxRight, b.boxBottom)) {
      HurtPlayer(BossBulletDamage, ReactionKindKnockback);
    }
  }
  for (const BossShot& s : BossShots) {
    if (s.active <= 0 || !TouchesPlayer(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom)) continue;
    if (s.blend == BeamBlend) {
      if (s.age > BeamWarmUp) HurtPlayer(BeamDamage, ReactionKindStagger);
    } else {
      HurtPlayer(BossShotDamage, ReactionKindKnockback);
    }
  }
}

// A batted gimmick that overlaps this enemy hits it once and is set free. Because it is freed,
// enemies in later slots cannot be hit by it again in the same pass.
void HitByGimmicks(int32_t slot) {
  for (GimmickObject& g : GimmickObjects) {
    if (g.state != GimmickBatted) continue;
    if (!EnemyOverlaps(Enemies[slot], g.left, g.top, g.right, g.bottom)) continue;
    Enemies[slot].hitKind = 0;
    HitEnemy(slot, GimmickDamageToEnemy);
    g.state = GimmickFree;
  }
}

// Kinds 0..5 hit and then shrink the attack box to a point at the origin. Kinds 6..8 hit every
// enemy they overlap. Kind 9 hits only when the attack frame is 0, 10, 20 and so on. Any other
// kind records hitKind but deals no damage.
void HitBySword(int32_t slot) {
  PlayerAttackRecord& a = PlayerAttack;
  if (a.active <= 0 || !EnemyOverlaps(Enemies[slot], a.left, a.top, a.right, a.bottom)) return;
  Enemies[slot].hitKind = a.kind;
  if (a.kind >= 0 && a.kind <= LastSingleHitKind) {
    HitEnemy(slot, a.damage);
    a.left = a.top = a.right = a.bottom = 0;
    a.width = a.height = 0;
  } else if (a.kind > LastSingleHitKind && a.kind <= LastMultiHitKind) {
    HitEnemy(slot, a.damage);
  } else if (a.kind == PeriodicHitKind && a.frame % MultiHitPeriod == 0) {
    HitEnemy(slot, a.damage);
  }
}

// The anchor head hits on every overlapping frame while the phase is above AnchorPhaseNone and the
// state comes before AnchorSwingForward. It deals the sword's damage.
void HitByAnchor(int32_t slot) {
  const AnchorRecord& r = Anchor;
  if (r.phase <= AnchorPhaseNone || r.state >= AnchorSwingForward) return;
  if (!EnemyOverlaps(Enemies[slot], r.headLeft, r.headTop, r.headRight, r.headBottom)) return;
  HitEnemy(slot, PlayerAttack.damage);
}

}  // namespace

void UpdatePlayer() {
  // The value StepPlayerBeforeHits returns decides whether hits are taken this frame. It is also
  // handed on to StepPlayerAfterHits.
  const bool moving = StepPlayerBeforeHits();
  if (moving) TakePlayerHits();
  StepPlayerAfterHits(moving);
}

void TakePlayerHits() {
  if (Player.state != PlayerNormal) return;
  // A running attack shields from touches, but not from the boss's missiles.
  if (PlayerAttack.active == 0) {
    TakeEnemyHits();
    // If no attack is running and the boss is defeated, this return also skips the projectile
    // check below.
    if (BossState == BossDefeated) return;
    if (BossState > BossDefeated && TouchesPlayer(Boss.hitLeft, Boss.hitTop, Boss.hitRight, Boss.hitBottom)) {
      HurtPlayer(BossTouchDamage, ReactionKindFlinch);
    }
  }
  TakeBossProjectileHits();
}

void HitEnemies() {
  // Enemies are checked in slot order, so a swing of kind 0..5 or a batted gimmick is used up by
  // the lowest-numbered enemy slot it overlaps.
  for (int32_t slot = 0; slot < EnemyCapacity; ++slot) {
    if (Enemies[slot].state != EnemyActive) continue;
    HitByGimmicks(slot);
    HitBySword(slot);
    HitByAnchor(slot);
  }
}
