// Every picture, sound slot and font, loaded once in the load scene and kept
// for the whole run. A file that does not load leaves its handle invalid
// (the platform's failure value, or 0 for cells it could not cut), and
// drawing or playing it does nothing.
#pragma once

#include <cstdint>

#include "world/sound.h"

// ---- player --------------------------------------------------------------

// One sheet per animation number, cut into one row of cells; numbers 4 and 17
// have no sheet and stay empty.
constexpr int32_t PlayerAnimCount = 21;
constexpr int32_t PlayerAnimMaxCells = 8;
extern int32_t PlayerAnimCells[PlayerAnimCount][PlayerAnimMaxCells];
extern int32_t ChainImage;
extern int32_t AnchorHeadImage;
extern int32_t LifeDigits[10];
extern int32_t HpFrameImage;
extern int32_t HpBackImage;
extern int32_t HpBarImage;

// ---- enemies -------------------------------------------------------------

// Indexed by an enemy's look: three fairies of 4 cells, the armour of 6.
constexpr int32_t EnemyLookSheets = 4;
constexpr int32_t EnemyLookCellCounts[EnemyLookSheets] = {4, 4, 4, 6};
constexpr int32_t EnemyLookMaxCells = 6;
extern int32_t EnemyLookCells[EnemyLookSheets][EnemyLookMaxCells];
extern int32_t EnemyShotImage;

// ---- sounds --------------------------------------------------------------

// One loaded sound per slot of world/sound.h.
extern int32_t SoundHandles[SoundSlotCount];

// ---- effects -------------------------------------------------------------

extern int32_t BlastEffectImage;       // "dat/img/eff/baku_eff.png"
extern int32_t RingEffectImage;        // "dat/img/eff/ring_eff1.png"
extern int32_t BossDeathEffectImage;   // "dat/img/eff/b_death_eff.png"
extern int32_t PlayerDeathEffectImage; // "dat/img/eff/ch_death.png"
extern int32_t HitEffectImage;         // "dat/img/eff/dam_eff.png"
extern int32_t SlashEffectImage;       // "dat/img/eff/slash_eff2.png"
extern int32_t BossFlashImage;         // "dat/img/eff/orba_issen4.png"
extern int32_t BossChargeImage;        // "dat/img/eff/orba_tame1.png"
extern int32_t WhiteOutImage;          // "dat/img/eff/white_out.png"
extern int32_t PowerUpImage;           // "dat/img/eff/power_up.png"
extern int32_t GuardEffectImage;       // "dat/img/eff/gurd2_eff.png"
extern int32_t LightEffectImage;       // "dat/img/eff/hikari_eff.png"
extern int32_t WindEffectImage;        // "dat/img/eff/wind.png"
extern int32_t CurtainImage;           // the area-clear curtain
extern int32_t ClearCaptionImage;      // the area-clear caption
extern int32_t CannonBeamImages[3];    // the boss cannon beam's three layers
extern int32_t CannonWarningImage;     // the column the cannon is about to strike

// ---- title, key configuration, screens, results ----------------------------

extern int32_t TitleBackImage;
extern int32_t TitleStartImage;
extern int32_t TitleEndImage;
extern int32_t TitleConfigImage;
extern int32_t MenuLineImage;  // cursor bar of the title and the key configuration

extern int32_t ConfigBackImage;
extern int32_t ConfigLabelImages[5];  // in row order: attack, jump, special, reset, back
extern int32_t ConfigBarImage;
extern int32_t ConfigDigits[10];

extern int32_t LogoImage;
extern int32_t GameOverImage;

extern int32_t ClearLevelImages[4];
extern int32_t ScoreDigits[10];

// ---- fonts and colours -----------------------------------------------------

extern int32_t FontSmall;
extern int32_t FontLarge;
extern uint32_t ColorWhite;
extern uint32_t ColorDark;

void LoadAllAssets();
void LoadPlayerImages();
void LoadEnemyImages();
void LoadSounds();
void LoadEffectImages();
void LoadTitleImages();
void LoadConfigImages();
void LoadScreenImages();
void LoadResultImages();
void CreateFontsAndColors();
