// The title menu: three picture items centred on one column, a cursor bar
// behind the chosen one, and the scene each item leads to.
#include "assets/assets.h"
#include "flow/flow.h"
#include "input/input.h"
#include "platform/platform.h"
#include "world/state.h"

int32_t TitleCursor;

namespace {

constexpr int32_t ItemCentreX = 220;
constexpr int32_t BarAboveItem = 20;

struct TitleRow {
  const int32_t* image;
  int32_t top;
  int32_t next;  // the scene the item leads to
};
constexpr TitleRow TitleRows[TitleItemCount] = {
    {&TitleStartImage, 300, SceneStageStart},
    {&TitleConfigImage, 370, SceneKeyConfig},
    {&TitleEndImage, 440, SceneQuit},
};

}  // namespace

void TitleMenu() {
  int32_t widths[TitleItemCount] = {};
  for (int32_t i = 0; i < TitleItemCount; ++i) GetImageSize(*TitleRows[i].image, &widths[i], nullptr);

  // A cursor set from outside the rows would read past the table.
  if (TitleCursor >= 0 && TitleCursor < TitleItemCount) {
    DrawImage(0, TitleRows[TitleCursor].top - BarAboveItem, MenuLineImage, 1);
  }
  for (int32_t i = 0; i < TitleItemCount; ++i) {
    DrawImage(ItemCentreX - widths[i] / 2, TitleRows[i].top, *TitleRows[i].image, 1);
  }
  // Also the background's brightness next frame: nothing else here sets it.
  SetBrightness(255, 255, 255);

  if (ActionPressed(ActionUp)) {
    TitleCursor = TitleCursor > 0 ? TitleCursor - 1 : TitleItemCount - 1;
    SoundRequests[SoundTitleCursor] = 1;
  }
  if (ActionPressed(ActionDown)) {
    TitleCursor = TitleCursor < TitleItemCount - 1 ? TitleCursor + 1 : 0;
    SoundRequests[SoundTitleCursor] = 1;
  }
  if (ActionPressed(ActionAttack)) {
    SoundRequests[SoundTitleConfirm] = 1;
    if (TitleCursor >= 0 && TitleCursor < TitleItemCount) {
      SceneState = TitleRows[TitleCursor].next;
    } else {
      DebugPrint("不明なメニューが選択されました\n");
    }
  }
}
