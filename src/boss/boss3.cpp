// The third stage's boss. Only its set-up is built, the same as the second
// stage's boss's: without moves it stands in the arena.
#include "boss/boss.h"

const BossDefinition Boss3Definition = {
    .setup = {.x = 700, .y = 404, .hp = 500, .width = 50, .height = 96, .flying = 0,
              .hitLeft = 675, .hitTop = 356, .hitRight = 725, .hitBottom = 452,
              .footLeftX = 680, .footRightX = 720, .footY = 444},
};
