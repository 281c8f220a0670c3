// Slots of the fixed tables: every pool finds a free slot and counts its
// live ones the same way, by its own test of a slot.
#pragma once

#include <cstddef>
#include <cstdint>

// The lowest slot that isFree accepts, or -1 when the table is full.
template <typename T, std::size_t N, typename Test>
int32_t FindFree(const T (&table)[N], Test isFree) {
  for (std::size_t slot = 0; slot < N; ++slot) {
    if (isFree(table[slot])) return static_cast<int32_t>(slot);
  }
  return -1;
}

// How many slots isLive accepts.
template <typename T, std::size_t N, typename Test>
int32_t CountLive(const T (&table)[N], Test isLive) {
  int32_t n = 0;
  for (const T& entry : table) n += isLive(entry) ? 1 : 0;
  return n;
}
