// The player: movement, sword, anchor chain, damage, drawing and HUD.
#pragma once

#include <cstdint>

#include "stage/stage.h"

// ---- the player record and movement ---------------------------------------

struct PlayerRecord {
  int32_t state;  // PlayerNormal and the other states below
  int32_t anim;   // animation number chosen for drawing (PlayerAnim...)
  double x, y;    // centre
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  double boxWidth, boxHeight;
  TerrainProbe footProbeLeft, footProbeRight, headProbe, bodyProbe;
  uint8_t facing;    // 1 right, 0 left
  uint8_t grounded;
  double spin;       // drawing rotation, radians
  double gravity;    // added to vy per airborne frame; set by AttackPhysics
  int32_t lives;
  int32_t hp, hpMax;
  int32_t stateTimer;
  int32_t jumping;   // from take-off until the next landing or hook
  int32_t comboStep;
  int32_t reaction;  // 0 flinch, 1 knock-back, 2 stagger
  uint8_t dashRight, dashLeft;
  int32_t prevRightHeld, prevLeftHeld;
  int32_t sinceRightPress, sinceLeftPress;  // counted only while not jumping
};

extern PlayerRecord Player;
// Other modules name the player's state and position by these.
inline int32_t& PlayerState = Player.state;
inline double& PlayerX = Player.x;
inline double& PlayerY = Player.y;

enum : int32_t {
  PlayerDead = 1,
  PlayerNormal = 3,
  PlayerHurt = 4,
  PlayerRecovering = 5,
  PlayerFrozen = 8,
};

enum : int32_t {
  ReactionKindFlinch = 0,
  ReactionKindKnockback = 1,
  ReactionKindStagger = 2,
  ReactionKindCount = 3,
};

// Animation numbers: each names one sheet; 4 and 17 have none.
enum : int32_t {
  PlayerAnimStand = 0,
  PlayerAnimWalk = 1,
  PlayerAnimDash = 2,
  PlayerAnimAir = 3,
  PlayerAnimSlash1Ground = 5,  // 5..7 the slashes on the ground
  PlayerAnimSlash1Air = 8,     // 8..10 in the air
  PlayerAnimThrowGround = 11,  // 11..13 forward, up, diagonal
  PlayerAnimThrowAir = 14,     // 14..16
  PlayerAnimDashAttack = 18,
  PlayerAnimHurt = 19,
  PlayerAnimHanging = 20,
};

// The player's frame in two halves around the hits it takes (the combat
// layer's UpdatePlayer runs them): the state's own step and the attack's
// physics, false when the state moves nothing; then the terrain, the jump,
// the anchor and the body, the death sequence and the camera.
bool StepPlayerBeforeHits();
void StepPlayerAfterHits(bool moving);
void WalkAndDash();
void JumpAndGravity();
void PlayerTerrainResponse();
void PlacePlayerBody();

// ---- damage and death ----------------------------------------------------------

// A hit taken: the hurt state, the damage, the reaction it will run.
void HurtPlayer(int32_t damage, int32_t reaction);
// Hit reactions, run in the hurt state by `reaction`.
void ReactionFlinch();
void ReactionKnockback();
void ReactionStagger();
// One frame of the death sequence, run while the player is PlayerDead.
void PlayerDeathStep();

// ---- sword attacks --------------------------------------------------------------

struct PlayerAttackRecord {
  int32_t active;  // 0 none, 1 running, 2 running with the next step queued
  int32_t frame;
  int32_t kind;    // see the attack kinds below
  int32_t damage;
  int32_t duration;
  int32_t comboWindow;  // frame from which a queued slash starts
  double left, top, right, bottom;
  double width, height;
  double startX, startY;
};
extern PlayerAttackRecord PlayerAttack;

enum : int32_t {
  AttackSlash1 = 0,
  AttackSlash2 = 1,
  AttackSlash3 = 2,
  AttackThrowForward = 3,
  AttackThrowUp = 4,
  AttackThrowDiagonal = 5,
  AttackDash = 6,
  AttackHooked = 20,  // the throw after its anchor caught an anchor point
};

// Attack and throw input, then the attack's clock and box. Skipped while the
// player is hurt, dead or frozen.
void UpdatePlayerExtras();
void AttackInput();
void AdvanceAttack();
void MoveAttackBox();
// The attack's hold on the player's motion; first step of the movement block.
void AttackPhysics();
void StartSlash1();
void StartSlash2();
void StartSlash3();
void StartDashAttack();

// ---- anchor chain ------------------------------------------------------------------

struct AnchorRecord {
  uint8_t facing;
  int32_t phase;  // AnchorPhase...
  int32_t count;
  int32_t state;  // AnchorState...
  double baseX, baseY;
  double headX, headY;
  double headLeft, headTop, headRight, headBottom;
  double headWidth, headHeight;
  double angle;
  double swingSpeed;
  double speed;
};
extern AnchorRecord Anchor;

enum : int32_t {
  AnchorPhaseNone = 0,
  AnchorPhaseOut = 1,
  AnchorPhaseHooked = 2,
};

enum : int32_t {
  AnchorFlying = 0,
  AnchorHolding = 1,
  AnchorReeling = 2,
  AnchorSwingForward = 3,
  AnchorPulledUp = 4,
  AnchorSwingDiagonal = 5,
};

void ThrowInput();
void StartForwardThrow();
void StartUpThrow();
void StartDiagonalThrow();
// The throw's launch and freeze, run by AttackPhysics for kinds 3 to 5.
void ThrowPhysics();
void LaunchAnchor();
void HookAnchor();
void UpdateAnchor();
// Lets go of the anchor: phase 0, state 0.
void ReleaseAnchor();
void DrawAnchorChain();

// ---- drawing and HUD ------------------------------------------------------------------

void ChoosePlayerAnim();
// The HUD first, then the character.
void DrawPlayer();
void DrawLifeHud();

// What DrawPlayer shows for the current record: the sheet (the animation
// number), its cell and the offset from the centre. False when the character
// is not drawn this frame.
struct PlayerSprite {
  int32_t anim;
  int32_t cell;
  double ox, oy;
  int32_t mirror;
};
bool ChoosePlayerSprite(PlayerSprite* sprite);
// The span of the gauge quad of hit point i (0-based), in single precision.
void GetHpQuadSpan(int32_t i, float* x1, float* x2);
