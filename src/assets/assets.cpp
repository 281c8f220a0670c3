// The asset catalogue: which file goes into which handle, cut how, played at
// what volume. Everything loads in the single load-scene frame.
#include "assets/assets.h"

#include <cstdio>

#include "platform/platform.h"
#include "world/sound.h"

// Rows are filled by the anim field of each PlayerSheets entry, not by the entry's position, so a
// row index here is an animation number and the cells sit in left-to-right order from the sheet.
int32_t PlayerAnimCells[PlayerAnimCount][PlayerAnimMaxCells];
int32_t ChainImage;
int32_t AnchorHeadImage;
// Index i holds the picture of digit i, as LoadDigitSet substitutes i into the file pattern.
int32_t LifeDigits[10];
int32_t HpFrameImage;
int32_t HpBackImage;
int32_t HpBarImage;

// One row per look, in the order of EnemySheets, so look 3 is the large 180 x 160 sheet.
int32_t EnemyLookCells[EnemyLookSheets][EnemyLookMaxCells];
int32_t EnemyShotImage;

// Indexed by slot number, the position of the matching entry in SoundSlots.
int32_t SoundHandles[SoundSlotCount];

int32_t BlastEffectImage;
int32_t RingEffectImage;
int32_t BossDeathEffectImage;
int32_t PlayerDeathEffectImage;
int32_t HitEffectImage;
int32_t SlashEffectImage;
int32_t BossFlashImage;
int32_t BossChargeImage;
int32_t WhiteOutImage;
int32_t PowerUpImage;
int32_t GuardEffectImage;
int32_t LightEffectImage;
int32_t WindEffectImage;
int32_t CurtainImage;
int32_t ClearCaptionImage;
// Filled from kakuhou, kakuhou2 and kakuhou3 in that order by EffectImages.
int32_t CannonBeamImages[3];
int32_t CannonWarningImage;

int32_t TitleBackImage;
int32_t TitleStartImage;
int32_t TitleEndImage;
int32_t TitleConfigImage;
int32_t MenuLineImage;

int32_t ConfigBackImage;
// Row order follows ConfigLabelPaths, so row 4 is the back label.
int32_t ConfigLabelImages[5];
int32_t ConfigBarImage;
int32_t ConfigDigits[10];

int32_t LogoImage;
int32_t GameOverImage;

// Index i holds clearlevel(i + 1), so index 0 is clearlevel1.png.
int32_t ClearLevelImages[4];
int32_t ScoreDigits[10];

int32_t FontSmall;
int32_t FontLarge;
uint32_t ColorWhite;
uint32_t ColorDark;

namespace {

// One sheet of the swordsman: cells pictures of width x height in a single row, cut into row anim
// of PlayerAnimCells; cells must not exceed PlayerAnimMaxCells.
struct PlayerSheet {
  const char* path;
  int32_t cells, width, height;
  int32_t anim;
};

// Entries load in this order, but the anim field picks the destination row, so m11 (19) may sit
// before m10 (20) and the rows need not be consecutive.
constexpr PlayerSheet PlayerSheets[] = {
    {"dat/img/char/m00.png", 4, 80, 80, 0},      // standing
    {"dat/img/char/m01.png", 8, 80, 80, 1},      // walking
    {"dat/img/char/m02.png", 4, 80, 80, 2},      // dashing
    {"dat/img/char/m03.png", 4, 80, 80, 3},      // in the air
    {"dat/img/char/m05-0.png", 6, 120, 80, 5},   // first slash, ground
    {"dat/img/char/m05-1.png", 6, 120, 100, 6},  // second slash, ground
    {"dat/img/char/m05-2.png", 6, 120, 100, 7},  // third slash, ground
    {"dat/img/char/m06-0.png", 6, 120, 80, 8},   // first slash, air
    {"dat/img/char/m06-1.png", 6, 120, 100, 9},  // second slash, air
    {"dat/img/char/m06-2.png", 6, 120, 100, 10}, // third slash, air
    {"dat/img/char/m07-0.png", 8, 140, 110, 11}, // forward throw, ground
    {"dat/img/char/m07-1.png", 8, 140, 110, 12}, // upward throw, ground
    {"dat/img/char/m07-2.png", 8, 140, 110, 13}, // diagonal throw, ground
    {"dat/img/char/m08-0.png", 8, 140, 110, 14}, // forward throw, air
    {"dat/img/char/m08-1.png", 8, 140, 110, 15}, // upward throw, air
    {"dat/img/char/m08-2.png", 8, 140, 110, 16}, // diagonal throw, air
    {"dat/img/char/m09.png", 6, 120, 100, 18},   // dash attack
    {"dat/img/char/m11.png", 4, 80, 80, 19},     // hurt
    {"dat/img/char/m10.png", 6, 140, 110, 20},   // hanging from the anchor
};

struct EnemySheet {
  const char* path;
  int32_t cells, width, height;
};

// The cell counts come from EnemyLookCellCounts, so the number of cells cut here always equals the
// count the rest of the code uses for that look.
constexpr EnemySheet EnemySheets[EnemyLookSheets] = {
    {"dat/img/enemy/yousei1.png", EnemyLookCellCounts[0], 64, 64},
    {"dat/img/enemy/yousei2.png", EnemyLookCellCounts[1], 64, 64},
    {"dat/img/enemy/yousei3.png", EnemyLookCellCounts[2], 64, 64},
    {"dat/img/enemy/yoroi.png", EnemyLookCellCounts[3], 180, 160},
};

// Slots without a volume play at the platform's full volume.
constexpr int32_t FullVolume = -1;

// Volume is passed unchanged to the platform's setVolume, unless it equals FullVolume, in which
// case no call is made.
struct SoundSlot {
  const char* path;
  int32_t volume;
};

// A slot's number is its position in this table; slot 24 loads the same file as slot 1 but gets
// its own handle and so its own volume.
constexpr SoundSlot SoundSlots[SoundSlotCount] = {
    {"dat/se/tavi/decide.wav", 255},                    // 0
    {"dat/se/tavi/cursor.wav", 255},                    // 1
    {"dat/se/tavi/cancel1.wav", 64},                    // 2
    {"dat/se/tavi/jump_1.wav", 64},                     // 3
    {"dat/se/tavi/dash.wav", 64},                       // 4
    {"dat/se/tavi/ch_attack1.wav", 255},                // 5
    {"dat/se/tavi/ch_attack2.wav", 128},                // 6
    {"dat/se/tavi/ch_attack3.wav", 255},                // 7
    {"dat/se/tavi/pyoro04.wav", 255},                   // 8
    {"dat/se/tavi/metal11.wav", 255},                   // 9
    {"dat/se/tavi/ch_damage.wav", 128},                 // 10
    {"dat/se/tavi/ch_death.wav", 128},                  // 11
    {"dat/se/tavi/e_shot.wav", 32},                     // 12
    {"dat/se/tavi/e_attack.wav", 255},                  // 13
    {"dat/se/tavi/e_damage.wav", 128},                  // 14
    {"dat/se/tavi/e_damage2", 128},                     // 15: no extension
    {"dat/se/tavi/e_death1.wav", 32},                   // 16
    {"dat/se/tavi/orbe_issen1.wav", 128},               // 17
    {"dat/se/tavi/boss_tame.wav", 128},                 // 18
    {"dat/se/tavi/velna_knife.wav", 128},               // 19
    {"dat/se/tavi/velna_time_stop.wav", 64},            // 20
    {"dat/se/tavi/tesca_gurd2.wav", 128},               // 21
    {"dat/se/tavi/tesca_dash_cut.wav", 128},            // 22
    {"dat/se/tavi/lisse_shot1.wav", 128},               // 23
    {"dat/se/tavi/cursor.wav", 128},                    // 24: slot 1's file, quieter
    {"dat/se/tavi/decide2.wav", 128},                   // 25
    {"dat/se/tavi/bdash.wav", 128},                     // 26
    {"dat/se/tavi/orba_cut.wav", 32},                   // 27
    {"dat/se/tavi/bjump.wav", 128},                     // 28
    {"dat/se/tavi/orba_onryo.wav", 128},                // 29
    {"dat/se/tavi/tesca_cut1.wav", 128},                // 30
    {"dat/se/tavi/dorma_tekkyu_mawasi.wav", 128},       // 31
    {"dat/se/tavi/dorma_tekkyu.wav", 128},              // 32
    {"dat/se/tavi/dorma_tekkyu_nage.wav", FullVolume},  // 33
    {"dat/se/tavi/lisse_kakuhou.wav", FullVolume},      // 34
    {"dat/se/tavi/lisse_kakuhou1.wav", FullVolume},     // 35
    {"dat/se/tavi/lisse_wing.wav", FullVolume},         // 36
    {"dat/se/tavi/hp_up.wav", FullVolume},              // 37
    {"dat/se/tavi/wind.wav", FullVolume},               // 38
    {"dat/se/tavi/taiko.wav", FullVolume},              // 39
};

// Pairs a file with the global that receives its handle, so one loop can fill globals of unrelated
// names.
struct NamedImage {
  const char* path;
  int32_t* handle;
};

// Loaded in this order, each with flag 0.
const NamedImage EffectImages[] = {
    {"dat/img/eff/baku_eff.png", &BlastEffectImage},
    {"dat/img/eff/ring_eff1.png", &RingEffectImage},
    {"dat/img/eff/b_death_eff.png", &BossDeathEffectImage},
    {"dat/img/eff/ch_death.png", &PlayerDeathEffectImage},
    {"dat/img/eff/dam_eff.png", &HitEffectImage},
    {"dat/img/eff/slash_eff2.png", &SlashEffectImage},
    {"dat/img/eff/orba_issen4.png", &BossFlashImage},
    {"dat/img/eff/orba_tame1.png", &BossChargeImage},
    {"dat/img/eff/white_out.png", &WhiteOutImage},
    {"dat/img/eff/power_up.png", &PowerUpImage},
    {"dat/img/eff/gurd2_eff.png", &GuardEffectImage},
    {"dat/img/eff/hikari_eff.png", &LightEffectImage},
    {"dat/img/eff/wind.png", &WindEffectImage},
    {"dat/img/eff/maku.png", &CurtainImage},
    {"dat/img/eff/moji3.png", &ClearCaptionImage},
    {"dat/img/stage5/kakuhou.png", &CannonBeamImages[0]},
    {"dat/img/stage5/kakuhou2.png", &CannonBeamImages[1]},
    {"dat/img/stage5/kakuhou3.png", &CannonBeamImages[2]},
    {"dat/img/stage5/kakuhou_warn.png", &CannonWarningImage},
};

const NamedImage TitleImages[] = {
    {"dat/img/title/start_back.png", &TitleBackImage},
    {"dat/img/title/start.png", &TitleStartImage},
    {"dat/img/title/end.png", &TitleEndImage},
    {"dat/img/title/config.png", &TitleConfigImage},
    {"dat/img/title/line.png", &MenuLineImage},
};

// Position matches the row index of ConfigLabelImages.
constexpr const char* ConfigLabelPaths[5] = {
    "dat/img/option/kougeki.png", "dat/img/option/jump.png", "dat/img/option/tokushu.png",
    "dat/img/option/reset.png",   "dat/img/option/back.png",
};

// Room for every path built here; the longest, "dat/img/option/config_number/9.png", is 34
// characters.
constexpr int32_t PathBufferSize = 64;

// Loads a set of ten digit pictures from a pattern holding one %d.
void LoadDigitSet(const char* pattern, int flag, int32_t* digits) {
  for (int i = 0; i < 10; ++i) {
    char path[PathBufferSize];
    const int length = std::snprintf(path, sizeof path, pattern, i);
    // snprintf returns the length it wanted to write, so a negative result or one of 64 or more
    // means an error or a cut path; that digit is skipped and its handle keeps its previous value.
    if (length < 0 || length >= PathBufferSize) continue;
    digits[i] = LoadImageFile(path, flag);
  }
}

void LoadNamedImages(const NamedImage* images, int count) {
  // count comes from the caller; each handle is written through its pointer, straight into the
  // named global.
  for (int i = 0; i < count; ++i) *images[i].handle = LoadImageFile(images[i].path, 0);
}

}  // namespace

void LoadPlayerImages() {
  for (const PlayerSheet& s : PlayerSheets) {
    // The cell count is passed both as the total and as the count across, with 1 row down,
    // matching the one-row sheets; the handles land in the row named by s.anim.
    LoadImageCells(s.path, s.cells, s.cells, 1, s.width, s.height, PlayerAnimCells[s.anim], 0);
  }
  ChainImage = LoadImageFile("dat/img/char/chane.png", 0);
  AnchorHeadImage = LoadImageFile("dat/img/char/anchor_head.png", 0);
  // The life digits load with flag 1, as the score digits do; the config digits use 0.
  LoadDigitSet("dat/img/inter_face/life/%d.png", 1, LifeDigits);
  HpFrameImage = LoadImageFile("dat/img/inter_face/hp/ch/hp.png", 0);
  HpBackImage = LoadImageFile("dat/img/inter_face/hp/ch/hp_back.png", 0);
  HpBarImage = LoadImageFile("dat/img/inter_face/hp/ch/hp_bar.png", 0);
}

void LoadEnemyImages() {
  for (int look = 0; look < EnemyLookSheets; ++look) {
    const EnemySheet& s = EnemySheets[look];
    LoadImageCells(s.path, s.cells, s.cells, 1, s.width, s.height, EnemyLookCells[look], 0);
  }
  EnemyShotImage = LoadImageFile("dat/img/enemy/eb01.png", 0);
}

// All files are loaded first, each with SoundBufferCount buffers, and the volumes are set in a
// second pass over the same slots.
void LoadSounds() {
  for (int slot = 0; slot < SoundSlotCount; ++slot) {
    SoundHandles[slot] = SoundOps.load(SoundSlots[slot].path, SoundBufferCount, -1);
  }
  for (int slot = 0; slot < SoundSlotCount; ++slot) {
    // FullVolume slots get no call, so they keep whatever volume the platform gives a fresh sound.
    if (SoundSlots[slot].volume != FullVolume) {
      SoundOps.setVolume(SoundSlots[slot].volume, SoundHandles[slot]);
    }
  }
}

void LoadEffectImages() {
  // The count is taken from the array itself, so adding an entry to EffectImages needs no other
  // change.
  LoadNamedImages(EffectImages, sizeof EffectImages / sizeof EffectImages[0]);
}

void LoadTitleImages() { LoadNamedImages(TitleImages, sizeof TitleImages / sizeof TitleImages[0]); }

void LoadConfigImages() {
  ConfigBackImage = LoadImageFile("dat/img/option/config_back.png", 0);
  // The bound 5 matches both ConfigLabelPaths and ConfigLabelImages.
  for (int row = 0; row < 5; ++row) ConfigLabelImages[row] = LoadImageFile(ConfigLabelPaths[row], 0);
  ConfigBarImage = LoadImageFile("dat/img/option/yokobou.png", 0);
  LoadDigitSet("dat/img/option/config_number/%d.png", 0, ConfigDigits);
}

void LoadScreenImages() {
  LogoImage = LoadImageFile("dat/img/title/narvologo.png", 0);
  GameOverImage = LoadImageFile("dat/img/back/gameover.png", 0);
}

void LoadResultImages() {
  for (int i = 0; i < 4; ++i) {
    char path[PathBufferSize];
    // i + 1 gives the file number: i = 0 loads clearlevel1.png and i = 3 loads clearlevel4.png;
    // the longest result is 33 characters, so no length check is made.
    std::snprintf(path, sizeof path, "dat/img/special/clearlevel%d.png", i + 1);
    ClearLevelImages[i] = LoadImageFile(path, 0);
  }
  LoadDigitSet("dat/img/inter_face/c_score/%d.png", 1, ScoreDigits);
}

void CreateFontsAndColors() {
  // Type 3: anti-aliased with an outline.
  FontSmall = CreateFontFace("ＭＳ Ｐゴシック", 20, 3, 3, -1, -1, 0, -1);
  // Same face and type as FontSmall, differing only in size, 30 against 20.
  FontLarge = CreateFontFace("ＭＳ Ｐゴシック", 30, 3, 3, -1, -1, 0, -1);
  // Packed once here so text drawing can reuse the values without rebuilding them.
  ColorWhite = MakeColor(255, 255, 255);
  ColorDark = MakeColor(10, 10, 10);
}

// Each loader writes only its own globals and none reads another's, so the order here decides only
// the load sequence, with the fonts and colours made last.
void LoadAllAssets() {
  LoadPlayerImages();
  LoadEnemyImages();
  LoadSounds();
  LoadEffectImages();
  LoadTitleImages();
  LoadConfigImages();
  LoadScreenImages();
  LoadResultImages();
  CreateFontsAndColors();
}
