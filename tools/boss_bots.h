// The closed-loop players of the boss fights: the keys for one frame of a
// fight, chosen from what the boss is doing. Used by the boss tools and by
// tools/campaign_script.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "boss/boss.h"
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

// The keys for the boss of a stage (0..4); none for a boss without a player.
inline std::string BossKeys(int32_t stage, int64_t frame) {
  switch (stage) {
    case 0: return Boss1Keys(frame);
    case 3: return Boss4Keys(frame);
    default: return "";
  }
}
