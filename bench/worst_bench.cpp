// The worst case the tables allow, on the first stage's map: all 1000 enemy
// slots live (every pattern), every effect slot live, every shot block of
// slots 0..511 armed with a fan, the boss fighting with all 128 shots and
// all 248 bullets live. Times the update alone, the whole headless play
// frame and the whole boss-fight frame: CPU per frame once loaded, minimum
// and median. Then each later stage's boss fight, on its own map, with its
// busiest move running over and over, the same full tables and every
// hazard slot of the stage live. Run from build/ (it reads dat/).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "frame_times.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"

namespace {

// CPU per frame (both threads counted), and the elapsed time against the
// frame's deadline.
struct Timed {
  FrameTimes cpu, wall;
  void Print(const char* name) const {
    cpu.Print(name);
    wall.Print(name, "ms elapsed per frame");
  }
};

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
  static const EffectKind kinds[] = {EffectBlast, EffectRing, EffectDeathOrb, EffectHitSpark,
                                     EffectHitSpoke};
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

// Half the shots are chains of 16 links, half balls; every bullet spins
// through the wide cells; all blended.
void FillBossProjectiles() {
  for (int32_t slot = 0; slot < BossShotCapacity; ++slot) {
    BossShot& s = BossShots[slot];
    if (s.active > 0) continue;
    s = {};
    s.active = 1;
    s.life = 1000000;
    s.look = slot % 2 == 0 ? BossShotChain : BossShotBall;
    s.blend = slot % 4 < 2 ? BossBlendAlpha : BossBlendAdd;
    s.alpha = 200;
    s.x = RandomInt(800);
    s.y = RandomInt(600);
    s.angle = RandomAngle();
    s.length = 800;
    s.boxLeft = s.x - 20;
    s.boxTop = s.y - 20;
    s.boxRight = s.x + 20;
    s.boxBottom = s.y + 20;
  }
  for (int32_t slot = 0; slot < BossBulletCapacity; ++slot) {
    BossBullet& u = BossBarrage.bullets[slot];
    if (u.state > 0) continue;
    u = {};
    u.state = 1;
    u.look = BulletLookWide;
    u.blend = BossBlendAdd;
    u.alpha = 200;
    u.life = 1000000;
    u.scale = 1;
    u.sway = 1;
    u.x = RandomInt(800);
    u.y = RandomInt(600);
    u.width = u.height = 32;
    u.vx = 1;
    u.vy = -4;
  }
  // The rising spirits' script steers every bullet every frame.
  BossBarrage.active = 1;
  BossBarrage.script = 0;
  BossBarrage.timer = 1;
  BossBarrage.duration = 1000000;
  Boss.hp = Boss.maxHp;
  Boss.state = BossFighting;
}

// Every hazard slot live, spread over the arena: gusts that never end, lava
// blobs in flight, rocks rolling. The stage's own hazard moves them.
void FillGimmicks() {
  for (int32_t slot = FindFreeGimmick(); slot >= 0; slot = FindFreeGimmick()) {
    GimmickObject& g = GimmickObjects[slot];
    g = {};
    g.state = GimmickActive;
    g.x = RandomInt(800);
    g.y = RandomInt(600);
    g.vx = RandomSpread(5);
    g.vy = -RandomInt(10);
    g.width = g.height = 32;
    g.duration = 1000000;
    g.bodyProbe = {g.x, g.y, 64};
    g.left = g.x - 16;
    g.top = g.y - 16;
    g.right = g.x + 16;
    g.bottom = g.y + 16;
  }
}

void Refill(int64_t frame) {
  FillEnemies();
  FillEffects();
  FillBossProjectiles();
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
  UpdateBossShots();
  UpdateBossGroup();
  StepBossBarrage();
  UpdateBossBullets();
}

void StartPlay() {
  SceneState = SceneStageStart;
  while (SceneState != ScenePlay) RunFrame();
  ClearEnemyPlacements();
  ClearEnemies();
  ClearEffects();
  ClearBoss();
  StageIndex = 0;
  SetUpBoss(3);  // the fullest hit-point bar: 600 slices
  Boss.x = 400;
  Boss.y = 450;
  PlayerX = 2600;
  PlayerY = 900;
}

enum Measure { UpdateOnly, PlayFrame, BossFightFrame };

// A later boss's busiest move and the stretch of it run over and over.
struct BusiestMove {
  const char* name;
  int32_t choice;
  int32_t from, to;
};
// By stage, 2..5.
const BusiestMove BusiestMoves[] = {
    {"the time stop, 32 knives hanging", 0, 200, 470},
    {"the star, its trail boxes and slash lines", 7, 260, 330},
    {"the swinging ball on its chain", 4, 30, 650},
    {"the cannon beam and the screen shake", 3, 350, 980},
};

// The boss of stage 2..5 on its own map, in the arena, its move held to
// the stretch; the fight's hazard runs on full tables.
Timed TimeLaterBoss(int frames, int32_t stage) {
  const BusiestMove& move = BusiestMoves[stage - 2];
  StartPlay();
  EnterStage(stage - 1);
  StageIndex = stage - 1;
  ClearBoss();
  SetUpBoss(stage - 1);
  PlayerX = 400;
  PlayerY = 450;
  const int32_t span = move.to - move.from;
  Timed times;
  for (int f = 0; f < frames; ++f) {
    Refill(f);
    if (StageGimmicks[StageIndex] != nullptr) FillGimmicks();
    Player.state = PlayerNormal;
    Player.hp = Player.hpMax;
    Boss.hp = Boss.maxHp;
    BossMove.active = 1;
    BossMove.choice = move.choice;
    BossMove.duration = move.to + 1;
    BossMove.timer = move.from + f % span;
    SceneState = SceneBossFight;
    const double start = CpuMilliseconds(), wallStart = WallMilliseconds();
    RunFrame();
    times.cpu.Add(CpuMilliseconds() - start);
    times.wall.Add(WallMilliseconds() - wallStart);
  }
  return times;
}

Timed Time(int frames, Measure measure) {
  StartPlay();
  if (measure == BossFightFrame) {
    // In the arena, where the fight holds the camera.
    PlayerX = 400;
    PlayerY = 300;
  }
  Timed times;
  for (int f = 0; f < frames; ++f) {
    Refill(f);
    Player.state = PlayerNormal;  // keep the player alive and in play
    Player.hp = Player.hpMax;
    SceneState = measure == BossFightFrame ? SceneBossFight : ScenePlay;
    const bool wholeFrame = measure != UpdateOnly;
    const double start = CpuMilliseconds(), wallStart = WallMilliseconds();
    if (wholeFrame) {
      RunFrame();
    } else {
      PlayUpdate();
    }
    times.cpu.Add(CpuMilliseconds() - start);
    times.wall.Add(WallMilliseconds() - wallStart);
  }
  return times;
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

  const Timed update = Time(frames, UpdateOnly);
  std::printf("live: %d enemies, %d effects, %d enemy shots, %d boss shots, %d boss bullets\n",
              CountLiveEnemies(), CountLiveEffects(), CountFlyingEnemyShots(), CountLiveBossShots(),
              CountLiveBossBullets());
  update.Print("update");
  Time(frames, PlayFrame).Print("whole play frame");
  Time(frames, BossFightFrame).Print("whole boss-fight frame");
  for (int32_t stage = 2; stage <= PlayedStageCount; ++stage) {
    const Timed times = TimeLaterBoss(frames, stage);
    std::printf("stage %d boss, %s: %d gimmicks, %d boss shots, %d boss bullets live\n", stage,
                BusiestMoves[stage - 2].name, CountLiveGimmicks(), CountLiveBossShots(),
                CountLiveBossBullets());
    times.Print("whole boss-fight frame");
  }
  PlatformEnd();
  return 0;
}
