// Stage files, loaders, the terrain query, the camera and stage drawing.
#pragma once

#include <cstdint>

#include "world/gamemath.h"

// ---- stage files -----------------------------------------------------------

// A collision circle kept by a body at a fixed distance from its position.
struct TerrainProbe {
  double x, y, radius;
};

// One straight collision segment. Bodies touch it from its open side: the
// points where (px - x1)(y2 - y1) - (py - y1)(x2 - x1) >= 0, so a floor
// written left to right is open above, an underside written right to left
// open below.
struct TerrainSegment {
  double x1, y1, x2, y2;
  double angle;        // atan2(y2 - y1, x2 - x1)
  double reserved[2];  // always 0
};

constexpr int32_t BlockRows = 22;
constexpr int32_t BlockColumns = 130;  // the reader writes 0..128, 129 is unused
constexpr int32_t BlockSize = 80;
constexpr int32_t TileCodeCount = 20;
constexpr int32_t TerrainSegmentCapacity = 1000;

// Tile codes, one per character of a block-grid file.
enum : int32_t {
  TileTop = 0,           // 'T'
  TileInner = 1,         // '#'
  TileTopRightFace = 2,  // ']'
  TileInnerRightFace = 3,  // '}'
  TileTopLeftFace = 4,   // '['
  TileInnerLeftFace = 5,  // '{'
  TileAnchorPoint = 6,   // 'S'
  TileStair1 = 9,        // 'A' .. 'H' are 9 .. 16
  TileStair2 = 10,
  TileStair3 = 11,
  TileStair4 = 12,
  TileStair5 = 13,
  TileStair6 = 14,
  TileStair7 = 15,
  TileStair8 = 16,
  TileEmpty = 17,       // ' '
  TileUnderside = 18,   // '_'
  TileThinPlatform = 19,  // '='
};

extern int32_t BlockGrid[BlockRows][BlockColumns];
extern TerrainSegment TerrainSegments[TerrainSegmentCapacity];
extern int32_t SegmentCount;

// The tile code of a block-grid character, or -1 for any other byte.
int32_t TileCodeOf(int character);
// Reads a block-grid file into BlockGrid and appends the derived segments.
// 0, or -1 when the file cannot be opened (nothing is touched then).
int32_t LoadBlockGrid(const char* path);
// Appends the segments of every grid cell, rows 0..21, columns 0..128.
void DeriveBlockSegments();
// Reads a segment file opened with FileOpen: SegmentCount back to 0, one
// segment per line, then closes the file. Always 0.
int32_t LoadSegmentFile(int file);

// ---- stage definitions and loaders ---------------------------------------

extern int32_t WorldWidth, WorldHeight;
extern int32_t CameraWidth, CameraHeight;

extern int32_t BackgroundImage;
extern int32_t SecondBackgroundImage;  // loaded by stages 2 to 5, never drawn
extern int32_t TileImages[TileCodeCount];

// The boss's sheets, each cut into one row of cells; the pose chooser draws
// only cells below a sheet's count.
enum : int32_t {
  BossSheetStand,
  BossSheetDamage,
  BossSheetCharge,
  BossSheetDash,
  BossSheetJump,
  BossSheetAttack,
  BossSheetAttack2,
  BossSheetExtra,
  BossSheetGuard,
  BossSheetWide,
  BossSheetSwing,
  BossSheetRun,
  BossSheetEffect,
  BossSheetCount
};
constexpr int32_t BossSheetMaxCells = 8;
struct BossSheetCells {
  int32_t cells[BossSheetMaxCells];
  int32_t count;
};
extern BossSheetCells BossSheets[BossSheetCount];
extern int32_t BossShotImage;
extern int32_t BossPropImages[2];
constexpr int32_t GimmickImageCount = 4;
extern int32_t GimmickImages[GimmickImageCount];
extern int32_t BossHpFrameImage, BossHpBackImage, BossHpBarImage;
extern int32_t BossPortraitImage, BossNameImage;
extern int32_t StageTitleImage;

// One boss sheet of a stage: the sheet it fills, its file and its cells.
struct BossSheetFile {
  int32_t sheet;
  const char* path;
  int32_t cells, width, height;
};

// Where the player stands when a stage is loaded.
struct StageStart {
  double x, y;
};
// The boss's hit-point frame, its back and the bar that is cut into slices.
struct BossHpPictures {
  const char* frame;
  const char* back;
  const char* bar;
};

// Everything a stage loads. A null path leaves its slot as the last stage
// left it; a picture that replaces another releases it.
constexpr int32_t StageSheetFileMax = 10;
struct StageContent {
  const StageStart* start = nullptr;  // none keeps the player where it is
  const char* background = nullptr;
  const char* secondBackground = nullptr;
  const char* tiles[TileCodeCount] = {};
  BossSheetFile sheets[StageSheetFileMax] = {};  // in load order; unused rows have no path
  const char* shot = nullptr;
  const char* props[2] = {};
  const char* gimmick = nullptr;  // every gimmick slot shows it
  const BossHpPictures* hp = nullptr;
  const char* portrait = nullptr;
  const char* name = nullptr;
  const char* title = nullptr;
  // 0 keeps the world size and goal of the stage before.
  int32_t worldWidth = 0, worldHeight = 0;
  double goalX = 0, goalY = 0;
  int32_t musicLoopStart = 0;
  // Without a segment file the grid's segments go after whatever the table
  // holds; with one the table is emptied first.
  const char* segments = nullptr;
  const char* grid = nullptr;
};
constexpr int32_t StageContentCount = 6;
// The stages the game is played through; the sixth is never entered.
constexpr int32_t PlayedStageCount = 5;
extern const StageContent StageContents[StageContentCount];

// Loads stage 0..5 from its row; any other number loads nothing.
void LoadStage(int32_t stage);
// The stage whose row was loaded last; -1 before the first load.
extern int32_t LoadedStage;
// The campaign's way into a stage: loads it unless it is the one loaded,
// and has the next stage's pictures prepared.
void EnterStage(int32_t stage);
// Has the platform decode stage 0..5's pictures ahead of its LoadStage,
// which then finds them ready; nothing the game sees changes.
void PrepareStage(int32_t stage);
using StageLoader = void (*)();
extern StageLoader StageLoaders[StageContentCount];
void LoadStage1();
void LoadStage2();
void LoadStage3();
void LoadStage4();
void LoadStage5();
void LoadStage6();

// ---- terrain collision ------------------------------------------------------

// The game's own angles for sorting segments into floors, walls and ceilings.
constexpr double NearVerticalAngle = HalfPi;
constexpr double AngleTolerance = 0.34906584777777777;
constexpr double FloorAngleLimit = QuarterPi;
constexpr double NearFlatReversedAngle = Pi;

// The player position at the end of the last query, whoever asked.
extern double PrevQueryX, PrevQueryY;

// Tests every probe against every segment; hands back the first floor,
// wall and ceiling found (or nullptr). outFloor and outWall go together:
// both are written when outFloor is given. 1 when anything was found.
int32_t QueryTerrain(const TerrainProbe* footProbes, int32_t footCount,
                     const TerrainSegment** outFloor, const TerrainSegment** outWall,
                     const TerrainSegment** outCeiling, TerrainProbe headProbe,
                     TerrainProbe bodyProbe);
// Many bodies queried in one pass (the enemies): between these calls the
// segments must not change, and each query looks only at the segments near
// its probes, with the very answer of the whole walk.
void BeginTerrainBatch();
void EndTerrainBatch();
int32_t ProbeTouchesSegment(const TerrainProbe& probe, const TerrainSegment& segment);
int32_t IsOnOpenSide(const TerrainSegment& segment, double px, double py);
int32_t SegmentsCross(const TerrainSegment& a, const TerrainSegment& b);

// ---- camera and stage drawing ------------------------------------------------

extern double CameraX, CameraY;
extern int32_t ShakeX, ShakeY;  // written by the effect pool's screen shake

// Where a world position is drawn on screen.
inline double WorldToScreenX(double x) { return x - CameraX + ShakeX; }
inline double WorldToScreenY(double y) { return y - CameraY + ShakeY; }

void UpdateCamera();
void DrawStage();
// Where DrawStage puts things: the two background copies, and the screen
// position of the grid's top-left corner.
void GetBackgroundPositions(int32_t* firstX, int32_t* secondX);
void GetBlockOrigin(int32_t* x, int32_t* y);

// ---- stage gimmicks ----------------------------------------------------------

constexpr int32_t GimmickCapacity = 128;

enum : int32_t {
  GimmickFree = 0,
  GimmickActive = 1,  // hurts the player
  GimmickBatted = 2,  // hurts enemies
};
constexpr int32_t GimmickDamageToPlayer = 5;
constexpr int32_t GimmickDamageToEnemy = 20;

struct GimmickObject {
  double x, y;  // arena coordinates, also the screen's
  double vx, vy;
  double left, top, right, bottom;
  double width, height;
  TerrainProbe bodyProbe;
  double spin;
  int32_t state;
  int32_t counter;
  int32_t duration;
};
// Filled only by the hazards of a boss fight; the boss clear and every area
// or fight start empty it.
extern GimmickObject GimmickObjects[GimmickCapacity];

// The first free slot in table order, or -1 when all are in use.
int32_t FindFreeGimmick();
int32_t CountLiveGimmicks();
// Empties the table and forgets the lava lane, so a fight starts afresh.
void ClearGimmicks();

// One frame of a stage's hazard. They read SceneTimer as their spawn clock.
void UpdateWindGimmick();  // gusts pushing the player sideways
void UpdateLavaGimmick();  // blobs that the sword can bat into enemies
void UpdateRockGimmick();  // rocks rolling in from the sides, never leaving
using GimmickUpdate = void (*)();
// Indexed by stage; stages without a hazard hold nullptr.
extern const GimmickUpdate StageGimmicks[StageContentCount];
// The hazard of stage 0..5; any other number runs nothing.
void RunStageGimmicks(int32_t stage);

void DrawGimmicks();
