// The resets between games and areas, and the start of a new game.
#include <cstring>

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "hazard/hazard.h"
#include "input/input.h"
#include "main/main.h"
#include "player/player.h"
#include "stage/stage.h"

void PlacePlayerAtStart(const StageStart* start) {
  if (!start) return;
  PlayerY = start->y;
  PlayerX = start->x;
}

void NewGameReset() {
  std::memset(&Player, 0, sizeof Player);
  Player.x = 30;
  Player.y = 400;
  Player.boxWidth = 40;
  Player.boxHeight = 70;
  Player.hp = 120;
  Player.hpMax = 120;
  Player.lives = 3;
  Player.state = PlayerNormal;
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
  Player.state = PlayerNormal;
  Player.facing = 1;
  Player.hp = Player.hpMax;
  Player.stateTimer = 0;
  // A combo step left by a death mid-combo would keep the sword from starting.
  Player.comboStep = 0;
  AreaKills = 0;
  std::memset(&PlayerAttack, 0, sizeof PlayerAttack);
  ClearEffects();
}

void ResetForArea() {
  ClearEnemyPlacements();
  ClearEnemies();
  // Hazards belong to one fight: a restart, or the areas after a fight left
  // by the pause menu or a game over, start without them.
  ClearGimmicks();
}

void StartNewGame() {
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
  if (Runner.campaign) PlacePlayerAtStart(EnterStage(StageIndex));
}
