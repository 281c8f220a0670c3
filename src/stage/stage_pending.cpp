// Stage pieces not built yet.
#include "stage/stage.h"

int32_t BlockGrid[BlockRows][BlockColumns];
TerrainSegment TerrainSegments[TerrainSegmentCapacity];
int32_t SegmentCount;
double CameraX, CameraY;
int32_t ShakeX, ShakeY;

void UpdateCamera() {}
void DrawStage() {}
void DrawGimmicks() {}
void LoadStage1() {}
// Only the first of the six loaders is set; the other five entries are null pointers.
StageLoader StageLoaders[6] = {LoadStage1};
