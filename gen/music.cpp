#include "toolkit.h"
#include "audio.h"
void MakeMusic() {} bool AudioFailed() { return false; }
