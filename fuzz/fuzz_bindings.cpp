// The bindings file reader, and the same bytes as the bindings words of a
// record's header: whatever either accepts holds only the buttons' bits and
// comes back the same through the writer.
#include <cstring>

#include "harness.h"
#include "input/input.h"

namespace {

void CheckAccepted(const int32_t bits[PendingCount]) {
  for (int32_t i = 0; i < PendingCount; ++i) {
    if (bits[i] < 4 || bits[i] > 15) __builtin_trap();
  }
  int32_t again[PendingCount] = {};
  if (!WriteBindingsFile("saved/milfent/bindings.txt", bits) ||
      ReadBindingsFile("saved/milfent/bindings.txt", again) != BindingsRead ||
      std::memcmp(again, bits, sizeof again) != 0) {
    __builtin_trap();
  }
  char words[128];
  FormatBindingWords(words, sizeof words, bits);
  std::memset(again, 0, sizeof again);
  if (!ReadBindingWords(words, again) || std::memcmp(again, bits, sizeof again) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t bits[PendingCount];
  if (ReadBindingsFile(FuzzWriteFile("bindings.txt", data, size), bits) == BindingsRead) CheckAccepted(bits);
  char words[512];
  const size_t length = size < sizeof words - 1 ? size : sizeof words - 1;
  std::memcpy(words, data, length);
  words[length] = '\0';
  if (ReadBindingWords(words, bits)) CheckAccepted(bits);
  return 0;
}
