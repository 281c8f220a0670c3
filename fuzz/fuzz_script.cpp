// The input-script parser, then play driven by the script it accepted.
#include "harness.h"
#include "main/main.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char error[256];
  if (!ParseInputScript(reinterpret_cast<const char*>(data), size, error, sizeof error)) return 0;
  RestoreStage();
  PlayFrames(5);
  return 0;
}
