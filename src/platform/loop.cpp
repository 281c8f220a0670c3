// The frame loop where the game owns it (everywhere but the browser).
#ifndef __EMSCRIPTEN__
#include "platform/platform.h"

void RunFrameLoop(int (*frame)(), void (*finish)()) {
  while (frame() == 0) {
  }
  finish();
}
#endif
