// A boss's arena for driving the boss in-process: a floor at y = 490, the
// player standing at x = 160 and the stage's boss set up, with the fight's
// update order the boss tests share.
#pragma once

#include <cstring>

#include "player_fixture.h"

struct ArenaFixture : PlayerFixture {
  // The stage whose boss and move selector run; a stage without one
  // leaves the first boss to the framework alone. With movesPlayer, a
  // fight frame updates the player before the boss, as the scene does.
  explicit ArenaFixture(int32_t stage, bool movesPlayer = false)
      : stage_(stage), movesPlayer_(movesPlayer) {}
  void SetUp() override {
    PlayerFixture::SetUp();
    SceneState = SceneBossFight;
    StageIndex = stage_;
    AddFloor(0, 800, 490);
    StandOn(160, 490);
    SetUpBoss(stage_ < BossStageCount ? stage_ : 0);
  }
  void TearDown() override {
    ClearBoss();
    ClearEffects();
    StageIndex = 0;
    PlayerFixture::TearDown();
  }
  // The boss standing at x on the arena floor.
  static void StandBoss(double x) {
    Boss.x = x;
    Boss.y = 450;
    Boss.vx = Boss.vy = 0;
    UpdateBossHitBox();
  }
  // How long the move of a choice runs, from the boss's own definition.
  static int32_t MoveDuration(int32_t choice) {
    const BossDefinition& boss = *BossDefinitions[StageIndex];
    return boss.moves[boss.moveOfChoice[choice]].duration;
  }
  // The move of the given choice, at frame t of it.
  static void Running(int32_t choice, int32_t t) {
    BossMove = {1, MoveDuration(choice), t, choice, {}};
  }
  // A fight frame without the drawing, in the scene's order: the player
  // (when it moves), then the boss's shots, the boss, its barrage and its
  // bullets.
  void FightFrame() const {
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    if (movesPlayer_) UpdatePlayer();
    UpdateBossShots();
    UpdateBossGroup();
    StepBossBarrage();
    UpdateBossBullets();
  }
  void FightFrames(int32_t n) const {
    for (int32_t i = 0; i < n; ++i) FightFrame();
  }
  static int CountKind(EffectKind kind) {
    int n = 0;
    for (const Effect& e : Effects) n += e.active == 1 && e.kind == kind ? 1 : 0;
    return n;
  }

 private:
  int32_t stage_;
  bool movesPlayer_;
};
