// The key configuration: pad buttons for attack, jump and special, chosen
// into the pending bits and applied when the player leaves.
#include "assets/assets.h"
#include "flow/flow.h"
#include "input/input.h"
#include "platform/platform.h"
#include "world/state.h"

int32_t ConfigCursor;

namespace {

constexpr int32_t CentredOnScreen = -1;  // a row's left x: centred on the screen
constexpr int32_t ScreenCentreX = ScreenWidth / 2;
constexpr int32_t NoPending = -1;
constexpr int32_t BarAboveRow = 25;
constexpr int32_t GlowBlend = 150;
constexpr int32_t DigitRight = 300, DigitUp = 10;
// Buttons 1..12; the first four bits are the directions.
constexpr int32_t FirstButtonBit = 4;

struct ConfigRow;
using RowAction = void (*)(const ConfigRow& row);

struct ConfigRow {
  int32_t left;
  int32_t top;
  int32_t pending;  // the pending entry the row shows and sets
  RowAction act;
};

// The highest held button wins; keys count through the bits they merge into.
void ChooseButton(const ConfigRow& row) {
  if (GetPadCount() < 1) return;
  for (int32_t bit = FirstButtonBit; bit < PadBitCount; ++bit) {
    if (PadHeldFrames[bit] > 0) PendingBindings[row.pending] = bit;
  }
}

// Held, not only pressed: it keeps resetting while the action is down.
void ResetBindings(const ConfigRow&) {
  if (CheckStatePad(ActionBindings[ActionAttack]) > 0) SetDefaultBindings();
}

// A fresh press only, so the button that opened the screen does not leave it.
void LeaveConfig(const ConfigRow&) {
  for (int32_t bit = FirstButtonBit; bit < PadBitCount; ++bit) {
    if (PadHeldFrames[bit] == 1) {
      ApplyPendingBindings();
      SceneState = SceneTitle;
      return;
    }
  }
}

// Each row's label is ConfigLabelImages entry of the same number.
constexpr ConfigRow ConfigRows[ConfigRowCount] = {
    {220, 160, PendingAttack, ChooseButton},
    {220, 250, PendingJump, ChooseButton},
    {220, 340, PendingSpecial, ChooseButton},
    {CentredOnScreen, 410, NoPending, ResetBindings},
    {CentredOnScreen, 475, NoPending, LeaveConfig},
};

// Bits 10..15 show as two digits side by side; there are pictures for 0..9
// only.
void DrawBitNumber(int32_t x, int32_t y, int32_t bit) {
  if (bit < 0 || bit >= PadBitCount) return;
  if (bit < 10) {
    DrawImage(x, y, ConfigDigits[bit], 1);
    return;
  }
  int oneWidth = 0;
  GetImageSize(ConfigDigits[1], &oneWidth, nullptr);
  DrawImage(x, y, ConfigDigits[1], 1);
  DrawImage(x + oneWidth, y, ConfigDigits[bit - 10], 1);
}

void DrawKeyConfig() {
  int32_t lefts[ConfigRowCount];
  for (int32_t row = 0; row < ConfigRowCount; ++row) {
    int width = 0;
    GetImageSize(ConfigLabelImages[row], &width, nullptr);
    lefts[row] = ConfigRows[row].left == CentredOnScreen ? ScreenCentreX - width / 2 : ConfigRows[row].left;
  }
  DrawImage(0, 0, ConfigBackImage, 0);
  // A cursor set from outside the rows would read past the table.
  if (ConfigCursor >= 0 && ConfigCursor < ConfigRowCount) {
    const int32_t top = ConfigRows[ConfigCursor].top;
    DrawImage(0, top - BarAboveRow, MenuLineImage, 1);
    SetBlend(2, GlowBlend);
    DrawImage(0, top, ConfigBarImage, 1);
    SetBlend(0, 0);
  }
  for (int32_t row = 0; row < ConfigRowCount; ++row) {
    DrawImage(lefts[row], ConfigRows[row].top, ConfigLabelImages[row], 1);
  }
  for (const ConfigRow& row : ConfigRows) {
    if (row.pending == NoPending) continue;
    DrawBitNumber(row.left + DigitRight, row.top - DigitUp, PendingBindings[row.pending]);
  }
}

}  // namespace

void KeyConfigActions() {
  if (ConfigCursor >= 0 && ConfigCursor < ConfigRowCount) {
    ConfigRows[ConfigCursor].act(ConfigRows[ConfigCursor]);
  }
}

void KeyConfigScreen() {
  DrawKeyConfig();
  if (ActionPressed(ActionUp)) ConfigCursor = ConfigCursor > 0 ? ConfigCursor - 1 : ConfigRowCount - 1;
  if (ActionPressed(ActionDown)) ConfigCursor = ConfigCursor < ConfigRowCount - 1 ? ConfigCursor + 1 : 0;
  KeyConfigActions();
}
