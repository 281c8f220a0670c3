// The ending: a clear-level picture rated by the enemies defeated over the
// run, with their number in four digits, fading in and out.
#include "assets/assets.h"
#include "flow/flow.h"
#include "platform/platform.h"
#include "world/state.h"

namespace {

// The least total of each clear level, lowest first.
constexpr int32_t ClearLevelCount = 4;
constexpr int32_t ClearLevelFloors[ClearLevelCount] = {0, 1800, 2000, 2200};

struct DigitPlace {
  int32_t divisor;
  int32_t left;
};
constexpr int32_t DigitTop = 110;
constexpr DigitPlace DigitPlaces[] = {{1000, 20}, {100, 95}, {10, 170}, {1, 245}};
constexpr int32_t LargestShown = 9999;

// -1 below the first band: nothing is drawn behind the digits.
int32_t ClearLevelOf(int32_t kills) {
  int32_t level = -1;
  for (int32_t i = 0; i < ClearLevelCount; ++i) {
    if (kills >= ClearLevelFloors[i]) level = i;
  }
  return level;
}

}  // namespace

void DrawEnding() {
  FadeEnding();
  SetBrightness(FadeLevel, FadeLevel, FadeLevel);
  const int32_t level = ClearLevelOf(TotalKills);
  if (level >= 0) DrawImage(0, 0, ClearLevelImages[level], 0);
  // Four digits have no picture for a thousands digit past 9.
  const int32_t shown = TotalKills < 0 ? 0 : TotalKills > LargestShown ? LargestShown : TotalKills;
  for (const DigitPlace& place : DigitPlaces) {
    DrawImage(place.left, DigitTop, ScoreDigits[shown / place.divisor % 10], 1);
  }
}
