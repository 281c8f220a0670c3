// Keyboard and pad hold counters, action bindings and the key configuration.
#pragma once

#include <cstdint>

enum : int32_t {
  ActionLeft = 0,
  ActionUp,
  ActionRight,
  ActionDown,
  ActionJump,
  ActionAttack,
  ActionSpecial,
  ActionPause,
  ActionSpare,
  ActionCount
};

// Fixed keyboard keys of the actions.
constexpr int32_t KeyEscape = 1, KeyLeftShift = 42, KeyZ = 44, KeyX = 45, KeyC = 46,
                  KeyUp = 200, KeyLeft = 203, KeyRight = 205, KeyDown = 208;

constexpr int32_t KeyCount = 256;
constexpr int32_t PadBitCount = 16;
extern int32_t KeyHeldFrames[KeyCount];
extern int32_t PadHeldFrames[PadBitCount];
extern int32_t ActionBindings[ActionCount];
// The key configuration's pending bits, in the order Jump, Attack, Special,
// Pause, Spare.
extern int32_t PendingBindings[5];

void ReadKeyboardState();
void ReadPadState();
int32_t CheckStatePad(int32_t padBit);
void SetDefaultBindings();
void KeyConfigScreen();
