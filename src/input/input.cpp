/*
 * Counts how many frames in a row each keyboard key and pad bit has been held, and maps actions to
 * pad bits. Each frame ReadKeyboardState must run before ReadPadState, because ReadPadState folds
 * each action's fixed key into the pad bit that action is bound to. ActionPressed then reads only
 * the pad counters, so a key and a button press alike. ApplyPendingBindings copies the five
 * rebindable bits into ActionBindings and leaves the directions on their defaults.
 */
#include "input/input.h"

#include "platform/platform.h"

int32_t KeyHeldFrames[KeyCount];
int32_t PadHeldFrames[PadBitCount];
int32_t ActionBindings[ActionCount];
int32_t PendingBindings[PendingCount];

const KeyName KeyNames[KeyNameCount] = {
    {"left", KeyLeft}, {"up", KeyUp},      {"right", KeyRight},
    {"down", KeyDown}, {"z", KeyZ},        {"x", KeyX},
    {"c", KeyC},       {"esc", KeyEscape}, {"lshift", KeyLeftShift},
};

namespace {

// In action order: left 1, up 3, right 2, down 0, jump 6, attack 4, special 5, pause 10, spare 7.
constexpr int32_t DefaultBindings[ActionCount] = {1, 3, 2, 0, 6, 4, 5, 10, 7};

// The merge runs in this order, each action's fixed key into its bound bit.
struct MergeStep {
  int32_t action;
  int32_t key;
};
constexpr MergeStep MergeOrder[ActionCount] = {
    {ActionLeft, KeyLeft},       {ActionUp, KeyUp},         {ActionRight, KeyRight},
    {ActionDown, KeyDown},       {ActionAttack, KeyZ},      {ActionJump, KeyC},
    {ActionSpare, KeyLeftShift}, {ActionPause, KeyEscape},  {ActionSpecial, KeyX},
};

}  // namespace

void ReadKeyboardState() {
  uint8_t keys[KeyCount] = {};
  ReadKeyboard(keys);
  for (int code = 0; code < KeyCount; ++code) {
    // The count runs 1, 2, 3 and so on while the key is held and drops to 0 on release, so a count
    // of exactly 1 marks the press.
    KeyHeldFrames[code] = keys[code] == 1 ? KeyHeldFrames[code] + 1 : 0;
  }
}

void ReadPadState() {
  const uint32_t bits = static_cast<uint32_t>(ReadPadBits(1));
  for (int bit = 0; bit < PadBitCount; ++bit) {
    PadHeldFrames[bit] = (bits >> bit) & 1u ? PadHeldFrames[bit] + 1 : 0;
  }
  for (const MergeStep& step : MergeOrder) {
    const int32_t bit = ActionBindings[step.action];
    // A binding outside the pad's 16 bits would write past PadHeldFrames.
    if (bit < 0 || bit >= PadBitCount) continue;
    // The larger count wins. If the button has been held 3 frames and its key was just pressed,
    // the bit stays at 3, so the key gives no second press.
    if (KeyHeldFrames[step.key] > PadHeldFrames[bit]) PadHeldFrames[bit] = KeyHeldFrames[step.key];
  }
}

int32_t CheckStatePad(int32_t padBit) {
  // The unsigned cast turns negatives into huge values, so this one test rejects both those and 16
  // or more. The -1 returned is never 1, so ActionPressed reports false.
  if (static_cast<uint32_t>(padBit) < static_cast<uint32_t>(PadBitCount)) return PadHeldFrames[padBit];
  DebugPrint("CheckStatePadに渡した値が不正です\n");
  return -1;
}

bool ActionPressed(int32_t action) { return CheckStatePad(ActionBindings[action]) == 1; }

void SetDefaultBindings() {
  for (int a = 0; a < ActionCount; ++a) ActionBindings[a] = DefaultBindings[a];
  PendingBindings[PendingJump] = DefaultBindings[ActionJump];
  PendingBindings[PendingAttack] = DefaultBindings[ActionAttack];
  PendingBindings[PendingSpecial] = DefaultBindings[ActionSpecial];
  PendingBindings[PendingPause] = DefaultBindings[ActionPause];
  PendingBindings[PendingSpare] = DefaultBindings[ActionSpare];
}

void ApplyPendingBindings() {
  ActionBindings[ActionAttack] = PendingBindings[PendingAttack];
  ActionBindings[ActionJump] = PendingBindings[PendingJump];
  ActionBindings[ActionSpecial] = PendingBindings[PendingSpecial];
  ActionBindings[ActionSpare] = PendingBindings[PendingSpare];
  ActionBindings[ActionPause] = PendingBindings[PendingPause];
}
