// The placement file of the first area, read by the area start itself,
// then play with what it placed.
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RestoreStage();
  FuzzWriteFile("dat/csv/honban/stage0-0.csv", data, size);
  PlayFrames(5);
  return 0;
}
