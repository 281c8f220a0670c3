// Staged fliers: an easing glide in, a hover, then they leave, wander off on
// a random heading, dash about or charge the player; some fire a volley on
// the way.
//
// A glide of D pixels over T frames starts at 2D/T and loses 2D/T² each
// later frame; the quotients are written out as the game computes them.
#include <cmath>

#include "enemy/patterns.h"
#include "world/gamemath.h"

namespace {

// ---- glide down, hold, rise away (7, 8, 21, 22, 85, 86) ----------------------

// vy starts at `startVy` and slows by `slowing` until `slowEnd`; then both
// speeds are held at 0 until `riseFrom` (no hold when they are equal); from
// there vy loses `rise` every frame.
struct RiseRow {
  int32_t pattern;
  double startVy, slowing;
  int32_t slowEnd, riseFrom;
  double vx, rise;
};
constexpr RiseRow RiseRows[] = {
    {7, 1000.0 / 90, 1000.0 / 8100, 120, 180, 1, 0.06},
    {8, 1000.0 / 90, 1000.0 / 8100, 120, 180, -1, 0.04},
    {21, 700.0 / 120, 700.0 / (120 * 120), 120, 180, 1, 0.04},
    {22, 700.0 / 120, 700.0 / (120 * 120), 120, 180, -1, 0.04},
    {85, 1000.0 / 60, 1000.0 / 3600, 60, 60, 1, 0.06},
    {86, 1000.0 / 60, 1000.0 / 3600, 60, 60, -1, 0.04},
};
constexpr auto RiseRowOf = IndexRows(RiseRows);
constexpr int32_t DescenderLifetime = 400;

// ---- glide down, then slide sideways (9, 10) ---------------------------------

struct SlideRow {
  int32_t pattern;
  double driftVx, slideVx;
};
constexpr SlideRow SlideRows[] = {{9, 1, 5}, {10, -1, -5}};
constexpr auto SlideRowOf = IndexRows(SlideRows);

// ---- glide down fast, dart off sideways (89, 90) -----------------------------

struct DartRow {
  int32_t pattern;
  double dartVx;
};
constexpr DartRow DartRows[] = {{89, 9}, {90, -9}};
constexpr auto DartRowOf = IndexRows(DartRows);

// ---- glide in, stop, wander off on a random heading --------------------------

enum class Axis : uint8_t { X, Y };

// The glide runs along `axis` from `startSpeed`, losing `slowing` each frame
// until `slowEnd`; at `stopAt` (if any) that speed becomes 0; a heading is
// drawn at `headingAt` and taken at `speed` from `moveAt`.
struct WanderRow {
  int32_t pattern;
  Axis axis;
  double startSpeed, slowing;
  int32_t slowEnd, stopAt, headingAt, moveAt;
  double speed;
  int32_t volley, volleyAt;
  int32_t lifetime;
};
constexpr int32_t NoStop = -1;
constexpr WanderRow WanderRows[] = {
    {15, Axis::Y, 1200.0 / 90, 1200.0 / 8100, 90, 90, 90, 120, 5, NoVolley, 0, 400},
    {50, Axis::Y, 1200.0 / 90, 1200.0 / 8100, 90, 90, 90, 120, 5, VolleyFan, 90, 400},
    {59, Axis::Y, 1200.0 / 90, 1200.0 / 8100, 90, 90, 90, 120, 5, VolleyAimed, 90, 400},
    {70, Axis::Y, 1200.0 / 45, 1200.0 / 2025, 45, 45, 45, 120, 10, NoVolley, 0, 400},
    {75, Axis::Y, 1200.0 / 45, 1200.0 / 2025, 45, 45, 45, 120, 10, VolleyFan, 45, 400},
    {71, Axis::Y, 1200.0 / 45, 1200.0 / 2025, 45, 45, 45, 120, 10, VolleyAimed, 45, 400},
    {24, Axis::X, 500.0 / 60, 500.0 / 3600, 60, NoStop, 90, 90, 5, NoVolley, 0, 600},
    {25, Axis::X, -500.0 / 60, -500.0 / 3600, 60, NoStop, 90, 90, 5, NoVolley, 0, 600},
    {26, Axis::X, 20, 1200.0 / 3600, 60, NoStop, 90, 90, 5, NoVolley, 0, 600},
    {27, Axis::X, -20, -1200.0 / 3600, 60, NoStop, 90, 90, 5, NoVolley, 0, 600},
    {42, Axis::X, 20, 1200.0 / 3600, 60, NoStop, 90, 90, 5, VolleyFan, 60, 600},
    {43, Axis::X, -20, -1200.0 / 3600, 60, NoStop, 90, 90, 5, VolleyFan, 60, 600},
    {57, Axis::X, 20, 1200.0 / 3600, 60, NoStop, 90, 90, 5, VolleyAimed, 60, 600},
    {58, Axis::X, -20, -1200.0 / 3600, 60, NoStop, 90, 90, 5, VolleyAimed, 60, 600},
    {65, Axis::X, -20, -1200.0 / 3600, 60, NoStop, 90, 90, 10, VolleyAimed, 60, 600},
    {62, Axis::X, 40, 1200.0 / 900, 30, 30, 90, 90, 10, NoVolley, 0, 600},
    {63, Axis::X, -40, -1200.0 / 900, 30, NoStop, 90, 90, 10, NoVolley, 0, 600},
    {64, Axis::X, 40, 1200.0 / 900, 30, NoStop, 90, 90, 10, VolleyAimed, 30, 600},
};
constexpr auto WanderRowOf = IndexRows(WanderRows);

// ---- glide to the centre point (41, 87, 88) ----------------------------------

// An absolute world point, whatever the stage: far-off enemies streak across
// the stage to it.
constexpr double CentreX = 400;
constexpr double CentreY = 400;

struct CentreRow {
  int32_t pattern;
  int32_t glideFrames, wanderAt;
  int32_t volley, volleyAt;
};
constexpr CentreRow CentreRows[] = {
    {41, 90, 120, NoVolley, 0},
    {87, 45, 90, NoVolley, 0},
    {88, 45, 90, VolleyAimed, 70},
};
constexpr auto CentreRowOf = IndexRows(CentreRows);
constexpr double CentreWanderSpeed = 5;
constexpr int32_t CentreLifetime = 600;

// ---- glide in, hover, dash about ---------------------------------------------

enum class Arrival : uint8_t { Down, Right, Left };

// Glide of `distance` over `glideFrames`; each dash loses `brake` per frame;
// from `riseFrom` the enemy also drifts upwards ever faster.
struct DashRow {
  int32_t pattern;
  Arrival arrival;
  double distance;
  int32_t glideFrames;
  double brake;
  int32_t riseFrom, lifetime;
  int32_t volley;
};
// 1/18 brings a dash to rest on its 60th frame; 2/9 stops it on the 15th and
// sends it back, 10 pixels a frame by the 60th.
constexpr double SoftBrake = 1.0 / 18;
constexpr double HardBrake = 2.0 / 9;
constexpr DashRow DashRows[] = {
    {23, Arrival::Down, 450, 90, SoftBrake, 400, 600, NoVolley},
    {28, Arrival::Down, 600, 90, SoftBrake, 400, 600, NoVolley},
    {72, Arrival::Down, 600, 45, SoftBrake, 400, 600, NoVolley},
    {82, Arrival::Down, 600, 45, SoftBrake, 800, 1000, NoVolley},
    {73, Arrival::Down, 600, 45, SoftBrake, 400, 600, VolleyAimed},
    {83, Arrival::Down, 600, 45, SoftBrake, 800, 1000, VolleyAimed},
    {74, Arrival::Down, 600, 45, SoftBrake, 400, 600, VolleyFan},
    {84, Arrival::Down, 600, 45, SoftBrake, 800, 1000, VolleyFan},
    {34, Arrival::Right, 800, 90, SoftBrake, 400, 600, NoVolley},
    {66, Arrival::Right, 800, 45, SoftBrake, 400, 600, NoVolley},
    {78, Arrival::Right, 800, 45, SoftBrake, 800, 1000, NoVolley},
    {68, Arrival::Right, 800, 45, SoftBrake, 400, 600, VolleyAimed},
    {80, Arrival::Right, 800, 45, SoftBrake, 800, 1000, VolleyAimed},
    {35, Arrival::Left, 800, 90, SoftBrake, 400, 600, NoVolley},
    {67, Arrival::Left, 800, 45, HardBrake, 400, 600, NoVolley},
    {79, Arrival::Left, 800, 45, HardBrake, 800, 1000, NoVolley},
    {69, Arrival::Left, 800, 45, HardBrake, 400, 600, VolleyAimed},
    {81, Arrival::Left, 800, 45, HardBrake, 800, 1000, VolleyAimed},
};
constexpr auto DashRowOf = IndexRows(DashRows);
constexpr int32_t DashVolleyAt = 90;
constexpr int32_t DashFrom = 120;
constexpr int32_t DashFrames = 60;
constexpr double DashSpeed = 10.0 / 3;
constexpr double DashRise = 0.5;

// ---- diagonal glide, then a charge (91, 92) ----------------------------------

struct ChargeRow {
  int32_t pattern;
  double glideAngle;
  Facing facing;
};
constexpr ChargeRow ChargeRows[] = {
    {91, QuarterPi, Facing::Fixed},
    {92, 5 * Pi / 4, Facing::Player},
};
constexpr auto ChargeRowOf = IndexRows(ChargeRows);
constexpr double ChargeGlideSpeed = 5;
constexpr double ChargeGlideSlowing = 5.0 / 60;
// The heading is taken ten frames before the charge, so the charge goes to
// where the player was.
constexpr int32_t ChargeAimAt = 170;
constexpr int32_t ChargeAt = 180;
constexpr double ChargeSpeed = 15;
constexpr int32_t ChargeLifetime = 400;

void TakeRandomHeading(Enemy& e) { e.heading = RandomAngle(); }

void MoveAlongHeading(Enemy& e, double speed) {
  e.vx = speed * std::cos(e.heading);
  e.vy = speed * std::sin(e.heading);
}

}  // namespace

void DescendAndRise(int32_t slot, int32_t pattern) {
  const int8_t i = RiseRowOf[pattern];
  if (i < 0) return;
  const RiseRow& row = RiseRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a == 0) {
    e.vy = row.startVy;
    e.vx = row.vx;
  } else if (a < row.slowEnd) {
    e.vy -= row.slowing;
  } else if (a < row.riseFrom) {
    e.vx = 0;
    e.vy = 0;
  } else {
    e.vy -= row.rise;
  }
  EndPatternFrame(slot, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndSlide(int32_t slot, int32_t pattern) {
  const int8_t i = SlideRowOf[pattern];
  if (i < 0) return;
  const SlideRow& row = SlideRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a == 0) {
    e.vy = 1000.0 / 120;
    e.vx = row.driftVx;
  } else if (a < 120) {
    e.vy -= 1000.0 / (120 * 120);
  } else if (a < 180) {
    e.vx = row.slideVx;
  }
  EndPatternFrame(slot, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndSoar(int32_t slot) {
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a == 0) {
    e.vy = 10;
    e.vx = 0;
  } else if (a < 90) {
    e.vy -= 900.0 / 8100;
  } else if (a == 90) {
    e.vy = 0;
  } else if (a >= 120) {
    e.vy -= 0.5;
  }
  EndPatternFrame(slot, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndDart(int32_t slot, int32_t pattern) {
  const int8_t i = DartRowOf[pattern];
  if (i < 0) return;
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a == 0) {
    e.vy = 1200.0 / 45;
    e.vx = 0;
  } else if (a < 45) {
    e.vy -= 1200.0 / 2025;
  } else if (a == 45) {
    e.vy = 0;
  } else if (a == 90) {
    e.vx = DartRows[i].dartVx;
  }
  EndPatternFrame(slot, a, DescenderLifetime, Gravity::Flies, Facing::Fixed);
}

void GlideThenWander(int32_t slot, int32_t pattern) {
  const int8_t i = WanderRowOf[pattern];
  if (i < 0) return;
  const WanderRow& row = WanderRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  double& along = row.axis == Axis::X ? e.vx : e.vy;
  double& across = row.axis == Axis::X ? e.vy : e.vx;
  if (a == 0) {
    along = row.startSpeed;
    across = 0;
  } else if (a < row.slowEnd) {
    along -= row.slowing;
  }
  if (a == row.stopAt) along = 0;
  if (a == row.headingAt) TakeRandomHeading(e);
  if (a == row.moveAt) MoveAlongHeading(e, row.speed);
  ArmVolleyAt(slot, a, row.volley, row.volleyAt);
  EndPatternFrame(slot, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void GlideToCentre(int32_t slot, int32_t pattern) {
  const int8_t i = CentreRowOf[pattern];
  if (i < 0) return;
  const CentreRow& row = CentreRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  const double dx = CentreX - e.homeX;
  const double dy = CentreY - e.homeY;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double b = std::atan2(dy, dx);
  const int32_t t = row.glideFrames;
  if (a == 0) {
    e.vx = 2 * d / t * std::cos(b);
    e.vy = 2 * d / t * std::sin(b);
  } else if (a < t) {
    e.vx -= 2 * d / (t * t) * std::cos(b);
    e.vy -= 2 * d / (t * t) * std::sin(b);
  } else if (a == t) {
    e.vx = 0;
    e.vy = 0;
  }
  if (a == row.wanderAt) {
    TakeRandomHeading(e);
    MoveAlongHeading(e, CentreWanderSpeed);
  }
  ArmVolleyAt(slot, a, row.volley, row.volleyAt);
  EndPatternFrame(slot, a, CentreLifetime, Gravity::Flies, Facing::Player);
}

void HoverAndDash(int32_t slot, int32_t pattern) {
  const int8_t i = DashRowOf[pattern];
  if (i < 0) return;
  const DashRow& row = DashRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  const int32_t t = row.glideFrames;
  const double sign = row.arrival == Arrival::Left ? -1 : 1;
  double& along = row.arrival == Arrival::Down ? e.vy : e.vx;
  double& across = row.arrival == Arrival::Down ? e.vx : e.vy;
  if (a == 0) {
    along = sign * (2 * row.distance / t);
    across = 0;
  } else if (a < t) {
    along -= sign * (2 * row.distance / (t * t));
  } else if (a == t) {
    along = 0;
  }
  ArmVolleyAt(slot, a, row.volley, DashVolleyAt);
  if (a >= DashFrom) {
    if (a % DashFrames == 0) {
      TakeRandomHeading(e);
      MoveAlongHeading(e, DashSpeed);
    }
    e.vx -= row.brake * std::cos(e.heading);
    e.vy -= row.brake * std::sin(e.heading);
  }
  if (a >= row.riseFrom) e.vy -= DashRise;
  EndPatternFrame(slot, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void GlideAndCharge(int32_t slot, int32_t pattern) {
  const int8_t i = ChargeRowOf[pattern];
  if (i < 0) return;
  const ChargeRow& row = ChargeRows[i];
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  const double c = std::cos(row.glideAngle);
  const double s = std::sin(row.glideAngle);
  if (a == 0) {
    e.vx = ChargeGlideSpeed * c;
    e.vy = ChargeGlideSpeed * s;
  } else if (a < 60) {
    e.vx -= ChargeGlideSlowing * c;
    e.vy -= ChargeGlideSlowing * s;
  } else if (a == 60) {
    e.vx = 0;
    e.vy = 0;
  }
  if (a == ChargeAimAt) e.heading = AngleToPlayer(slot);
  if (a == ChargeAt) MoveAlongHeading(e, ChargeSpeed);
  EndPatternFrame(slot, a, ChargeLifetime, Gravity::Flies, row.facing);
}
