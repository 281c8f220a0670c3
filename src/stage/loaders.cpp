// The stage loaders: world size, goal, start position, images and terrain
// of each stage, read from the stage's row. The load scene reads the first;
// the campaign reads each stage it enters.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "player/player.h"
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
int32_t StageTitleImage;

int32_t LoadedStage = -1;

StageLoader StageLoaders[StageContentCount] = {LoadStage1, LoadStage2, LoadStage3,
                                               LoadStage4, LoadStage5, LoadStage6};

namespace {

constexpr int32_t Stage1WorldWidth = 10240;
constexpr int32_t Stage1WorldHeight = 1760;

// Stages 2 to 5 start at the top and keep stage 1's world size and goal.
constexpr StageStart Stage1Start{400, 1500};
constexpr StageStart LaterStart{400, 100};

constexpr BossHpPictures BossHp{"dat/img/inter_face/hp/boss/bosshp.png",
                                "dat/img/inter_face/hp/boss/hp_back.png",
                                "dat/img/inter_face/hp/boss/bosshp_bar.png"};
constexpr BossHpPictures SixthStageBossHp{"dat/img/stage1/loop1boss/hitpoint_waku.png",
                                          "dat/img/stage1/loop1boss/hitpoint_back.png",
                                          "dat/img/stage1/loop1boss/hitpoint.png"};

}  // namespace

const StageContent StageContents[StageContentCount] = {
    {
        .start = &Stage1Start,
        .background = "dat/img/stage1/stage1.png",
        .tiles = {"dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                  "dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                  "dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                  "dat/img/stage1/anchor_point2.png", nullptr, nullptr,
                  "dat/img/stage1/kaidan1.png", "dat/img/stage1/kaidan2.png",
                  "dat/img/stage1/kaidan3.png", "dat/img/stage1/kaidan4.png",
                  "dat/img/stage1/kaidan5.png", "dat/img/stage1/kaidan6.png",
                  "dat/img/stage1/kaidan7.png", "dat/img/stage1/kaidan8.png", nullptr,
                  "dat/img/stage1/block2.png", "dat/img/stage1/block3.png"},
        .sheets = {{BossSheetStand, "dat/img/stage1/k00.png", 4, 80, 80},
                   {BossSheetDamage, "dat/img/stage1/k01.png", 4, 80, 80},
                   {BossSheetCharge, "dat/img/stage1/k02.png", 4, 140, 120},
                   {BossSheetDash, "dat/img/stage1/k05.png", 4, 80, 80},
                   {BossSheetJump, "dat/img/stage1/k07.png", 4, 80, 80},
                   {BossSheetAttack, "dat/img/stage1/k06.png", 4, 140, 120},
                   {BossSheetAttack2, "dat/img/stage1/k05.png", 4, 80, 80},
                   {BossSheetExtra, "dat/img/stage1/k03.png", 4, 80, 80},
                   {BossSheetWide, "dat/img/stage1/k04.png", 8, 80, 80},
                   {BossSheetEffect, "dat/img/stage1/ke00.png", 4, 160, 160}},
        .hp = &BossHp,
        .portrait = "dat/img/inter_face/sam/orba_img.png",
        .name = "dat/img/inter_face/ch_name/orbaname.png",
        .title = "dat/img/inter_face/stage/stage1.png",
        .worldWidth = Stage1WorldWidth,
        .worldHeight = Stage1WorldHeight,
        .goalX = 10240,
        .goalY = 0,
        .grid = "dat/blockmat/stage1.txt",
    },
    {
        .start = &LaterStart,
        .background = "dat/img/stage2/back1.png",
        .secondBackground = "dat/img/stage2/back2.png",
        .tiles = {"dat/img/stage2/block1.png", "dat/img/stage2/block2.png"},
        .sheets = {{BossSheetStand, "dat/img/stage2/teishi.png", 4, 80, 80},
                   {BossSheetDamage, "dat/img/stage2/damage.png", 4, 80, 80},
                   {BossSheetCharge, "dat/img/stage2/tame.png", 4, 80, 80},
                   {BossSheetDash, "dat/img/stage2/dash.png", 4, 80, 80},
                   {BossSheetJump, "dat/img/stage2/jump.png", 4, 80, 80},
                   {BossSheetAttack, "dat/img/stage2/kiru.png", 4, 80, 80},
                   {BossSheetAttack2, "dat/img/stage2/jumpgiri.png", 4, 80, 80},
                   {BossSheetExtra, "dat/img/stage2/jump.png", 4, 80, 80},
                   {BossSheetGuard, "dat/img/stage2/jikanteishi.png", 4, 80, 80},
                   {BossSheetEffect, "dat/img/stage2/se.png", 4, 120, 120}},
        .shot = "dat/img/stage2/naifu.png",
        .hp = &BossHp,
        .portrait = "dat/img/inter_face/sam/velna_img.png",
        .name = "dat/img/inter_face/ch_name/velnaname.png",
        .title = "dat/img/inter_face/stage/stage2.png",
        .segments = "dat/mapdat/stage2map.txt",
        .grid = "dat/blockmat/stage2.txt",
    },
    {
        .start = &LaterStart,
        .background = "dat/img/stage3/back.png",
        .secondBackground = "dat/img/stage3/back.png",
        .tiles = {"dat/img/stage3/block1.png", "dat/img/stage3/block2.png"},
        .sheets = {{BossSheetStand, "dat/img/stage3/teishi.png", 4, 80, 80},
                   {BossSheetDamage, "dat/img/stage3/damage.png", 4, 80, 80},
                   {BossSheetCharge, "dat/img/stage3/tame.png", 4, 80, 80},
                   {BossSheetDash, "dat/img/stage3/dash.png", 4, 80, 80},
                   {BossSheetJump, "dat/img/stage3/boss/gurd.png", 4, 80, 80},
                   {BossSheetAttack, "dat/img/stage3/kiri.png", 4, 100, 100},
                   {BossSheetAttack2, "dat/img/stage3/dashgiri.png", 4, 80, 80},
                   {BossSheetGuard, "dat/img/stage3/gurd.png", 4, 80, 80},
                   {BossSheetEffect, "dat/img/stage3/tesca_kiri.png", 4, 120, 120}},
        .hp = &BossHp,
        .portrait = "dat/img/inter_face/sam/tesca_img.png",
        .name = "dat/img/inter_face/ch_name/tescaname.png",
        .title = "dat/img/inter_face/stage/stage3.png",
        .segments = "dat/mapdat/stage3map.txt",
        .grid = "dat/blockmat/stage3.txt",
    },
    {
        .start = &LaterStart,
        .background = "dat/img/stage4/back.png",
        .secondBackground = "dat/img/stage4/back.png",
        .tiles = {"dat/img/stage4/block1.png", "dat/img/stage4/block2.png"},
        .sheets = {{BossSheetStand, "dat/img/stage4/teishi.png", 4, 80, 80},
                   {BossSheetDamage, "dat/img/stage4/damage.png", 4, 80, 80},
                   {BossSheetCharge, "dat/img/stage4/guruguru.png", 4, 80, 80},
                   {BossSheetDash, "dat/img/stage4/dash.png", 4, 80, 80},
                   {BossSheetJump, "dat/img/stage4/jump.png", 4, 80, 90},
                   {BossSheetAttack, "dat/img/stage4/nage.png", 4, 80, 80},
                   {BossSheetGuard, "dat/img/stage4/gurd.png", 4, 80, 80},
                   {BossSheetRun, "dat/img/stage4/hashiru.png", 6, 80, 80},
                   {BossSheetSwing, "dat/img/stage4/furimawashi.png", 8, 80, 80}},
        .props = {"dat/img/stage4/tekkyuu.png", "dat/img/stage4/kusari.png"},
        .gimmick = "dat/img/stage4/yougan.png",
        .hp = &BossHp,
        .portrait = "dat/img/inter_face/sam/dorma_img.png",
        .name = "dat/img/inter_face/ch_name/dormaname.png",
        .title = "dat/img/inter_face/stage/stage4.png",
        .segments = "dat/mapdat/stage4map.txt",
        .grid = "dat/blockmat/stage4.txt",
    },
    {
        .start = &LaterStart,
        .background = "dat/img/stage5/back.png",
        .secondBackground = "dat/img/stage5/back.png",
        .tiles = {"dat/img/stage5/block1.png", "dat/img/stage5/block2.png"},
        .sheets = {{BossSheetStand, "dat/img/stage5/teishi.png", 4, 100, 100},
                   {BossSheetDamage, "dat/img/stage5/damage.png", 4, 100, 100},
                   {BossSheetCharge, "dat/img/stage5/tame.png", 4, 100, 100},
                   {BossSheetDash, "dat/img/stage5/tateidou.png", 4, 100, 100},
                   {BossSheetJump, "dat/img/stage5/yokoidou.png", 4, 100, 100},
                   {BossSheetAttack, "dat/img/stage5/shot01.png", 4, 100, 100},
                   {BossSheetAttack2, "dat/img/stage5/shot02.png", 4, 100, 100}},
        .shot = "dat/img/stage5/ub00.png",
        .props = {"dat/img/stage5/kakuhou.png"},
        .gimmick = "dat/img/stage5/iwa.png",
        .hp = &BossHp,
        .portrait = "dat/img/inter_face/sam/lisse_img.png",
        .name = "dat/img/inter_face/ch_name/lissename.png",
        .title = "dat/img/inter_face/stage/stage5.png",
        .segments = "dat/mapdat/stage5map.txt",
        .grid = "dat/blockmat/stage5.txt",
    },
    // A sixth stage on stage 1's ground with a boss of its own. It keeps the
    // player, the world, the tiles and the interface pictures, and loads its
    // sheets three times over, each load replacing the last.
    {
        .background = "dat/img/stage1/back.png",
        .sheets = {{BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                   {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96},
                   {BossSheetDash, "dat/img/stage1/loop1boss/b2.png", 4, 96, 96},
                   {BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                   {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96},
                   {BossSheetDash, "dat/img/stage1/loop1boss/b2.png", 4, 96, 96},
                   {BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                   {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96}},
        .shot = "dat/img/stage1/loop1boss/bb0.png",
        .hp = &SixthStageBossHp,
        .segments = "dat/mapdat/stage6map.txt",
        .grid = "dat/blockmat/stage1.txt",
    },
};

namespace {

// Releases what the slot held and takes the new picture.
void ReplaceImage(int32_t& slot, const char* path) {
  if (!path) return;
  DeleteImage(slot);
  slot = LoadImageFile(path, 0);
}

// A sheet that cannot be cut leaves the old cells in place.
void ReplaceSheet(const BossSheetFile& file) {
  if (file.sheet < 0 || file.sheet >= BossSheetCount || file.cells <= 0 ||
      file.cells > BossSheetMaxCells) {
    return;
  }
  BossSheetCells cut{};
  if (LoadImageCells(file.path, file.cells, file.cells, 1, file.width, file.height, cut.cells, 0) != 0) {
    return;
  }
  BossSheetCells& sheet = BossSheets[file.sheet];
  for (int32_t i = 0; i < sheet.count; ++i) DeleteImage(sheet.cells[i]);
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

void LoadStage(int32_t stage) {
  if (stage < 0 || stage >= StageContentCount) return;
  LoadedStage = stage;
  const StageContent& c = StageContents[stage];
  if (c.start) {
    PlayerY = c.start->y;
    PlayerX = c.start->x;
  }
  ReplaceImage(BackgroundImage, c.background);
  ReplaceImage(SecondBackgroundImage, c.secondBackground);
  for (int32_t code = 0; code < TileCodeCount; ++code) ReplaceImage(TileImages[code], c.tiles[code]);
  for (const BossSheetFile& sheet : c.sheets) {
    if (sheet.path) ReplaceSheet(sheet);
  }
  ReplaceImage(BossShotImage, c.shot);
  for (int32_t i = 0; i < 2; ++i) ReplaceImage(BossPropImages[i], c.props[i]);
  for (int32_t& image : GimmickImages) ReplaceImage(image, c.gimmick);
  if (c.hp) {
    ReplaceImage(BossHpFrameImage, c.hp->frame);
    ReplaceImage(BossHpBackImage, c.hp->back);
    ReplaceImage(BossHpBarImage, c.hp->bar);
  }
  ReplaceImage(BossPortraitImage, c.portrait);
  ReplaceImage(BossNameImage, c.name);
  ReplaceImage(StageTitleImage, c.title);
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
}

void EnterStage(int32_t stage) {
  if (stage < 0 || stage >= StageContentCount) return;
  if (stage != LoadedStage) {
    // A grid without a segment file adds to the table, which was empty when
    // the first stage was loaded at start-up: coming back, it must be again.
    if (!StageContents[stage].segments) SegmentCount = 0;
    LoadStage(stage);
  }
  // The next stage's pictures are decoded while this one is played.
  if (stage + 1 < PlayedStageCount) PrepareStage(stage + 1);
}

void PrepareStage(int32_t stage) {
  if (stage < 0 || stage >= StageContentCount) return;
  // Every picture LoadStage reads, once per time it reads it.
  const StageContent& c = StageContents[stage];
  const char* paths[64];
  int count = 0;
  auto add = [&](const char* path) {
    if (path && count < 64) paths[count++] = path;
  };
  add(c.background);
  add(c.secondBackground);
  for (const char* tile : c.tiles) add(tile);
  for (const BossSheetFile& sheet : c.sheets) add(sheet.path);
  add(c.shot);
  for (const char* prop : c.props) add(prop);
  for (int32_t i = 0; i < GimmickImageCount; ++i) add(c.gimmick);
  if (c.hp) {
    add(c.hp->frame);
    add(c.hp->back);
    add(c.hp->bar);
  }
  add(c.portrait);
  add(c.name);
  add(c.title);
  PrepareImageFiles(paths, count);
}

void LoadStage1() { LoadStage(0); }
void LoadStage2() { LoadStage(1); }
void LoadStage3() { LoadStage(2); }
void LoadStage4() { LoadStage(3); }
void LoadStage5() { LoadStage(4); }
void LoadStage6() { LoadStage(5); }
