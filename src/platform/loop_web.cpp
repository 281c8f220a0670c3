// The frame loop in the browser: the page calls one frame at a time and
// gets control back after each; the player's files live in the browser's
// storage (dist/web/pre.js mounts it before the game starts).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/stream.h"

namespace {

constexpr double FrameMs = 1000.0 / 60;
// Files written are saved to the browser's storage this often.
constexpr int SaveEveryFrames = 120;

int (*Frame)();
void (*Finish)();
double NextFrameAt;
int FramesToSave;
int Frames;
double BusyMs;

void SaveStorage() {
  EM_ASM(if (Module.milfentSave) Module.milfentSave(););
}

// Called at the display's rate; a display faster than 60 Hz must not speed
// the game up, so frames run on a 60-a-second clock.
void Step() {
  const double now = emscripten_get_now();
  if (now + 2.0 < NextFrameAt) return;
  // After a stall (a hidden tab) start afresh instead of racing.
  NextFrameAt = now > NextFrameAt + 4 * FrameMs ? now + FrameMs : NextFrameAt + FrameMs;
  const int done = Frame();
  DecodeStreams();
  // What the page's check reads: frames run and the time they took.
  ++Frames;
  BusyMs += emscripten_get_now() - now;
  EM_ASM({ Module.milfentFrames = $0; Module.milfentBusyMs = $1; }, Frames, BusyMs);
  if (--FramesToSave <= 0 || done != 0) {
    SaveStorage();
    FramesToSave = SaveEveryFrames;
  }
  if (done != 0) {
    emscripten_cancel_main_loop();
    Finish();
  }
}

}  // namespace

void RunFrameLoop(int (*frame)(), void (*finish)()) {
  Frame = frame;
  Finish = finish;
  NextFrameAt = emscripten_get_now();
  FramesToSave = SaveEveryFrames;
  emscripten_set_main_loop(Step, 0, 1);
}
#endif
