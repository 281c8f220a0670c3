// Player pieces not built yet.
#include "player/player.h"

PlayerRecord Player;
PlayerAttackRecord PlayerAttack;

void UpdatePlayer() {}
void UpdatePlayerExtras() {}
void DrawPlayer() {}
void DrawAnchorChain() {}
