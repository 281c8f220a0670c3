// The frame loop where the game owns it (everywhere but the browser),
// and Windows' place for the player's settings.
#ifndef __EMSCRIPTEN__
#include <cstdlib>

#include "platform/platform.h"

#ifdef _WIN32
namespace {
// Windows seldom sets HOME, under which the player's settings are kept:
// the roaming application data folder stands in.
struct SettingsHome {
  SettingsHome() {
    const char* appData = std::getenv("APPDATA");
    if (!std::getenv("HOME") && appData) _putenv_s("HOME", appData);
  }
} TheSettingsHome;
}  // namespace
#endif

void RunFrameLoop(int (*frame)(), void (*finish)()) {
  while (frame() == 0) {
  }
  finish();
}
#endif
