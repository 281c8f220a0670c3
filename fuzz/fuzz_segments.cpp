// The segment-file reader, followed by the first stage's grid as a later
// stage's loader does, then play on that terrain.
#include <cstring>

#include "harness.h"
#include "platform/platform.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RestoreStage();
  std::memset(TerrainSegments, 0, sizeof TerrainSegments);
  const int file = FileOpen(FuzzWriteFile("segments.txt", data, size), 0);
  if (file == 0) __builtin_trap();
  LoadSegmentFile(file);
  DeriveBlockSegments();
  PlayFrames(5);
  return 0;
}
