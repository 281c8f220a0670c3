// Sword attacks: the three-slash combo, the dash attack, the attack clock and
// box, and the attack's hold on the player's motion.
#include "assets/assets.h"
#include "input/input.h"
#include "player/player.h"
#include "world/sound.h"
#include "world/state.h"

// The single attack slot; active is 0 when idle, 1 while running, and 2 once a further slash has
// been queued.
PlayerAttackRecord PlayerAttack;

namespace {

constexpr double AttackWidth = 64;
constexpr double AttackHeight = 80;
// Gravity while slashing, so the player almost floats through a slash in the air.
constexpr double SlashGravity = 0.02;
constexpr double NormalGravity = 0.5;
constexpr double DashAttackSpeed = 30;
// comboStep of a running dash attack: no slash can be queued after it.
constexpr int32_t DashAttackComboStep = 8;

// The common part of every start: box from the player's position and facing.
void StartAttack(int32_t kind, double left, double top, double right, double bottom,
                 int32_t damage, int32_t duration) {
  PlayerAttackRecord& a = PlayerAttack;
  a.active = 1;
  a.frame = 0;
  a.kind = kind;
  a.left = left;
  a.top = top;
  a.right = right;
  a.bottom = bottom;
  a.width = AttackWidth;
  a.height = AttackHeight;
  a.damage = damage;
  a.duration = duration;
  a.startX = Player.x;
  a.startY = Player.y;
}

// Slashes 1 to 3: 64 wide on the facing side. The third reaches 10 pixels
// less high when facing left.
void StartSlash(int32_t kind, double topLeftFacing, int32_t duration, int32_t window) {
  const double x = Player.x;
  const double y = Player.y;
  if (Player.facing == 1) {
    StartAttack(kind, x, y - 50, x + 64, y + 40, 10, duration);
  } else {
    StartAttack(kind, x - 64, y - topLeftFacing, x, y + 40, 10, duration);
  }
  // The queued slash starts once frame reaches this; with 18 against a duration of 19, the next
  // slash begins one frame before the current one would end.
  PlayerAttack.comboWindow = window;
}

using AttackStart = void (*)();
// The queued slash by comboStep 1 and 2.
constexpr AttackStart ComboSlashes[2] = {StartSlash2, StartSlash3};

}  // namespace

void StartSlash1() { StartSlash(AttackSlash1, 50, 19, 18); }
void StartSlash2() { StartSlash(AttackSlash2, 50, 19, 18); }
void StartSlash3() { StartSlash(AttackSlash3, 40, 25, 24); }

void StartDashAttack() {
  const double x = Player.x;
  const double y = Player.y;
  if (Player.facing == 1) {
    StartAttack(AttackDash, x, y - 40, x + 80, y + 40, 30, 10);
  } else {
    StartAttack(AttackDash, x - 84, y - 40, x, y + 40, 30, 10);
  }
  // Step 8 is neither 1 nor 2, so a press during a dash attack can mark it queued but never starts
  // a slash.
  Player.comboStep = DashAttackComboStep;
}

void UpdatePlayerExtras() {
  const int32_t state = Player.state;
  // Frozen, hurt or dead players neither attack nor advance an attack.
  if (state == PlayerFrozen || state == PlayerHurt || state == PlayerDead) return;
  AttackInput();
  ThrowInput();
  AdvanceAttack();
  MoveAttackBox();
}

void AttackInput() {
  PlayerAttackRecord& a = PlayerAttack;
  // While a slash is queued, further presses are ignored.
  if (a.active >= 2) {
    const int32_t step = Player.comboStep;
    if ((step == 1 || step == 2) && a.frame >= a.comboWindow) {
      ComboSlashes[step - 1]();
      SoundRequests[SoundSlash] = 1;
    }
    return;
  }
  if (!ActionPressed(ActionAttack)) return;
  // A press while dashing always starts a dash attack, even over a running attack.
  if (Player.dashRight == 1 || Player.dashLeft == 1) {
    StartDashAttack();
  } else if (a.active == 0) {
    if (Player.comboStep == 0) {
      StartSlash1();
      SoundRequests[SoundSlash] = 1;
    }
  } else {
    // The step goes up by one per press and stops at 3. For example, a press during slash 1 makes
    // it 1, and slash 2 follows; a press during slash 3 makes it 3, and nothing follows.
    if (Player.comboStep < 3) Player.comboStep += 1;
    a.active = 2;
  }
}

void AdvanceAttack() {
  PlayerAttackRecord& a = PlayerAttack;
  if (a.active <= 0) return;
  a.frame += 1;
  // Ending the attack resets the combo and both dash flags together.
  if (a.frame == a.duration) {
    a.active = 0;
    Player.comboStep = 0;
    Player.dashRight = 0;
    Player.dashLeft = 0;
  }
}

// The box moves with the player's velocity each frame after it is placed.
void MoveAttackBox() {
  PlayerAttack.left += Player.vx;
  PlayerAttack.right += Player.vx;
  PlayerAttack.top += Player.vy;
  PlayerAttack.bottom += Player.vy;
}

void AttackPhysics() {
  const PlayerAttackRecord& a = PlayerAttack;
  if (a.active <= 0) {
    Player.gravity = NormalGravity;
    return;
  }
  switch (a.kind) {
    case AttackSlash1:
    case AttackSlash2:
    case AttackSlash3:
      // Dividing every frame brakes hard: 9 becomes 3, then 1.
      Player.vx = Player.vx / 3;
      Player.gravity = SlashGravity;
      break;
    case AttackThrowForward:
    case AttackThrowUp:
    case AttackThrowDiagonal:
      ThrowPhysics();
      break;
    case AttackDash:
      if (Player.dashRight == 1) {
        Player.vx = DashAttackSpeed;
      } else if (Player.dashLeft == 1) {
        Player.vx = -DashAttackSpeed;
      }
      break;
    default:
      break;
  }
}
