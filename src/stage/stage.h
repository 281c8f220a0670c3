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
extern int32_t BossVictoryImage;
extern int32_t GoalMarkerImage;
extern int32_t StageTitleImage;

// One boss sheet: the sheet it fills, its file and its cells.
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

// A boss's own pictures, kept with its definition. A null path leaves its
// slot as the last boss left it.
constexpr int32_t BossSheetFileMax = 10;
struct BossPictures {
  BossSheetFile sheets[BossSheetFileMax] = {};  // in load order; unused rows have no path
  const char* shot = nullptr;
  const char* props[2] = {};
  const char* portrait = nullptr;
  const char* name = nullptr;
  const char* victory = nullptr;  // the caption over its defeat
};

// What a stage loads of its own. A null path leaves its slot as the last
// stage left it; a picture that replaces another releases it.
struct StageContent {
  const StageStart* start = nullptr;  // none leaves the player where it is
  const char* background = nullptr;
  const char* secondBackground = nullptr;
  const char* tiles[TileCodeCount] = {};
  const char* gimmick = nullptr;  // every hazard slot shows it
  const BossHpPictures* hp = nullptr;
  const char* title = nullptr;
  const char* goal = nullptr;     // the marker at the area's end
  // 0 keeps the world size and goal of the stage before.
  int32_t worldWidth = 0, worldHeight = 0;
  double goalX = 0, goalY = 0;
  int32_t musicLoopStart = 0;
  // Without a segment file the grid's segments go after whatever the table
  // holds; with one the table is emptied first.
  const char* segments = nullptr;
  const char* grid = nullptr;
};
// The stages, each one row (src/boss/stages.cpp); the sixth is never entered.
constexpr int32_t StageCount = 6;
constexpr int32_t PlayedStageCount = 5;

// Loads a stage's content and its boss's pictures (nullptr for none), the
// boss's after the tiles as the slots were always filled. Hands back the
// stage's start (the caller places the player there), or nullptr when the
// player stays where it is.
const StageStart* LoadStageContent(const StageContent& content, const BossPictures* boss);
// The stage whose row was loaded last; -1 before the first load.
extern int32_t LoadedStage;
// Whether the stage loaded last shows its hazard objects: the wind has no
// picture, and the slots may still hold a later stage's from an earlier game.
extern bool HazardPictureLoaded;
// Has the platform decode the pictures LoadStageContent will read, which it
// then finds ready; nothing the game sees changes.
void PrepareStageContent(const StageContent& content, const BossPictures* boss);

// ---- terrain collision ------------------------------------------------------

// The game's own angles for sorting segments into floors, walls and ceilings.
constexpr double NearVerticalAngle = HalfPi;
constexpr double AngleTolerance = 0.34906584777777777;
constexpr double FloorAngleLimit = QuarterPi;
constexpr double NearFlatReversedAngle = Pi;

// The mover point of the last query, whoever asked.
extern double PrevQueryX, PrevQueryY;

// Tests every probe against every segment; hands back the first floor,
// wall and ceiling found (or nullptr). outFloor and outWall go together:
// both are written when outFloor is given. 1 when anything was found.
// (moverX, moverY) is the point whose step from the last query's point is
// tested too; every caller in the game passes the player's position.
int32_t QueryTerrain(const TerrainProbe* footProbes, int32_t footCount,
                     const TerrainSegment** outFloor, const TerrainSegment** outWall,
                     const TerrainSegment** outCeiling, TerrainProbe headProbe,
                     TerrainProbe bodyProbe, double moverX, double moverY);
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
// The screen shake's offset, kept with the camera it moves; the effect
// pool's shake writes it.
extern int32_t ShakeX, ShakeY;

// Where a world position is drawn on screen.
inline double WorldToScreenX(double x) { return x - CameraX + ShakeX; }
inline double WorldToScreenY(double y) { return y - CameraY + ShakeY; }

// Follows (x, y) inside the band, else stands still.
void UpdateCamera(double x, double y);
void DrawStage();
// The goal marker over the ground nearest the goal point; drawn by DrawStage.
void DrawGoalMarker();
// Where DrawStage puts things: the two background copies, and the screen
// position of the grid's top-left corner.
void GetBackgroundPositions(int32_t* firstX, int32_t* secondX);
void GetBlockOrigin(int32_t* x, int32_t* y);
