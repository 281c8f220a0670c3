// The scene machine: what each scene does every frame, and where it goes.
#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "combat/combat.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "hazard/hazard.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

// ---- drawing -----------------------------------------------------------

void DrawWorld() {
  // Each call paints over the ones before it, so this order is the layering: stage and gimmicks at
  // the back, then player, enemies, boss and their shots, then effects, and the cannon warnings,
  // beam and victory caption on top of everything.
  DrawStage();
  DrawGimmicks();
  DrawPlayer();
  DrawAnchorChain();
  DrawEnemies();
  DrawEnemyShots();
  DrawBoss();
  DrawBossBullets();
  DrawBossShots();
  HandBossToEffects();
  // Effects are drawn kind by kind, from 0 up to EffectKindCount - 1, so every effect of a later
  // kind covers those of an earlier one.
  for (int32_t kind = 0; kind < EffectKindCount; ++kind) DrawEffects(kind);
  DrawCannonWarnings();
  DrawOverCannonBeam();
  DrawVictoryCaption();
}

void DrawAreaClear() {
  // Blend settings last until changed, so the curtain is laid with blend 1 at value 150 and the
  // state goes straight back to 0, 0; without that reset every later draw would come out blended
  // too.
  SetBlend(1, 150);
  DrawImage(0, 0, CurtainImage, 1);
  SetBlend(0, 0);
  // The caption waits 100 frames, then blinks on a 60-frame cycle: at timer 120 it shows (120 % 60
  // = 0), at 150 it hides (30), and at 180 it shows again.
  if (SceneTimer > 100 && SceneTimer % 60 < 30) {
    DrawImageRotated(500, 545, 1.0, 0.0, ClearCaptionImage, 1, 0);
  }
}

// Squared distances are compared so no square root is needed; a player 30 across and 40 down from
// the goal gives 2500, which counts only if GoalRadiusSquared is above 2500, since a point on the
// edge does not count.
bool GoalReached() {
  const double dx = GoalX - PlayerX;
  const double dy = GoalY - PlayerY;
  return dx * dx + dy * dy < GoalRadiusSquared;
}

// ---- the scene table ---------------------------------------------------

namespace {

// The stage a --boss or --stage start enters on the next frame, decoded
// while the common pictures load.
void PrepareFirstStage() {
  // A positive boss stage wins over the first stage; stage 3 prepares index 2, while stage 1, 0 or
  // below prepares nothing, as index 0 is the one LoadStage(0) loads below.
  const int32_t first = Runner.bossStage > 0 ? Runner.bossStage : Runner.firstStage;
  if (first > 1) PrepareStage(first - 1);
}

// Runs once: it leaves for SceneNewGame on the same frame.
void SceneLoadWork() {
  PrepareFirstStage();
  LoadAllAssets();
  PlacePlayerAtStart(LoadStage(0));
  SceneState = SceneNewGame;
}

// Only switches state; the logo itself runs from the next frame.
void SceneEnterLogoWork() { SceneState = SceneLogo; }

void SceneLogoWork() {
  // FadeSplash decides the next scene: the title in a campaign, straight to the stage start
  // otherwise; FadeLevel then sets the brightness used for the logo.
  FadeSplash(Runner.campaign ? SceneTitle : SceneStageStart);
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
  DrawImage(0, 0, LogoImage, 0);
}

void SceneTitleWork() {
  DrawImage(0, 0, TitleBackImage, 1);
  TitleMenu();
}

void SceneKeyConfigWork() {
  // KeyConfigScreen can itself change SceneState, so the check after it sees the very frame the
  // screen hands back to the title.
  KeyConfigScreen();
  // The back row is the only way out.
  if (Runner.campaign && SceneState == SceneTitle) RememberBindings();
}

// Every area of a stage starts at this same fixed spot, x 400, y 1500.
void PutPlayerAtStageStart() {
  PlayerY = 1500;
  PlayerX = 400;
  ReleaseAnchor();  // else the restart pins the player to the old hook
}

void SceneStageStartWork() {
  // WaveIndex counts the stage's areas from 0; SceneNextAreaWork raises it and reaching 3 leads to
  // the boss.
  WaveIndex = 0;
  PutPlayerAtStageStart();
  SceneState = SceneAreaStart;
}

void SceneAreaStartWork() {
  // Brightness is forced back to full because the scene before may have ended in a fade.
  FadeLevel = 255;
  SetBrightness(255, 255, 255);
  ResetForArea();
  ClearBoss();
  AreaReset();
  // The play timer counts from 1 in a fresh area.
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
  HandBossToEffects();
  UpdateEffectGroup();
  DrawWorld();
  // The goal is tested after the frame is drawn; the timer is zeroed and then raised at the end of
  // this frame, so the clear scene sees 1 on its first frame.
  if (GoalReached()) {
    SceneTimer = 0;
    SceneState = SceneAreaClear;
  }
  SceneTimer += 1;
}

// Only the player's extras, effects and drawing keep running here; UpdatePlayer and the enemy
// updates are not called, so the area stands still behind the caption.
void SceneAreaClearWork() {
  UpdatePlayerExtras();
  HandBossToEffects();
  UpdateEffectGroup();
  DrawWorld();
  DrawAreaClear();
  SceneTimer += 1;
  // From timer 501 FadeToBlack is called on every frame, and at 680 the scene ends, so the fade
  // gets frames 501 to 679.
  if (SceneTimer > 500) FadeToBlack();
  if (SceneTimer >= 680) {
    // This area's kills join the total once, on the frame the scene is left.
    TotalKills += AreaKills;
    SceneState = SceneNextArea;
  }
}

// Resets the same state as the area start, then puts the player in the arena and builds the boss
// for the current StageIndex.
void SceneBossStartWork() {
  FadeLevel = 255;
  SetBrightness(255, 255, 255);
  SceneTimer = 1;
  ResetForArea();
  AreaReset();
  ClearBoss();
  PutPlayerInArena();
  SetUpBoss(StageIndex);
  SceneState = SceneBossFight;
}

void SceneBossFightWork() {
  UpdatePlayerExtras();
  UpdatePlayer();
  KeepPlayerInArena();
  HoldCameraOnArena();
  HandBossToEffects();
  UpdateEffectGroup();
  UpdateBossShots();
  UpdateBossGroup();
  StepBossBarrage();
  UpdateBossBullets();
  RunStageGimmicks(StageIndex);
  // Once the boss is defeated, no enemies are spawned, hit, moved or checked any more, though
  // DrawWorld still draws the ones left.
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

// The boss is no longer updated; the player can still move in the arena while the fade runs on the
// same 500 and 680 timeline as the area clear, with no kills added.
void SceneBossClearWork() {
  UpdatePlayerExtras();
  UpdatePlayer();
  KeepPlayerInArena();
  HoldCameraOnArena();
  HandBossToEffects();
  UpdateEffectGroup();
  DrawWorld();
  SceneTimer += 1;
  if (SceneTimer > 500) FadeToBlack();
  if (SceneTimer >= 680) SceneState = SceneNextStage;
}

void SceneNextStageWork() {
  // The index is raised before the test, so the test is about the stage that would be entered
  // next.
  StageIndex += 1;
  // The campaign ends after the last stage whose boss is built.
  if (StageIndex >= PlayedStageCount || (Runner.campaign && !IsBossBuilt(StageIndex))) {
    // Zeroing the timer starts the ending's count, so its drum sounds 50 frames in.
    SceneTimer = 0;
    SceneState = SceneEnding;
  } else {
    // Only a campaign loads the next stage's map and start position here; other runs go on with
    // what is loaded.
    if (Runner.campaign) PlacePlayerAtStart(EnterStage(StageIndex));
    SceneState = SceneStageStart;
  }
}

void SceneNextAreaWork() {
  WaveIndex += 1;
  // After the third area is cleared WaveIndex reaches 3 and the boss follows; a campaign at 1 or 2
  // plays the next area, while a run that is not a campaign, even at 1 or 2, falls to the last
  // branch and a new game.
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
  // Fades like the logo, then leads to a new game.
  FadeSplash(SceneNewGame);
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
  DrawImage(0, 0, GameOverImage, 0);
}

void SceneQuitWork() {
  SceneTimer += 1;
  // The quit flag is raised only once SceneTimer passes 60, so this scene lasts some frames before
  // the run stops.
  if (SceneTimer > 60) RunFrameQuit = true;
}

// Both paused scenes redraw the captured picture each frame and update nothing else.
void ScenePausedWork() { DrawImage(0, 0, PauseCapture, 0); }

void SceneEndingWork() {
  // The timer equals 50 on a single frame only, so the drum is requested once.
  if (SceneTimer == 50) SoundRequests[SoundDrum] = 1;
  DrawEnding();
  SceneTimer += 1;
}

using SceneRoutine = void (*)();
// Slots 0 to 29; RunSceneWork rejects any scene outside them.
constexpr int32_t SceneTableSize = 30;
// Indexed by SceneState; a nullptr slot makes that scene's frame do nothing here.
constexpr SceneRoutine SceneWork[SceneTableSize] = {
    SceneLoadWork,        // 0
    StartNewGame,         // 1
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

void TakeUpRequestedScene() {
  // The request is read and cleared before anything else, so each request is handled only once.
  const int32_t scene = RequestedScene;
  RequestedScene = NoSceneRequested;
  // Only these four scenes change the music state; any other request leaves it as it is.
  switch (scene) {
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
  // A negative, too large or empty scene runs nothing, so an unknown state stalls instead of
  // calling through a null pointer.
  if (SceneState >= 0 && SceneState < SceneTableSize && SceneWork[SceneState]) {
    SceneWork[SceneState]();
  }
}

