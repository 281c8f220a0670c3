// The first stage's arena for driving the boss in-process: a floor at
// y = 490, the player standing at x = 160 and the first boss set up.
#pragma once

#include "player_fixture.h"

struct ArenaFixture : PlayerFixture {
  // The stage whose move selector runs; a stage without one leaves the
  // boss to the framework alone.
  explicit ArenaFixture(int32_t stage) : stage_(stage) {}
  void SetUp() override {
    PlayerFixture::SetUp();
    SceneState = SceneBossFight;
    StageIndex = stage_;
    AddFloor(0, 800, 490);
    StandOn(160, 490);
    SetUpBoss(0);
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

 private:
  int32_t stage_;
};
