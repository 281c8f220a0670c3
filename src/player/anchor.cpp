// The anchor on a chain: the three throws, the flight, the hook on the grid's
// anchor points, the swings and the pull, and the chain's drawing.
#include <cmath>

#include "assets/assets.h"
#include "input/input.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/sound.h"
#include "world/state.h"

// The one anchor every function here reads and writes; phase tells whether it is idle, out or
// hooked, and state picks the branch UpdateAnchor runs each frame.
AnchorRecord Anchor;

namespace {

constexpr double HeadSize = 32;
constexpr double LaunchSpeed = 20;
constexpr double SpeedGain = 0.01;
constexpr double ReachDistance = 300;
// Frames the head rests at full length before it starts reeling back.
constexpr int32_t HoldFrames = 10;
// Reeling ends once the head is closer than this to the base.
constexpr double ReturnDistance = 20;
constexpr double SwingRadius = 200;
// Angular acceleration per radian away from hanging straight down.
constexpr double SwingStiffness = 360;
// While pulled up, the base climbs 5 pixels a frame toward the head, until the vertical gap is at
// most PullStop.
constexpr double PullSpeed = 5;
constexpr double PullStop = 20;
// Attack frame at which ThrowPhysics lets the head leave.
constexpr int32_t LaunchFrame = 13;
// One link per 16 pixels of chain; a 100 pixel chain draws 6 links.
constexpr int32_t ChainLinkSpacing = 16;


// Frame 0 starts the clock that ThrowPhysics watches for LaunchFrame; a 60 frame duration leaves
// time for the launch at frame 13.
void StartThrow(int32_t kind) {
  PlayerAttackRecord& a = PlayerAttack;
  a.active = 1;
  a.frame = 0;
  a.kind = kind;
  a.left = a.top = a.right = a.bottom = 0;  // a throw hits nothing itself
  a.width = a.height = 0;
  a.damage = 20;
  a.duration = 60;
  a.startX = Player.x;
  a.startY = Player.y;
}

double Distance(const AnchorRecord& r) {
  const double dx = r.headX - r.baseX;
  const double dy = r.headY - r.baseY;
  return std::sqrt(dx * dx + dy * dy);
}

// The head box is centred on the head; with a 32 pixel head at (100, 50) it spans 84..116 by
// 34..66, and HookAnchor tests this box.
void PlaceHeadBox() {
  Anchor.headLeft = Anchor.headX - Anchor.headWidth / 2;
  Anchor.headTop = Anchor.headY - Anchor.headHeight / 2;
  Anchor.headRight = Anchor.headX + Anchor.headWidth / 2;
  Anchor.headBottom = Anchor.headY + Anchor.headHeight / 2;
}

// Spring pendulum step shared by both swings; drop is how far the hanging
// point sits below the circle.
void Swing(double drop) {
  AnchorRecord& r = Anchor;
  // The pull back toward -HalfPi grows with the angle away from it; at angle 0 it adds about
  // -1.5708 / 360, or -0.0044 radians per frame.
  r.swingSpeed += (-HalfPi - r.angle) / SwingStiffness;
  // The base is placed on the circle at the current angle each frame rather than moved by a
  // velocity, so the chain length stays SwingRadius.
  r.baseX = r.headX - SwingRadius * std::cos(r.angle);
  r.baseY = r.headY - SwingRadius * std::sin(r.angle) - drop;
  // Counting up makes the count == 0 set-up in UpdateAnchor run on the first swing frame only.
  r.count += 1;
  r.angle += r.swingSpeed;
  if (CheckStatePad(ActionBindings[ActionJump]) > 0) ReleaseAnchor();
}

}  // namespace

// Phase none makes UpdateAnchor and DrawAnchorChain return early and lets ThrowInput start a new
// throw.
void ReleaseAnchor() {
  Anchor.phase = AnchorPhaseNone;
  Anchor.state = AnchorFlying;
}

void StartForwardThrow() { StartThrow(AttackThrowForward); }
void StartUpThrow() { StartThrow(AttackThrowUp); }
void StartDiagonalThrow() { StartThrow(AttackThrowDiagonal); }

void ThrowInput() {
  if (!ActionPressed(ActionSpecial)) return;
  // Only one throw at a time, and never during a slash or dash attack.
  if (Anchor.phase != AnchorPhaseNone || PlayerAttack.active != 0) return;
  // Up with left or right gives the diagonal, up alone gives the upward throw, and anything else,
  // down included, gives the forward throw.
  if (CheckStatePad(ActionBindings[ActionUp]) > 0) {
    if (CheckStatePad(ActionBindings[ActionRight]) > 0 ||
        CheckStatePad(ActionBindings[ActionLeft]) > 0) {
      StartDiagonalThrow();
    } else {
      StartUpThrow();
    }
  } else {
    StartForwardThrow();
  }
}

void ThrowPhysics() {
  // The forward throw keeps the angle LaunchAnchor set from facing; the other two overwrite it.
  if (PlayerAttack.frame == LaunchFrame) {
    LaunchAnchor();
    if (PlayerAttack.kind == AttackThrowUp) {
      Anchor.angle = -HalfPi;
    } else if (PlayerAttack.kind == AttackThrowDiagonal) {
      Anchor.angle = Anchor.facing != 0 ? -QuarterPi : -ThreeQuarterPi;
    }
  }
  // Both branches stop sideways motion; in the air vertical speed is also zeroed, so the player
  // hangs in place during the throw.
  if (Player.grounded == 1) {
    Player.vx = 0;
  } else {
    Player.vx = 0;
    Player.vy = 0;
  }
}

void LaunchAnchor() {
  const double x = Player.x;
  const double y = Player.y;
  const uint8_t f = Player.facing;
  double startX = x;
  double startY = y;
  switch (PlayerAttack.kind) {
    case AttackThrowForward:
      startX = f == 1 ? x + 12 : x - 12;
      startY = y + 10;
      break;
    case AttackThrowUp:
      startY = y - 20;
      break;
    case AttackThrowDiagonal:
      startX = f == 1 ? x + 15 : x - 15;
      startY = y - 10;
      break;
    default:
      break;
  }
  AnchorRecord& r = Anchor;
  r.speed = LaunchSpeed;
  r.phase = AnchorPhaseOut;
  r.count = 0;
  r.state = AnchorFlying;
  r.facing = f;
  // Head and base start together, so Distance is 0 and the flight measures from the launch point.
  r.baseX = r.headX = startX;
  r.baseY = r.headY = startY;
  r.headWidth = r.headHeight = HeadSize;
  PlaceHeadBox();
  r.angle = f == 1 ? 0 : Pi;
}

void UpdateAnchor() {
  AnchorRecord& r = Anchor;
  const double vx = Player.vx;
  const double vy = Player.vy;
  // Measured before this frame's move, so the head flies one step past reach.
  const double d = Distance(r);
  // The speed grows even while the anchor is idle, because this comes before the guard;
  // LaunchAnchor resets it to 20.
  r.speed += SpeedGain;
  PlaceHeadBox();
  // An idle anchor, or a state past the last known one, does nothing.
  if (r.phase <= AnchorPhaseNone || r.state > AnchorSwingDiagonal) return;
  switch (r.state) {
    case AnchorFlying:
      // Both ends also move by the player's velocity, so the chain is carried along with the
      // player.
      r.baseX += vx;
      r.baseY += vy;
      r.headX += std::cos(r.angle) * r.speed + vx;
      r.headY += std::sin(r.angle) * r.speed + vy;
      SoundRequests[SoundChain] = 1;
      // At 20.01, 20.02 and so on per frame, d passes 300 after 15 steps, about 301.2; the step on
      // the next frame still runs, leaving the head near 321.
      if (d >= ReachDistance) {
        r.state = AnchorHolding;
        r.count = HoldFrames;
      }
      break;
    case AnchorHolding:  // at full length
      r.baseX += vx;
      r.baseY += vy;
      r.headX += vx;
      r.headY += vy;
      r.count -= 1;
      if (r.count <= 0) r.state = AnchorReeling;
      break;
    case AnchorReeling:
      r.baseX += vx;
      r.baseY += vy;
      // The angle is taken again from base to head each frame, so the head reels straight back
      // even after the player has moved.
      r.angle = std::atan2(r.headY - r.baseY, r.headX - r.baseX);
      r.headX -= std::cos(r.angle) * r.speed;
      r.headY -= std::sin(r.angle) * r.speed;
      if (d < ReturnDistance) ReleaseAnchor();
      break;
    case AnchorSwingForward:
      if (r.count == 0) r.angle = r.facing == 1 ? 0 : Pi;
      Swing(10);
      break;
    // This branch lifts the player by moving the base, not the head.
    case AnchorPulledUp:
      if (r.count == 0) r.angle = -HalfPi;
      r.count += 1;
      if (CheckStatePad(ActionBindings[ActionJump]) > 0) ReleaseAnchor();
      if (std::fabs(r.headY - r.baseY) > PullStop) {
        r.baseX += PullSpeed * std::cos(r.angle);
        r.baseY += PullSpeed * std::sin(r.angle);
      }
      break;
    case AnchorSwingDiagonal:
      if (r.count == 0) r.angle = r.facing == 1 ? -QuarterPi : -ThreeQuarterPi;
      Swing(0);
      break;
    default:
      break;
  }
}

void HookAnchor() {
  AnchorRecord& r = Anchor;
  if (r.phase != AnchorPhaseOut) return;
  // Row by row and left to right, columns 0 to 128; the first anchor tile the head overlaps is
  // taken.
  for (int32_t i = 0; i < BlockRows; ++i) {
    for (int32_t j = 0; j <= 128; ++j) {
      if (BlockGrid[i][j] != TileAnchorPoint) continue;
      // The tile's target is the 32 pixel square from 24 to 56 inside its cell.
      const double left = BlockSize * j + 24;
      const double right = BlockSize * j + 56;
      const double top = BlockSize * i + 24;
      const double bottom = BlockSize * i + 56;
      if (!BoxesOverlap(left, top, right, bottom, r.headLeft, r.headTop, r.headRight,
                        r.headBottom)) {
        continue;
      }
      const int32_t kind = PlayerAttack.kind;
      // The state is given the throw kind's own number, so the hooked branch UpdateAnchor runs is
      // the one whose state shares that number.
      if (kind >= AttackThrowForward && kind <= AttackThrowDiagonal) r.state = kind;
      r.headX = BlockSize * j + 40;
      r.headY = BlockSize * i + 40;
      Player.jumping = 0;
      // Zeroed so that the hooked branch in UpdateAnchor sets its starting angle on its first
      // frame.
      r.count = 0;
      r.phase = AnchorPhaseHooked;
      // Once the kind is no longer a throw, AttackPhysics stops calling ThrowPhysics, so
      // LaunchAnchor cannot fire again while hooked.
      PlayerAttack.kind = AttackHooked;
      SoundRequests[SoundHook] = 1;
      return;
    }
  }
}

void DrawAnchorChain() {
  const AnchorRecord& r = Anchor;
  if (r.phase <= 0) return;
  DrawImageRotated(static_cast<int>(WorldToScreenX(r.headX)),
                   static_cast<int>(WorldToScreenY(r.headY)), 1.0, r.angle, AnchorHeadImage, 1,
                   0);
  // Links run from the base along the angle, the first 8 pixels out and then one every 16 pixels;
  // the chain length is truncated before dividing.
  const int32_t links = static_cast<int32_t>(Distance(r)) / ChainLinkSpacing;
  const double c = std::cos(r.angle);
  const double s = std::sin(r.angle);
  for (int32_t k = 0; k < links; ++k) {
    const double along = 8 + ChainLinkSpacing * k;
    DrawImageRotated(static_cast<int>(WorldToScreenX(r.baseX + along * c)),
                     static_cast<int>(WorldToScreenY(r.baseY + along * s)), 1.0, r.angle,
                     ChainImage, 1, 0);
  }
}
