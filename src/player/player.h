// The player: movement, sword, anchor chain, damage, drawing and HUD.
#pragma once

#include <cstdint>

#include "stage/stage.h"

struct PlayerRecord {
  int32_t state;
  int32_t anim;
  double x, y;
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  double boxWidth, boxHeight;
  TerrainProbe footProbeLeft, footProbeRight, headProbe, bodyProbe;
  uint8_t facing;
  uint8_t grounded;
  double spin;
  double gravity;
  int32_t lives;
  int32_t hp, hpMax;
  int32_t stateTimer;
  int32_t jumping;
  int32_t comboStep;
  int32_t reaction;
  uint8_t dashRight, dashLeft;
  int32_t prevRightHeld, prevLeftHeld;
  int32_t sinceRightPress, sinceLeftPress;
};

extern PlayerRecord Player;
// Other modules name the player's state and position by these.
inline int32_t& PlayerState = Player.state;
inline double& PlayerX = Player.x;
inline double& PlayerY = Player.y;

struct PlayerAttackRecord {
  int32_t kind;
};
extern PlayerAttackRecord PlayerAttack;

void UpdatePlayer();
void UpdatePlayerExtras();
void DrawPlayer();
void DrawAnchorChain();
