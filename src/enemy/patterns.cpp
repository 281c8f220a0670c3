// Enemy behaviour patterns, not built yet.
#include "enemy/enemy.h"

const EnemyPattern EnemyPatterns[EnemyPatternCount] = {};
