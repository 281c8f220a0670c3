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

// The keys for the boss of a stage (0..4); none for a boss without a player.
inline std::string BossKeys(int32_t stage, int64_t frame) {
  switch (stage) {
    case 0: return Boss1Keys(frame);
    default: return "";
  }
}
