// The window, the frame (clear, present, pacing), message boxes and the
// headless target.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <csignal>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/backend.h"
#include "platform/platform.h"

namespace backend {
bool Headless;
bool Ready;
SDL_Window* Window;
SDL_Renderer* Renderer;
SDL_Texture* Screen;
bool Software;
SDL_Surface* ScreenSurface;
bool DrawingSkipped;
}  // namespace backend

using namespace backend;

namespace {

constexpr int FramesPerSecond = 60;
// Vsync paces only on a display this close to 60 Hz; elsewhere the timer does.
constexpr int VsyncLowestRate = 59;
constexpr int VsyncHighestRate = 61;
// This many quick presents in a row mean vsync is not really waiting.
constexpr int QuickPresentsForNoVsync = 30;

bool Windowed;
char Title[256] = "game";
int RendererAsked = RendererAuto;
bool Verbose;
char RendererChosen[200] = "none";
uint32_t SubsystemsStarted;
bool Closed;

// SIGINT and SIGTERM close the game like the window's close button, in
// every mode: without this a headless run could only be killed.
volatile std::sig_atomic_t StopAsked;
#ifdef _WIN32
// Windows has signal() alone; Ctrl+C still arrives as SIGINT.
void (*OldInterrupt)(int);
void (*OldTerminate)(int);
#else
struct sigaction OldInterrupt;
struct sigaction OldTerminate;
#endif
bool SignalsCaught;

void AskToStop(int) { StopAsked = 1; }

void CatchStopSignals() {
  StopAsked = 0;
#ifdef _WIN32
  OldInterrupt = std::signal(SIGINT, AskToStop);
  OldTerminate = std::signal(SIGTERM, AskToStop);
#else
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &OldInterrupt);
  sigaction(SIGTERM, &action, &OldTerminate);
#endif
  SignalsCaught = true;
}

// After the game ends a second Ctrl+C stops the process as usual.
void ReleaseStopSignals() {
  if (!SignalsCaught) return;
#ifdef _WIN32
  std::signal(SIGINT, OldInterrupt);
  std::signal(SIGTERM, OldTerminate);
#else
  sigaction(SIGINT, &OldInterrupt, nullptr);
  sigaction(SIGTERM, &OldTerminate, nullptr);
#endif
  SignalsCaught = false;
}

bool UseVsync;
Uint64 FramePeriod;  // performance counter ticks per frame
Uint64 NextDeadline;
Uint64 LastPresent;
int QuickPresents;

void ShowStartError(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
}

// OpenGL drivers that draw on the CPU: a GPU path through them costs more
// than SDL's own software renderer.
constexpr const char* SoftwareRasterizers[] = {"llvmpipe", "softpipe", "software rasterizer",
                                               "swr", "gdi generic", "microsoft basic render"};

// Whether text holds word (lower case) in any case.
bool ContainsAnyCase(const char* text, const char* word) {
  const size_t n = std::strlen(word);
  for (const char* p = text; *p; ++p) {
    size_t i = 0;
    while (i < n && p[i] && std::tolower(static_cast<unsigned char>(p[i])) == word[i]) ++i;
    if (i == n) return true;
  }
  return false;
}

// The OpenGL renderer's name, from a hidden window's context, or nullptr
// when there is no OpenGL. Without a GPU device node there is none worth
// asking for, and asking would load the whole driver.
const char* ProbeOpenGl(char* name, size_t size) {
  SDL_RWops* node = SDL_RWFromFile("/dev/dri/renderD128", "rb");
  if (!node) return nullptr;
  SDL_RWclose(node);
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0) {
    std::snprintf(name, size, "software rasterizer (LIBGL_ALWAYS_SOFTWARE)");
    return name;
  }
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return nullptr;
  const char* result = nullptr;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    if (text) {
      std::snprintf(name, size, "%s", reinterpret_cast<const char*>(text));
      result = name;
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return result;
}

// Display refresh rate of the window's display, 0 when unknown.
int DisplayRate() {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(Window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// The software screen: an 800 x 600 surface in the window's usual pixel
// order that SDL's software renderer draws into directly.
bool OpenSoftwareScreen() {
  ScreenSurface =
      SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (ScreenSurface) Renderer = SDL_CreateSoftwareRenderer(ScreenSurface);
  if (!Renderer) {
    ShowStartError("could not start drawing");
    return false;
  }
  Software = true;
  return true;
}

bool OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    ShowStartError("no display available");
    return false;
  }
  SubsystemsStarted |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // Without a window system SDL falls back to drawing nowhere; only someone
  // who asked for that by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strstr(asked, driver))) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "no display available: no window system found (DISPLAY is %s)\n",
                 display ? display : "not set");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) SubsystemsStarted |= SDL_INIT_GAMECONTROLLER;

  char glName[128];
  const char* gl = RendererAsked == RendererAuto ? ProbeOpenGl(glName, sizeof glName) : nullptr;
  const int path = ChooseRenderer(RendererAsked, gl);
  if (RendererAsked != RendererAuto) {
    std::snprintf(RendererChosen, sizeof RendererChosen, "%s (asked for)",
                  path == RendererGpu ? "gpu" : "software");
  } else if (path == RendererGpu) {
    std::snprintf(RendererChosen, sizeof RendererChosen, "gpu (OpenGL runs on %s)", gl);
  } else {
    std::snprintf(RendererChosen, sizeof RendererChosen, "software (%s%s)",
                  gl ? "OpenGL is a software rasterizer: " : "no GPU found", gl ? gl : "");
  }
  // The window's own surface, not a GL texture standing in for it: on a
  // software rasterizer that texture costs more than all our drawing.
  if (path == RendererSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!Windowed && HasWindowManager()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth,
                            ScreenHeight, flags);
  if (!Window) {
    ShowStartError("no display available");
    return false;
  }
  if (!Windowed && !HasWindowManager()) SetFullScreen(Window, true);
  if (path == RendererSoftware) {
    UseVsync = false;  // the timer paces
    if (!SDL_GetWindowSurface(Window)) {
      ShowStartError("could not start drawing");
      return false;
    }
    return OpenSoftwareScreen();
  }
  const int rate = DisplayRate();
  const bool wantVsync = rate >= VsyncLowestRate && rate <= VsyncHighestRate;
  Uint32 renderFlags = SDL_RENDERER_TARGETTEXTURE | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  Renderer = SDL_CreateRenderer(Window, -1, renderFlags);
  if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  if (!Renderer) {
    ShowStartError("could not start drawing");
    return false;
  }
  SDL_RendererInfo info;
  UseVsync = SDL_GetRendererInfo(Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  return true;
}

void CloseAll() {
  EndText();
  EndImages();
  EndSound();
  EndInput();
  if (Screen) SDL_DestroyTexture(Screen);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) SDL_DestroyWindow(Window);
  if (ScreenSurface) SDL_FreeSurface(ScreenSurface);
  Screen = nullptr;
  Renderer = nullptr;
  Window = nullptr;
  ScreenSurface = nullptr;
  ForgetFullScreen();
  Software = false;
  if (SubsystemsStarted) SDL_QuitSubSystem(SubsystemsStarted);
  SubsystemsStarted = 0;
  IMG_Quit();
  ReleaseStopSignals();
  Ready = false;
}

// The 800 x 600 picture scaled into a w x h window with its aspect kept.
SDL_Rect LetterboxRect(int w, int h) {
  SDL_Rect r;
  if (static_cast<int64_t>(w) * ScreenHeight > static_cast<int64_t>(h) * ScreenWidth) {
    r.h = h;
    r.w = static_cast<int>(static_cast<int64_t>(h) * ScreenWidth / ScreenHeight);
  } else {
    r.w = w;
    r.h = static_cast<int>(static_cast<int64_t>(w) * ScreenHeight / ScreenWidth);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// Sleeps until the performance counter reads `deadline`.
void SleepUntil(Uint64 deadline) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
#ifdef __linux__
  // SDL's counter need not be the monotonic clock: the deadline goes over
  // as a distance from now.
  const Uint64 now = SDL_GetPerformanceCounter();
  if (deadline <= now) return;
  const Uint64 wait = deadline - now;
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  const Uint64 ns = static_cast<Uint64>(at.tv_nsec) +
                    wait / frequency * 1000000000ull + wait % frequency * 1000000000ull / frequency;
  at.tv_sec += static_cast<time_t>(ns / 1000000000ull);
  at.tv_nsec = static_cast<long>(ns % 1000000000ull);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    if (StopAsked) return;
  }
#else
  for (Uint64 now = SDL_GetPerformanceCounter(); now < deadline; now = SDL_GetPerformanceCounter()) {
    const Uint64 ms = (deadline - now) * 1000 / frequency;
    SDL_Delay(ms > 0 ? static_cast<Uint32>(ms) : 1);
  }
#endif
}

// Sleeps to the next frame's moment, an absolute deadline on the monotonic
// clock: the kernel wakes us within tens of microseconds of it, so nothing
// spins, and a late wake never shifts the frames after it.
void WaitForNextFrame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  NextDeadline += FramePeriod;
  // After a long stall (loading, a dragged window) start afresh instead of
  // racing through the missed frames.
  if (now > NextDeadline + FramePeriod || NextDeadline > now + 2 * FramePeriod) {
    NextDeadline = now;
    return;
  }
  SleepUntil(NextDeadline);
}

void PaceFrame() {
#ifdef __EMSCRIPTEN__
  return;  // the page calls each frame on time (loop_web.cpp)
#endif
  const Uint64 now = SDL_GetPerformanceCounter();
  if (UseVsync) {
    // A hidden window or a driver that ignores vsync would run unpaced.
    QuickPresents = now - LastPresent < FramePeriod / 2 ? QuickPresents + 1 : 0;
    LastPresent = now;
    if (QuickPresents < QuickPresentsForNoVsync) return;
    SDL_RenderSetVSync(Renderer, 0);
    UseVsync = false;
    NextDeadline = now;
  }
  WaitForNextFrame();
}

// The software screen into the window's own surface, scaled when the
// window is not 800 x 600, black around it.
void PresentSoftwareScreen() {
  SDL_RenderFlush(Renderer);
  SDL_Surface* out = SDL_GetWindowSurface(Window);
  if (!out) return;
  const SDL_Rect box = LetterboxRect(out->w, out->h);
  const SDL_Rect borders[4] = {{0, 0, out->w, box.y},
                               {0, box.y + box.h, out->w, out->h - box.y - box.h},
                               {0, box.y, box.x, box.h},
                               {box.x + box.w, box.y, out->w - box.x - box.w, box.h}};
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_FillRect(out, &border, SDL_MapRGB(out->format, 0, 0, 0));
  }
  SDL_SetSurfaceBlendMode(ScreenSurface, SDL_BLENDMODE_NONE);
  SDL_Rect to = box;
  if (box.w == ScreenWidth && box.h == ScreenHeight) {
    SDL_BlitSurface(ScreenSurface, nullptr, out, &to);
  } else if (out->format->format != ScreenSurface->format->format ||
             SDL_SoftStretchLinear(ScreenSurface, nullptr, out, &to) != 0) {
    SDL_BlitScaled(ScreenSurface, nullptr, out, &to);
  }
  SDL_UpdateWindowSurface(Window);
}

void ToggleFullScreen() { SetFullScreen(Window, !IsFullScreen(Window)); }

}  // namespace

void SetWindowed(int windowed) {
  Windowed = windowed != 0;
  if (Ready && Window) SetFullScreen(Window, !Windowed);
}

void SetWindowTitle(const char* text) {
  if (!text) return;
  std::snprintf(Title, sizeof Title, "%s", text);
  if (Window) SDL_SetWindowTitle(Window, Title);
}

// The picture is always 800 x 600 at 60 frames per second; kept for the
// game's start-up order.
void SetScreenMode(int, int, int, int) {}

int PlatformInit() {
  if (Ready) return 0;
  Closed = false;
  // SDL's own handlers would only turn the signals into a quit event, and
  // only where its event loop runs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchStopSignals();
  std::snprintf(RendererChosen, sizeof RendererChosen, "%s",
                Headless ? "software (headless)" : "none");
  const bool opened = Headless ? OpenSoftwareScreen() : OpenWindow();
  if (opened && Verbose) std::fprintf(stderr, "game: drawing with %s\n", RendererChosen);
  if (opened && !Software) {
    Screen = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                               ScreenWidth, ScreenHeight);
    if (!Screen || SDL_SetRenderTarget(Renderer, Screen) != 0) ShowStartError("could not start drawing");
  }
  if (!opened || (!Software && (!Screen || SDL_GetRenderTarget(Renderer) != Screen))) {
    CloseAll();
    return -1;
  }
  if (Screen) {
    SDL_SetTextureBlendMode(Screen, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(Screen, SDL_ScaleModeLinear);
  }
  IMG_Init(IMG_INIT_PNG);
  Ready = true;
  ResetDrawState();
  StartSound();
  StartInput();
  ClearScreen();
  FramePeriod = SDL_GetPerformanceFrequency() / FramesPerSecond;
  NextDeadline = SDL_GetPerformanceCounter();
  LastPresent = NextDeadline;
  QuickPresents = 0;
  return 0;
}

void PlatformEnd() {
  if (Ready) CloseAll();
}

int SetDrawTargetBack(int) {
  if (!Ready) return -1;
  return SDL_SetRenderTarget(Renderer, Screen) == 0 ? 0 : -1;
}

int PumpMessages() {
  if (!Ready) return 0;
  if (StopAsked) Closed = true;
  if (Headless) return Closed ? -1 : 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Closed = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) &&
            !event.key.repeat) {
          ToggleFullScreen();
        }
        break;
      default:
        HandleInputEvent(event);
        break;
    }
  }
  return Closed ? -1 : 0;
}

int ClearScreen() {
  if (!Ready) return -1;
  if (DrawingSkipped) return 0;
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  return SDL_RenderClear(Renderer) == 0 ? 0 : -1;
}

void PresentFrame() {
  if (!Ready) return;
  DrawDebugLines();
  if (Headless) return;
  if (Software) {
    PresentSoftwareScreen();
    PaceFrame();
    return;
  }
  SDL_SetRenderTarget(Renderer, nullptr);
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  int w = ScreenWidth, h = ScreenHeight;
  SDL_GetRendererOutputSize(Renderer, &w, &h);
  const SDL_Rect box = LetterboxRect(w, h);
  SDL_RenderCopy(Renderer, Screen, nullptr, &box);
  SDL_RenderPresent(Renderer);
  SDL_SetRenderTarget(Renderer, Screen);
  PaceFrame();
}

const char* QuestionButtonLabel(int answer) { return answer == 1 ? "はい" : "いいえ"; }

int ShowQuestionBox(const char* text, const char* caption) {
  if (Headless) return -1;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, QuestionButtonLabel(1)},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, QuestionButtonLabel(0)},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = Window;
  box.title = caption ? caption : "";
  box.message = text ? text : "";
  box.numbuttons = 2;
  box.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return -1;
  // Closing the box counts as No.
  return pressed == 1 ? 1 : 0;
}

void ShowErrorBox(const char* text, const char* caption) {
  text = text ? text : "";
  caption = caption ? caption : "";
  if (!Headless && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0) return;
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

int ChooseRenderer(int asked, const char* glName) {
  if (asked == RendererGpu || asked == RendererSoftware) return asked;
  if (!glName) return RendererSoftware;
  for (const char* rasterizer : SoftwareRasterizers) {
    if (ContainsAnyCase(glName, rasterizer)) return RendererSoftware;
  }
  return RendererGpu;
}

void SetRenderer(int choice) {
  if (!Ready) RendererAsked = choice == RendererGpu || choice == RendererSoftware ? choice : RendererAuto;
}

void SetVerbose(int on) { Verbose = on != 0; }

void SetHeadless(int headless) {
  if (!Ready) Headless = headless != 0;
}

int IsHeadless() { return Headless ? 1 : 0; }

void SetDrawingSkipped(int on) { DrawingSkipped = on != 0; }

int ReadScreenPixels(uint32_t* argb) {
  if (!Ready || !argb) return -1;
  SDL_SetRenderTarget(Renderer, Screen);
  if (SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb, ScreenWidth * 4) != 0) {
    return -1;
  }
  // The screen has no alpha of its own.
  for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) argb[i] |= 0xFF000000u;
  return 0;
}

// Every write is checked, the close included: a full disk must not pass
// for a written picture. errno tells why on failure (0: not a file error).
int SaveScreenPng(const char* path) {
  errno = 0;
  if (!Ready || !path) return -1;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return -1;
  int result = ReadScreenPixels(static_cast<uint32_t*>(shot->pixels));
  int reason = 0;
  if (result == 0) {
    FILE* file = std::fopen(path, "wb");
    if (!file) {
      reason = errno;
      result = -1;
    } else {
      SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
      errno = 0;
      if (!out || IMG_SavePNG_RW(shot, out, 0) != 0) result = -1;
      if (std::ferror(file)) result = -1;
      reason = errno;
      if (out) SDL_RWclose(out);
      if (std::fflush(file) != 0) {
        if (reason == 0) reason = errno;
        result = -1;
      }
      if (std::fclose(file) != 0) {
        if (reason == 0) reason = errno;
        result = -1;
      }
    }
  }
  SDL_FreeSurface(shot);
  errno = result == 0 ? 0 : reason;
  return result;
}
