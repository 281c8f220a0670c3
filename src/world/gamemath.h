// The game's own numbers and the small geometry every module shares.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The game's PI is 3.14159263, not the true value; every fraction of it is
// computed from this one in double precision.
constexpr double Pi = 3.14159263;
constexpr double HalfPi = Pi / 2;
constexpr double QuarterPi = Pi / 4;
constexpr double ThreeQuarterPi = Pi * 3 / 4;
constexpr double TwoPi = Pi * 2;
constexpr double FourPi = Pi * 4;

// Strict overlap: boxes that only touch do not overlap.
inline bool BoxesOverlap(double aLeft, double aTop, double aRight, double aBottom,
                         double bLeft, double bTop, double bRight, double bBottom) {
  return aRight > bLeft && aBottom > bTop && aLeft < bRight && aTop < bBottom;
}

// A uniform value from -x to +x in 10001 steps, both ends included.
inline double RandomSpread(double x) { return RandomInt(10000) * (2 * x) / 10000 - x; }

// One turn every 10 frames: the spin of a tumbling body on frame t.
inline double TumbleSpin(int32_t t) { return (t % 10) * (Pi / 5); }

// A random angle from -2 PI to +2 PI.
inline double RandomAngle() { return RandomInt(10000) * FourPi / 10000 - TwoPi; }
