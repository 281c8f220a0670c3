// The closed-loop players of the boss fights: the keys for one frame of a
// fight, chosen from what the boss is doing. Used by the boss tools and by
// tools/campaign_script.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "boss/boss.h"
#include "enemy/enemy.h"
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

// The fifth boss, the flyer: its moves by the selector's choice.
constexpr int32_t Boss5CornerShotsChoice = 2;
constexpr int32_t Boss5FirstCannonChoice = 3;
constexpr int32_t Boss5CannonFireAt = 350;
constexpr int32_t Boss5CannonGoneAt = 975;
// Where the boss can be reached: low enough for a jump's slash.
constexpr double Boss5ReachableY = 320;
constexpr double Boss5Reach = 56;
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
         by > 290 && by < 430 && bx > 60 && bx < 740 && d >= Boss5StrikeNear &&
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
  // Above the ground's reach: up to the boss's height first.
  const bool high = by + BossHitBelow < py - 40;
  if (high && Player.vy <= 0 && py > by + 8) return dir + " c";
  if (std::abs(bx - px) < 110) return dir + " z";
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
    double stillX = 100;
    if (t < 30) {
      const double left = std::pow(29.0 / 30, 30 - t);
      stillX = 700 - (700 - bx) * left;
    }
    const double side = px < stillX ? -1 : 1;
    double runUp = stillX + side * (Boss5StrikeNear + Boss5StrikeFar) / 2;
    if (runUp < Boss5ArenaLeft || runUp > Boss5ArenaRight) {
      runUp = stillX - side * (Boss5StrikeNear + Boss5StrikeFar) / 2;
    }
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
      !attacking && grounded) {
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
    case 3: return Boss4Keys(frame);
    case 4: return Boss5Keys(frame);
    default: return "";
  }
}
