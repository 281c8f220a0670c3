// What the SDL back-end files share among themselves. Only src/platform/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace backend {

extern bool Headless;
extern bool Ready;  // between a successful PlatformInit and PlatformEnd
extern SDL_Window* Window;
extern SDL_Renderer* Renderer;
extern SDL_Texture* Screen;  // the 800 x 600 draw target; none on the software screen
// The software screen: the renderer draws straight into this 800 x 600
// surface and pictures are drawn by our own code (pixels.h).
extern bool Software;
extern SDL_Surface* ScreenSurface;
extern bool DrawingSkipped;  // SetDrawingSkipped

// A handle is its slot plus one, with the slot's use count above it, so a
// handle kept after its release never reaches the slot's next owner.
inline int32_t MakeHandle(int slot, uint16_t uses) {
  return static_cast<int32_t>(static_cast<uint32_t>(uses & 0x7FFF) << 16 |
                              static_cast<uint32_t>(slot + 1));
}
inline int SlotOfHandle(int32_t handle, int slotCount, const uint16_t* uses) {
  if (handle <= 0) return -1;
  const int slot = (handle & 0xFFFF) - 1;
  if (slot < 0 || slot >= slotCount) return -1;
  if (((handle >> 16) & 0x7FFF) != (uses[slot] & 0x7FFF)) return -1;
  return slot;
}

// Lasting draw state: SetBlend, SetBrightness, SetFiltering.
struct DrawState {
  int blend;       // 0 none, 1 alpha, 2 additive
  uint8_t value;   // blend value
  uint8_t r, g, b; // brightness
  int filter;      // 0 nearest, 1 bilinear
};
extern DrawState Draw;
void ResetDrawState();
// Sets blend mode, colour and alpha modulation of a texture for one draw in
// the current state. transparent = 0 ignores the texture's own alpha.
void ApplyDrawState(SDL_Texture* texture, bool transparent);

// A picture file in the software screen's pixel order (ARGB8888, or RGB888
// where it has no alpha), nullptr when it cannot be read. direct: decoded
// straight into that order where it can be; otherwise through SDL_image and
// a conversion, the reference.
SDL_Surface* DecodeScreenPicture(const char* path, bool direct);

// Lifetimes of the parts, called by PlatformInit and PlatformEnd.
void EndImages();
void EndText();
void StartSound();
void EndSound();
void StartInput();
void EndInput();
void HandleInputEvent(const SDL_Event& event);

// Full screen that fills the display with or without a window manager
// (fullscreen.cpp); without one the window is sized over the display.
bool HasWindowManager();
void SetFullScreen(SDL_Window* window, bool full);
bool IsFullScreen(SDL_Window* window);
void ForgetFullScreen();  // the window is gone

// Draws the kept DebugPrint lines over the picture, before presenting.
void DrawDebugLines();

// Absolute; empty until FindDataFolder succeeds, and "dat/..." then means
// the working directory's dat/ (the tests build such folders of their own).
extern std::string DataFolder;
// The file the game means by path: its "dat/..." names inside the data
// folder once one was found, anything else as given.
std::string DataPath(const char* path);
// A picture, sound or music file that fails to load: "game: cannot load
// KIND PATH: REASON" on stderr.
void ReportLoadFailure(const char* kind, const char* path, const char* reason);

}  // namespace backend
