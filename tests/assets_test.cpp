// The asset catalogue: the sound slots and their volumes, loading without a
// data folder, and, once the back end reads pictures, every handle filled
// from the build's dat/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss/boss.h"
#include "platform/platform.h"
#include "sound_fake.h"
#include "stage/stage.h"

namespace {

struct HandleGroup {
  const char* name;
  int32_t* first;
  int count;
};

#define GROUP(x) {#x, reinterpret_cast<int32_t*>(&(x)), static_cast<int>(sizeof(x) / sizeof(int32_t))}

// Every image filled by LoadImageFile, one by one.
const HandleGroup SingleImages[] = {
    GROUP(ChainImage),         GROUP(AnchorHeadImage),      GROUP(LifeDigits),
    GROUP(HpFrameImage),       GROUP(HpBackImage),          GROUP(HpBarImage),
    GROUP(EnemyShotImage),     GROUP(BlastEffectImage),     GROUP(RingEffectImage),
    GROUP(BossDeathEffectImage), GROUP(PlayerDeathEffectImage), GROUP(HitEffectImage),
    GROUP(SlashEffectImage),   GROUP(BossFlashImage),       GROUP(BossChargeImage),
    GROUP(WhiteOutImage),      GROUP(PowerUpImage),         GROUP(GuardEffectImage),
    GROUP(LightEffectImage),   GROUP(WindEffectImage),      GROUP(CurtainImage),
    GROUP(ClearCaptionImage),  GROUP(CannonBeamImages),     GROUP(TitleBackImage),
    GROUP(TitleStartImage),    GROUP(TitleEndImage),        GROUP(TitleConfigImage),
    GROUP(MenuLineImage),      GROUP(ConfigBackImage),      GROUP(ConfigLabelImages),
    GROUP(ConfigBarImage),     GROUP(ConfigDigits),         GROUP(LogoImage),
    GROUP(GameOverImage),      GROUP(ClearLevelImages),     GROUP(ScoreDigits),
};
const HandleGroup CellArrays[] = {GROUP(PlayerAnimCells), GROUP(EnemyLookCells)};
#undef GROUP

void ClearAllHandles() {
  for (const HandleGroup& g : SingleImages) std::fill(g.first, g.first + g.count, 0);
  for (const HandleGroup& g : CellArrays) std::fill(g.first, g.first + g.count, 0);
  std::fill(std::begin(SoundHandles), std::end(SoundHandles), 0);
}

// Animation numbers with a sheet, with the sheet's cells and cell size.
struct SheetShape {
  int32_t anim, cells, width, height;
};
constexpr SheetShape PlayerShapes[] = {
    {0, 4, 80, 80},    {1, 8, 80, 80},    {2, 4, 80, 80},    {3, 4, 80, 80},
    {5, 6, 120, 80},   {6, 6, 120, 100},  {7, 6, 120, 100},  {8, 6, 120, 80},
    {9, 6, 120, 100},  {10, 6, 120, 100}, {11, 8, 140, 110}, {12, 8, 140, 110},
    {13, 8, 140, 110}, {14, 8, 140, 110}, {15, 8, 140, 110}, {16, 8, 140, 110},
    {18, 6, 120, 100}, {19, 4, 80, 80},   {20, 6, 140, 110},
};
constexpr SheetShape EnemyShapes[] = {
    {0, 4, 64, 64}, {1, 4, 64, 64}, {2, 4, 64, 64}, {3, 6, 180, 160},
};

// The first stage's boss sheets as its loader cuts them.
struct BossSheet {
  const char* name;
  int32_t sheet;
  int32_t count, width, height;
};
const BossSheet StageOneBossSheets[] = {
    {"stand", BossSheetStand, 4, 80, 80},       {"damage", BossSheetDamage, 4, 80, 80},
    {"charge", BossSheetCharge, 4, 140, 120},   {"dash", BossSheetDash, 4, 80, 80},
    {"jump", BossSheetJump, 4, 80, 80},         {"attack", BossSheetAttack, 4, 140, 120},
    {"attack2", BossSheetAttack2, 4, 80, 80},   {"extra", BossSheetExtra, 4, 80, 80},
    {"wide", BossSheetWide, 8, 80, 80},         {"effect", BossSheetEffect, 4, 160, 160},
};

TEST(AssetCatalogue, SoundSlotsAndVolumes) {
  SoundFakeScope fake;
  LoadSounds();
  ASSERT_EQ(Fake.loadedPaths.size(), 40u);
  for (int slot = 0; slot < 40; ++slot) {
    EXPECT_EQ(Fake.loadBuffers[slot], 3) << "slot " << slot;
    EXPECT_EQ(SoundHandles[slot], 101 + slot);
    EXPECT_EQ(Fake.loadedPaths[slot].rfind("dat/se/tavi/", 0), 0u) << Fake.loadedPaths[slot];
  }
  // Slots 1 and 24: one file, two handles, two volumes.
  EXPECT_EQ(Fake.loadedPaths[1], "dat/se/tavi/cursor.wav");
  EXPECT_EQ(Fake.loadedPaths[24], Fake.loadedPaths[1]);
  // Slot 15's file has no extension and is asked for by exactly that name.
  EXPECT_EQ(Fake.loadedPaths[15], "dat/se/tavi/e_damage2");
  EXPECT_EQ(Fake.loadedPaths[39], "dat/se/tavi/taiko.wav");

  // All loads first, then one volume call per slot 0..32 in slot order;
  // 33..39 keep full volume.
  std::vector<std::string> volumes;
  for (size_t i = 40; i < Fake.calls.size(); ++i) volumes.push_back(Fake.calls[i]);
  ASSERT_EQ(volumes.size(), 33u);
  for (int slot = 0; slot < 33; ++slot) {
    EXPECT_EQ(volumes[slot].rfind("volume(" + std::to_string(101 + slot) + ",", 0), 0u)
        << volumes[slot];
  }
  struct Volume {
    int slot;
    int volume;
  };
  for (const Volume v : {Volume{0, 255}, Volume{1, 255}, Volume{2, 64}, Volume{8, 255},
                         Volume{12, 32}, Volume{14, 128}, Volume{16, 32}, Volume{20, 64},
                         Volume{24, 128}, Volume{27, 32}, Volume{32, 128}}) {
    EXPECT_EQ(volumes[v.slot],
              "volume(" + std::to_string(101 + v.slot) + "," + std::to_string(v.volume) + ")");
  }
}

// Without a data folder nothing loads and nothing breaks: single pictures
// hold the failure value, cell arrays stay empty, sounds are invalid.
TEST(AssetCatalogue, MissingDataFolderLeavesHandlesInvalid) {
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("assets_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  ClearAllHandles();
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  std::filesystem::current_path(empty);
  LoadAllAssets();
  LoadStage(0);
  std::filesystem::current_path(home);
  PlatformEnd();
  std::filesystem::remove_all(empty);

  for (const HandleGroup& g : SingleImages) {
    for (int i = 0; i < g.count; ++i) EXPECT_EQ(g.first[i], -1) << g.name << "[" << i << "]";
  }
  for (const HandleGroup& g : CellArrays) {
    for (int i = 0; i < g.count; ++i) EXPECT_EQ(g.first[i], 0) << g.name << "[" << i << "]";
  }
  for (int slot = 0; slot < 40; ++slot) EXPECT_LE(SoundHandles[slot], 0) << "slot " << slot;
  ClearAllHandles();
}

// From the build folder, with the generated pictures and a back end that
// reads them: every handle is filled and every cell has its sheet's size.
TEST(AssetCatalogue, EveryHandleLoadsFromTheBuildData) {
  if (!std::filesystem::exists("dat/img/title/narvologo.png")) {
    GTEST_SKIP() << "the generated pictures are not in dat/";
  }
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  if (LoadImageFile("dat/img/title/narvologo.png", 0) <= 0) {
    PlatformEnd();
    GTEST_SKIP() << "this back end reads no pictures";
  }
  ClearAllHandles();
  LoadAllAssets();
  LoadStage(0);

  for (const HandleGroup& g : SingleImages) {
    for (int i = 0; i < g.count; ++i) EXPECT_GT(g.first[i], 0) << g.name << "[" << i << "]";
  }
  auto checkSheet = [](const char* what, const SheetShape& s, const int32_t* cells, int slots) {
    for (int c = 0; c < slots; ++c) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(s.anim) + " cell " + std::to_string(c));
      if (c >= s.cells) {
        EXPECT_EQ(cells[c], 0);
        continue;
      }
      int w = 0, h = 0;
      ASSERT_GT(cells[c], 0);
      ASSERT_EQ(GetImageSize(cells[c], &w, &h), 0);
      EXPECT_EQ(w, s.width);
      EXPECT_EQ(h, s.height);
    }
  };
  for (const SheetShape& s : PlayerShapes) {
    checkSheet("player", s, PlayerAnimCells[s.anim], PlayerAnimMaxCells);
  }
  for (int32_t c = 0; c < PlayerAnimMaxCells; ++c) {
    EXPECT_EQ(PlayerAnimCells[4][c], 0);
    EXPECT_EQ(PlayerAnimCells[17][c], 0);
  }
  for (const SheetShape& s : EnemyShapes) checkSheet("look", s, EnemyLookCells[s.anim], 6);
  for (const BossSheet& b : StageOneBossSheets) {
    EXPECT_EQ(BossSheets[b.sheet].count, b.count) << b.name;
    checkSheet(b.name, {0, b.count, b.width, b.height}, BossSheets[b.sheet].cells, b.count);
  }

  EXPECT_GT(FontSmall, 0);
  EXPECT_GT(FontLarge, 0);
  EXPECT_NE(FontSmall, FontLarge);
  if (LoadSoundFile("dat/se/tavi/taiko.wav", 3, -1) > 0) {
    for (int slot = 0; slot < 40; ++slot) EXPECT_GT(SoundHandles[slot], 0) << "slot " << slot;
    EXPECT_NE(SoundHandles[1], SoundHandles[24]);
  }
  PlatformEnd();
  ClearAllHandles();
}

// The campaign loads stage after stage: each picture a loader replaces is
// released, so loading every stage again and again holds no more images
// than one round did.
TEST(AssetCatalogue, LoadingEveryStageAgainKeepsTheLiveImagesBounded) {
  if (!std::filesystem::exists("dat/img/stage1/k00.png")) {
    GTEST_SKIP() << "the generated pictures are not in dat/";
  }
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  testing::internal::CaptureStderr();  // the stages without files yet say so
  for (int32_t stage = 0; stage < StageCount; ++stage) LoadStage(stage);
  const int afterOneRound = CountLiveImages();
  for (int32_t round = 0; round < 10; ++round) {
    for (int32_t stage = 0; stage < StageCount; ++stage) LoadStage(stage);
  }
  const int afterEleven = CountLiveImages();
  LoadStage(0);
  testing::internal::GetCapturedStderr();
  EXPECT_GT(afterOneRound, 0);
  EXPECT_EQ(afterEleven, afterOneRound);
  // The first stage's sheets are whole again after the others replaced them.
  EXPECT_EQ(BossSheets[BossSheetStand].count, 4);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(BossSheets[BossSheetStand].cells[3], &w, &h), 0);
  EXPECT_EQ(w, 80);
  PlatformEnd();
  ClearAllHandles();
}

}  // namespace
