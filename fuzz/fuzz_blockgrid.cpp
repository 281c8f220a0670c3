// The block-grid reader, then play on the grid and the segments it derived.
#include <cstring>

#include "harness.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memset(BlockGrid, 0, sizeof BlockGrid);
  std::memset(TerrainSegments, 0, sizeof TerrainSegments);
  SegmentCount = 0;
  LoadBlockGrid(FuzzWriteFile("grid.txt", data, size));
  PlayFrames(5);
  return 0;
}
