// Stage files, loaders, the terrain query, the camera and stage drawing.
#pragma once

#include <cstdint>

struct TerrainProbe {
  double x, y, radius;
};

struct TerrainSegment {
  double x1, y1, x2, y2;
  double angle;
  double reserved[2];
};

extern int32_t BlockGrid[22][130];
extern TerrainSegment TerrainSegments[1000];
extern int32_t SegmentCount;

extern double CameraX, CameraY;
extern double ShakeX, ShakeY;

void UpdateCamera();
void DrawStage();
void DrawGimmicks();

using StageLoader = void (*)();
extern StageLoader StageLoaders[6];
void LoadStage1();
