// Damage pieces that come with the enemies: the intake and the reactions.
#include "player/player.h"

void TakePlayerHits() {}
void ReactionFlinch() {}
void ReactionKnockback() {}
void ReactionStagger() {}
