// The stage loaders: world size, goal, start position, images and terrain
// of each stage. Only the first is ever called, once, in the load scene.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"
#include "world/sound.h"
#include "world/state.h"

int32_t WorldWidth, WorldHeight;
int32_t CameraWidth, CameraHeight;

int32_t BackgroundImage;
int32_t SecondBackgroundImage;
int32_t TileImages[TileCodeCount];
int32_t BossStandCells[4];
int32_t BossDamageCells[4];
int32_t BossChargeCells[4];
int32_t BossDashCells[4];
int32_t BossJumpCells[4];
int32_t BossAttackCells[4];
int32_t BossAttack2Cells[4];
int32_t BossExtraCells[4];
int32_t BossGuardCells[4];
int32_t BossWideCells[8];
int32_t BossSwingCells[8];
int32_t BossRunCells[6];
int32_t BossEffectCells[4];
int32_t BossShotImage;
int32_t BossPropImages[2];
int32_t GimmickImages[4];
int32_t BossHpFrameImage, BossHpBackImage, BossHpBarImage;
int32_t BossPortraitImage, BossNameImage;
int32_t StageTitleImage;

StageLoader StageLoaders[6] = {LoadStage1, LoadStage2, LoadStage3,
                               LoadStage4, LoadStage5, LoadStage6};

namespace {

constexpr int32_t Stage1WorldWidth = 10240;
constexpr int32_t Stage1WorldHeight = 1760;

int32_t LoadImage(const char* path) { return LoadImageFile(path, 0); }

// A boss sheet: cells of one size laid out in a single row.
void LoadSheet(const char* path, int total, int width, int height, int32_t* cells) {
  LoadImageCells(path, total, total, 1, width, height, cells, 0);
}

// The box keeps its own words; stderr says which file and why.
void ShowReadError(const char* path, int reason) {
  std::fprintf(stderr, "game: cannot read %s: %s\n", path, std::strerror(reason));
  ShowErrorBox("ゲームを終了してください", "読み込みエラー");
}

void LoadGridOrShowError(const char* path) {
  if (LoadBlockGrid(path) == -1) ShowReadError(path, errno);
}

void LoadBossHpImages() {
  BossHpFrameImage = LoadImage("dat/img/inter_face/hp/boss/bosshp.png");
  BossHpBackImage = LoadImage("dat/img/inter_face/hp/boss/hp_back.png");
  BossHpBarImage = LoadImage("dat/img/inter_face/hp/boss/bosshp_bar.png");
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

// Stages 2 to 5 start at the top and keep stage 1's world size and goal.
void PlaceLaterStagePlayer() {
  PlayerY = 100.0;
  PlayerX = 400.0;
}

}  // namespace

void LoadStage1() {
  PlayerY = 1500.0;
  PlayerX = 400.0;
  BackgroundImage = LoadImage("dat/img/stage1/stage1.png");
  TileImages[TileTop] = LoadImage("dat/img/stage1/block1.png");
  TileImages[TileInner] = LoadImage("dat/img/stage1/block2.png");
  TileImages[TileTopRightFace] = LoadImage("dat/img/stage1/block1.png");
  TileImages[TileInnerRightFace] = LoadImage("dat/img/stage1/block2.png");
  TileImages[TileTopLeftFace] = LoadImage("dat/img/stage1/block1.png");
  TileImages[TileInnerLeftFace] = LoadImage("dat/img/stage1/block2.png");
  TileImages[TileAnchorPoint] = LoadImage("dat/img/stage1/anchor_point2.png");
  TileImages[TileStair1] = LoadImage("dat/img/stage1/kaidan1.png");
  TileImages[TileStair2] = LoadImage("dat/img/stage1/kaidan2.png");
  TileImages[TileStair3] = LoadImage("dat/img/stage1/kaidan3.png");
  TileImages[TileStair4] = LoadImage("dat/img/stage1/kaidan4.png");
  TileImages[TileStair5] = LoadImage("dat/img/stage1/kaidan5.png");
  TileImages[TileStair6] = LoadImage("dat/img/stage1/kaidan6.png");
  TileImages[TileStair7] = LoadImage("dat/img/stage1/kaidan7.png");
  TileImages[TileStair8] = LoadImage("dat/img/stage1/kaidan8.png");
  TileImages[TileUnderside] = LoadImage("dat/img/stage1/block2.png");
  TileImages[TileThinPlatform] = LoadImage("dat/img/stage1/block3.png");

  LoadSheet("dat/img/stage1/k00.png", 4, 80, 80, BossStandCells);
  LoadSheet("dat/img/stage1/k01.png", 4, 80, 80, BossDamageCells);
  LoadSheet("dat/img/stage1/k02.png", 4, 140, 120, BossChargeCells);
  LoadSheet("dat/img/stage1/k05.png", 4, 80, 80, BossDashCells);
  LoadSheet("dat/img/stage1/k07.png", 4, 80, 80, BossJumpCells);
  LoadSheet("dat/img/stage1/k06.png", 4, 140, 120, BossAttackCells);
  LoadSheet("dat/img/stage1/k05.png", 4, 80, 80, BossAttack2Cells);
  LoadSheet("dat/img/stage1/k03.png", 4, 80, 80, BossExtraCells);
  LoadSheet("dat/img/stage1/k04.png", 8, 80, 80, BossWideCells);
  LoadSheet("dat/img/stage1/ke00.png", 4, 160, 160, BossEffectCells);

  LoadBossHpImages();
  BossPortraitImage = LoadImage("dat/img/inter_face/sam/orba_img.png");
  BossNameImage = LoadImage("dat/img/inter_face/ch_name/orbaname.png");
  StageTitleImage = LoadImage("dat/img/inter_face/stage/stage1.png");

  GoalX = 10240.0;
  GoalY = 0.0;
  WorldHeight = CameraHeight = Stage1WorldHeight;
  WorldWidth = CameraWidth = Stage1WorldWidth;
  StageMusicLoopStart = 0;
  // No segment file: the derived segments go after whatever the table holds.
  LoadGridOrShowError("dat/blockmat/stage1.txt");
}

void LoadStage2() {
  PlaceLaterStagePlayer();
  BackgroundImage = LoadImage("dat/img/stage2/back1.png");
  SecondBackgroundImage = LoadImage("dat/img/stage2/back2.png");
  TileImages[TileTop] = LoadImage("dat/img/stage2/block1.png");
  TileImages[TileInner] = LoadImage("dat/img/stage2/block2.png");
  LoadSheet("dat/img/stage2/teishi.png", 4, 80, 80, BossStandCells);
  LoadSheet("dat/img/stage2/damage.png", 4, 80, 80, BossDamageCells);
  LoadSheet("dat/img/stage2/tame.png", 4, 80, 80, BossChargeCells);
  LoadSheet("dat/img/stage2/dash.png", 4, 80, 80, BossDashCells);
  LoadSheet("dat/img/stage2/jump.png", 4, 80, 80, BossJumpCells);
  LoadSheet("dat/img/stage2/kiru.png", 4, 80, 80, BossAttackCells);
  LoadSheet("dat/img/stage2/jumpgiri.png", 4, 80, 80, BossAttack2Cells);
  LoadSheet("dat/img/stage2/jump.png", 4, 80, 80, BossExtraCells);
  LoadSheet("dat/img/stage2/jikanteishi.png", 4, 80, 80, BossGuardCells);
  LoadSheet("dat/img/stage2/se.png", 4, 120, 120, BossEffectCells);
  BossShotImage = LoadImage("dat/img/stage2/naifu.png");
  LoadBossHpImages();
  BossPortraitImage = LoadImage("dat/img/inter_face/sam/velna_img.png");
  BossNameImage = LoadImage("dat/img/inter_face/ch_name/velnaname.png");
  StageTitleImage = LoadImage("dat/img/inter_face/stage/stage2.png");
  StageMusicLoopStart = 0;
  LoadTerrain("dat/mapdat/stage2map.txt", "dat/blockmat/stage2.txt");
}

void LoadStage3() {
  PlaceLaterStagePlayer();
  BackgroundImage = LoadImage("dat/img/stage3/back.png");
  SecondBackgroundImage = LoadImage("dat/img/stage3/back.png");
  TileImages[TileTop] = LoadImage("dat/img/stage3/block1.png");
  TileImages[TileInner] = LoadImage("dat/img/stage3/block2.png");
  LoadSheet("dat/img/stage3/teishi.png", 4, 80, 80, BossStandCells);
  LoadSheet("dat/img/stage3/damage.png", 4, 80, 80, BossDamageCells);
  LoadSheet("dat/img/stage3/tame.png", 4, 80, 80, BossChargeCells);
  LoadSheet("dat/img/stage3/dash.png", 4, 80, 80, BossDashCells);
  LoadSheet("dat/img/stage3/boss/gurd.png", 4, 80, 80, BossJumpCells);
  LoadSheet("dat/img/stage3/kiri.png", 4, 100, 100, BossAttackCells);
  LoadSheet("dat/img/stage3/dashgiri.png", 4, 80, 80, BossAttack2Cells);
  LoadSheet("dat/img/stage3/gurd.png", 4, 80, 80, BossGuardCells);
  LoadBossHpImages();
  LoadSheet("dat/img/stage3/tesca_kiri.png", 4, 120, 120, BossEffectCells);
  BossPortraitImage = LoadImage("dat/img/inter_face/sam/tesca_img.png");
  BossNameImage = LoadImage("dat/img/inter_face/ch_name/tescaname.png");
  StageTitleImage = LoadImage("dat/img/inter_face/stage/stage3.png");
  StageMusicLoopStart = 0;
  LoadTerrain("dat/mapdat/stage3map.txt", "dat/blockmat/stage3.txt");
}

void LoadStage4() {
  PlaceLaterStagePlayer();
  BackgroundImage = LoadImage("dat/img/stage4/back.png");
  SecondBackgroundImage = LoadImage("dat/img/stage4/back.png");
  TileImages[TileTop] = LoadImage("dat/img/stage4/block1.png");
  TileImages[TileInner] = LoadImage("dat/img/stage4/block2.png");
  LoadSheet("dat/img/stage4/teishi.png", 4, 80, 80, BossStandCells);
  LoadSheet("dat/img/stage4/damage.png", 4, 80, 80, BossDamageCells);
  LoadSheet("dat/img/stage4/guruguru.png", 4, 80, 80, BossChargeCells);
  LoadSheet("dat/img/stage4/dash.png", 4, 80, 80, BossDashCells);
  LoadSheet("dat/img/stage4/jump.png", 4, 80, 90, BossJumpCells);
  LoadSheet("dat/img/stage4/nage.png", 4, 80, 80, BossAttackCells);
  LoadSheet("dat/img/stage4/gurd.png", 4, 80, 80, BossGuardCells);
  LoadSheet("dat/img/stage4/hashiru.png", 6, 80, 80, BossRunCells);
  LoadSheet("dat/img/stage4/furimawashi.png", 8, 80, 80, BossSwingCells);
  BossPropImages[0] = LoadImage("dat/img/stage4/tekkyuu.png");
  BossPropImages[1] = LoadImage("dat/img/stage4/kusari.png");
  for (int32_t& image : GimmickImages) image = LoadImage("dat/img/stage4/yougan.png");
  LoadBossHpImages();
  BossPortraitImage = LoadImage("dat/img/inter_face/sam/dorma_img.png");
  BossNameImage = LoadImage("dat/img/inter_face/ch_name/dormaname.png");
  StageTitleImage = LoadImage("dat/img/inter_face/stage/stage4.png");
  StageMusicLoopStart = 0;
  LoadTerrain("dat/mapdat/stage4map.txt", "dat/blockmat/stage4.txt");
}

void LoadStage5() {
  PlaceLaterStagePlayer();
  BackgroundImage = LoadImage("dat/img/stage5/back.png");
  SecondBackgroundImage = LoadImage("dat/img/stage5/back.png");
  TileImages[TileTop] = LoadImage("dat/img/stage5/block1.png");
  TileImages[TileInner] = LoadImage("dat/img/stage5/block2.png");
  LoadSheet("dat/img/stage5/teishi.png", 4, 100, 100, BossStandCells);
  LoadSheet("dat/img/stage5/damage.png", 4, 100, 100, BossDamageCells);
  LoadSheet("dat/img/stage5/tame.png", 4, 100, 100, BossChargeCells);
  LoadSheet("dat/img/stage5/tateidou.png", 4, 100, 100, BossDashCells);
  LoadSheet("dat/img/stage5/yokoidou.png", 4, 100, 100, BossJumpCells);
  LoadSheet("dat/img/stage5/shot01.png", 4, 100, 100, BossAttackCells);
  LoadSheet("dat/img/stage5/shot02.png", 4, 100, 100, BossAttack2Cells);
  BossShotImage = LoadImage("dat/img/stage5/ub00.png");
  for (int32_t& image : GimmickImages) image = LoadImage("dat/img/stage5/iwa.png");
  LoadBossHpImages();
  BossPortraitImage = LoadImage("dat/img/inter_face/sam/lisse_img.png");
  BossNameImage = LoadImage("dat/img/inter_face/ch_name/lissename.png");
  StageTitleImage = LoadImage("dat/img/inter_face/stage/stage5.png");
  BossPropImages[0] = LoadImage("dat/img/stage5/kakuhou.png");
  StageMusicLoopStart = 0;
  LoadTerrain("dat/mapdat/stage5map.txt", "dat/blockmat/stage5.txt");
}

// A sixth stage on stage 1's ground with a boss of its own. It keeps the
// player, the world, the tiles and the interface pictures.
void LoadStage6() {
  BackgroundImage = LoadImage("dat/img/stage1/back.png");
  // Loaded three times over; each load replaces the slot.
  for (int32_t pass = 0; pass < 3; ++pass) {
    LoadSheet("dat/img/stage1/loop1boss/b0.png", 2, 96, 96, BossStandCells);
    LoadSheet("dat/img/stage1/loop1boss/b1.png", 4, 96, 96, BossDamageCells);
    if (pass < 2) LoadSheet("dat/img/stage1/loop1boss/b2.png", 4, 96, 96, BossDashCells);
  }
  BossShotImage = LoadImage("dat/img/stage1/loop1boss/bb0.png");
  BossHpFrameImage = LoadImage("dat/img/stage1/loop1boss/hitpoint_waku.png");
  BossHpBackImage = LoadImage("dat/img/stage1/loop1boss/hitpoint_back.png");
  BossHpBarImage = LoadImage("dat/img/stage1/loop1boss/hitpoint.png");
  StageMusicLoopStart = 0;
  LoadTerrain("dat/mapdat/stage6map.txt", "dat/blockmat/stage1.txt");
}
