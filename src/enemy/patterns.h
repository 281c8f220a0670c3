// The frame every behaviour pattern shares and the pattern families, for the
// table in patterns.cpp. Private to the enemy module.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "enemy/enemy.h"

// A lifetime no age reaches: the enemy stays until it despawns.
constexpr int32_t NoLifetime = INT32_MAX;
constexpr int32_t NoVolley = -1;

enum class Gravity : uint8_t {
  Walks,  // floats 0 every frame
  Flies,  // floats 1 every frame
  Kept,   // floats left alone
};

enum class Facing : uint8_t {
  Player,  // flip 1 while the player is to the right
  Fixed,   // flip left as it is
};

// The tail of every pattern, after its movement rule: removal on the frame
// the age reaches the lifetime (nothing else happens then), the gravity
// flag, the cell and the facing. `age` is the age the pattern was called with.
void EndPatternFrame(int32_t slot, int32_t age, int32_t lifetime, Gravity gravity, Facing facing);

// Arms the volley on its one frame; NoVolley arms nothing.
void ArmVolleyAt(int32_t slot, int32_t age, int32_t volley, int32_t frame);

// `before` until a = 100, standing until 220, then `after`.
double StopAndTurnSpeed(int32_t age, double before, double after);

// Where each pattern's row sits in its family's table; -1 for patterns of
// other families.
template <typename Row, size_t N>
constexpr std::array<int8_t, EnemyPatternCount> IndexRows(const Row (&rows)[N]) {
  std::array<int8_t, EnemyPatternCount> index{};
  index.fill(-1);
  for (size_t i = 0; i < N; ++i) {
    // Evaluated at compile time, so a pattern listed twice stops the build.
    if (index[rows[i].pattern] != -1) throw "pattern listed twice in a family";
    index[rows[i].pattern] = static_cast<int8_t>(i);
  }
  return index;
}

// A family member as a table entry: the family routine with the member's
// pattern number, which picks its row of values.
template <void (*Family)(int32_t slot, int32_t pattern), int32_t Pattern>
void Member(int32_t slot) {
  Family(slot, Pattern);
}

// ---- walkers (patterns_walkers.cpp) ----------------------------------------

void WalkBackAndForth(int32_t slot);                   // 0
void HopInPlace(int32_t slot);                         // 1
void WalkStraight(int32_t slot, int32_t pattern);      // 3, 4, 60, 61
void WalkStopAndTurn(int32_t slot, int32_t pattern);   // 5, 6
void PatrolAndHop(int32_t slot);                       // 19
void PatrolOnFoot(int32_t slot);                       // 20
void PatrolThenLeave(int32_t slot, int32_t pattern);   // 33, 36, 37, 38

// ---- simple fliers (patterns_fliers.cpp) -------------------------------------

void FlyWave(int32_t slot, int32_t pattern);           // 2, 48, 49, 53..56
void FlyStraight(int32_t slot, int32_t pattern);       // 29..32, 39, 40
void FlyStopAndTurn(int32_t slot, int32_t pattern);    // 16, 17, 44, 45
void FlyThenClimb(int32_t slot, int32_t pattern);      // 11..14
void FlyDipAndReturn(int32_t slot, int32_t pattern);   // 46, 47, 51, 52
void FlyLoop(int32_t slot, int32_t pattern);           // 76, 77

// ---- staged fliers (patterns_staged.cpp) -------------------------------------

void DescendAndRise(int32_t slot, int32_t pattern);    // 7, 8, 21, 22, 85, 86
void DescendAndSlide(int32_t slot, int32_t pattern);   // 9, 10
void DescendAndSoar(int32_t slot);                     // 18
void DescendAndDart(int32_t slot, int32_t pattern);    // 89, 90
void GlideThenWander(int32_t slot, int32_t pattern);   // 15, 24..27, 42, 43, 50, 57..59, 62..65, 70, 71, 75
void GlideToCentre(int32_t slot, int32_t pattern);     // 41, 87, 88
void HoverAndDash(int32_t slot, int32_t pattern);      // 23, 28, 34, 35, 66..69, 72..74, 78..84
void GlideAndCharge(int32_t slot, int32_t pattern);    // 91, 92
