// The fifth stage's boss. Only its set-up is built: without moves it
// stands in the arena.
#include "boss/boss.h"

const BossDefinition Boss5Definition = {
    .setup = {.x = 700, .y = 204, .hp = 600, .width = 50, .height = 96, .flying = 1,
              .hitLeft = 675, .hitTop = 156, .hitRight = 725, .hitBottom = 252,
              .footLeftX = 680, .footRightX = 720, .footY = 244},
};
