// The fourth stage's boss. Only its set-up is built: without moves it
// stands in the arena.
#include "boss/boss.h"

const BossDefinition Boss4Definition = {
    .setup = {.x = 700, .y = 404, .hp = 600, .width = 50, .height = 96, .flying = 0,
              .hitLeft = 675, .hitTop = 356, .hitRight = 725, .hitBottom = 452,
              .footLeftX = 680, .footRightX = 720, .footY = 444},
};
