// The boss arena, the map's top-left screen. The boss, its shots and its
// bullets live in screen pixels, so the fight holds the camera there, where
// they and the player's world agree, and keeps the player inside.
#include "boss/boss.h"
#include "main/main.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

constexpr double ArenaStartX = 160;
constexpr double ArenaStartY = 450;  // standing on the arena's floor at 490

}  // namespace

void HoldCameraOnArena() {
  CameraX = 0;
  CameraY = 0;
}

// The map has no wall at the arena's left edge and the screen ends at its
// right: the player's box is held within both.
void KeepPlayerInArena() {
  PlayerRecord& p = Player;
  const double half = p.boxWidth / 2;
  if (p.x - half < 0) {
    p.x = half;
    if (p.vx < 0) p.vx = 0;
  } else if (p.x + half > ArenaWidth) {
    p.x = ArenaWidth - half;
    if (p.vx > 0) p.vx = 0;
  } else {
    return;
  }
  PlacePlayerBody();
}

void PutPlayerInArena() {
  Player.x = ArenaStartX;
  Player.y = ArenaStartY;
  Player.vx = 0;
  Player.vy = 0;
  Player.facing = 1;
  // Standing: grounded, or the feet on the floor line would not hold it.
  Player.grounded = 1;
  Player.jumping = 0;
  Player.dashRight = 0;
  Player.dashLeft = 0;
  ReleaseAnchor();
  PlacePlayerBody();
  HoldCameraOnArena();
}
