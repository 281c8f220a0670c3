// Read-only files, byte for byte (no text-mode translation), and the data
// folder the game's "dat/..." names stand for. They work with or without
// PlatformInit.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

namespace fs = std::filesystem;

constexpr char DataPrefix[] = "dat/";
// Where an install puts the data, seen from the installed executable.
constexpr char InstalledData[] = "../share/milfent/dat";

// Absolute; empty until FindDataFolder succeeds, and "dat/..." means the
// working directory's dat/ (the tests build such folders of their own).
std::string DataFolder;

// Why folder cannot be the data folder, or empty when it can.
std::string Unfit(const fs::path& folder, const char* needed) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (error) return error.message();
  if (!fs::is_directory(status)) return "not a folder";
  if (!fs::is_regular_file(folder / needed, error)) return std::string("no ") + needed + " in it";
  return "";
}

}  // namespace

std::string backend::DataPath(const char* path) {
  if (DataFolder.empty() || std::strncmp(path, DataPrefix, sizeof DataPrefix - 1) != 0) {
    return path;
  }
  return DataFolder + '/' + (path + sizeof DataPrefix - 1);
}

int FindDataFolder(const char* chosen, const char* needed, char* report, int reportSize) {
  std::vector<fs::path> candidates;
  std::string tried;
  if (chosen) {
    candidates.push_back(chosen);
  } else if (char* base = SDL_GetBasePath()) {
    candidates.push_back(fs::path(base) / "dat");
    candidates.push_back(fs::path(base) / InstalledData);
    SDL_free(base);
  } else {
    tried = std::string("  the game's own folder: unknown (") + SDL_GetError() + ")\n";
  }
  for (const fs::path& candidate : candidates) {
    // Absolute and without "..", so the report names real places.
    std::error_code error;
    fs::path folder = fs::weakly_canonical(fs::absolute(candidate, error), error);
    if (error) folder = candidate;
    const std::string why = Unfit(folder, needed);
    if (why.empty()) {
      DataFolder = folder.string();
      return 0;
    }
    tried += "  " + folder.string() + ": " + why + "\n";
  }
  if (report && reportSize > 0) std::snprintf(report, reportSize, "%s", tried.c_str());
  return -1;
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
