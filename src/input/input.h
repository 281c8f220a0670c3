// Keyboard and pad hold counters, action bindings and the remembered bindings.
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

// The keys by the names scripted input gives them ("pad0".."pad15" name the
// pad bits), in the order a recording lists them.
struct KeyName {
  const char* name;
  int32_t code;
};
constexpr int32_t KeyNameCount = 9;
extern const KeyName KeyNames[KeyNameCount];

// The key configuration's pending bits, in this order.
enum : int32_t {
  PendingJump = 0,
  PendingAttack,
  PendingSpecial,
  PendingPause,
  PendingSpare,
  PendingCount
};
extern int32_t PendingBindings[PendingCount];

void ReadKeyboardState();
void ReadPadState();
int32_t CheckStatePad(int32_t padBit);
// True on the first frame the action is held.
bool ActionPressed(int32_t action);
void SetDefaultBindings();

// The pending bits into ActionBindings, as the key configuration's back row
// does.
void ApplyPendingBindings();

// ---- remembered bindings ---------------------------------------------------

enum BindingsFileResult : int32_t { BindingsRead, BindingsMissing, BindingsDamaged };
constexpr int32_t BindingsPathSize = 4096;
// The bindings file under the user's configuration folder; false (and an
// empty path) when neither XDG_CONFIG_HOME nor HOME names one (errno ENOENT)
// or the path does not fit (errno ENAMETOOLONG).
bool BindingsFilePath(char* path, int32_t size);
// Reads pending bits, in PendingBindings order; bits is written only when
// the file reads whole: at most a few kilobytes, no NUL byte, every name
// once with a bit the key configuration can give (4..15).
BindingsFileResult ReadBindingsFile(const char* path, int32_t bits[PendingCount]);
// Writes through a temporary file and a rename, making the folder first and
// removing temporary files that interrupted saves left; false when anything
// fails (nothing is reported).
bool WriteBindingsFile(const char* path, const int32_t bits[PendingCount]);
// The remembered bindings over the defaults, read from the file at the first
// call; a damaged file leaves the defaults and one line on stderr.
void ApplyRememberedBindings();
// Writes PendingBindings to the file and remembers them for later games; one
// line on stderr when the file cannot be written.
void RememberBindings();
// The bindings as one line of blank-separated name=bit words, as a record's
// header carries them, and back: false unless every name appears once with a
// bit the key configuration can give.
void FormatBindingWords(char* text, int32_t size, const int32_t bits[PendingCount]);
bool ReadBindingWords(const char* text, int32_t bits[PendingCount]);
// The bindings the campaign's first new game applies: the file's, or the
// defaults; reads the file if no game has yet.
void StartingBindings(int32_t bits[PendingCount]);
// A replay's bindings in place of the file's: new games apply them, and the
// file is neither read nor written.
void UseReplayBindings(const int32_t bits[PendingCount]);
