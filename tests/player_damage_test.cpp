// The damage intake and the three hit reactions.
#include <vector>

#include "assets/assets.h"
#include "combat/combat.h"
#include "hazard/hazard.h"
#include "player_fixture.h"

namespace {

// Each test gets a fresh world from the base resets, a floor and a player standing at x 1000. The
// table tests call SetUp once per case, so the gimmick clear and the floor are redone for every
// case.
struct DamageFixture : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    // The area resets leave the gimmick table alone; a test's object must not leak.
    ClearGimmicks();
    // The floor spans x 0 to 4000 at y 600, and StandOn puts the player's y at 560 (floorY - 40),
    // grounded.
    AddFloor(0, 4000, 600);
    StandOn(1000, 600);
  }
  // A box around the player's centre, so it overlaps the player's box.
  struct Box {
    double left, top, right, bottom;
  };
  // PlayerX and PlayerY are read when this is called, so the box follows wherever the player was
  // last placed.
  static Box OnPlayer() { return {PlayerX - 5, PlayerY - 5, PlayerX + 5, PlayerY + 5}; }

  // The slot is a parameter so several enemies can touch in the same intake; HitsAddUp uses slots
  // 1 and 2 together.
  static void TouchingEnemy(int32_t slot) {
    const Box b = OnPlayer();
    Enemy& e = Enemies[slot];
    // Zeroing first drops fields left over from an earlier case, so only the state and the box
    // decide the hit.
    e = {};
    e.state = EnemyActive;
    e.left = b.left;
    e.top = b.top;
    e.right = b.right;
    e.bottom = b.bottom;
  }
  static void TouchingShot() {
    EnemyShots[0].state = ShotBlockOwnerDying;  // any armed state counts
    // The shot's box collapses to a single point at the player position, and the "enemy shot" case
    // still expects 2 damage from it.
    EnemyShot& s = EnemyShots[0].shots[7];
    s.state = 1;
    s.left = s.right = PlayerX;
    s.top = s.bottom = PlayerY;
  }
  static void TouchingGimmick() {
    const Box b = OnPlayer();
    GimmickObject& g = GimmickObjects[0];
    g = {};
    g.state = GimmickActive;
    g.left = b.left;
    g.top = b.top;
    g.right = b.right;
    g.bottom = b.bottom;
  }
  // The state decides whether the touch counts: BossFighting hurts, while BossDefeated also stops
  // bullet and shot intake unless an attack runs.
  static void TouchingBoss(int32_t state) {
    const Box b = OnPlayer();
    Boss.state = state;
    Boss.hitLeft = b.left;
    Boss.hitTop = b.top;
    Boss.hitRight = b.right;
    Boss.hitBottom = b.bottom;
  }
  static void TouchingBullet() {
    const Box b = OnPlayer();
    BossBullet& u = BossBarrage.bullets[100];
    u.state = 1;
    u.boxLeft = b.left;
    u.boxTop = b.top;
    u.boxRight = b.right;
    u.boxBottom = b.bottom;
  }
  // With blend 0 the age is ignored and the hit is 20. With blend 1 the age gates it: 120 gives no
  // hit, and 121 gives 1 damage with reaction 2.
  static void TouchingBossShot(int32_t blend, int32_t age) {
    const Box b = OnPlayer();
    BossShot& s = BossShots[127];
    s.active = 1;
    s.blend = blend;
    s.age = age;
    s.boxLeft = b.left;
    s.boxTop = b.top;
    s.boxRight = b.right;
    s.boxBottom = b.bottom;
  }
  void TearDown() override {
    ClearGimmicks();
    PlayerFixture::TearDown();
  }
};

// An attack shields the gimmick, enemy, enemy-shot and boss touches. Bullets and boss shots hit
// either way, with reaction 1. The hp checks imply the resets leave hp at 120.
TEST_F(DamageFixture, EachSourceItsDamageReactionAndTheAttackShield) {
  enum Source { Gimmick, EnemyTouch, EnemyShotHit, BossTouch, Bullet, Shot, Beam119, Beam121 };
  struct Case {
    const char* name;
    Source source;
    bool attacking;
    int32_t damage;   // 0: no hit
    int32_t reaction;
  };
  const Case cases[] = {
      {"gimmick", Gimmick, false, 5, 0},          {"gimmick, attacking", Gimmick, true, 0, 0},
      {"enemy", EnemyTouch, false, 10, 0},        {"enemy, attacking", EnemyTouch, true, 0, 0},
      {"enemy shot", EnemyShotHit, false, 2, 0},  {"enemy shot, attacking", EnemyShotHit, true, 0, 0},
      {"boss", BossTouch, false, 20, 0},          {"boss, attacking", BossTouch, true, 0, 0},
      {"bullet", Bullet, false, 10, 1},           {"bullet, attacking", Bullet, true, 10, 1},
      {"boss shot", Shot, false, 20, 1},          {"boss shot, attacking", Shot, true, 20, 1},
      {"beam at 120", Beam119, false, 0, 0},      {"beam past 120", Beam121, true, 1, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    switch (c.source) {
      case Gimmick: TouchingGimmick(); break;
      case EnemyTouch: TouchingEnemy(4); break;
      case EnemyShotHit: TouchingShot(); break;
      case BossTouch: TouchingBoss(BossFighting); break;
      case Bullet: TouchingBullet(); break;
      case Shot: TouchingBossShot(0, 0); break;
      case Beam119: TouchingBossShot(1, 120); break;
      case Beam121: TouchingBossShot(1, 121); break;
    }
    PlayerAttack.active = c.attacking ? 1 : 0;
    // A nonzero timer lets a hit be seen resetting it to 0.
    Player.stateTimer = 50;
    TakePlayerHits();
    EXPECT_EQ(Player.hp, 120 - c.damage) << c.name;
    if (c.damage > 0) {
      EXPECT_EQ(PlayerState, PlayerHurt) << c.name;
      EXPECT_EQ(Player.stateTimer, 0) << c.name;
      EXPECT_EQ(Player.reaction, c.reaction) << c.name;
      EXPECT_EQ(SoundRequests[SoundPlayerHurt], 1) << c.name;
    } else {
      EXPECT_EQ(PlayerState, PlayerNormal) << c.name;
    }
  }
}

// Three sources in one intake cost 10 + 10 + 10 = 30. The bullet's knockback is what remains in
// reaction.
TEST_F(DamageFixture, HitsAddUpAndTheLastReactionStays) {
  TouchingEnemy(1);
  TouchingEnemy(2);
  TouchingBullet();
  TakePlayerHits();
  EXPECT_EQ(Player.hp, 120 - 10 - 10 - 10);
  EXPECT_EQ(Player.reaction, ReactionKindKnockback);
}

// The state is set after the enemy is placed, so only the state can explain the missing hit.
TEST_F(DamageFixture, OnlyTheNormalStateTakesHits) {
  for (int32_t state : {PlayerHurt, PlayerRecovering, PlayerDead, PlayerFrozen}) {
    SetUp();
    TouchingEnemy(0);
    PlayerState = state;
    TakePlayerHits();
    EXPECT_EQ(Player.hp, 120) << state;
  }
}

// The first intake takes nothing. With the attack on, the boss touch is shielded, but the bullet
// (10) and the shot (20) land: 120 - 30 = 90.
TEST_F(DamageFixture, ADefeatedBossStopsTheIntakeUnlessAnAttackRuns) {
  TouchingBoss(BossDefeated);
  TouchingBullet();
  TouchingBossShot(0, 0);
  TakePlayerHits();
  EXPECT_EQ(Player.hp, 120);

  PlayerAttack.active = 1;
  TakePlayerHits();
  EXPECT_EQ(Player.hp, 120 - 10 - 20);
}

// 10 hp minus a 10-point enemy touch leaves exactly 0, which is not death; only a negative total
// kills.
TEST_F(DamageFixture, ZeroHitPointsSurviveAndBelowZeroDies) {
  Player.hp = 10;
  TouchingEnemy(0);
  Step();
  EXPECT_EQ(Player.hp, 0);
  EXPECT_NE(PlayerState, PlayerDead);

  // After the recovery a second touch kills in the same frame.
  PlayerState = PlayerNormal;
  // The same enemy is still there, so this frame takes 10 more: 0 - 10 = -10, and the player dies
  // within the frame.
  Step();
  EXPECT_EQ(Player.hp, -10);
  EXPECT_EQ(PlayerState, PlayerDead);
}

// 5 - 10 = -5 kills, so reaction is set to knockback but ReactionKnockback never runs and spin
// stays 0.
TEST_F(DamageFixture, AKillingBulletSetsAKnockbackThatNeverRuns) {
  Player.hp = 5;
  TouchingBullet();
  Step();
  EXPECT_EQ(PlayerState, PlayerDead);
  EXPECT_EQ(Player.reaction, ReactionKindKnockback);
  EXPECT_EQ(Player.spin, 0);
}

// The table is consistent with these phases. Below 30: vx -1 against facing 1, vy -20, airborne,
// spin (t mod 10) × π/5, so 29 gives 9 turns. From 30 to 59 only the spin moves. From 60 to 89 vx
// is 0. At 121 spin clears and the player is recovering.
TEST_F(DamageFixture, KnockbackByItsTimer) {
  struct Case {
    int32_t t;
    double vx, vy, spin;
    int32_t state;
  };
  const double turn = Pi / 5;
  // Before each call: vx 7, vy 3, spin 9 (what the reaction leaves alone).
  const Case cases[] = {
      {0, -1, -20, 0, PlayerHurt},         {1, -1, -20, turn, PlayerHurt},
      {29, -1, -20, 9 * turn, PlayerHurt}, {30, 7, 3, 0, PlayerHurt},
      {59, 7, 3, 9 * turn, PlayerHurt},    {60, 0, 3, 9, PlayerHurt},
      {89, 0, 3, 9, PlayerHurt},           {90, 7, 3, 9, PlayerHurt},
      {120, 7, 3, 9, PlayerHurt},          {121, 7, 3, 0, PlayerRecovering},
  };
  for (const Case& c : cases) {
    PlayerState = PlayerHurt;
    Player.facing = 1;
    Player.grounded = 1;
    Player.vx = 7;
    Player.vy = 3;
    Player.spin = 9;
    Player.stateTimer = c.t;
    ReactionKnockback();
    EXPECT_EQ(Player.vx, c.vx) << c.t;
    EXPECT_EQ(Player.vy, c.vy) << c.t;
    EXPECT_DOUBLE_EQ(Player.spin, c.spin) << c.t;
    EXPECT_EQ(PlayerState, c.state) << c.t;
    EXPECT_EQ(Player.grounded, c.t < 30 ? 0 : 1) << c.t;
  }
  // With facing 0 the push flips to +1. The exact EXPECT_EQ pins the literal the spin uses per
  // timer step.
  Player.facing = 0;
  Player.stateTimer = 3;
  ReactionKnockback();
  EXPECT_EQ(Player.vx, 1);
  EXPECT_EQ(Player.spin, 0.6283185259999999 * 3);
}

// Five stagger calls halve vx each time: 8, 4, 2, 1, 0.5, 0.25. At timer 5 the player returns to
// normal with spin and timer cleared. A flinch at timer 1 goes straight to recovering with timer
// 0.
TEST_F(DamageFixture, StaggerAndFlinch) {
  PlayerState = PlayerHurt;
  Player.vx = 8;
  Player.spin = 1;
  for (int32_t t = 0; t < 5; ++t) {
    Player.stateTimer = t;
    ReactionStagger();
  }
  EXPECT_EQ(Player.vx, 0.25);
  EXPECT_EQ(PlayerState, PlayerHurt);
  Player.stateTimer = 5;
  ReactionStagger();
  EXPECT_EQ(PlayerState, PlayerNormal);
  EXPECT_EQ(Player.spin, 0);
  EXPECT_EQ(Player.stateTimer, 0);

  PlayerState = PlayerHurt;
  Player.stateTimer = 1;
  ReactionFlinch();
  EXPECT_EQ(PlayerState, PlayerRecovering);
  EXPECT_EQ(Player.stateTimer, 0);
}

TEST_F(DamageFixture, AFlinchBlinksThroughItsRecoveryAndThenTakesHitsAgain) {
  TouchingEnemy(0);
  Step();  // hit: hurt, timer 1 at the end of the frame
  EXPECT_EQ(PlayerState, PlayerHurt);
  EXPECT_EQ(Player.stateTimer, 1);
  Step();  // the flinch: recovering at once
  EXPECT_EQ(PlayerState, PlayerRecovering);
  std::vector<int> shown;
  int frames = 0;
  // The 200-frame cap ends the loop if recovery never finishes.
  while (PlayerState == PlayerRecovering && frames < 200) {
    PlayerSprite sprite;
    shown.push_back(ChoosePlayerSprite(&sprite) ? 1 : 0);
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(shown[0], 1);  // timer 1 after the flinch frame: odd timers show
  EXPECT_NE(shown[0], shown[1]);
  // Normal again, and the enemy that is still there hits: the first hit
  // since the flinch.
  EXPECT_EQ(PlayerState, PlayerHurt);
  // The first touch took 10 and the hit after recovery took 10 more: 120 - 20 = 100.
  EXPECT_EQ(Player.hp, 100);
}

}  // namespace
