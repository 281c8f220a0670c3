// The scene machine: what each scene does every frame, and where it goes.
#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

bool RunFrameQuit;

// ---- resets ------------------------------------------------------------

void NewGameReset() {
  std::memset(&Player, 0, sizeof Player);
  Player.x = 30;
  Player.y = 400;
  Player.boxWidth = 40;
  Player.boxHeight = 70;
  Player.hp = 120;
  Player.hpMax = 120;
  Player.lives = 3;
  Player.state = 3;
  Player.facing = 1;
  // The body as the first UpdatePlayer would place it, but with the game's
  // own new-game feet, head and box bottom; that first update replaces them.
  Player.boxLeft = Player.x - Player.boxWidth / 2;
  Player.boxRight = Player.x + Player.boxWidth / 2;
  Player.boxTop = Player.y - Player.boxHeight / 2;
  Player.boxBottom = 65;
  Player.footProbeLeft = {Player.x - 20, Player.y + 25, 10};
  Player.footProbeRight = {Player.x + 20, Player.y + 25, 10};
  Player.headProbe = {Player.x, Player.y - 20, 15};
  Player.bodyProbe = {Player.x, Player.y, 30};
  TotalKills = 0;
  std::memset(&PlayerAttack, 0, sizeof PlayerAttack);
  // A hook kept from the last game would pin the player to it again.
  ReleaseAnchor();
}

void AreaReset() {
  Player.vx = 0;
  Player.vy = 0;
  Player.spin = 0;
  Player.state = 3;
  Player.facing = 1;
  Player.hp = Player.hpMax;
  Player.stateTimer = 0;
  // A combo step left by a death mid-combo would keep the sword from starting.
  Player.comboStep = 0;
  AreaKills = 0;
  std::memset(&PlayerAttack, 0, sizeof PlayerAttack);
  ClearEffects();
}

// ---- drawing -----------------------------------------------------------

void DrawWorld() {
  DrawStage();
  DrawGimmicks();
  DrawPlayer();
  DrawAnchorChain();
  DrawEnemies();
  DrawEnemyShots();
  DrawBoss();
  DrawBossBullets();
  DrawBossShots();
  for (int32_t kind = 0; kind <= 27; ++kind) DrawEffects(kind);
}

void DrawAreaClear() {
  SetBlend(1, 150);
  DrawImage(0, 0, CurtainImage, 1);
  SetBlend(0, 0);
  if (SceneTimer > 100 && SceneTimer % 60 < 30) {
    DrawImageRotated(500, 545, 1.0, 0.0, ClearCaptionImage, 1, 0);
  }
}

bool GoalReached() {
  const double dx = GoalX - PlayerX;
  const double dy = GoalY - PlayerY;
  return dx * dx + dy * dy < GoalRadiusSquared;
}

// ---- the scene table ---------------------------------------------------

namespace {

void ResetForArea() {
  ClearEnemyPlacements();
  ClearEnemies();
}

void SceneLoadWork() {
  LoadAllAssets();
  SceneState = SceneNewGame;
}

void SceneNewGameWork() {
  SetDefaultBindings();
  if (Runner.campaign) ApplyRememberedBindings();
  NewGameReset();
  StageIndex = 0;
  WaveIndex = 0;
  MusicState = MusicFollowing;
  FadeLevel = 0;
  SceneState = SceneEnterLogo;
  // --boss: this first game goes straight to the stage's boss.
  if (Runner.bossStage > 0) {
    StageIndex = Runner.bossStage - 1;
    Runner.bossStage = 0;
    MusicState = MusicBossWanted;
    SceneState = SceneBossStart;
  }
  // --stage: this first game starts at the stage's first area.
  if (Runner.firstStage > 0) {
    StageIndex = Runner.firstStage - 1;
    Runner.firstStage = 0;
    SceneState = SceneStageStart;
  }
  if (Runner.campaign) EnterStage(StageIndex);
}

void SceneEnterLogoWork() { SceneState = SceneLogo; }

void SceneLogoWork() {
  FadeSplash(Runner.campaign ? SceneTitle : SceneStageStart);
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
  DrawImage(0, 0, LogoImage, 0);
}

void SceneTitleWork() {
  DrawImage(0, 0, TitleBackImage, 1);
  TitleMenu();
}

void SceneKeyConfigWork() {
  KeyConfigScreen();
  // The back row is the only way out.
  if (Runner.campaign && SceneState == SceneTitle) RememberBindings();
}

void PutPlayerAtStageStart() {
  PlayerY = 1500;
  PlayerX = 400;
  ReleaseAnchor();  // else the restart pins the player to the old hook
}

void SceneStageStartWork() {
  WaveIndex = 0;
  PutPlayerAtStageStart();
  SceneState = SceneAreaStart;
}

void SceneAreaStartWork() {
  FadeLevel = 255;
  SetBrightness(255, 255, 255);
  ResetForArea();
  ClearBoss();
  AreaReset();
  SceneTimer = 1;
  LoadEnemyPlacements();
  SceneState = ScenePlay;
}

void ScenePlayWork() {
  UpdatePlayer();
  UpdatePlayerExtras();
  SpawnPlacedEnemies();
  HitEnemies();
  UpdateEnemies();
  MoveEnemyBoxes();
  CheckEnemyDeaths();
  UpdateEnemyShots();
  UpdateEffectGroup();
  DrawWorld();
  if (GoalReached()) {
    SceneTimer = 0;
    SceneState = SceneAreaClear;
  }
  SceneTimer += 1;
}

void SceneAreaClearWork() {
  UpdatePlayerExtras();
  UpdateEffectGroup();
  DrawWorld();
  DrawAreaClear();
  SceneTimer += 1;
  if (SceneTimer > 500) FadeToBlack();
  if (SceneTimer >= 680) {
    TotalKills += AreaKills;
    SceneState = SceneNextArea;
  }
}

// The boss, its shots and its bullets live in screen pixels: the fight
// keeps the camera on the map's top-left screen, the arena, so that they
// and the player's world agree.
constexpr double ArenaStartX = 160;
constexpr double ArenaStartY = 450;  // standing on the arena's floor at 490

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

void SceneBossStartWork() {
  FadeLevel = 255;
  SetBrightness(255, 255, 255);
  SceneTimer = 1;
  ResetForArea();
  AreaReset();
  ClearBoss();
  PutPlayerInArena();
  if (StageIndex >= 0 && StageIndex < BossStageCount && BossSetups[StageIndex]) BossSetups[StageIndex]();
  SceneState = SceneBossFight;
}

void SceneBossFightWork() {
  UpdatePlayerExtras();
  UpdatePlayer();
  KeepPlayerInArena();
  HoldCameraOnArena();
  UpdateEffectGroup();
  UpdateBossShots();
  UpdateBossGroup();
  StepBossBarrage();
  UpdateBossBullets();
  if (BossState != BossDefeated) {
    HitEnemies();
    SpawnRandomEnemy();
    UpdateEnemies();
    MoveEnemyBoxes();
    CheckEnemyDeaths();
    UpdateEnemyShots();
  }
  DrawWorld();
  SceneTimer += 1;
}

void SceneBossClearWork() {
  UpdatePlayerExtras();
  UpdatePlayer();
  KeepPlayerInArena();
  HoldCameraOnArena();
  UpdateEffectGroup();
  DrawWorld();
  SceneTimer += 1;
  if (SceneTimer > 500) FadeToBlack();
  if (SceneTimer >= 680) SceneState = SceneNextStage;
}

void SceneNextStageWork() {
  StageIndex += 1;
  // The campaign ends after the last stage whose boss is built.
  if (StageIndex >= 5 || (Runner.campaign && !IsBossBuilt(StageIndex))) {
    SceneTimer = 0;
    SceneState = SceneEnding;
  } else {
    if (Runner.campaign) EnterStage(StageIndex);
    SceneState = SceneStageStart;
  }
}

void SceneNextAreaWork() {
  WaveIndex += 1;
  if (WaveIndex == 3) {
    SceneState = SceneBossStart;
  } else if (Runner.campaign && WaveIndex < 3) {
    // On to the stage's next area, keeping lives, kills and keys.
    PutPlayerAtStageStart();
    SceneState = SceneAreaStart;
  } else {
    // Above 3 cannot happen in play; it returns to a new game rather than
    // counting up here for ever.
    SceneState = SceneNewGame;
  }
}

void SceneGameOverWork() {
  FadeSplash(SceneNewGame);
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
  DrawImage(0, 0, GameOverImage, 0);
}

void SceneQuitWork() {
  SceneTimer += 1;
  if (SceneTimer > 60) RunFrameQuit = true;
}

void ScenePausedWork() { DrawImage(0, 0, PauseCapture, 0); }

void SceneEndingWork() {
  if (SceneTimer == 50) SoundRequests[SoundDrum] = 1;
  DrawEnding();
  SceneTimer += 1;
}

using SceneRoutine = void (*)();
constexpr int32_t SceneTableSize = 30;
constexpr SceneRoutine SceneWork[SceneTableSize] = {
    SceneLoadWork,        // 0
    SceneNewGameWork,     // 1
    SceneEnterLogoWork,   // 2
    nullptr,              // 3
    SceneLogoWork,        // 4
    SceneTitleWork,       // 5
    SceneKeyConfigWork,   // 6
    nullptr,              // 7
    nullptr,              // 8
    SceneStageStartWork,  // 9
    SceneAreaStartWork,   // 10
    ScenePlayWork,        // 11
    SceneAreaClearWork,   // 12
    SceneBossStartWork,   // 13
    SceneBossFightWork,   // 14
    nullptr,              // 15
    nullptr,              // 16
    SceneBossClearWork,   // 17
    nullptr,              // 18
    SceneNextStageWork,   // 19
    SceneNextAreaWork,    // 20
    nullptr,              // 21
    nullptr,              // 22
    nullptr,              // 23
    nullptr,              // 24
    SceneGameOverWork,    // 25
    SceneQuitWork,        // 26
    ScenePausedWork,      // 27
    ScenePausedWork,      // 28
    SceneEndingWork,      // 29
};

}  // namespace

void RequestScene(int32_t scene) {
  SceneState = scene;
  switch (scene) {
    case SceneBossClear:
      SceneTimer = 0;
      break;
    case SceneStageStart:
      MusicState = MusicFollowing;
      break;
    case SceneBossStart:
      MusicState = MusicBossWanted;
      break;
    case SceneGameOver:
      MusicState = MusicIdle;
      break;
    case SceneNewGame:
      // Left from the pause menu: the fight's bullets go with it.
      std::memset(&BossBarrage, 0, sizeof BossBarrage);
      MusicState = MusicIdle;
      break;
    default:
      break;
  }
}

void RunSceneWork() {
  if (SceneState >= 0 && SceneState < SceneTableSize && SceneWork[SceneState]) {
    SceneWork[SceneState]();
  }
}

// ---- the frame loop ----------------------------------------------------

int RunFrame() {
  if (PumpMessages() != 0) return 1;
  if (ClearScreen() != 0) return 1;
  RunnerFrameStart();
  ReadKeyboardState();
  ReadPadState();
  std::memset(SoundRequests, 0, sizeof SoundRequests);
  RunnerSceneWorked = SceneState;
  RunSceneWork();
  if (RunFrameQuit) {
    RunnerFrameEnd();
    return 1;
  }
  PlayRequestedSounds();
  PauseControl();
  UpdateMusic();
  RunnerBeforePresent();
  PresentFrame();
  return RunnerFrameEnd() ? 1 : 0;
}

int RunGame() {
  if (Runner.headless) {
    SetHeadless(1);
  } else if (Runner.windowMode == 1) {
    SetWindowed(1);
  } else if (Runner.windowMode == -1) {
    if (ShowQuestionBox("フルスクリーンモードで起動しますか?", "スクリーン設定") == 0) SetWindowed(1);
  }
  SetWindowTitle("ミルフェント");
  SetScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  if (PlatformInit() == -1) return -1;
  if (SetDrawTargetBack(-2) != 0) return -1;
  if (Runner.frameLimit != 0) {
    while (RunFrame() == 0) {
    }
  }
  PlatformEnd();
  return 0;
}
