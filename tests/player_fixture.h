// A small world for driving the player update in-process: hand-built
// segments and grid cells, scripted keys, one call per frame in the play
// scene's order.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "boss/boss.h"
#include "combat/combat.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

struct PlayerFixture : ::testing::Test {
  void SetUp() override {
    std::memset(&Anchor, 0, sizeof Anchor);
    std::memset(BlockGrid, 0, sizeof BlockGrid);
    for (auto& row : BlockGrid) {
      for (int32_t& cell : row) cell = TileEmpty;
    }
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
    PrevQueryX = PrevQueryY = 0;
    WorldWidth = CameraWidth = 10240;
    WorldHeight = CameraHeight = 1760;
    CameraX = CameraY = 0;
    ShakeX = ShakeY = 0;
    SceneState = ScenePlay;
    FadeTimer = 0;
    FadeLevel = 255;
    MusicState = MusicFollowing;
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    SetDefaultBindings();
    SetScriptedInput(1);
    // The game's own resets, as a new game and an area start run them.
    NewGameReset();
    ClearEnemyPlacements();
    ClearEnemies();
    ClearBoss();
    AreaReset();
    SceneTimer = 1;
    AreaKills = 0;
  }
  void TearDown() override { SetScriptedInput(0); }

  static void AddSegment(double x1, double y1, double x2, double y2) {
    TerrainSegment& s = TerrainSegments[SegmentCount++];
    s = {x1, y1, x2, y2, std::atan2(y2 - y1, x2 - x1), {0, 0}};
  }
  // Left to right: open above.
  static void AddFloor(double x1, double x2, double y) { AddSegment(x1, y, x2, y); }
  // Top to bottom, as the block grid writes walls.
  static void AddWall(double x, double y1, double y2) { AddSegment(x, y1, x, y2); }
  // Right to left: open below.
  static void AddCeiling(double x1, double x2, double y) { AddSegment(x2, y, x1, y); }

  // Standing still on a floor line.
  static void StandOn(double x, double floorY) {
    Player.x = x;
    Player.y = floorY - 40;
    Player.vx = Player.vy = 0;
    Player.grounded = 1;
    Player.jumping = 0;
    PlacePlayerBody();
    PrevQueryX = Player.x;
    PrevQueryY = Player.y;
  }
  // Standing mid-way along a long open floor, long after the last presses,
  // so the first press walks.
  static void StandOnOpenFloor() {
    AddFloor(0, 4000, 500);
    StandOn(1000, 500);
    Player.sinceRightPress = Player.sinceLeftPress = 100;
  }
  static void HangAt(double x, double y) {
    Player.x = x;
    Player.y = y;
    Player.grounded = 0;
    PlacePlayerBody();
    PrevQueryX = x;
    PrevQueryY = y;
  }

  // One frame of play with these keys down: input sampled, sound requests
  // cleared, the player update, then the attack group.
  static void Step(const std::vector<int>& keys = {}) {
    uint8_t down[256] = {};
    for (int k : keys) down[k] = 1;
    FeedScriptedInput(down, 0);
    ReadKeyboardState();
    ReadPadState();
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    UpdatePlayer();
    UpdatePlayerExtras();
  }
  static void Steps(int n, const std::vector<int>& keys = {}) {
    for (int i = 0; i < n; ++i) Step(keys);
  }
};
