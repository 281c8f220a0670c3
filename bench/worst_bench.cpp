// The worst case the tables allow, on the first stage's map: all 1000 enemy
// slots live (every pattern), every effect slot live, every shot block of
// slots 0..511 armed with a fan. Times the play update alone and the whole
// headless frame, in milliseconds per frame. Run from build/ (it reads dat/).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// Enemies are spread over the screens around the player, so none despawns.
void FillEnemies() {
  for (int32_t slot = 0; slot < EnemyCapacity; ++slot) {
    Enemy& e = Enemies[slot];
    if (e.state != EnemyFree && e.state != EnemyDead) continue;
    EnemyPlacement& p = EnemyPlacements[slot];
    p.slot = slot;
    p.pattern = slot % EnemyPatternCount;
    p.look = slot % 4;
    p.x = PlayerX - 600 + (slot % 40) * 30 + 1;
    p.y = PlayerY - 300 + (slot / 40) * 20;
    p.width = p.height = 64;
    p.hp = 1000000;
    e = {};
  }
  SpawnPlacedEnemies();
}

void FillEffects() {
  static const int32_t kinds[] = {0, 1, 3, 4, 5};
  for (int32_t i = 0; i < EffectCapacity; ++i) {
    Effect* e = SpawnEffect(kinds[i % 5]);
    if (e == nullptr) break;
    e->image = BlastEffectImage;
    e->blend = EffectBlendAdd;
    e->alpha = 100;
    e->scale = 0.3;
    e->x = PlayerX + RandomSpread(400);
    e->y = PlayerY + RandomSpread(300);
  }
}

void ArmAllBlocks() {
  for (int32_t b = 0; b < EnemyShotBlockCount; ++b) {
    EnemyShots[b] = {};
    ArmEnemyVolley(b, VolleyFan);
  }
}

void Refill(int64_t frame) {
  FillEnemies();
  FillEffects();
  // A fan lives about 150 frames; arm them all afresh before they are gone.
  if (frame % 100 == 0) ArmAllBlocks();
}

void PlayUpdate() {
  UpdatePlayer();
  UpdatePlayerExtras();
  SpawnPlacedEnemies();
  HitEnemies();
  UpdateEnemies();
  MoveEnemyBoxes();
  CheckEnemyDeaths();
  UpdateEnemyShots();
  UpdateEffectGroup();
}

void StartPlay() {
  SceneState = SceneStageStart;
  while (SceneState != ScenePlay) RunFrame();
  ClearEnemyPlacements();
  ClearEnemies();
  ClearEffects();
  PlayerX = 2600;
  PlayerY = 900;
}

double Time(int frames, bool wholeFrame) {
  StartPlay();
  double total = 0;
  for (int f = 0; f < frames; ++f) {
    Refill(f);
    Player.state = PlayerNormal;  // keep the player alive and in play
    Player.hp = Player.hpMax;
    SceneState = ScenePlay;
    const auto start = std::chrono::steady_clock::now();
    if (wholeFrame) {
      RunFrame();
    } else {
      PlayUpdate();
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return total / frames;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  const char* args[] = {"worst_bench", "--headless", "--seed", "1", "--input", "/dev/null"};
  if (ParseCommandLine(6, const_cast<char**>(args)) != 0) return 2;
  SeedRandom(Runner.seed);
  SetHeadless(1);
  SetScreenMode(800, 600, 32, 60);
  if (PlatformInit() == -1 || SetDrawTargetBack(-2) != 0) return 1;
  LoadAllAssets();

  const double update = Time(frames, false);
  std::printf("live: %d enemies, %d effects, %d enemy shots\n", CountLiveEnemies(),
              CountLiveEffects(), CountFlyingEnemyShots());
  const double whole = Time(frames, true);
  std::printf("worst case over %d frames: update %.3f ms per frame, whole frame %.3f ms per frame\n",
              frames, update, whole);
  PlatformEnd();
  return 0;
}
