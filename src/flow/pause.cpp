// The pause: the frame at pausing kept in an image, and a small menu over it
// to resume, go back to the start of the game or quit.
#include <cstring>

#include "assets/assets.h"
#include "flow/flow.h"
#include "input/input.h"
#include "platform/platform.h"
#include "world/state.h"

int32_t PauseCapture;
int32_t PauseCursor;

namespace {

constexpr int32_t ShadeAlpha = 80;
constexpr int32_t HighlightAlpha = 100;
constexpr int32_t MenuCentreX = ScreenWidth / 2;
constexpr int32_t HeadingTop = 200;
constexpr int32_t ItemTop = 230;
constexpr int32_t ItemPitch = 20;
constexpr int32_t HighlightHeight = 18;
constexpr int32_t HighlightMargin = 10;
constexpr uint32_t HighlightColour = 0;
const char Heading[] = "一時停止";

void ChooseResume(int32_t pausedScene) { SceneState = pausedScene; }

void ChooseBackToStart(int32_t) { RequestScene(SceneNewGame); }

void ChooseQuit(int32_t) {
  SceneTimer = 0;
  SceneState = SceneQuit;
}

struct PauseRow {
  const char* text;
  void (*choose)(int32_t pausedScene);
};
constexpr int32_t PauseItemCount = 3;
constexpr PauseRow PauseRows[PauseItemCount] = {
    {"ゲームに戻る", ChooseResume},
    {"タイトルへ戻る", ChooseBackToStart},
    {"終了する", ChooseQuit},
};
// The texts as DrawMenu takes them, with the ending empty entry.
constexpr const char* PauseItems[PauseItemCount + 1] = {PauseRows[0].text, PauseRows[1].text,
                                                        PauseRows[2].text, nullptr};

int32_t PlayingSceneOf(int32_t pausedScene) {
  return pausedScene == ScenePausedBoss ? SceneBossFight : ScenePlay;
}

// One image for every pause, made at the first; made again only when the
// platform no longer knows it (it was restarted since).
void CapturePausedFrame() {
  int width = 0, height = 0;
  if (GetImageSize(PauseCapture, &width, &height) != 0) {
    PauseCapture = CreateOffscreenImage(ScreenWidth, ScreenHeight, 0);
  }
  CaptureScreen(0, 0, ScreenWidth, ScreenHeight, PauseCapture, 1);
}

}  // namespace

void DrawMenu(const char* const* items) {
  SetBlend(1, ShadeAlpha);
  DrawRect(0, 0, ScreenWidth, ScreenHeight, ColorDark, 1);
  SetBlend(0, 0);

  const int32_t headingWidth = MeasureTextFont(FontLarge, "%s", Heading);
  DrawTextFont(MenuCentreX - headingWidth / 2, HeadingTop, ColorWhite, FontLarge, "%s", Heading);

  int32_t count = 0;
  int32_t widest = 0;
  while (count < MenuMaxEntries && items[count] != nullptr && items[count][0] != '\0') {
    const int32_t width = MeasureTextFont(FontSmall, "%s", items[count]);
    if (width > widest) widest = width;
    ++count;
  }
  const int32_t left = MenuCentreX - widest / 2;

  if (ActionPressed(ActionUp)) PauseCursor = PauseCursor > 0 ? PauseCursor - 1 : count - 1;
  if (ActionPressed(ActionDown)) PauseCursor = PauseCursor < count - 1 ? PauseCursor + 1 : 0;

  const int32_t barTop = ItemTop + ItemPitch * PauseCursor;
  SetBlend(1, HighlightAlpha);
  DrawRect(left - HighlightMargin, barTop, left + widest + HighlightMargin, barTop + HighlightHeight,
           HighlightColour, 1);
  SetBlend(0, 0);

  for (int32_t i = 0; i < count; ++i) {
    const int32_t width = MeasureTextFont(FontSmall, "%s", items[i]);
    DrawTextFont(MenuCentreX - width / 2, ItemTop + ItemPitch * i, ColorWhite, FontSmall, "%s", items[i]);
  }
}

void PauseMenu() {
  const int32_t pausedFrom = PlayingSceneOf(SceneState);
  DrawMenu(PauseItems);
  if (!ActionPressed(ActionAttack)) return;
  if (PauseCursor >= 0 && PauseCursor < PauseItemCount) {
    PauseRows[PauseCursor].choose(pausedFrom);
  } else {
    DebugPrint("不明なメニューが選択されました\n");
  }
  PauseCursor = 0;
}

void PauseControl() {
  switch (SceneState) {
    case ScenePlay:
    case SceneBossFight:
      if (ActionPressed(ActionPause)) {
        CapturePausedFrame();
        SceneState = SceneState == ScenePlay ? ScenePausedPlay : ScenePausedBoss;
      }
      break;
    case ScenePausedPlay:
    case ScenePausedBoss: {
      const int32_t pausedFrom = PlayingSceneOf(SceneState);
      PauseMenu();
      // Checked after the menu: with both pressed, the game resumes.
      if (ActionPressed(ActionPause)) SceneState = pausedFrom;
      break;
    }
    default:
      break;
  }
}
