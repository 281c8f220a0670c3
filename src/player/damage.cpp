// The player's side of damage: a hit taken, and the reactions to it.
#include "assets/assets.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/sound.h"
#include "world/state.h"

namespace {

constexpr int32_t KnockbackPushFrames = 30;
constexpr int32_t KnockbackSpinFrames = 60;
constexpr int32_t KnockbackStillFrames = 90;
constexpr int32_t KnockbackFrames = 120;
constexpr double KnockbackPush = 1.0;
constexpr double KnockbackLift = -20.0;
constexpr int32_t StaggerFrames = 5;
constexpr double StaggerBrake = 0.5;

}  // namespace

// The reaction is only recorded here, and hp is lowered with no floor at zero.
void HurtPlayer(int32_t damage, int32_t reaction) {
  Player.state = PlayerHurt;
  Player.stateTimer = 0;
  Player.hp -= damage;
  Player.reaction = reaction;
  SoundRequests[SoundPlayerHurt] = 1;
}

void ReactionFlinch() {
  Player.state = PlayerRecovering;
  Player.stateTimer = 0;
}

// By stateTimer: frames 0 to 29 push away from the facing side and lift, 30 to 59 only spin, 60 to
// 89 stop sideways motion, 90 to 120 change nothing, and from 121 the player recovers.
void ReactionKnockback() {
  PlayerRecord& p = Player;
  const int32_t t = p.stateTimer;
  if (t >= 0 && t < KnockbackPushFrames) {
    p.vx = p.facing == 1 ? -KnockbackPush : KnockbackPush;
    p.grounded = 0;
    p.vy = KnockbackLift;
    p.spin = TumbleSpin(t);
  } else if (t >= KnockbackPushFrames && t < KnockbackSpinFrames) {
    p.spin = TumbleSpin(t);
  } else if (t >= KnockbackSpinFrames && t < KnockbackStillFrames) {
    p.vx = 0;
  } else if (t > KnockbackFrames) {
    p.state = PlayerRecovering;
    p.spin = 0;
    p.stateTimer = 0;
  }
}

void ReactionStagger() {
  PlayerRecord& p = Player;
  if (p.stateTimer < StaggerFrames) {
    // Halves each frame for 5 frames, so 8 goes to 4, 2, 1, 0.5 and then 0.25.
    p.vx *= StaggerBrake;
  } else {
    p.state = PlayerNormal;
    p.spin = 0;
    p.stateTimer = 0;
  }
}
