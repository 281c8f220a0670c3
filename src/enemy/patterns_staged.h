// Staged fliers: their rows and routines (patterns_staged.cpp).
//
// A glide of D pixels over T frames starts at 2D/T and loses 2D/T² each
// later frame; the quotients are written out as the game computes them.
#pragma once

#include "enemy/patterns.h"
#include "world/gamemath.h"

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
inline constexpr RiseRow RiseRows[] = {
    {7, 1000.0 / 90, 1000.0 / 8100, 120, 180, 1, 0.06},
    {8, 1000.0 / 90, 1000.0 / 8100, 120, 180, -1, 0.04},
    {21, 700.0 / 120, 700.0 / (120 * 120), 120, 180, 1, 0.04},
    {22, 700.0 / 120, 700.0 / (120 * 120), 120, 180, -1, 0.04},
    {85, 1000.0 / 60, 1000.0 / 3600, 60, 60, 1, 0.06},
    {86, 1000.0 / 60, 1000.0 / 3600, 60, 60, -1, 0.04},
};

// ---- glide down, then slide sideways (9, 10) ---------------------------------

struct SlideRow {
  int32_t pattern;
  double driftVx, slideVx;
};
inline constexpr SlideRow SlideRows[] = {{9, 1, 5}, {10, -1, -5}};

// ---- glide down fast, dart off sideways (89, 90) -----------------------------

struct DartRow {
  int32_t pattern;
  double dartVx;
};
inline constexpr DartRow DartRows[] = {{89, 9}, {90, -9}};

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
inline constexpr WanderRow WanderRows[] = {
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

// ---- glide to the centre point (41, 87, 88) ----------------------------------

struct CentreRow {
  int32_t pattern;
  int32_t glideFrames, wanderAt;
  int32_t volley, volleyAt;
};
inline constexpr CentreRow CentreRows[] = {
    {41, 90, 120, NoVolley, 0},
    {87, 45, 90, NoVolley, 0},
    {88, 45, 90, VolleyAimed, 70},
};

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
inline constexpr DashRow DashRows[] = {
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

// ---- diagonal glide, then a charge (91, 92) ----------------------------------

struct ChargeRow {
  int32_t pattern;
  double glideAngle;
  Facing facing;
};
inline constexpr ChargeRow ChargeRows[] = {
    {91, QuarterPi, Facing::Fixed},
    {92, 5 * Pi / 4, Facing::Player},
};

void DescendAndSoar(int32_t slot);  // pattern 18
void DescendAndRise(Enemy& e, int32_t a, const RiseRow& row);
void DescendAndSlide(Enemy& e, int32_t a, const SlideRow& row);
void DescendAndDart(Enemy& e, int32_t a, const DartRow& row);
void GlideThenWander(Enemy& e, int32_t a, const WanderRow& row);
void GlideToCentre(Enemy& e, int32_t a, const CentreRow& row);
void HoverAndDash(Enemy& e, int32_t a, const DashRow& row);
void GlideAndCharge(Enemy& e, int32_t a, const ChargeRow& row);
