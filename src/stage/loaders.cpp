// The stage loader: world size, goal, images and terrain of a stage, and its
// boss's pictures; the start position is handed back for the caller to place
// the player.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "stage/stage.h"
#include "world/state.h"

int32_t WorldWidth, WorldHeight;
int32_t CameraWidth, CameraHeight;

int32_t BackgroundImage;
int32_t SecondBackgroundImage;
int32_t TileImages[TileCodeCount];
BossSheetCells BossSheets[BossSheetCount];
int32_t BossShotImage;
int32_t BossPropImages[2];
int32_t GimmickImages[GimmickImageCount];
int32_t BossHpFrameImage, BossHpBackImage, BossHpBarImage;
int32_t BossPortraitImage, BossNameImage;
int32_t BossVictoryImage;
int32_t GoalMarkerImage;
int32_t StageTitleImage;

int32_t LoadedStage = -1;

bool HazardPictureLoaded;

namespace {

// Releases what the slot held and takes the new picture.
void ReplaceImage(int32_t& slot, const char* path) {
  if (!path) return;
  DeleteImage(slot);
  slot = LoadImageFile(path, 0);
}

// The old cells go first: a sheet that cannot be cut leaves the boss drawn
// with nothing, never with the last stage's boss.
void ReplaceSheet(const BossSheetFile& file) {
  if (file.sheet < 0 || file.sheet >= BossSheetCount || file.cells <= 0 ||
      file.cells > BossSheetMaxCells) {
    return;
  }
  BossSheetCells& sheet = BossSheets[file.sheet];
  for (int32_t i = 0; i < sheet.count; ++i) DeleteImage(sheet.cells[i]);
  sheet = BossSheetCells{};
  BossSheetCells cut{};
  if (LoadImageCells(file.path, file.cells, file.cells, 1, file.width, file.height, cut.cells, 0) != 0) {
    return;
  }
  cut.count = file.cells;
  sheet = cut;
}

// The box keeps its own words; stderr says which file and why.
void ShowReadError(const char* path, int reason) {
  std::fprintf(stderr, "game: cannot read %s: %s\n", path, std::strerror(reason));
  ShowErrorBox("ゲームを終了してください", "読み込みエラー");
}

void LoadGridOrShowError(const char* path) {
  if (LoadBlockGrid(path) == -1) ShowReadError(path, errno);
}

// The terrain of a stage with a segment file: the file's segments first,
// then those derived from the block grid.
void LoadTerrain(const char* segmentPath, const char* gridPath) {
  std::memset(TerrainSegments, 0, sizeof TerrainSegments);
  const int file = FileOpen(segmentPath, 0);
  if (file == 0) {
    ShowReadError(segmentPath, errno);
  } else {
    LoadSegmentFile(file);
  }
  LoadGridOrShowError(gridPath);
}

}  // namespace

const StageStart* LoadStageContent(const StageContent& c, const BossPictures* boss) {
  ReplaceImage(BackgroundImage, c.background);
  ReplaceImage(SecondBackgroundImage, c.secondBackground);
  for (int32_t code = 0; code < TileCodeCount; ++code) ReplaceImage(TileImages[code], c.tiles[code]);
  if (boss) {
    for (const BossSheetFile& sheet : boss->sheets) {
      if (sheet.path) ReplaceSheet(sheet);
    }
    ReplaceImage(BossShotImage, boss->shot);
    for (int32_t i = 0; i < 2; ++i) ReplaceImage(BossPropImages[i], boss->props[i]);
  }
  for (int32_t& image : GimmickImages) ReplaceImage(image, c.gimmick);
  HazardPictureLoaded = c.gimmick != nullptr;
  if (c.hp) {
    ReplaceImage(BossHpFrameImage, c.hp->frame);
    ReplaceImage(BossHpBackImage, c.hp->back);
    ReplaceImage(BossHpBarImage, c.hp->bar);
  }
  if (boss) {
    ReplaceImage(BossPortraitImage, boss->portrait);
    ReplaceImage(BossNameImage, boss->name);
    ReplaceImage(BossVictoryImage, boss->victory);
  }
  ReplaceImage(StageTitleImage, c.title);
  ReplaceImage(GoalMarkerImage, c.goal);
  if (c.worldWidth > 0) {
    GoalX = c.goalX;
    GoalY = c.goalY;
    WorldHeight = CameraHeight = c.worldHeight;
    WorldWidth = CameraWidth = c.worldWidth;
  }
  StageMusicLoopStart = c.musicLoopStart;
  if (c.segments) {
    LoadTerrain(c.segments, c.grid);
  } else {
    LoadGridOrShowError(c.grid);
  }
  return c.start;
}

void PrepareStageContent(const StageContent& c, const BossPictures* boss) {
  // Every picture LoadStageContent reads, once per time it reads it.
  const char* paths[64];
  int count = 0;
  auto add = [&](const char* path) {
    if (path && count < 64) paths[count++] = path;
  };
  add(c.background);
  add(c.secondBackground);
  for (const char* tile : c.tiles) add(tile);
  if (boss) {
    for (const BossSheetFile& sheet : boss->sheets) add(sheet.path);
    add(boss->shot);
    for (const char* prop : boss->props) add(prop);
  }
  for (int32_t i = 0; i < GimmickImageCount; ++i) add(c.gimmick);
  if (c.hp) {
    add(c.hp->frame);
    add(c.hp->back);
    add(c.hp->bar);
  }
  if (boss) {
    add(boss->portrait);
    add(boss->name);
    add(boss->victory);
  }
  add(c.title);
  add(c.goal);
  PrepareImageFiles(paths, count);
}
