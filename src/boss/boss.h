// The boss framework and the five bosses.
#pragma once

#include <array>
#include <cstdint>

#include "effect/effect.h"
#include "hazard/hazard.h"
#include "platform/platform.h"
#include "stage/stage.h"

constexpr int32_t BossShotCapacity = 128;
constexpr int32_t BossBulletCapacity = 248;
// Every played stage has a boss.
constexpr int32_t BossStageCount = PlayedStageCount;
constexpr int32_t BossBarrageScriptCount = 4;
// Every boss draws a choice 0..9 when no move runs and maps it to one of
// its moves.
constexpr int32_t BossChoiceCount = 10;
constexpr int32_t BossMoveCapacity = 4;
constexpr int32_t BossScratchCount = 2;

// The arena is the screen: the boss, its shots and its bullets live in
// screen pixels.
constexpr double ArenaWidth = ScreenWidth;
constexpr double ArenaHeight = ScreenHeight;
// The hit box reaches 40 above and 35 below the centre for every boss, and
// a landing boss stands 40 above the floor line.
constexpr double BossHitAbove = 40;
constexpr double BossHitBelow = 35;
constexpr double BossFootDrop = 40;
constexpr double BossFootSpread = 20;
constexpr double BossFootRadius = 10;
constexpr double BossGravity = 0.5;
constexpr double BossFallLimit = 12;
// Sword hits: the 20th in a row staggers; a charging boss loses only 3.
constexpr int32_t BossStaggerHits = 20;
constexpr int32_t BossChargeHitDamage = 3;
// Guard recoil: pushed 3 pixels a frame away from the player for 10 frames.
constexpr int32_t BossRecoilFrames = 10;
constexpr double BossRecoilSpeed = 3;
// The defeat sequence hands over to the boss clear after 300 frames.
constexpr int32_t BossDefeatFrames = 300;
constexpr int32_t BossDefeatLastBlast = 99;
constexpr int32_t BossDefeatBlastPeriod = 10;
// Bullets are freed this far off the screen.
constexpr double BulletLeftLimit = -400;
constexpr double BulletRightLimit = 1040;
constexpr double BulletTopLimit = -400;
constexpr double BulletBottomLimit = 880;

// Poses select the drawn sheet and its animation.
enum : int32_t {
  BossPoseStand = 0,
  BossPoseRun = 1,
  BossPoseDash = 2,
  BossPoseJump = 3,
  BossPoseDamage = 4,
  BossPoseJumpLoop = 5,
  BossPoseDashLoop = 6,
  BossPoseAttack = 7,
  BossPoseAttack2 = 8,
  BossPoseExtra = 9,
  BossPoseAttackOnce = 10,
  BossPoseSwing = 11,
  BossPoseBarrageAttack = 12,
  BossPoseBarrageAttack2 = 13,
  BossPoseCharge = 14,
  BossPoseGuard = 15,
};

// Shot looks and blends; any other look is an invisible attack box.
enum : int32_t {
  BossShotInvisible = 0,
  BossShotBall = 1,
  BossShotChain = 2,
};
enum : int32_t {
  BossBlendAdd = 1,    // also makes a shot a beam for the player's damage
  BossBlendAlpha = 2,
};
// Bullet looks.
enum : int32_t {
  BulletLookShot = 0,
  BulletLookWide = 2,
};

enum : int32_t {
  BossNone = 0,
  BossDefeated = 1,
  BossFighting = 3,
  BossStaggered = 4,
  BossGuarding = 6,
  BossGuardRecoil = 7,
};

struct BossRecord {
  int32_t state;
  double x, y;  // centre, screen pixels
  double vx, vy;
  double drawOffsetX, drawOffsetY;
  double hitLeft, hitTop, hitRight, hitBottom;
  double width, height;
  TerrainProbe footProbeLeft, footProbeRight;
  TerrainProbe headProbe, bodyProbe;  // always zero
  uint8_t facing;  // 1 faces right (drawn mirrored)
  uint8_t flying;
  int32_t hp;
  int32_t maxHp;
  int32_t animCounter;
  int32_t jumping;
  int32_t stateTimer;
  int32_t hitCount;
  double drawAngle;
  int32_t pose;
};
extern BossRecord Boss;
inline int32_t& BossState = Boss.state;

struct BossMoveRecord {
  int32_t active;
  int32_t duration;
  int32_t timer;
  int32_t choice;
  // What a boss's moves work out once and keep from frame to frame (the
  // first boss's hop steps); cleared with the boss and at every set-up.
  double scratch[BossScratchCount];
};
extern BossMoveRecord BossMove;

struct BossShot {
  double x, y;
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  int32_t active;
  int32_t age;
  int32_t life;
  int32_t look;   // 1 prop ball, 2 chain, other invisible
  int32_t blend;  // 1 additive, which also makes it a beam for the player's damage
  int32_t alpha;
  int32_t hidden;
  uint8_t flip;
  double angle;
  double length;
  double width, height;  // a beam's box about its centre
};
extern BossShot BossShots[BossShotCapacity];

struct BossBullet {
  int32_t state;
  int32_t look;
  int32_t age;
  int32_t alpha;
  int32_t sway;
  int32_t life;
  int32_t blend;
  double scale;
  double angle;
  double drawAngle;
  double speed;
  uint8_t flip;
  double x, y;
  double vx, vy;
  double boxLeft, boxTop, boxRight, boxBottom;
  double width, height;
};

struct BossBarrageRecord {
  int32_t active;
  int32_t script;
  int32_t timer;
  int32_t duration;
  BossBullet bullets[BossBulletCapacity];
};
extern BossBarrageRecord BossBarrage;

// ---- boss definitions --------------------------------------------------------------

// Where a boss starts and how big it is. The first frame's box and feet are
// the set-up's own, not yet the update's.
struct BossSetup {
  double x, y;  // centre
  int32_t hp;   // and maxHp
  double width, height;
  uint8_t flying;
  double hitLeft, hitTop, hitRight, hitBottom;
  double footLeftX, footRightX, footY;
};

// A move: its body, run once a frame with the move's timer t (0 on its
// first frame), and how many frames it runs.
struct BossMoveRow {
  void (*run)(int32_t t);
  int32_t duration;
};

using BossRoutine = void (*)();

// A kind of effect only one boss fires, with its per-frame rule; the
// framework hands the rule to the effects at the boss's set-up.
struct BossEffectRule {
  EffectKind kind;
  EffectRule rule;  // nullptr for an unused row
};
constexpr int32_t BossEffectRuleCapacity = 2;

// Everything of one boss the framework runs. A boss without moves is not
// built: it only stands in the arena.
struct BossDefinition {
  BossSetup setup;
  BossMoveRow moves[BossMoveCapacity] = {};
  int32_t moveOfChoice[BossChoiceCount] = {};  // a move of the table above
  // By the barrage's script number. The numbers are one set for all
  // bosses, so each boss lists its scripts at their own numbers.
  BossRoutine barrages[BossBarrageScriptCount] = {};
  BossPictures pictures = {};
  int32_t track = 0;  // its music: dat/bgm/boss_N.ogg
  BossEffectRule effectRules[BossEffectRuleCapacity] = {};
};

// The boss of each played stage (0..4), read off the stage rows.
extern const std::array<const BossDefinition*, BossStageCount> BossDefinitions;
// One file each.
extern const BossDefinition Boss1Definition;
extern const BossDefinition Boss2Definition;
extern const BossDefinition Boss3Definition;
extern const BossDefinition Boss4Definition;
extern const BossDefinition Boss5Definition;

// ---- the stages (stages.cpp) ---------------------------------------------------

// A stage: its own content, its boss, its hazard (nullptr for none) and its
// track.
struct StageRow {
  StageContent content;
  const BossDefinition* boss = nullptr;
  GimmickUpdate hazard = nullptr;
  int32_t track = 0;  // the areas' music: dat/bgm/stg_N.ogg
};
extern const StageRow Stages[StageCount];

// Loads stage 0..5 from its row and its boss's pictures; any other number
// loads nothing. Hands back the row's start (the caller places the player
// there), or nullptr when the player stays where it is.
const StageStart* LoadStage(int32_t stage);
// The campaign's way into a stage: loads it unless it is the one loaded,
// and has the next stage's pictures prepared.
const StageStart* EnterStage(int32_t stage);
// Has stage 0..5's pictures decoded ahead of its LoadStage.
void PrepareStage(int32_t stage);
// The hazard of stage 0..5; any other number runs nothing.
void RunStageGimmicks(int32_t stage);
// The N of the stage's area track (0 outside the table) and of its boss's
// (the stage number itself outside the table).
int32_t StageTrack(int32_t stage);
int32_t BossTrack(int32_t stage);

// ---- the boss framework --------------------------------------------------------

// Empties the boss record, its shots and barrage.
void ClearBoss();
// A stage outside the table has no boss to set up.
void SetUpBoss(int32_t stage);
// True when the stage (0..4) has a boss that fights.
bool IsBossBuilt(int32_t stage);

// ---- the boss update ------------------------------------------------------

void UpdateBossGroup();
void UpdateBoss();
void UpdateBossHitBox();
void HitBossWithPlayerAttack();
void UpdateBossDefeat();
// The defeat's end: on to the boss clear, the hazards gone.
void LeaveBossFight();
bool IsPlayerRightOfBoss();
void FaceAndRunAtPlayer(double speed);

// The move protocol, run for the boss of StageIndex while it fights or
// guards: a choice is drawn when no move runs, and its move is started, runs
// this frame's body and advances.
void SelectBossMove();
// A starter takes the move when none runs, the body reads the timer, and
// the advance ends the move at its duration.
void StartBossMove(int32_t duration);
void AdvanceBossMove();

void DrawBoss();
void DrawBossHpBar();
// The caption over a defeated boss, over everything else in the world.
void DrawVictoryCaption();
// Over the effects: the column a cannon beam will strike while it is still
// harmless, then the swordsman and the gauges over the beam (beam_warning.cpp).
void DrawCannonWarnings();
void DrawOverCannonBeam();

// ---- shots and bullets ----------------------------------------------------------

void UpdateBossShots();
// Runs the barrage's script once and advances its timer, while it is active.
void StepBossBarrage();
void UpdateBossBullets();
void DrawBossBullets();
void DrawBossShots();
// Lowest free slot, or -1.
int32_t FindFreeBossShot();
int32_t FindFreeBossBullet();
void StartBossBarrage(int32_t script, int32_t duration);
// Live shots and bullets, for the trace.
int32_t CountLiveBossShots();
int32_t CountLiveBossBullets();

// ---- effects (effects.cpp) ------------------------------------------------------

// Hands the boss's position and motion to the effects that follow it; the
// scene machine calls it before the effects move and before they are drawn.
void HandBossToEffects();
// The sword's hit: a spark and six spokes on the boss.
void SpawnBossHitEffect();
// A guard struck: a spark in front of the boss.
void SpawnGuardSpark();
void SpawnWhiteFlash();
// A glow in front of the boss, drawn with it, for life frames; the shot's
// for as long as the shot lives.
void SpawnBossGlow(int32_t life);
void SpawnBossShotGlow(int32_t shotSlot);
// x moved 20 pixels to the side the boss faces.
double InFrontOfBoss(double x);
// The emitters, at the boss's position.
void StartBossBurstEmitter();
void StartBossChargeEmitter();
// Hands the rules of the stage's boss's own effect kinds to the effects;
// SetUpBoss does it.
void HandBossEffectRules(int32_t stage);

// ---- each boss's own effects, in its bossN.cpp ---------------------------------

// The second boss: a glow in front of her while the barrage runs.
void SpawnBossBarrageGlow();
// The third boss: two flash beams along his drawn angle.
void SpawnBossSlashBeam(double length);
// The fifth boss: a burst in front of (x, y) on the side she faces, and the
// three layers of the cannon beam down the column of a shot.
void SpawnLightBurst(double x, double y);
void SpawnCannonBeams(int32_t shotSlot);

