// Slots of the fixed tables: every pool finds a free slot and counts its
// live ones the same way, by its own test of a slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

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

// Zeroes a table, writing only the pages that hold anything: a page never
// written stays unallocated, so clearing a large table that was hardly used
// (12 MB of enemy shots) costs a read instead of page faults and a fill.
template <typename T, std::size_t N>
void ClearTable(T (&table)[N]) {
  constexpr std::size_t Page = 4096;
  static const unsigned char zero[Page] = {};
  auto* bytes = reinterpret_cast<unsigned char*>(table);
  const std::size_t size = sizeof table;
  MapTablePages(table, size);
  for (std::size_t at = 0; at < size; at += Page) {
    const std::size_t n = size - at < Page ? size - at : Page;
    if (std::memcmp(bytes + at, zero, n) != 0) std::memset(bytes + at, 0, n);
  }
}
