// Read-only files, byte for byte (no text-mode translation), read from the
// data folder when the game names them "dat/...". They work with or without
// PlatformInit.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"

using namespace backend;

namespace {

constexpr int MaxFiles = 16;
FILE* Files[MaxFiles];
uint16_t FileUses[MaxFiles];
constexpr int MaxPathSize = 256;
char FilePaths[MaxFiles][MaxPathSize];

FILE* FileOf(int handle) {
  const int slot = SlotOfHandle(handle, MaxFiles, FileUses);
  return slot < 0 ? nullptr : Files[slot];
}

}  // namespace

std::string backend::DataFolder;

std::string backend::DataPath(const char* path) {
  static constexpr char DataPrefix[] = "dat/";
  if (DataFolder.empty() || std::strncmp(path, DataPrefix, sizeof DataPrefix - 1) != 0) {
    return path;
  }
  return DataFolder + '/' + (path + sizeof DataPrefix - 1);
}

// A directory opens with fopen and then reads as an empty file; it counts
// as a file that cannot be opened (errno EISDIR).
int FileOpen(const char* path, int) {
  if (!path) return 0;
  for (int slot = 0; slot < MaxFiles; ++slot) {
    if (Files[slot]) continue;
    FILE* f = std::fopen(DataPath(path).c_str(), "rb");
    if (!f) return 0;
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::fclose(f);
      errno = EISDIR;
      return 0;
    }
    Files[slot] = f;
    std::snprintf(FilePaths[slot], MaxPathSize, "%s", path);
    return MakeHandle(slot, FileUses[slot]);
  }
  errno = EMFILE;
  return 0;
}

const char* FileName(int file) {
  const int slot = SlotOfHandle(file, MaxFiles, FileUses);
  return slot < 0 || !Files[slot] ? "" : FilePaths[slot];
}

int FileGetChar(int file) {
  FILE* f = FileOf(file);
  return f ? std::fgetc(f) : -1;
}

int FileAtEnd(int file) {
  FILE* f = FileOf(file);
  if (!f) return 1;
  const int c = std::fgetc(f);
  if (c == EOF) return 1;
  std::ungetc(c, f);
  return 0;
}

int FileReadLine(char* buffer, int size, int file) {
  FILE* f = FileOf(file);
  if (!f || !buffer || size <= 0) return -1;
  return std::fgets(buffer, size, f) ? 0 : -1;
}

int FileClose(int file) {
  const int slot = SlotOfHandle(file, MaxFiles, FileUses);
  if (slot < 0 || !Files[slot]) return -1;
  std::fclose(Files[slot]);
  Files[slot] = nullptr;
  FileUses[slot] += 1;
  return 0;
}

void backend::ReportLoadFailure(const char* kind, const char* path, const char* reason) {
  std::fprintf(stderr, "game: cannot load %s %s: %s\n", kind, path, reason);
}
