// Campaign play from any script the parser accepts, recorded: what --record
// writes, its header included, --input must take back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness.h"
#include "main/main.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // The header reads the starting bindings: never the user's own file.
  setenv("XDG_CONFIG_HOME", "config", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* args[] = {"game",        "--headless", "--campaign", "--input",
                        FuzzWriteFile("script.txt", data, size), "--record", "record.txt"};
  if (ParseCommandLine(7, const_cast<char**>(args)) != 0) return 0;
  PlayFrames(5);
  FinishRunner();
  std::string record;
  if (FILE* f = std::fopen("record.txt", "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) record.append(buffer, n);
    std::fclose(f);
  }
  char error[256];
  if (record.find("\n# bindings ") == std::string::npos ||
      !ParseInputScript(record.data(), record.size(), error, sizeof error)) {
    __builtin_trap();
  }
  return 0;
}
