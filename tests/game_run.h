// Runs the game binary with options and reads back its output and trace.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One trace line: key -> value.
using TraceLine = std::map<std::string, std::string>;

struct GameRun {
  int exitCode = -1;
  std::string out;  // stdout and stderr
  std::vector<TraceLine> trace;
};

// Runs a shell line, its stderr with its stdout into out; the exit status,
// or -1 when it did not exit by itself.
inline int RunShellLine(const std::string& line, std::string& out) {
  const std::string command = line + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A headless run that dumps no picture draws none either: the trace is the
// same (runner_test checks it), and the long runs take a fraction of the time.
inline GameRun RunGameBinary(const std::string& args) {
  GameRun result;
  const bool drawn = args.find("--headless") == std::string::npos ||
                     args.find("--dump") != std::string::npos;
  const std::string command = std::string(GAME_BINARY) + (drawn ? " " : " --no-draw ") + args;
  result.exitCode = RunShellLine(command, result.out);
  std::istringstream lines(result.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("frame=", 0) != 0) continue;
    TraceLine fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      const size_t eq = word.find('=');
      if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    result.trace.push_back(fields);
  }
  return result;
}

inline int Int(const TraceLine& line, const char* key) { return std::atoi(line.at(key).c_str()); }
inline double Real(const TraceLine& line, const char* key) { return std::atof(line.at(key).c_str()); }

// Runs of equal scenes from frame from up to (not including) to: (scene, frames).
inline std::vector<std::pair<int, int>> SceneRuns(const std::vector<TraceLine>& trace,
                                                  size_t from = 0, size_t to = SIZE_MAX) {
  std::vector<std::pair<int, int>> runs;
  for (size_t f = from; f < trace.size() && f < to; ++f) {
    const int scene = Int(trace[f], "scene");
    if (runs.empty() || runs.back().first != scene) runs.push_back({scene, 0});
    runs.back().second += 1;
  }
  return runs;
}

// The first frame from from on whose key holds value, or -1.
inline int FirstFrame(const std::vector<TraceLine>& trace, const char* key, int value,
                      size_t from = 0) {
  for (size_t f = from; f < trace.size(); ++f) {
    if (Int(trace[f], key) == value) return static_cast<int>(f);
  }
  return -1;
}
