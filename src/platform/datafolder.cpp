// Where the game's "dat/..." files are: found once at start-up, so the
// working directory does not matter. Apart from files.cpp because it asks
// SDL for the executable's folder, which the fuzz build's platform lacks.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

using namespace backend;

namespace {

namespace fs = std::filesystem;

// Where an install puts the data, seen from the installed executable: the
// prefix's own share/, or a distribution's games layout (/usr/games beside
// /usr/share/games).
constexpr char InstalledData[] = "../share/milfent/dat";
constexpr char InstalledGameData[] = "../share/games/milfent/dat";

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

int FindDataFolder(const char* chosen, const char* needed, char* report, int reportSize) {
  std::vector<fs::path> candidates;
  std::string tried;
  if (chosen) {
    candidates.push_back(chosen);
  } else if (char* base = SDL_GetBasePath()) {
    candidates.push_back(fs::path(base) / "dat");
    candidates.push_back(fs::path(base) / InstalledData);
    candidates.push_back(fs::path(base) / InstalledGameData);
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
