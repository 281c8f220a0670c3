// The boss framework: the record, the table of the bosses and their set-up,
// the per-frame update with the move protocol and the physics, the sword's
// hits, stagger and guard, the defeat sequence, and the drawing of the boss
// by pose with its hit-point display.
#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "hazard/hazard.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/sound.h"
#include "world/state.h"

BossRecord Boss;
BossMoveRecord BossMove;

namespace {

// ---- set-ups -------------------------------------------------------------------

// The boss of a stage, or nullptr outside the table.
const BossDefinition* StageBoss(int32_t stage) {
  return stage >= 0 && stage < BossStageCount ? BossDefinitions[stage] : nullptr;
}

void ApplyBossSetup(const BossSetup& v) {
  BossRecord& b = Boss;
  b.state = BossFighting;
  b.pose = BossPoseStand;
  b.animCounter = 0;
  b.facing = 0;
  BossMove = {};
  std::memset(BossShots, 0, sizeof BossShots);
  std::memset(&BossBarrage, 0, sizeof BossBarrage);
  b.x = v.x;
  b.y = v.y;
  b.hp = v.hp;
  b.maxHp = v.hp;
  b.width = v.width;
  b.height = v.height;
  b.flying = v.flying;
  b.hitLeft = v.hitLeft;
  b.hitTop = v.hitTop;
  b.hitRight = v.hitRight;
  b.hitBottom = v.hitBottom;
  b.footProbeLeft = {v.footLeftX, v.footY, BossFootRadius};
  b.footProbeRight = {v.footRightX, v.footY, BossFootRadius};
}

// ---- the update ----------------------------------------------------------------

void StepBossState() {
  BossRecord& b = Boss;
  switch (b.state) {
    case BossFighting:
    case BossGuarding:
      SelectBossMove();
      break;
    case BossStaggered:
      b.state = BossFighting;
      b.stateTimer = 0;
      break;
    case BossGuardRecoil:
      if (b.stateTimer < BossRecoilFrames) {
        b.vx = IsPlayerRightOfBoss() ? -BossRecoilSpeed : BossRecoilSpeed;
        // A boss struck mid-flight would keep its dive with nothing to stop
        // it, and could sink under the floor for good.
        if (b.flying != 0) b.vy = 0;
      } else {
        b.vx = 0;
        b.state = BossFighting;
        b.stateTimer = 0;
      }
      break;
    default:
      break;
  }
}

// True when the boss landed this frame.
bool BossTerrainResponse() {
  BossRecord& b = Boss;
  const TerrainProbe feet[2] = {b.footProbeLeft, b.footProbeRight};
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  // A flying boss still asks: the query remembers the last point asked.
  if (QueryTerrain(feet, 2, &floor, &wall, &ceiling, b.headProbe, b.bodyProbe, PlayerX, PlayerY) != 1) return false;
  if (b.flying != 0) return false;
  bool landed = false;
  if (floor && b.vy > 0) {
    b.y = std::tan(floor->angle) * (b.x - floor->x1) + floor->y1 - BossFootDrop;
    b.jumping = 0;
    b.vy = 0;
    landed = true;
  }
  if (wall) {
    const int32_t side = IsOnOpenSide(*wall, b.x, b.y);
    if (side == 1 && b.vx < 0) b.vx = 0;
    if (side == 0 && b.vx > 0) b.vx = 0;
  }
  return landed;
}

void KeepBossOnScreen() {
  BossRecord& b = Boss;
  if (b.x + b.vx > ArenaWidth - b.width / 2 || b.x + b.vx < b.width / 2) b.vx = 0;
  if (b.y + b.vy > ArenaHeight - b.height / 2 || b.y + b.vy < b.height / 2) b.vy = 0;
}

void ZeroAttackBox() {
  PlayerAttack.left = PlayerAttack.top = PlayerAttack.right = PlayerAttack.bottom = 0;
  PlayerAttack.width = PlayerAttack.height = 0;
}

bool AttackOverlapsBoss() {
  const BossRecord& b = Boss;
  const PlayerAttackRecord& a = PlayerAttack;
  return BoxesOverlap(b.hitLeft, b.hitTop, b.hitRight, b.hitBottom, a.left, a.top, a.right,
                      a.bottom);
}

// ---- drawing ----------------------------------------------------------------------

constexpr float HpBarWidth = 181;
constexpr float HpBarLeft = 535;
constexpr float HpBarTop = 567;
constexpr float HpBarBottom = 580;

struct PoseCell {
  int32_t sheet;
  int32_t cell;
};

// The sheet and cell of a pose; a sheet out of range draws nothing.
PoseCell ChoosePoseCell(int32_t pose, int32_t n, int32_t m, int32_t b) {
  switch (pose) {
    case BossPoseStand: return {BossSheetStand, 3 - (n % 40) / 10};
    case BossPoseRun: return {BossSheetRun, 5 - (n % 20) / 5};
    case BossPoseDash: return {BossSheetDash, (n % 20) / 5};
    case BossPoseJump: return {BossSheetJump, m % 30 < 20 ? 3 - (m % 20) / 5 : 0};
    case BossPoseDamage: return {BossSheetDamage, 3 - (n % 20) / 5};
    case BossPoseJumpLoop: return {BossSheetJump, 3 - (n % 24) / 6};
    case BossPoseDashLoop: return {BossSheetDash, 3 - (n % 24) / 6};
    case BossPoseAttack: return {BossSheetAttack, 3 - (n % 20) / 5};
    case BossPoseAttack2: return {BossSheetAttack2, 3 - (n % 20) / 5};
    case BossPoseExtra: return {BossSheetExtra, 3 - (n % 20) / 5};
    case BossPoseAttackOnce: return {BossSheetAttack, n >= 330 && n <= 369 ? 3 - (n - 330) / 10 : 0};
    case BossPoseSwing: return {BossSheetSwing, 7 - (n % 120) / 15};
    case BossPoseBarrageAttack: return {BossSheetAttack, b < 20 ? 3 - (b % 20) / 5 : 0};
    case BossPoseBarrageAttack2: return {BossSheetAttack2, b < 20 ? 3 - (b % 20) / 5 : 0};
    case BossPoseCharge: return {BossSheetCharge, 3 - (n % 24) / 6};
    case BossPoseGuard: return {BossSheetGuard, (n % 40) / 10};
    default: return {-1, 0};
  }
}

}  // namespace

void ClearBoss() {
  std::memset(&Boss, 0, sizeof Boss);
  std::memset(BossShots, 0, sizeof BossShots);
  std::memset(&BossBarrage, 0, sizeof BossBarrage);
  // The rest of the move record stays until the next set-up, as in the game.
  std::memset(BossMove.scratch, 0, sizeof BossMove.scratch);
}

void HandBossEffectRules(int32_t stage) {
  const BossDefinition* boss = StageBoss(stage);
  if (!boss) return;
  for (const BossEffectRule& row : boss->effectRules) {
    if (row.rule) SetEffectRule(row.kind, row.rule);
  }
}

void SetUpBoss(int32_t stage) {
  const BossDefinition* boss = StageBoss(stage);
  if (!boss) return;
  HandBossEffectRules(stage);
  ApplyBossSetup(boss->setup);
}

bool IsBossBuilt(int32_t stage) {
  const BossDefinition* boss = StageBoss(stage);
  return boss && boss->moves[0].run != nullptr;
}

void UpdateBossGroup() {
  UpdateBoss();
  UpdateBossHitBox();
  HitBossWithPlayerAttack();
  // Only below 0: a boss at exactly 0 fights on.
  if (Boss.state == BossFighting && Boss.hp < 0) {
    Boss.state = BossDefeated;
    Boss.stateTimer = 0;
    // The move that froze the player no longer runs to let it go.
    if (PlayerState == PlayerFrozen) PlayerState = PlayerNormal;
  }
  UpdateBossDefeat();
}

void UpdateBoss() {
  BossRecord& b = Boss;
  if (b.state <= BossNone) return;
  StepBossState();
  const bool landed = BossTerrainResponse();
  if (b.flying == 0) {
    // gravity
    if (!landed) {
      b.vy += BossGravity;
      if (b.vy > BossFallLimit) b.vy = BossFallLimit;
    }
    KeepBossOnScreen();
  }
  b.x += b.vx;
  b.y += b.vy;
  b.animCounter += 1;
  b.stateTimer += 1;
}

void UpdateBossHitBox() {
  BossRecord& b = Boss;
  if (b.state <= BossNone) return;
  b.hitLeft = b.x - b.width / 2;
  b.hitRight = b.x + b.width / 2;
  b.hitTop = b.y - BossHitAbove;
  b.hitBottom = b.y + BossHitBelow;
  b.footProbeLeft = {b.x - BossFootSpread, b.y + BossHitBelow, BossFootRadius};
  b.footProbeRight = {b.x + BossFootSpread, b.y + BossHitBelow, BossFootRadius};
}

void HitBossWithPlayerAttack() {
  BossRecord& b = Boss;
  if (PlayerAttack.active <= 0 || !AttackOverlapsBoss()) return;
  if (b.state == BossFighting) {
    SpawnBossHitEffect();
    b.hp -= b.pose == BossPoseCharge ? BossChargeHitDamage : PlayerAttack.damage;
    b.hitCount += 1;
    SoundRequests[SoundEnemyDamage] = 1;
    // One swing hits the boss once.
    ZeroAttackBox();
    if (b.hitCount >= BossStaggerHits) {
      b.state = BossStaggered;
      b.stateTimer = 0;
      b.hitCount = 0;
    }
  } else if (b.state == BossGuarding) {
    b.state = BossGuardRecoil;
    b.stateTimer = 0;
    SoundRequests[SoundGuardStruck] = 1;
    ZeroAttackBox();
    SpawnGuardSpark();
  }
}

void LeaveBossFight() {
  SceneTimer = 0;
  // The hazards end with the fight: left standing, they would hurt the
  // player through the boss clear.
  ClearGimmicks();
  RequestScene(SceneBossClear);
}

void UpdateBossDefeat() {
  BossRecord& b = Boss;
  if (b.state != BossDefeated) return;
  const int32_t t = b.stateTimer;
  if (t == 1) {
    StartBossBurstEmitter();
    ClearEnemies();
    std::memset(&BossBarrage, 0, sizeof BossBarrage);
    std::memset(BossShots, 0, sizeof BossShots);
  }
  if (t > 1 && t <= BossDefeatLastBlast && t % BossDefeatBlastPeriod == 0) {
    SoundRequests[SoundEnemyDeath] = 1;
  }
  if (t > BossDefeatFrames) LeaveBossFight();
}

bool IsPlayerRightOfBoss() { return PlayerX - Boss.x > 0; }

void FaceAndRunAtPlayer(double speed) {
  if (IsPlayerRightOfBoss()) {
    Boss.facing = 1;
    Boss.vx = speed;
  } else {
    Boss.facing = 0;
    Boss.vx = -speed;
  }
}

void SelectBossMove() {
  if (!IsBossBuilt(StageIndex)) return;
  const BossDefinition& boss = *BossDefinitions[StageIndex];
  if (BossMove.active == 0) BossMove.choice = RandomInt(BossChoiceCount - 1);
  // A stored choice from outside the table picks no move.
  if (BossMove.choice < 0 || BossMove.choice >= BossChoiceCount) return;
  const BossMoveRow& move = boss.moves[boss.moveOfChoice[BossMove.choice]];
  StartBossMove(move.duration);
  if (BossMove.active <= 0) return;
  move.run(BossMove.timer);
  AdvanceBossMove();
}

void StartBossMove(int32_t duration) {
  if (BossMove.active != 0) return;
  BossMove.active = 1;
  BossMove.duration = duration;
  BossMove.timer = 0;
}

void AdvanceBossMove() {
  if (BossMove.active <= 0) return;
  BossMove.timer += 1;
  if (BossMove.timer >= BossMove.duration) BossMove.active = 0;
}

void DrawBoss() {
  const BossRecord& b = Boss;
  if (b.state <= BossNone || b.state == BossDefeated) return;
  DrawBossHpBar();
  const PoseCell pose = ChoosePoseCell(b.pose, b.animCounter, BossMove.timer, BossBarrage.timer);
  if (pose.sheet < 0 || pose.sheet >= BossSheetCount) return;
  // A counter run past its range, or a stage's sheet of fewer cells, would
  // pick a cell the sheet does not have.
  const BossSheetCells& sheet = BossSheets[pose.sheet];
  if (pose.cell < 0 || pose.cell >= sheet.count) return;
  const int32_t image = sheet.cells[pose.cell];
  const double x = ShakeX + b.x + b.drawOffsetX;
  const double y = ShakeY + b.y + b.drawOffsetY;
  const int mirror = b.facing == 1 ? 1 : 0;
  if (b.pose == BossPoseGuard) {
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0, b.drawAngle, image, 1, mirror);
  } else {
    DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), 1.0, b.drawAngle, image, 1, mirror);
  }
}

// Over the defeat and the boss clear that follows: the boss's name and a
// word of victory, fading in once the first blasts have gone off and
// settling from a little above. Drawn only; the fade to black takes it too.
void DrawVictoryCaption() {
  constexpr int32_t CaptionStart = 40;
  constexpr int32_t CaptionRise = 40;
  constexpr double CaptionDrop = 24.0;
  if (Boss.state != BossDefeated) return;
  int32_t age = Boss.stateTimer;
  if (SceneState == SceneBossClear) age = BossDefeatFrames + SceneTimer;
  if (age < CaptionStart) return;
  const int32_t shown = age - CaptionStart;
  const double t = shown >= CaptionRise ? 1.0 : static_cast<double>(shown) / CaptionRise;
  const double ease = 1.0 - (1.0 - t) * (1.0 - t);
  SetBlend(1, static_cast<int>(255 * t));
  DrawImageRotatedF(ScreenWidth / 2.0f, static_cast<float>(200.0 - CaptionDrop * (1.0 - ease)), 1.0,
                    0.0, BossVictoryImage, 1, 0);
  SetBlend(0, 0);
}

void DrawBossHpBar() {
  DrawImage(730, 537, BossPortraitImage, 1);
  DrawImage(620, 546, BossNameImage, 1);
  DrawImage(535, 566, BossHpBackImage, 1);
  // A boss without hit points to start from has no bar to divide.
  if (Boss.maxHp > 0) {
    const float unit = HpBarWidth / static_cast<float>(Boss.maxHp);
    for (int32_t i = 0; i < Boss.hp; ++i) {
      const float left = HpBarLeft + unit * i;
      const float right = HpBarLeft + unit * (i + 1);
      DrawImageQuad(left, HpBarTop, right, HpBarTop, right, HpBarBottom, left, HpBarBottom,
                    BossHpBarImage, 1);
    }
  }
  DrawImage(535, 566, BossHpFrameImage, 1);
}
