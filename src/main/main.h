// The frame loop (frame.cpp), the scene machine (scenes.cpp), the resets
// (reset.cpp), the boss arena (arena.cpp) and the headless runner.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/state.h"

// Squared goal radius: the area is cleared strictly inside it.
constexpr double GoalRadiusSquared = 353600.0;

int RunGame();
// One frame; nonzero when the loop must end (window closed or the quit
// scene finished; RunFrameQuit tells which).
int RunFrame();
extern bool RunFrameQuit;

void RunSceneWork();
void DrawWorld();
// What a scene asked for from below wants on the way: the music, and the
// fight's bullets gone when the pause menu leaves for a new game.
void TakeUpRequestedScene();
void DrawAreaClear();
bool GoalReached();

// ---- resets ------------------------------------------------------------------

void NewGameReset();
// Puts the player at a stage's start, when its loader handed one back.
struct StageStart;
void PlacePlayerAtStart(const StageStart* start);
void AreaReset();
// Empties the placements, the enemy tables and the hazards before an area
// or a fight.
void ResetForArea();
// The new-game scene's work: bindings, the player and the counters, then on
// to the logo, or with --boss straight to that stage's boss.
void StartNewGame();

// ---- the boss arena ------------------------------------------------------------

void HoldCameraOnArena();
void KeepPlayerInArena();
void PutPlayerInArena();

// ---- the headless runner and command line -------------------------------

struct RunnerOptions {
  int windowMode = -1;  // -1 ask, 0 full screen, 1 windowed
  bool headless = false;
  bool noDraw = false;  // --no-draw: the frames run, their pictures are not drawn
  int64_t frameLimit = -1;
  bool seeded = false;
  uint32_t seed = 0;
  bool trace = false;
  const char* inputPath = nullptr;
  const char* recordPath = nullptr;
  // The whole game: the logo leads to the title, areas follow each other and
  // the key configuration is kept between runs.
  bool campaign = false;
  // --boss N: the first new game starts at stage N's boss (1..5); 0 none.
  int32_t bossStage = 0;
  // --data DIR: where "dat/..." is read from, instead of searching.
  const char* dataFolder = nullptr;
  // --stage N: the first new game starts at stage N's first area (1..5); 0 none.
  int32_t firstStage = 0;
};
extern RunnerOptions Runner;

// Parses argv into Runner, reading the input script and dump list.
// 0 to run, 1 after --help or --version, 2 on a bad option (the message is printed).
int ParseCommandLine(int argc, char** argv);
// Parses one scripted-input text; on error, writes a message naming the
// line into error and returns false.
bool ParseInputScript(const char* text, char* error, int errorSize);
// The same for a script read as bytes, which may hold NUL bytes.
bool ParseInputScript(const char* text, size_t size, char* error, int errorSize);
void ClearRunnerScript();
// Frame hooks the loop calls: input feed before sampling, dumps before the
// picture is shown, the trace line and the frame limit at the end.
void RunnerFrameStart();
void RunnerBeforePresent();
bool RunnerFrameEnd();  // true once the frame limit is reached
// After the run: closes the record; 1 when a dump or the record could not
// be written (each failure was reported when it happened), else 0.
int FinishRunner();
extern int64_t RunnerFrame;
// One line of the trace on stdout: the frame, then key=value fields.
void WriteTraceLine();
extern int32_t RunnerSceneWorked;
