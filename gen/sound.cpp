#include "toolkit.h"
#include "audio.h"
void MakeSounds() {}
