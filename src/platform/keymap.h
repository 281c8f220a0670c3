// The keyboard table behind ReadKeyboard, open to the tests. Scan codes are
// USB HID usage numbers (as SDL numbers them); key codes are the game's.
#pragma once

#include <cstdint>

// The game's key code (1..255) of a scan code, 0 when the key has none.
int32_t KeyCodeOfScancode(int32_t scancode);
