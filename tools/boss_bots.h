// The closed-loop players of the boss fights: the keys for one frame of a
// fight, chosen from what the boss is doing. Used by the boss tools and by
// tools/campaign_script.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "hazard/hazard.h"
#include "main/main.h"
#include "player/player.h"

// The first boss: safe columns between the rising spirits' sway.
constexpr double Boss1SafeLeft = 150;
constexpr double Boss1SafeRight = 550;
constexpr double Boss1Reach = 45;

inline std::string Boss1Keys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead) return "";
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  const int32_t t = BossMove.timer;
  const bool flashMove = BossMove.active && BossMove.choice <= 2;
  // Over the floor-wide cut.
  if (flashMove && t >= 262 && t < 292) keys += " c";
  bool spirits = BossBarrage.active > 0 || CountLiveBossBullets() > 0;
  double target;
  if (spirits) {
    target = bx < 400 ? Boss1SafeLeft : Boss1SafeRight;
  } else {
    target = bx > px ? bx - Boss1Reach : bx + Boss1Reach;
  }
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (std::abs(bx - px) < 90 && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}

// The fourth boss: far enough that his wider body does not touch the
// player between two slashes, near enough for the sword. A player that does
// not fight only crowds him, for a fight that must be lost.
constexpr double Boss4Reach = 52;

inline std::string Boss4Keys(int64_t frame, bool fighting = true) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || BossState <= BossDefeated) {
    return "";
  }
  const double px = PlayerX, bx = Boss.x;
  const bool attacking = PlayerAttack.active != 0;
  const double target = bx > px ? bx - Boss4Reach : bx + Boss4Reach;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) return target > px ? " right" : " left";
  if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    return faceRight ? " right" : " left";
  }
  if (fighting && std::abs(bx - px) < 90 && frame % 2 == 0) return " z";
  return "";
}

// The second boss: slashes at her and at enemies close by, keeps away from
// the volleys and the spot the hanging knives were aimed at, and jumps the
// knives flying level. A player that does not fight stands still.
namespace boss2_bot {
constexpr double Reach = 45;
constexpr double EnemyReach = 70;
constexpr double KeepAway = 170;
// How far ahead a knife's path is followed, in frames.
constexpr int LookAhead = 14;

// True when a flying knife will cross the player's box soon.
inline bool KnifeComing() {
  const PlayerRecord& p = Player;
  for (const BossBullet& u : BossBarrage.bullets) {
    // Only knives flying level enough to jump over.
    if (u.state <= 0 || u.speed <= 0 || std::abs(std::sin(u.angle)) > 0.5) continue;
    const double dx = std::cos(u.angle) * u.speed, dy = std::sin(u.angle) * u.speed;
    for (int k = 1; k <= LookAhead; ++k) {
      const double x = u.x + dx * k, y = u.y + dy * k;
      if (x + 16 > p.boxLeft && x - 16 < p.boxRight && y + 16 > p.boxTop && y - 16 < p.boxBottom) {
        return true;
      }
    }
  }
  return false;
}

// The nearest live enemy within reach, or nullptr.
inline const Enemy* EnemyNear() {
  const Enemy* nearest = nullptr;
  double best = EnemyReach;
  for (const Enemy& e : Enemies) {
    if (e.state != EnemyActive || std::abs(e.y - PlayerY) > 80) continue;
    const double d = std::abs(e.x - PlayerX);
    if (d < best) {
      best = d;
      nearest = &e;
    }
  }
  return nearest;
}

inline std::string Keys(int64_t frame, bool fighting) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || PlayerState == PlayerFrozen) {
    return "";
  }
  // The first life stands still and is lost.
  if (!fighting) return "";
  std::string keys;
  const double px = PlayerX;
  if (KnifeComing() && Player.grounded) keys += " c";
  // An enemy close by first: a swing shields from its touch.
  const Enemy* enemy = EnemyNear();
  const double bx = enemy ? enemy->x : Boss.x;
  const double by = enemy ? enemy->y : Boss.y;
  double target = enemy ? px : (bx > px ? bx - Reach : bx + Reach);
  // Out of the way of the volleys, and off the spot the hanging knives
  // were aimed at.
  const int32_t t = BossMove.timer, move = BossMove.choice;
  const bool volley = BossMove.active && ((move >= 2 && move <= 3 && t >= 140) ||
                                          (move >= 4 && move <= 6 && t >= 50 && t < 110));
  if (!enemy && volley) target = Boss.x > px ? Boss.x - KeepAway : Boss.x + KeepAway;
  if (BossMove.active && move <= 1 && t >= 466) target = px < 400 ? px + 150 : px - 150;
  target = std::clamp(target, 40.0, 760.0);
  const bool attacking = PlayerAttack.active != 0;
  // A dash attack (30 a hit) from a run-up at the boss standing open: tap
  // towards it, let go, tap again, and swing once within reach.
  static int tap = 0;
  const double gap = std::abs(Boss.x - px);
  const std::string toBoss = Boss.x > px ? " right" : " left";
  if (Player.dashRight == 1 || Player.dashLeft == 1) {
    tap = 0;
    return keys + toBoss + (gap < 85 && !attacking ? " z" : "");
  }
  const bool open = !enemy && !volley && Boss.pose != BossPoseCharge &&
                    std::abs(Boss.y - PlayerY) < 60 && Player.grounded && !attacking;
  if (open && (tap > 0 || (gap > 110 && gap < 260))) {
    const int step = tap++;
    if (tap > 2) tap = 0;
    return keys + (step == 1 ? "" : toBoss);
  }
  tap = 0;
  const bool faceRight = bx > px;
  if (!attacking && std::abs(px - target) > 8) {
    keys += target > px ? " right" : " left";
  } else if (!attacking && (Player.facing == 1) != faceRight && std::abs(bx - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (std::abs(bx - px) < 90 && std::abs(by - PlayerY) < 90 && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}
}  // namespace boss2_bot

inline std::string Boss2Keys(int64_t frame, bool fighting = true) {
  return boss2_bot::Keys(frame, fighting);
}

// The third boss: keeps back through the guard and its counter-cuts, jumps
// the dash cut when its box lies ahead, waits out the star where its lines
// pass high. A player that does not fight stands still.
namespace boss3_bot {
// Slashing range, clear of the boss's body (a touch hurts unless a slash
// is running).
constexpr double Reach = 56;
// Clear of the body when the dash is jumped.
constexpr double JumpFrom = 70;
// Out of the counter-cuts' reach.
constexpr double CounterDistance = 150;
// The floor spots the star's lines and trail boxes pass high over: the
// middle, left of where the star starts, and the right side.
constexpr double StarRefugeLeft = 395;
constexpr double StarRefugeRight = 700;
// An enemy this close is cut down first.
constexpr double EnemyReachX = 70;
constexpr double EnemyReachY = 60;

enum Move { Guard, DashCut, Star };

inline Move MoveOf(int32_t choice) { return choice <= 1 ? Guard : choice <= 6 ? DashCut : Star; }

// The nearest live enemy within reach, or nullptr.
inline const Enemy* EnemyInReach() {
  const Enemy* nearest = nullptr;
  for (const Enemy& e : Enemies) {
    if (e.state != EnemyActive) continue;
    const double dx = std::abs(e.x - PlayerX);
    if (dx < EnemyReachX && std::abs(e.y - PlayerY) < EnemyReachY &&
        (!nearest || dx < std::abs(nearest->x - PlayerX))) {
      nearest = &e;
    }
  }
  return nearest;
}

// A running slash shields from touches, so the player slashes whenever it
// stands still, at the boss or at the air; it stops only to jump the dash.
inline std::string Keys(int64_t frame, bool fighting) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead) return "";
  // With "stand", the first try stands still until it dies, so the fight
  // restarts.
  if (!fighting) return "";
  // Where the dash cut starts and whether its box lies towards the player.
  static double dashFrom = 0;
  static bool boxTowardsPlayer = false;
  std::string keys;
  const double px = PlayerX, bx = Boss.x;
  const int32_t t = BossMove.timer;
  const Move move = MoveOf(BossMove.choice);
  const bool running = BossMove.active == 1;
  double target = bx > px ? bx - Reach : bx + Reach;
  double foe = bx;
  bool slash = true;
  // A strike on the guard before its counter-cuts only renews it: keep
  // back until they are over, then break it.
  if (running && move == Guard && t < 425) {
    target = px < bx ? bx - CounterDistance : bx + CounterDistance;
  }
  // Where the dash cut's box lies is known from its start: the boss only
  // turns as it lays the box. Behind the boss, the running slash shields
  // from its body passing through; ahead of it, jump the dash and come down
  // behind where it started, out of the box.
  if (running && move == DashCut && t == 35) {
    dashFrom = bx;
    boxTowardsPlayer = (Boss.facing == 1) == (px > bx);
  }
  if (running && move == DashCut && boxTowardsPlayer && t >= 35 && t < 112) {
    slash = false;
    target = t < 72 ? (px < bx ? bx - JumpFrom : bx + JumpFrom) : px;
    // A fresh press on the ground, then held for the whole height.
    const bool canJump = Player.grounded && PlayerAttack.active == 0;
    if (t >= 72 && t < 95 && (canJump || !Player.grounded)) keys += " c";
    if (t >= 72 && PlayerY < 390) target = px > dashFrom ? dashFrom - 80 : dashFrom + 80;
  }
  if (running && move == Star && t >= 220) {
    target = px < bx ? StarRefugeLeft : StarRefugeRight;
  }
  if (const Enemy* e = EnemyInReach()) foe = e->x;
  target = std::fmin(std::fmax(target, 30), 770);
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = foe > px;
  if (!attacking && std::abs(px - target) > 5) {
    keys += target > px ? " right" : " left";
  } else if (slash && !attacking && (Player.facing == 1) != faceRight && std::abs(foe - px) > 4) {
    keys += faceRight ? " right" : " left";
  } else if (slash && frame % 2 == 0) {
    keys += " z";
  }
  return keys;
}
}  // namespace boss3_bot

inline std::string Boss3Keys(int64_t frame, bool fighting = true) {
  return boss3_bot::Keys(frame, fighting);
}

// The fifth boss, the flyer: its moves by the selector's choice.
constexpr int32_t Boss5CornerShotsChoice = 2;
constexpr int32_t Boss5FirstCannonChoice = 3;
constexpr int32_t Boss5CannonFireAt = 350;
constexpr int32_t Boss5CannonGoneAt = 975;
// Where the boss can be reached: low enough for a jump's slash.
constexpr double Boss5ReachableY = 320;
constexpr double Boss5Reach = 56;
// Low enough for a dash strike, jumping when she is above the ground's reach.
constexpr double Boss5StrikeTopY = 290;
constexpr double Boss5ArenaLeft = 30, Boss5ArenaRight = 770;

inline bool Boss5CannonMove() { return BossMove.active && BossMove.choice >= Boss5FirstCannonChoice; }

// The live cannon box's column, or -1.
inline double Boss5BeamX() {
  for (const BossShot& s : BossShots) {
    if (s.active > 0) return s.x;
  }
  return -1;
}

// A light shot on its way here within this many frames.
inline bool Boss5ShotComing(double px, double py, int frames) {
  for (const BossBullet& u : BossBarrage.bullets) {
    if (u.state <= 0) continue;
    const double vx = std::cos(u.angle) * u.speed, vy = std::sin(u.angle) * u.speed;
    for (int f = 1; f <= frames; ++f) {
      if (std::abs(u.x + vx * f - px) < 30 && std::abs(u.y + vy * f - py) < 40) return true;
    }
  }
  return false;
}

// A rolling rock about to reach the player.
inline bool Boss5RockComing(double px) {
  for (const GimmickObject& g : GimmickObjects) {
    if (g.state != GimmickActive) continue;
    const double ahead = (px - g.x) * (g.vx > 0 ? 1 : -1);
    if (ahead > -40 && ahead < 70) return true;
  }
  return false;
}

inline std::string Boss5Walk(double px, double target) {
  if (std::abs(px - target) <= 6) return "";
  return target > px ? " right" : " left";
}

// The nearest live enemy within reach of a slash, or nullptr.
inline const Enemy* Boss5EnemyInReach(double px, double py) {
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
inline std::string Boss5SlashAt(double px, double x, int64_t frame, bool jump) {
  const bool attacking = PlayerAttack.active != 0;
  const bool faceRight = x > px;
  std::string keys;
  if (!attacking && (Player.facing == 1) != faceRight) keys = faceRight ? " right" : " left";
  if (jump) keys += " c";
  if (frame % 2 == 0) keys += " z";
  return keys;
}

// A dash strike, 30 a hit: a double tap towards the boss, a jump to its
// height when it flies above the ground's reach, and the attack while
// dashing. The step of the one running, or -1.
inline int32_t Boss5StrikeStep = -1;
inline int32_t Boss5StrikeDir = 0;
constexpr double Boss5StrikeNear = 140, Boss5StrikeFar = 240;
constexpr int32_t Boss5StrikeLongest = 40;

inline bool Boss5WorthAStrike(double px, double py, double bx, double by) {
  const double d = std::abs(bx - px);
  return Boss.pose != BossPoseCharge && std::abs(Boss.vx) < 1 && std::abs(Boss.vy) < 1 &&
         by > Boss5StrikeTopY && by < 430 && bx > 60 && bx < 740 && d >= Boss5StrikeNear &&
         d <= Boss5StrikeFar && Player.grounded == 1 && PlayerAttack.active == 0 &&
         std::abs(py - 450) < 1;
}

inline std::string Boss5Strike(double px, double py, double bx, double by) {
  const int32_t step = Boss5StrikeStep++;
  const std::string dir = Boss5StrikeDir > 0 ? " right" : " left";
  if (PlayerAttack.active != 0 || step > Boss5StrikeLongest) {
    Boss5StrikeStep = -1;
    return "";
  }
  if (step == 0 || step == 2) return "";
  if (step == 1 || step == 3) return dir;
  // Above the ground's reach: a jump, held until the strike's box is well
  // inside the boss's height.
  const bool level = py - 40 < by + BossHitBelow - 4 && py + 40 > by - BossHitAbove + 4;
  if ((level || Player.vy > 0) && std::abs(bx - px) < 110) return dir + " z";
  const bool high = by + BossHitBelow - 10 < py - 40;
  if (high && Player.vy <= 0) return dir + " c";
  return dir;
}

inline std::string Boss5Keys(int64_t frame) {
  if (SceneState != SceneBossFight || PlayerState == PlayerDead || Boss.state != BossFighting) {
    return "";
  }
  const double px = PlayerX, py = PlayerY, bx = Boss.x, by = Boss.y;
  const int32_t t = BossMove.timer;
  const bool grounded = Player.grounded == 1;
  const bool attacking = PlayerAttack.active != 0;

  // The cannon: away from the column to the far side, out of its widest
  // reach, until the beam is gone.
  const double beam = Boss5BeamX();
  const bool cannon = Boss5CannonMove() && t >= Boss5CannonFireAt - 5 && t < Boss5CannonGoneAt;
  if ((beam >= 0 && std::abs(px - beam) < 330) || (cannon && beam < 0)) {
    const double column = beam >= 0 ? beam : px;
    return Boss5Walk(px, column < 400 ? Boss5ArenaRight : Boss5ArenaLeft);
  }
  // Rocks roll along the floor: over them.
  if (grounded && !attacking && Boss5RockComing(px)) return " c";
  if (!grounded && Player.vy < 0 && Boss5RockComing(px)) return " c";
  // Fairies close by: their touch costs ten.
  if (const Enemy* e = Boss5EnemyInReach(px, py)) return Boss5SlashAt(px, e->x, frame, false);
  if (beam >= 0) return "";
  // Light shots are aimed where the player stands: keep walking, end to end.
  static double pace = Boss5ArenaRight - 100;
  if (std::abs(px - pace) <= 6) pace = pace > 400 ? Boss5ArenaLeft + 100 : Boss5ArenaRight - 100;
  if (Boss5ShotComing(px, py, 30)) return Boss5Walk(px, pace);
  // Where the cannon's boss will keep still next: eased two thirds of the way
  // to (700, 400) from where it started, or back at (100, 300).
  if (Boss5CannonMove() && !attacking && grounded && (t < 30 || t >= Boss5CannonGoneAt)) {
    double stillX = 100, stillY = 300;
    if (t < 30) {
      const double left = std::pow(29.0 / 30, 30 - t);
      stillX = 700 - (700 - bx) * left;
      stillY = 400 - (400 - by) * left;
    }
    // Too high for a strike: close under it, for jumping slashes.
    const double away =
        stillY > Boss5StrikeTopY ? (Boss5StrikeNear + Boss5StrikeFar) / 2 : Boss5Reach;
    const double side = px < stillX ? -1 : 1;
    double runUp = stillX + side * away;
    if (runUp < Boss5ArenaLeft || runUp > Boss5ArenaRight) runUp = stillX - side * away;
    if (t < 30 || Boss.vx != 0 || Boss.vy != 0) return Boss5Walk(px, runUp);
  }
  const bool reachable = by > Boss5ReachableY - 100 && by < 480 && bx > 20 && bx < 780;
  if (!reachable) {
    // Keep moving under a flyer that shoots, wait under one that does not.
    if (BossMove.active && BossMove.choice == Boss5CornerShotsChoice) return Boss5Walk(px, pace);
    return Boss5Walk(px, bx < 400 ? 450 : 350);
  }
  if (Boss5StrikeStep >= 0) return Boss5Strike(px, py, bx, by);
  if (Boss5WorthAStrike(px, py, bx, by)) {
    Boss5StrikeStep = 0;
    Boss5StrikeDir = bx > px ? 1 : -1;
    return Boss5Strike(px, py, bx, by);
  }
  // Out to a strike's run-up, on the near side, while the boss keeps still.
  if (Boss.pose != BossPoseCharge && std::abs(Boss.vx) < 1 && std::abs(Boss.vy) < 1 &&
      by > Boss5StrikeTopY && !attacking && grounded) {
    const double side = px < bx ? -1 : 1;
    double runUp = bx + side * (Boss5StrikeNear + Boss5StrikeFar) / 2;
    if (runUp < Boss5ArenaLeft || runUp > Boss5ArenaRight) {
      runUp = bx - side * (Boss5StrikeNear + Boss5StrikeFar) / 2;
    }
    return Boss5Walk(px, runUp);
  }
  const double target = bx > px ? bx - Boss5Reach : bx + Boss5Reach;
  if (!attacking && grounded && std::abs(px - target) > 10) return Boss5Walk(px, target);
  if (std::abs(bx - px) > 80) return "";
  // A high boss needs a jump first.
  const bool high = by < py - 60;
  if (high && grounded && !attacking) return " c";
  if (high && !grounded && !attacking && Player.vy < 0 && py > by + 5) return " c";
  // Rising to the boss's height and no higher: a slash barely falls.
  return Boss5SlashAt(px, bx, frame, !grounded && Player.vy < 0 && py > by + 5);
}

// The keys for the boss of a stage (0..4); none for a boss without a player.
inline std::string BossKeys(int32_t stage, int64_t frame) {
  switch (stage) {
    case 0: return Boss1Keys(frame);
    case 1: return Boss2Keys(frame);
    case 2: return Boss3Keys(frame);
    case 3: return Boss4Keys(frame);
    case 4: return Boss5Keys(frame);
    default: return "";
  }
}
