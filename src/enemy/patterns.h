// The frame every behaviour pattern shares and the way a family member
// becomes an entry of the table in patterns.cpp. Private to the enemy module,
// as are the family headers patterns_*.h.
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

inline int32_t SlotOf(const Enemy& e) { return static_cast<int32_t>(&e - Enemies); }

// The tail of every pattern, after its movement rule: removal on the frame
// the age reaches the lifetime (nothing else happens then), the gravity
// flag, the cell and the facing. `a` is the age the pattern was called with.
void EndPatternFrame(Enemy& e, int32_t a, int32_t lifetime, Gravity gravity, Facing facing);

// Arms the volley on its one frame; NoVolley arms nothing.
void ArmVolleyAt(Enemy& e, int32_t a, int32_t volley, int32_t frame);

// `before` until a = 100, standing until 220, then `after`.
double StopAndTurnSpeed(int32_t a, double before, double after);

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

template <const auto& Rows>
inline constexpr auto RowIndex = IndexRows(Rows);

// A family member as a table entry: the family routine with the enemy, its
// age and the member's row of values, which is found when the table is built.
template <auto Family, const auto& Rows, int32_t Pattern>
void Member(int32_t slot) {
  constexpr int8_t row = RowIndex<Rows>[Pattern];
  static_assert(row >= 0, "pattern without a row in its family's table");
  Enemy& e = Enemies[slot];
  Family(e, e.age, Rows[row]);
}
