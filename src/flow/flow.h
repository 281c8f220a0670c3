// Title screen, key configuration, pause menu, ending and music.
#pragma once

#include <cstdint>

#include "world/sound.h"
#include "world/state.h"

// What the music machine waits for next.
enum : int32_t {
  MusicIdle = 0,          // nothing wanted
  MusicTitleLoaded = 1,
  MusicFollowing = 2,     // a track plays, or none is wanted
  MusicStageLoaded = 3,
  MusicBossWanted = 4,
  MusicBossLoaded = 5,
  MusicStateCount = 6,
};
extern int32_t MusicState;
extern int32_t BgmHandle;

void PlayRequestedSounds();
void UpdateMusic();
void LoadMusicTrack(const char* name, int32_t number, int32_t loopStart);
// Writes the entries requested this frame as "3,14", or "-" when none, for
// the trace.
void FormatSoundRequests(char* buffer, int size);

// ---- title ---------------------------------------------------------------

constexpr int32_t TitleItemCount = 3;
// Selected item: 0 start, 1 key configuration, 2 end. Never reset, so the
// bar comes back on the item chosen last.
extern int32_t TitleCursor;
void TitleMenu();

// ---- key configuration ---------------------------------------------------

// Rows: attack, jump, special, reset, back.
constexpr int32_t ConfigRowCount = 5;
// Selected row; keeps its value between visits.
extern int32_t ConfigCursor;
void KeyConfigScreen();
void KeyConfigActions();

// ---- pause -----------------------------------------------------------------

// Entries DrawMenu reads at most, the ending empty entry included.
constexpr int32_t MenuMaxEntries = 52;
// The frame captured at the latest pause: one image, made at the first.
extern int32_t PauseCapture;
extern int32_t PauseCursor;
void PauseControl();
void PauseMenu();
// A vertical menu over a shade: the heading, a highlight bar on PauseCursor
// and the items, a list ended by an empty (or null) entry; moves the cursor.
void DrawMenu(const char* const* items);

// ---- fades ----------------------------------------------------------------

// Up from black, hold, down again: the logo and game over go to nextScene
// at the end or when attack is pressed; the ending to a new game.
void FadeSplash(int32_t nextScene);
void FadeEnding();

// ---- ending ----------------------------------------------------------------

void DrawEnding();
