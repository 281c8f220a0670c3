// The game's one random generator: the same numbers for the same seed on
// every platform, so a seeded run repeats exactly.
#include <random>

#include "platform/platform.h"

namespace {

std::mt19937 Generator;  // seeded with its standard default until SeedRandom

}  // namespace

// Uniform 0..max by rejection: the standard distributions differ between
// library implementations.
int RandomInt(int max) {
  if (max <= 0) return 0;
  const uint32_t range = static_cast<uint32_t>(max) + 1;
  const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
  uint32_t v;
  do v = Generator(); while (v >= limit);
  return static_cast<int>(v % range);
}

void SeedRandom(uint32_t seed) { Generator.seed(seed); }
