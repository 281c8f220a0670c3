// Full screen with and without a window manager. SDL's full screen on X11
// asks the window manager for it; on a bare X server nobody answers, the
// window stays 800 x 600 while SDL draws as if it filled the screen, and the
// picture comes out cropped and zoomed. There the window is made borderless
// and moved and sized over the whole display by hand instead.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

#if defined(GAME_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace backend {

namespace {

bool Covering = false;  // the window is borderless over the display by hand
int SavedX = 0, SavedY = 0, SavedW = 0, SavedH = 0;

#if defined(GAME_HAVE_X11)
// A window manager that follows the usual hints names its check window on
// the root window, and names it again on that window.
bool X11HasWindowManager() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool found = false;
  if (check != None) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1) {
      found = true;
    }
    if (data) XFree(data);
  }
  // Without the hint, any client asking for the root window's redirects is
  // a window manager too (an old one).
  if (!found) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes) &&
        (attributes.all_event_masks & SubstructureRedirectMask)) {
      found = true;
    }
  }
  XCloseDisplay(display);
  return found;
}
#endif

}  // namespace

bool HasWindowManager() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return true;
#if defined(GAME_HAVE_X11)
  static const bool found = X11HasWindowManager();
  return found;
#else
  return true;
#endif
}

void SetFullScreen(SDL_Window* window, bool full) {
  if (!window) return;
  if (HasWindowManager()) {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  if (full == Covering) return;
  if (full) {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_GetWindowPosition(window, &SavedX, &SavedY);
    SDL_GetWindowSize(window, &SavedW, &SavedH);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
  } else {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, SavedW, SavedH);
    SDL_SetWindowPosition(window, SavedX, SavedY);
  }
  Covering = full;
}

bool IsFullScreen(SDL_Window* window) {
  if (!window) return false;
  if (!HasWindowManager()) return Covering;
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void ForgetFullScreen() { Covering = false; }

}  // namespace backend
