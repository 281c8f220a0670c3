// Player movement: the per-frame step in its fixed order, walking and
// dashing, jumping and gravity, the answer to the terrain query.
#include <cmath>

#include "assets/assets.h"
#include "input/input.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/sound.h"
#include "world/state.h"

PlayerRecord Player;

namespace {

constexpr double WalkSpeed = 3.0;
constexpr double DashSpeed = 9.0;
constexpr double Deceleration = 0.5;
constexpr int32_t DashHoldFrames = 40;
constexpr int32_t DoubleTapFrames = 20;
constexpr double JumpSpeed = -10.0;
constexpr double FallSpeedLimit = 12.0;
// Standing, the foot probes' centres lie on the floor line, 40 below the centre.
constexpr double FootDrop = 40.0;
// Fall-out line below the world.
constexpr int32_t FallOutMargin = 200;


using ReactionStep = void (*)();
constexpr ReactionStep ReactionSteps[ReactionKindCount] = {ReactionFlinch, ReactionKnockback, ReactionStagger};

int32_t Held(int32_t action) { return CheckStatePad(ActionBindings[action]); }

void RunReaction() {
  // A reaction outside the table would call through a wild pointer.
  if (Player.reaction >= 0 && Player.reaction < ReactionKindCount) ReactionSteps[Player.reaction]();
}

// The movement after the hits.
void FinishMovement() {
  PlayerTerrainResponse();
  JumpAndGravity();
  HookAnchor();
  ChoosePlayerAnim();
  UpdateAnchor();
  Player.x += Player.vx;
  Player.y += Player.vy;
  // From AnchorSwingForward onward, the anchor's base overrides the step just taken. The player
  // hangs 10 below it and carries no speed.
  if (Anchor.state >= AnchorSwingForward) {
    Player.vx = 0;
    Player.vy = 0;
    Player.x = Anchor.baseX;
    Player.y = Anchor.baseY + 10;
  }
  // Rebuilds the box and the probes at the new centre, so the next frame's terrain query tests
  // where the player now is.
  PlacePlayerBody();
  // Only a living state can die here. Example: on a stage 1760 high, a centre below y 1960 is a
  // fall-out.
  if (Player.state > 0 && (Player.hp < 0 || Player.y > WorldHeight + FallOutMargin)) {
    Player.state = PlayerDead;
  }
}

}  // namespace

// Dead, frozen and any other state return false before AttackPhysics. The caller hands that false
// to StepPlayerAfterHits, which then skips the movement block.
bool StepPlayerBeforeHits() {
  switch (Player.state) {
    case PlayerHurt:
      RunReaction();
      break;
    case PlayerRecovering:
      if (Player.stateTimer != 0 && Player.stateTimer > 120) {
        Player.state = PlayerNormal;
        Player.stateTimer = 0;
      }
      WalkAndDash();
      break;
    case PlayerNormal:
      WalkAndDash();
      break;
    default:
      return false;
  }
  AttackPhysics();
  return true;
}

void StepPlayerAfterHits(bool moving) {
  if (moving) FinishMovement();
  if (Player.state == PlayerDead) PlayerDeathStep();
  UpdateCamera(PlayerX, PlayerY);
  // The frozen state stops its clock. Every other state, dead included, counts frames, which the
  // recovering case tests against 120.
  if (Player.state != PlayerFrozen) Player.stateTimer += 1;
}

void WalkAndDash() {
  const int32_t right = Held(ActionRight);
  const int32_t left = Held(ActionLeft);
  PlayerRecord& p = Player;
  if (p.dashRight == 1) {
    // The dash holds full speed while its key stays down, up to 40 frames after the press that
    // started it. After that it loses 0.5 a frame, so 9 falls to 0 in 18 frames and the dash flag
    // clears.
    if (right > 0 && p.sinceRightPress <= DashHoldFrames) {
      p.vx = DashSpeed;
    } else {
      p.vx -= Deceleration;
      if (p.vx <= 0) {
        p.vx = 0;
        p.dashRight = 0;
      }
    }
    if (left > 0) {
      p.vx = -DashSpeed;
      p.dashRight = 0;
      p.dashLeft = 1;  // the dash reverses at full speed
    }
  } else if (p.dashLeft == 1) {
    if (left > 0 && p.sinceLeftPress <= DashHoldFrames) {
      p.vx = -DashSpeed;
    } else {
      p.vx += Deceleration;
      if (p.vx >= 0) {
        p.vx = 0;
        p.dashLeft = 0;
      }
    }
    if (right > 0) {
      p.vx = 0;
      p.dashLeft = 0;
    }
  }

  // Walking and dash starts are read only outside a dash and when no attack is running.
  if (p.dashRight != 1 && p.dashLeft != 1 && PlayerAttack.active == 0) {
    if (right > 0) {
      p.vx = WalkSpeed;
      p.facing = 1;
      if (p.prevRightHeld == 0) {
        if (p.sinceRightPress < DoubleTapFrames && p.jumping == 0) {
          p.vx = DashSpeed;
          p.dashRight = 1;
          SoundRequests[SoundDash] = 1;
        }
        p.sinceRightPress = 0;
      }
    } else if (left > 0) {
      p.vx = -WalkSpeed;
      p.facing = 0;
      if (p.prevLeftHeld == 0) {
        if (p.sinceLeftPress < DoubleTapFrames && p.jumping == 0) {
          p.vx = -DashSpeed;
          p.dashLeft = 1;
          SoundRequests[SoundDash] = 1;
        }
        p.sinceLeftPress = 0;
      }
    }
  }

  // Friction: no key towards the facing runs the speed down; a speed against
  // the facing is cancelled at once.
  if (p.vx * p.vx + p.vy * p.vy > 0 && p.facing == 1 && right == 0) {
    p.vx -= Deceleration;
    if (p.vx <= 0) p.vx = 0;
  }
  if (p.vx * p.vx + p.vy * p.vy > 0 && p.facing == 0 && left == 0) {
    p.vx += Deceleration;
    if (p.vx >= 0) p.vx = 0;
  }

  if (p.jumping == 0) {
    p.sinceRightPress += 1;
    p.sinceLeftPress += 1;
  }
  p.prevRightHeld = right;
  p.prevLeftHeld = left;
}

void JumpAndGravity() {
  PlayerRecord& p = Player;
  const int32_t jump = Held(ActionJump);
  // The hanging anchor states above AnchorSwingForward also allow a jump. Whenever a jump is
  // allowed, the early return skips gravity for the frame.
  const bool canJump = (p.grounded == 1 && p.jumping == 0 && PlayerAttack.active == 0) ||
                       (Anchor.phase > AnchorPhaseNone && Anchor.state > AnchorSwingForward);
  if (canJump) {
    if (jump == 1) {
      p.jumping = 1;
      p.vy = JumpSpeed;
      p.grounded = 0;
      SoundRequests[SoundJump] = 1;
    }
    return;
  }
  if (p.jumping == 1 || p.grounded == 0) {
    p.vy += p.gravity;
    // The fall speed caps at 12 a frame. The rise is cut to 0 only when it is below the cap.
    if (p.vy >= FallSpeedLimit) {
      p.vy = FallSpeedLimit;
    } else if (p.vy < 0 && jump == 0) {
      p.vy = 0;  // letting go of Jump cuts the rise
    }
  }
}

void PlayerTerrainResponse() {
  PlayerRecord& p = Player;
  const TerrainProbe feet[2] = {p.footProbeLeft, p.footProbeRight};
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  // Finding nothing at all means the player is airborne.
  if (QueryTerrain(feet, 2, &floor, &wall, &ceiling, p.headProbe, p.bodyProbe, PlayerX, PlayerY) == 0) {
    p.grounded = 0;
    return;
  }
  if (ceiling) {
    p.vy = 0;
    // The centre is placed on the ceiling's line at the player's x, half the box height below it.
    p.y = std::tan(ceiling->angle) * (p.x - ceiling->x1) + ceiling->y1 + p.boxHeight / 2;
  }
  if (floor) {
    // A floor lands the player only while falling. The feet are set on the line at the player's x,
    // so the centre sits 40 above it.
    if (p.vy > 0) {
      p.jumping = 0;
      p.grounded = 1;
      p.dashRight = 0;
      p.dashLeft = 0;
      p.y = std::tan(floor->angle) * (p.x - floor->x1) + floor->y1 - FootDrop;
      p.vy = 0;
    }
    // Turns the run along a shallow slope; nothing changes on flat floors.
    const double a = floor->angle;
    const double vx = p.vx;
    const double vy = p.vy;
    // Rotates the speed by the floor's angle. Example: on angle 0.1 with vx 3 and vy 0, this gives
    // vx ≈ 2.985 and vy ≈ 0.300.
    p.vx = std::cos(a) * vx - std::sin(a) * vy;
    p.vy = std::sin(a) * vx + std::cos(a) * vy;
  }
  if (wall) {
    if (Anchor.state == AnchorSwingDiagonal) ReleaseAnchor();
    // On the open side the leftward speed is stopped; otherwise the rightward speed is stopped.
    const int32_t side = IsOnOpenSide(*wall, p.x, p.y);
    if (side == 1 && p.vx < 0) p.vx = 0;
    if (side == 0 && p.vx > 0) p.vx = 0;
  }
}

void PlacePlayerBody() {
  PlayerRecord& p = Player;
  p.boxLeft = p.x - p.boxWidth / 2;
  p.boxTop = p.y - p.boxHeight / 2;
  p.boxRight = p.x + p.boxWidth / 2;
  p.boxBottom = p.y + p.boxHeight / 2;
  // Each foot probe sits 20 to one side of the centre, with radius 15.
  p.footProbeLeft = {p.x - 20, p.y + FootDrop, 15};
  p.footProbeRight = {p.x + 20, p.y + FootDrop, 15};
  p.headProbe = {p.x, p.y - 20, 10};
  p.bodyProbe = {p.x, p.y, 30};
}
