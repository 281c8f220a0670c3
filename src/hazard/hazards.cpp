// The arena hazards: the wind of the third stage, the lava of the fourth and
// the rocks of the fifth. The images the stage loaders set live with the
// loaders.
#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "effect/effect.h"
#include "hazard/hazard.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/sound.h"
#include "world/state.h"
#include "world/tables.h"

// A slot is free by its state alone: any record whose state is GimmickFree counts as free whatever
// its other fields hold, and TakeGimmick zeroes it before reuse.
GimmickObject GimmickObjects[GimmickCapacity];

namespace {

constexpr int32_t WindPeriod = 1000;
// A gust lasts 120 frames, the same as the life of its streak effects.
constexpr int32_t WindDuration = 120;
constexpr double WindPush = 5;

constexpr int32_t LavaCycle = 1200;
constexpr int32_t LavaSmallEnd = 100;   // frames 0..99 of a cycle: small blobs
constexpr int32_t LavaSpoutEnd = 400;   // frames 100..399: high spouts
constexpr int32_t LavaSpawnPeriod = 10;
constexpr int32_t LavaLaneCount = 3;
constexpr double LavaLaneStep = 300;
constexpr double LavaLaneX = 100;
constexpr double LavaStartY = 580;
constexpr double LavaSmallLift = 3;
constexpr double LavaSpoutLift = 15;
constexpr double LavaSize = 32;
constexpr double LavaGravity = 0.5;
constexpr double BattedSpeed = 20;
constexpr double BattedLift = 5;
constexpr int32_t BattedLiftSpread = 5;

constexpr int32_t RockPeriod = 1000;
constexpr double RockLeftX = -100, RockRightX = 900;
constexpr double RockSpeed = 4;
constexpr double RockStartY = 268;
constexpr double RockSize = 64;
constexpr double RockProbeRadius = 64;
constexpr double RockRestHeight = 32;  // half the probe radius, above the floor line
constexpr double RockGravity = 0.5;
constexpr double RockFallLimit = 12;

// One turn of the spin takes 120 frames: 2 pi / 120 in the game's digits.
constexpr double SpinStep = 0.052359877166666666;
constexpr int32_t SpinFrames = 120;
constexpr int32_t FrameHold = 10;  // frames each of the four images is shown

// Objects past these bounds are gone for good.
constexpr double AreaLeft = -100, AreaRight = 900, AreaTop = -100, AreaBottom = 700;

// The lane of the running lava cycle.
int32_t LavaLane;

// A fresh record, cleared to zero; nullptr when the table is full.
GimmickObject* TakeGimmick(int32_t* slotOut) {
  const int32_t slot = FindFreeGimmick();
  if (slot < 0) return nullptr;
  GimmickObject& g = GimmickObjects[slot];
  // Zeroing starts counter, spin, duration and both velocities at 0 for every new hazard, so
  // spawners set only what differs.
  std::memset(&g, 0, sizeof g);
  if (slotOut) *slotOut = slot;
  return &g;
}

// width and height must be set before this call, as the spawners do, or the box collapses to a
// point.
void SetBox(GimmickObject& g, double left, double top) {
  g.left = left;
  g.top = top;
  g.right = left + g.width;
  g.bottom = top + g.height;
}

// The centre and the box move together, so the box used for batting stays on the drawn blob.
void MoveBy(GimmickObject& g, double dx, double dy) {
  g.x += dx;
  g.y += dy;
  g.left += dx;
  g.right += dx;
  g.top += dy;
  g.bottom += dy;
}

double Spin(const GimmickObject& g) {
  // For example, counter 30 gives 30 * 0.05236, about 1.571, a quarter turn; the sign follows vx,
  // so a rock moving left at -4 turns the other way.
  const double spin = (g.counter % SpinFrames) * SpinStep;
  return g.vx <= 0 ? -spin : spin;
}

// A uniform value in [-5, 5] on the game's 10000 steps.
double LavaSpread() { return RandomInt(10000) * 10.0 / 10000 - 5; }

void SpawnLava(double lift) {
  GimmickObject* g = TakeGimmick(nullptr);
  if (!g) return;
  g->state = GimmickActive;
  // Lanes 0, 1 and 2 put the blob at x 100, 400 and 700.
  g->x = LavaLaneStep * LavaLane + LavaLaneX;
  g->y = LavaStartY;
  g->vx = LavaSpread();
  // Upward is negative y. A spout with lift 15 starts rising at 10 to 20 pixels a frame, while a
  // small blob starts anywhere from 8 up to 2 down.
  g->vy = LavaSpread() - lift;
  g->width = g->height = LavaSize;
  SetBox(*g, g->x - LavaSize / 2, g->y - LavaSize / 2);
}

void SpawnLavaByCycle() {
  const int32_t t = SceneTimer;
  // Timer 0 spawns nothing and keeps the lane left by ClearGimmicks.
  if (t < 1) return;
  const int32_t q = t % LavaCycle;
  // The lane is picked only at the start of each 1200-frame cycle (timer 1200, 2400 and so on), so
  // every blob in one cycle shares it.
  if (q == 0) LavaLane = RandomInt(LavaLaneCount - 1);
  // For example, t 1250 gives q 50, a small blob; t 1500 gives q 300, a spout; t 2000 gives q 800
  // and nothing; frames between multiples of 10 spawn nothing either.
  if (t % LavaSpawnPeriod != 0) return;
  if (q < LavaSmallEnd) {
    SpawnLava(LavaSmallLift);
  } else if (q < LavaSpoutEnd) {
    SpawnLava(LavaSpoutLift);
  }
}

void MoveLava(GimmickObject& g) {
  // Gravity is added before the move, so a blob starting at vy -15 first moves by -14.5.
  g.vy += LavaGravity;
  MoveBy(g, g.vx, g.vy);
  g.spin = Spin(g);
  g.counter += 1;
  // Live and batted blobs alike are freed once their centre passes the area bounds; nothing else
  // frees lava.
  if (g.x > AreaRight || g.x < AreaLeft || g.y < AreaTop || g.y > AreaBottom) {
    g.state = GimmickFree;
  }
}

void BatLava(int32_t slot) {
  GimmickObject& g = GimmickObjects[slot];
  const PlayerAttackRecord& a = PlayerAttack;
  if (a.active <= 0 || !BoxesOverlap(a.left, a.top, a.right, a.bottom, g.left, g.top, g.right,
                                     g.bottom)) {
    return;
  }
  g.state = GimmickBatted;
  // A blob to the right of the player flies right at 20, and one to the left or level with the
  // player flies left, away from the swing.
  g.vx = PlayerX - g.x < 0 ? BattedSpeed : -BattedSpeed;
  g.vy = -BattedLift - RandomInt(BattedLiftSpread);
  SoundRequests[SoundEnemyDamage] = 1;
  SpawnGimmickHitEffect(slot);
}

void RollRock(GimmickObject& g) {
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  QueryTerrain(&g.bodyProbe, 1, &floor, &wall, &ceiling, g.bodyProbe, g.bodyProbe, PlayerX, PlayerY);
  if (floor) {
    if (g.vy > 0) {
      g.vy = 0;
      // The centre is set on the floor line under x, 32 above it, and only while falling. For a
      // flat floor (angle 0) with y1 300, the rock's y becomes 268.
      g.y = std::tan(floor->angle) * (g.x - floor->x1) + floor->y1 - RockRestHeight;
    }
  } else {
    g.vy += RockGravity;
    // Off the floor the fall speed grows by 0.5 a frame up to 12, which it reaches after 24 frames
    // of falling from rest.
    if (g.vy >= RockFallLimit) g.vy = RockFallLimit;
  }
  MoveBy(g, g.vx, g.vy);
  // The probe is moved here by hand because MoveBy leaves it alone, and the next frame's terrain
  // query reads it.
  g.bodyProbe.x += g.vx;
  g.bodyProbe.y += g.vy;
  g.spin = Spin(g);
  g.counter += 1;
}

}  // namespace

int32_t FindFreeGimmick() {
  return FindFree(GimmickObjects, [](const GimmickObject& g) { return g.state == GimmickFree; });
}

int32_t CountLiveGimmicks() {
  return CountLive(GimmickObjects, [](const GimmickObject& g) { return g.state > GimmickFree; });
}

void ClearGimmicks() {
  std::memset(GimmickObjects, 0, sizeof GimmickObjects);
  // With the lane reset, blobs before the first pick at timer 1200 use lane 0.
  LavaLane = 0;
}

void UpdateWindGimmick() {
  // Timer 0 also counts as a multiple, so a gust can start on the scene's first frame.
  if (SceneTimer % WindPeriod == 0) {
    int32_t slot = -1;
    if (GimmickObject* g = TakeGimmick(&slot)) {
      g->state = GimmickActive;
      g->duration = WindDuration;
      g->vx = RandomInt(1) == 0 ? WindPush : -WindPush;
      SpawnWindGusts(slot);
      SoundRequests[SoundWind] = 1;
    }
  }
  for (GimmickObject& g : GimmickObjects) {
    if (g.state == GimmickActive) {
      // Once the player is out of the band the gust is spent.
      const double half = Player.boxWidth / 2;
      if (PlayerX > ScreenWidth - half || PlayerX < half) g.vx = 0;
      PlayerX += g.vx;
      // The attack box and its start point move with the player, so a swing in progress stays with
      // them.
      PlayerAttack.left += g.vx;
      PlayerAttack.right += g.vx;
      PlayerAttack.startX += g.vx;
    }
    // This runs for every slot, free ones included: a free slot's duration is 0, so it stays free,
    // and a gust is freed on the frame its counter reaches 120.
    if (g.counter >= g.duration) g.state = GimmickFree;
    g.counter += 1;
  }
}

void UpdateLavaGimmick() {
  SpawnLavaByCycle();
  for (GimmickObject& g : GimmickObjects) {
    // Every blob moves before any is batted, so the attack is tested against this frame's
    // positions.
    if (g.state > GimmickFree) MoveLava(g);
  }
  for (int32_t slot = 0; slot < GimmickCapacity; ++slot) {
    // Batted blobs are tested as well, so a blob still inside the attack box is struck again, with
    // sound and spark, on each such frame.
    if (GimmickObjects[slot].state > GimmickFree) BatLava(slot);
  }
}

void UpdateRockGimmick() {
  if (SceneTimer % RockPeriod == 0) {
    if (GimmickObject* g = TakeGimmick(nullptr)) {
      g->state = GimmickActive;
      const bool fromLeft = RandomInt(1) == 0;
      g->x = fromLeft ? RockLeftX : RockRightX;
      g->vx = fromLeft ? RockSpeed : -RockSpeed;
      g->y = RockStartY;
      g->width = g->height = RockSize;
      g->bodyProbe = {g->x, g->y, RockProbeRadius};
      SetBox(*g, g->x - RockSize / 2, g->y - RockSize / 2);
    }
  }
  // Nothing here changes the terrain, so the rocks share one broad phase.
  BeginTerrainBatch();
  for (GimmickObject& g : GimmickObjects) {
    // Only active rocks roll, and since nothing here frees them they keep their slots until
    // ClearGimmicks.
    if (g.state == GimmickActive) RollRock(g);
  }
  EndTerrainBatch();
}

void SpawnGimmickHitEffect(int32_t slot) {
  // A slot outside the table would read past it.
  if (slot < 0 || slot >= GimmickCapacity) return;
  SpawnHitBurst(GimmickObjects[slot].x, GimmickObjects[slot].y, EffectHitSpark, EffectHitSpoke);
}

void SpawnWindGusts(int32_t slot) {
  if (slot < 0 || slot >= GimmickCapacity) return;
  const GimmickObject& g = GimmickObjects[slot];
  // Eight streaks start at x -400 through 1000 in steps of 200, wider than the screen. Each lives
  // 120 frames, like the gust, and moves at the gust's vx; a gust's vy is 0.
  for (int32_t i = 0; i < 8; ++i) {
    Effect* e = SpawnSprite(EffectWindGust, WindEffectImage, -400 + 200 * i, ScreenHeight / 2, 100,
                            1.0);
    if (!e) continue;
    e->life = 120;
    e->vx = g.vx;
    e->vy = g.vy;
  }
}

void DrawGimmicks() {
  if (!HazardPictureLoaded) return;
  for (const GimmickObject& g : GimmickObjects) {
    if (g.state <= GimmickFree) continue;
    // Each of the four images shows for 10 frames: counter 25 gives 25 % 40 = 25, then 25 / 10 =
    // 2, so image 2 is drawn.
    const int32_t image = GimmickImages[(g.counter % (FrameHold * GimmickImageCount)) / FrameHold];
    DrawImageRotatedF(static_cast<float>(g.x), static_cast<float>(g.y), 1.0, g.spin, image, 1, 0);
  }
}
