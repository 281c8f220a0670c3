// Keyboard and pads, and the scripted input that replaces them for runs
// without a display.
#include <SDL.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/keymap.h"
#include "platform/platform.h"

using namespace backend;

namespace {

// Ties an SDL scancode to the game's key number, which indexes the keys array.
struct KeyPair {
  SDL_Scancode scancode;
  uint8_t code;
};

// The whole standard keyboard, in the game's (DirectInput) numbering.
constexpr KeyPair KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},            {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},            {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},            {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},            {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},            {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},       {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},            {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},            {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},            {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},            {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},            {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},        {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},            {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},            {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},            {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},            {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},        {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},            {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},            {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},            {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},            {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},       {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},       {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},         {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},     {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},           {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},           {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},           {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},           {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},          {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},   {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},         {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},     {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},         {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},      {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},         {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},         {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},          {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},          {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},  // ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // henkan
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_AUDIONEXT, 0x99},    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},   {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},     {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},     {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},  {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},        {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},           {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},         {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},          {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},     {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},       {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},         {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},        {SDL_SCANCODE_SLEEP, 0xDF},
};

// Pads beyond the eighth are not opened.
constexpr int MaxPads = 8;
// A stick counts as pushed beyond a third of its travel.
constexpr int StickDeadZone = 32767 / 3;
// Half the trigger's travel: a reading of 20000 is above 16383 and counts as pressed.
constexpr int TriggerPressed = 32767 / 2;
// Bits 0 to 3 are down, left, right and up, so the ten buttons take bits 4 to 13 and the two
// triggers bits 14 and 15, all within the 16 bits scripted input keeps.
constexpr int FirstButtonBit = 4;

// Buttons 1..10 in pad-bit order; triggers are buttons 11 and 12.
constexpr SDL_GameControllerButton PadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
constexpr SDL_GameControllerAxis PadTriggers[] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                                                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

// When set, every reader answers from the script alone, whatever Ready and Headless say.
bool Scripted;
// Indexed by the game's key number, like the array ReadKeyboard fills.
uint8_t ScriptKeys[256];
uint32_t ScriptPad;
int ScriptPadCount;

// Connected controllers in the order they came; pad 1 is the first.
SDL_GameController* Pads[MaxPads];
// Kept beside each pad because a removal event names the controller by instance ID, while an added
// event gives a device index.
SDL_JoystickID PadIds[MaxPads];
// The first PadCount entries of Pads and PadIds are in use; ReadPadBits numbers them from 1.
int PadCount;

void AddPad(int deviceIndex) {
  // A device that is not a game controller, or any device once eight are open, is ignored.
  if (PadCount >= MaxPads || !SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // The same controller can be reported both by the start-up scan and by an added event; checking
  // the instance ID keeps it from being opened twice.
  for (int i = 0; i < PadCount; ++i) {
    if (PadIds[i] == id) return;
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  // A device that fails to open leaves the list unchanged.
  if (!pad) return;
  Pads[PadCount] = pad;
  PadIds[PadCount] = id;
  ++PadCount;
}

void RemovePad(SDL_JoystickID id) {
  for (int i = 0; i < PadCount; ++i) {
    if (PadIds[i] != id) continue;
    SDL_GameControllerClose(Pads[i]);
    // Later pads move down one place, keeping the order they came in: with three pads, removing
    // pad 1 makes the old pad 2 the new pad 1.
    for (int j = i + 1; j < PadCount; ++j) {
      Pads[j - 1] = Pads[j];
      PadIds[j - 1] = PadIds[j];
    }
    --PadCount;
    return;
  }
}

uint32_t PadBitsOf(SDL_GameController* pad) {
  // The stick dead zone is 32767 / 3 = 10922, so an x of 12000 reads as right and one of 9000 as
  // nothing.
  const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  auto held = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
  uint32_t bits = 0;
  // The d-pad and the left stick set the same direction bits, so either one moves.
  if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > StickDeadZone) bits |= 1u << 0;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -StickDeadZone) bits |= 1u << 1;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > StickDeadZone) bits |= 1u << 2;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -StickDeadZone) bits |= 1u << 3;
  // The bit counter carries on past the buttons, so after their loop it is 14 and the triggers
  // take 14 and 15.
  int bit = FirstButtonBit;
  for (SDL_GameControllerButton button : PadButtons) {
    if (held(button)) bits |= 1u << bit;
    ++bit;
  }
  for (SDL_GameControllerAxis trigger : PadTriggers) {
    if (SDL_GameControllerGetAxis(pad, trigger) > TriggerPressed) bits |= 1u << bit;
    ++bit;
  }
  return bits;
}

}  // namespace

namespace backend {

void StartInput() {
  PadCount = 0;
  // PadCount is cleared first, so a headless run or one without the game controller subsystem
  // reports no pads.
  if (Headless || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) AddPad(i);
}

void EndInput() {
  // Closes every open pad; PadCount at 0 makes later reads return nothing.
  for (int i = 0; i < PadCount; ++i) SDL_GameControllerClose(Pads[i]);
  PadCount = 0;
}

void HandleInputEvent(const SDL_Event& event) {
  // Added and removed events keep the pad list current while the game runs.
  if (event.type == SDL_CONTROLLERDEVICEADDED) AddPad(event.cdevice.which);
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) RemovePad(event.cdevice.which);
}

}  // namespace backend

// Linear search returning the first match; a scancode not in the table gives 0. Backslash and the
// non-US hash key share the code 0x2B.
int32_t KeyCodeOfScancode(int32_t scancode) {
  for (const KeyPair& pair : KeyTable) {
    if (pair.scancode == scancode) return pair.code;
  }
  return 0;
}

// Always returns 0, and fills keys with 1 for held and 0 for released, indexed by the game's key
// numbers.
int ReadKeyboard(uint8_t keys[256]) {
  if (Scripted) {
    std::memcpy(keys, ScriptKeys, 256);
    return 0;
  }
  std::memset(keys, 0, 256);
  // Before PlatformInit, after PlatformEnd, or without a display, every key reads as released.
  if (!Ready || Headless) return 0;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (const KeyPair& pair : KeyTable) {
    // The scancode is checked against the length SDL reports before its state is read.
    if (pair.scancode < count && state[pair.scancode]) keys[pair.code] = 1;
  }
  return 0;
}

int ReadPadBits(int pad) {
  // In scripted runs only pad 1 has buttons, and only the low 16 bits of the fed bits count.
  if (Scripted) return pad == 1 ? static_cast<int>(ScriptPad & 0xFFFF) : 0;
  // Pad numbers start at 1, so pad 1 reads Pads[0].
  if (!Ready || pad < 1 || pad > PadCount) return 0;
  return static_cast<int>(PadBitsOf(Pads[pad - 1]));
}

int GetPadCount() {
  // The scripted count is reported whether or not the platform is ready.
  if (Scripted) return ScriptPadCount;
  return Ready ? PadCount : 0;
}

// Any nonzero value turns the script on; 0 gives input back to the keyboard and pads.
void SetScriptedInput(int on) { Scripted = on != 0; }

void SetScriptedPadCount(int count) { ScriptPadCount = count; }

// Copies all 256 key bytes and the pad bits; they take effect at the next ReadKeyboard or
// ReadPadBits call.
void FeedScriptedInput(const uint8_t keys[256], uint32_t padBits) {
  std::memcpy(ScriptKeys, keys, 256);
  ScriptPad = padBits;
}
