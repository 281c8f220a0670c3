// The bosses. Each gen/bossN.cpp makes everything that is its boss's own:
// the figure's sheets and props, the portrait, the name plate, the victory
// caption and the score of the fight's track. A new boss is its file and
// its entry in the list below.
#pragma once

#include "music.h"

struct BossContent {
  void (*makePictures)();
  Track track;
};

extern const BossContent Boss1, Boss2, Boss3, Boss4, Boss5;

inline constexpr const BossContent* Bosses[] = {&Boss1, &Boss2, &Boss3, &Boss4, &Boss5};
