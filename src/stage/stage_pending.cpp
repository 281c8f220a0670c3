// Stage pieces not built yet.
#include "stage/stage.h"

int32_t BlockGrid[22][130];
TerrainSegment TerrainSegments[1000];
int32_t SegmentCount;
double CameraX, CameraY;
double ShakeX, ShakeY;

void UpdateCamera() {}
void DrawStage() {}
void DrawGimmicks() {}
void LoadStage1() {}
StageLoader StageLoaders[6] = {LoadStage1};
