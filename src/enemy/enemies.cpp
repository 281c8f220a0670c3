// The enemy table and its per-frame passes: spawning from the placements,
// the player's hits, the state steps, terrain and gravity, and the boxes.
#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/sound.h"
#include "world/state.h"
#include "world/tables.h"

// Indexed by slot. Placements name their slot outright, and a record whose state is zero
// (EnemyFree) counts as free, so a zeroed record is an empty slot.
Enemy Enemies[EnemyCapacity];

namespace {

// Placements spawn while the player is under 800 away, and records are freed only once their home
// point is 1000 or more away. The gap keeps an enemy near the edge from spawning and freeing on
// alternate frames.
constexpr double SpawnDistance = 800;
constexpr double DespawnDistance = 1000;
constexpr int32_t RandomSpawnPeriod = 100;
constexpr int32_t RandomEnemyHp = 10;
constexpr double RandomEnemySize = 64;
// Foot probes sit at the box's bottom corners, raised by their radius, so each circle's lowest
// point meets the box bottom.
constexpr double FootRadius = 15;
constexpr double BodyRadius = 40;

constexpr double Gravity = 0.5;
constexpr double FallSpeedLimit = 12;

// A hurt enemy is pushed away from the player while stateTimer is 0 to 9, and turns recovering
// when the timer passes 10.
constexpr int32_t HurtPushFrames = 9;
constexpr int32_t HurtFrames = 10;

constexpr int32_t DyingFrames = 30;
// The dying flight keeps inside an arena's width and above its floor, in
// absolute world coordinates.
constexpr double ArenaWidth = 800;
constexpr double ArenaFloor = 500;

// Sides reflects vx at an arena edge and keeps tumbling. StopAtSides halts vx and the tumble at an
// edge and reflects vy at the arena floor.
enum class Bounce { Sides, StopAtSides };

// The dying launch by the hit kind: vertical speed, sideways speed away from
// the player, an extra random upward part, and how the flight bounces.
struct DyingLaunch {
  double vy;
  double vx;
  int32_t randomUp;  // vy also loses RandomInt(randomUp) when above 0
  Bounce bounce;
};
constexpr DyingLaunch SlashLaunch = {-5, 20, 0, Bounce::Sides};
// Indexed by the record's hitKind, from 0 to 9.
constexpr DyingLaunch DyingLaunches[10] = {
    SlashLaunch,                  // 0
    SlashLaunch,                  // 1
    SlashLaunch,                  // 2
    SlashLaunch,                  // 3
    SlashLaunch,                  // 4
    SlashLaunch,                  // 5: unsettled; flies like a slash
    {-20, 5, 0, Bounce::Sides},   // 6
    {10, 10, 0, Bounce::StopAtSides},  // 7
    {-5, 40, 10, Bounce::Sides},  // 8
    SlashLaunch,                  // 9
};

// Centres the box on x, y: a 64-wide enemy at x = 100 spans 68 to 132.
void SetBox(Enemy& e) {
  e.left = e.x - e.width / 2;
  e.top = e.y - e.height / 2;
  e.right = e.left + e.width;
  e.bottom = e.top + e.height;
}

// Fills a free record as a fresh spawn; every other field stays zero.
void SpawnInto(int32_t slot, double x, double y, double width, double height, int32_t look,
               int32_t hp, int32_t pattern) {
  Enemy& e = Enemies[slot];
  // Clears the whole record first, so nothing of a previous occupant (spin, flip, timers,
  // headProbe) carries over.
  std::memset(&e, 0, sizeof e);
  e.state = EnemyActive;
  e.look = look;
  e.hp = hp;
  e.pattern = pattern;
  // The home point is the spawn point and never moves; despawning measures from it, not from where
  // the enemy has gone.
  e.homeX = e.x = x;
  e.homeY = e.y = y;
  e.width = width;
  e.height = height;
  SetBox(e);
  e.footProbeLeft = {x - width / 2, y + height / 2 - FootRadius, FootRadius};
  e.footProbeRight = {x + width / 2, y + height / 2 - FootRadius, FootRadius};
  e.bodyProbe = {x, y, BodyRadius};
}

double DistanceToPlayer(double x, double y) {
  const double dx = x - PlayerX;
  const double dy = y - PlayerY;
  return std::sqrt(dx * dx + dy * dy);
}


// Runs this frame's behaviour: a pattern for active and recovering enemies, the hurt or dying step
// for those states, and nothing for free or dead records.
void StepEnemyState(int32_t slot) {
  Enemy& e = Enemies[slot];
  const bool knownPattern = e.pattern >= 0 && e.pattern < EnemyPatternCount;
  switch (e.state) {
    case EnemyActive:
      if (knownPattern) EnemyPatterns[e.pattern](slot);
      break;
    case EnemyHurt:
      UpdateHurtEnemy(slot);
      break;
    case EnemyDying:
      UpdateDyingEnemy(slot);
      break;
    case EnemyRecovering:
      // stateTimer is 0 on entering recovery and is counted up after this call, so the enemy turns
      // active on the following frame; the pattern runs on both frames.
      if (e.stateTimer > 0) e.state = EnemyActive;
      // An index from a placement file outside the table would call past it.
      if (knownPattern) EnemyPatterns[e.pattern](slot);
      break;
    default:
      break;
  }
}

void EnemyTerrainAndGravity(Enemy& e) {
  const TerrainProbe feet[2] = {e.footProbeLeft, e.footProbeRight};
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const int32_t touched = QueryTerrain(feet, 2, &floor, &wall, nullptr, e.headProbe, e.bodyProbe, PlayerX, PlayerY);
  bool onGround = false;
  if (touched != 0 && floor != nullptr) {
    // Snaps only while falling, so a rising enemy is not pulled onto a floor; landing also ends a
    // jump.
    if (e.vy > 0) {
      e.vy = 0;
      e.jumping = 0;
      // Puts the box bottom on the floor line below x: with angle 0 and y1 = 300, a 64-tall enemy
      // gets y = 268.
      e.y = std::tan(floor->angle) * (e.x - floor->x1) + floor->y1 - e.height / 2;
    }
    onGround = true;
  }
  if (touched != 0 && wall != nullptr) {
    // The cross product's sign tells which side of the wall's line the centre is on. For a wall
    // from (100,0) to (100,100), an enemy at x = 90 gets -1000 and loses only a rightward vx; one
    // at x = 110 loses only a leftward one.
    const double side = (e.x - wall->x1) * (wall->y2 - wall->y1) - (wall->x2 - wall->x1) * (e.y - wall->y1);
    if ((side < 0 && e.vx > 0) || (side >= 0 && e.vx < 0)) e.vx = 0;
  }
  if (onGround) {
    // A jump starts only from the ground, and not on a frame whose landing just cleared jumping.
    if (e.jumping > 0) e.vy = e.jumpSpeed;
  } else if (e.floats == 0) {
    // Falling gains 0.5 a frame, so from rest it reaches the limit of 12 after 24 frames.
    e.vy += Gravity;
    if (e.vy > FallSpeedLimit) e.vy = FallSpeedLimit;
  }
}

}  // namespace

// Restarts the hurt state even mid-hurt; hp may drop to zero or below here, and CheckEnemyDeaths
// turns that into dying.
void HitEnemy(int32_t slot, int32_t damage) {
  Enemy& e = Enemies[slot];
  e.state = EnemyHurt;
  e.stateTimer = 0;
  e.hp -= damage;
  SpawnEnemyHitEffect(e.x, e.y);
  SoundRequests[SoundEnemyDamage] = 1;
}

void ClearEnemies() {
  ClearTable(Enemies);
  ClearTable(EnemyShots);
}

void FreeEnemy(int32_t slot) { std::memset(&Enemies[slot], 0, sizeof(Enemy)); }

void SpawnPlacedEnemies() {
  for (const EnemyPlacement& p : EnemyPlacements) {
    // A taken slot blocks its placement, so each placement has at most one record at a time.
    if (p.slot < 0 || p.slot >= EnemyCapacity || Enemies[p.slot].state != EnemyFree) continue;
    const double d = DistanceToPlayer(p.x, p.y);
    // Written as a negation so a not-a-number distance, as from an empty placement's position,
    // also skips; a distance of exactly 0 skips too.
    if (!(d > 0 && d < SpawnDistance)) continue;
    SpawnInto(p.slot, p.x, p.y, p.width, p.height, p.look, p.hp, p.pattern);
  }
}

void SpawnRandomEnemy() {
  if (SceneTimer % RandomSpawnPeriod != 0) return;
  const int32_t slot = FindFree(Enemies, [](const Enemy& e) { return e.state == EnemyFree; });
  if (slot < 0) return;
  const int32_t look = RandomInt(2);
  const double x = RandomInt(800);
  const double y = RandomInt(600);
  const int32_t pattern = RandomInt(EnemyPatternCount - 1);
  SpawnInto(slot, x, y, RandomEnemySize, RandomEnemySize, look, RandomEnemyHp, pattern);
}

void UpdateEnemies() {
  // Nothing here changes the terrain, so the thousand queries share one
  // broad phase.
  BeginTerrainBatch();
  for (int32_t slot = 0; slot < EnemyCapacity; ++slot) {
    Enemy& e = Enemies[slot];
    if (e.state <= EnemyFree) continue;
    // The despawn test comes before the step, so a record far from home is freed without running
    // its pattern.
    if (DistanceToPlayer(e.homeX, e.homeY) >= DespawnDistance) {
      FreeEnemy(slot);
      continue;
    }
    StepEnemyState(slot);
    // A pattern may free the record on its last frame; skipping the rest keeps the freed record
    // all zero.
    if (e.state == EnemyFree) continue;
    EnemyTerrainAndGravity(e);
    e.x += e.vx;
    e.y += e.vy;
    // Age and timer count after the step, so a pattern sees a = 0 on its first update.
    e.age += 1;
    e.stateTimer += 1;
  }
  EndTerrainBatch();
}

void UpdateHurtEnemy(int32_t slot) {
  Enemy& e = Enemies[slot];
  e.floats = 0;
  if (e.stateTimer <= HurtPushFrames) {
    e.vx = PlayerX - e.x > 0 ? -1 : 1;
    e.vy = -1;
  }
  if (e.stateTimer > HurtFrames) {
    e.state = EnemyRecovering;
    e.stateTimer = 0;
  }
}

void UpdateDyingEnemy(int32_t slot) {
  Enemy& e = Enemies[slot];
  e.floats = 0;
  const int32_t s = e.stateTimer;
  // After 30 frames the enemy becomes dead, with a death effect, a counted kill and a sound. Dead
  // records get no state step and are not drawn, but stay until they despawn.
  if (s >= DyingFrames) {
    SpawnEnemyDeathEffect(e.x, e.y);
    AreaKills += 1;
    SoundRequests[SoundEnemyDeath] = 1;
    e.state = EnemyDead;
    return;
  }
  // A kind without a launch of its own (any kind from outside the table)
  // flies like a slash, so that it still finishes dying.
  const int32_t k = e.hitKind;
  const DyingLaunch& launch = k >= 0 && k < 10 ? DyingLaunches[k] : SlashLaunch;
  // The launch is set once, on the frame stateTimer reads 1; later frames only bounce and spin.
  if (s == 1) {
    // For kind 8 this gives vy = -5 minus RandomInt(10), and a vx of 40 away from the player.
    e.vy = launch.vy - (launch.randomUp > 0 ? RandomInt(launch.randomUp) : 0);
    e.vx = IsPlayerRightOfEnemy(slot) ? -launch.vx : launch.vx;
  }
  // Edges lie half a width in from 0 and 800: a 64-wide enemy is at a side when x <= 32 or x >=
  // 768.
  const bool atSide = e.x >= ArenaWidth - e.width / 2 || e.x <= e.width / 2;
  if (launch.bounce == Bounce::Sides) {
    if (atSide) e.vx = -e.vx;
    e.spin = TumbleSpin(s);
  } else {
    if (atSide) {
      e.vx = 0;
    } else {
      e.spin = TumbleSpin(s);
    }
    if (e.y >= ArenaFloor - e.height / 2) e.vy = -e.vy;
  }
}

// Shifts each box and probe by this frame's velocity instead of recomputing them from x and y; the
// head probe stays where it is.
void MoveEnemyBoxes() {
  for (Enemy& e : Enemies) {
    if (e.state <= EnemyFree) continue;
    e.left += e.vx;
    e.top += e.vy;
    e.right += e.vx;
    e.bottom += e.vy;
    e.footProbeLeft.x += e.vx;
    e.footProbeLeft.y += e.vy;
    e.footProbeRight.x += e.vx;
    e.footProbeRight.y += e.vy;
    e.bodyProbe.x += e.vx;
    e.bodyProbe.y += e.vy;
    e.footProbeLeft.radius = FootRadius;
    e.footProbeRight.radius = FootRadius;
  }
}

void CheckEnemyDeaths() {
  for (Enemy& e : Enemies) {
    if (e.state <= EnemyFree || e.state == EnemyDead || e.hp > 0) continue;
    e.state = EnemyDying;
    FadeLevel = 255;
  }
}

bool IsPlayerRightOfEnemy(int32_t slot) { return PlayerX - Enemies[slot].x > 0; }

// Radians from the enemy to the player, in -π to π; 0 is straight to the right.
double AngleToPlayer(int32_t slot) {
  const Enemy& e = Enemies[slot];
  return std::atan2(PlayerY - e.y, PlayerX - e.x);
}

// Dying and dead records count too; only free ones are left out.
int32_t CountLiveEnemies() {
  return CountLive(Enemies, [](const Enemy& e) { return e.state != EnemyFree; });
}
