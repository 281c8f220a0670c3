// Player drawing: the animation number chosen each update, and the sheet,
// cell and offset DrawPlayer shows for it.
#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// Cells counted down through a sheet; T is stateTimer, A the attack frame.
int32_t StandCell(int32_t t, int32_t) { return 3 - (t % 40) / 10; }
int32_t WalkCell(int32_t t, int32_t) { return 7 - (t % 40) / 5; }
int32_t QuickLoopCell(int32_t t, int32_t) { return 3 - (t % 20) / 5; }
int32_t SlashCell(int32_t, int32_t a) { return a < 18 ? 5 - (a % 18) / 3 : 0; }
int32_t LongSlashCell(int32_t, int32_t a) { return a < 24 ? 5 - (a % 24) / 4 : 0; }
int32_t ThrowCell(int32_t, int32_t a) { return a < 16 ? 7 - (a % 16) / 2 : 0; }
int32_t DashCutCell(int32_t, int32_t a) { return 5 - (a % 18) / 3; }
int32_t FirstCell(int32_t, int32_t) { return 0; }

struct AnimRow {
  int32_t (*cell)(int32_t t, int32_t a);  // nullptr: no sheet, nothing drawn
  bool lead;                              // drawn 20 pixels ahead of the centre
  double oy;
};

// Indexed by anim; 4 and 17 have no sheet.
constexpr AnimRow AnimRows[PlayerAnimCount] = {
    {StandCell, false, 0},       // 0 standing
    {WalkCell, false, 0},        // 1 walking
    {QuickLoopCell, false, 0},   // 2 dashing
    {QuickLoopCell, false, 0},   // 3 in the air
    {nullptr, false, 0},         // 4
    {SlashCell, true, 0},        // 5 first slash, ground
    {SlashCell, true, -10},      // 6 second slash, ground
    {LongSlashCell, true, -10},  // 7 third slash, ground
    {SlashCell, false, 5},       // 8 first slash, air
    {SlashCell, false, 5},       // 9 second slash, air
    {LongSlashCell, false, 5},   // 10 third slash, air
    {ThrowCell, true, -10},      // 11 forward throw, ground
    {ThrowCell, true, -7},       // 12 upward throw, ground
    {ThrowCell, true, -12},      // 13 diagonal throw, ground
    {ThrowCell, true, -12},      // 14 forward throw, air
    {ThrowCell, true, -12},      // 15 upward throw, air
    {ThrowCell, true, -12},      // 16 diagonal throw, air
    {nullptr, false, 0},         // 17
    {DashCutCell, false, 5},     // 18 dash attack
    {QuickLoopCell, false, 5},   // 19 hurt
    {FirstCell, false, 5},       // 20 hanging from the anchor
};

constexpr double LeadOffset = 20;

// Attack kinds 0..5 map to these from the ground and from the air.
constexpr int32_t GroundAttackAnims[6] = {5, 6, 7, 11, 12, 13};  // by attack kind
constexpr int32_t AirAttackAnims[6] = {8, 9, 10, 14, 15, 16};

}  // namespace

void ChoosePlayerAnim() {
  PlayerRecord& p = Player;
  if (p.state == PlayerHurt) {
    p.anim = PlayerAnimHurt;
    return;
  }
  if (Anchor.state > AnchorSwingForward) {
    p.anim = PlayerAnimHanging;
    return;
  }
  if (PlayerAttack.active > 0) {
    const int32_t k = PlayerAttack.kind;
    if (k >= 0 && k <= 5) {
      p.anim = p.grounded == 1 ? GroundAttackAnims[k] : AirAttackAnims[k];
    } else if ((p.grounded == 1 && k == AttackDash) || (p.grounded != 1 && k == 9)) {
      p.anim = PlayerAnimDashAttack;
    }
    return;
  }
  if (p.grounded != 1) {
    p.anim = PlayerAnimAir;
    return;
  }
  const double speed = std::fabs(p.vx);
  if (p.vx == 0) {
    p.anim = PlayerAnimStand;
  } else if (speed >= 3 && speed < 9) {
    p.anim = PlayerAnimWalk;
  } else if (speed >= 9) {
    p.anim = PlayerAnimDash;
  }
  // Slower than walking: a run slowing down keeps its animation until it stops.
}

bool ChoosePlayerSprite(PlayerSprite* sprite) {
  const PlayerRecord& p = Player;
  if (p.state == PlayerDead || p.state <= 0) return false;
  if (p.state == PlayerRecovering && p.stateTimer % 2 == 0) return false;
  // Numbers without a sheet would read past the cell table.
  if (p.anim < 0 || p.anim >= PlayerAnimCount || AnimRows[p.anim].cell == nullptr) return false;
  const AnimRow& row = AnimRows[p.anim];
  const int32_t cell = row.cell(p.stateTimer, PlayerAttack.frame);
  if (cell < 0 || cell >= PlayerAnimMaxCells) return false;
  sprite->anim = p.anim;
  sprite->cell = cell;
  sprite->ox = row.lead ? (p.facing == 1 ? LeadOffset : -LeadOffset) : 0;
  sprite->oy = row.oy;
  sprite->mirror = p.facing == 1 ? 1 : 0;  // the sheets face left
  return true;
}

void DrawPlayer() {
  DrawLifeHud();
  PlayerSprite sprite;
  if (!ChoosePlayerSprite(&sprite)) return;
  const float x = static_cast<float>(WorldToScreenX(Player.x) + sprite.ox);
  const float y = static_cast<float>(WorldToScreenY(Player.y) + sprite.oy);
  DrawImageRotatedF(x, y, 1.0, Player.spin, PlayerAnimCells[sprite.anim][sprite.cell], 1,
                    sprite.mirror);
}
