// The command line, scripted input, per-frame trace and picture dumps:
// demo playback for tests, benchmarks and debugging.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "flow/flow.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"

RunnerOptions Runner;
int64_t RunnerFrame;
int32_t RunnerSceneWorked;

namespace {

struct ScriptRange {
  int64_t first, last;
  uint8_t keys[256];
  uint32_t padBits;
};
std::vector<ScriptRange> Script;

struct Dump {
  int64_t frame;
  std::string path;
};
std::vector<Dump> Dumps;

struct KeyName {
  const char* name;
  int32_t code;
};
constexpr KeyName KeyNames[] = {
    {"left", 203}, {"up", 200}, {"right", 205}, {"down", 208},  {"z", 44},
    {"x", 45},     {"c", 46},   {"esc", 1},     {"lshift", 42},
};

const char Usage[] =
    "usage: game [options]\n"
    "  --campaign          the whole game: title, area after area, saved keys\n"
    "  --boss N            the campaign, starting at stage N's boss (1..5)\n"
    "  --windowed          run in a window without asking\n"
    "  --fullscreen        run full screen without asking\n"
    "  --headless          no window, no sound, no waiting; exact pictures\n"
    "  --frames N          end normally after N frames\n"
    "  --seed N            seed the random generator\n"
    "  --input FILE        scripted input: lines of 'FRAME[-LAST] key...'\n"
    "                      keys: left up right down z x c esc lshift pad0..pad15\n"
    "  --trace             one line of state per frame on stdout\n"
    "  --dump N:FILE.png   write the picture of frame N (repeatable)\n"
    "  --help              show this text\n";

bool ParseInt64(const char* text, int64_t* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

// One key name into the range; false when the name is unknown.
bool AddKey(const std::string& word, ScriptRange& range) {
  for (const KeyName& k : KeyNames) {
    if (word == k.name) {
      range.keys[k.code] = 1;
      return true;
    }
  }
  if (word.size() > 3 && word.compare(0, 3, "pad") == 0) {
    int64_t bit = -1;
    if (ParseInt64(word.c_str() + 3, &bit) && bit <= 15) {
      range.padBits |= 1u << bit;
      return true;
    }
  }
  return false;
}

bool ParseScriptLine(std::string line, ScriptRange& range, std::string& error) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > pos) words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  if (words.empty()) return true;
  const std::string& frames = words[0];
  const size_t dash = frames.find('-');
  int64_t first = 0, last = 0;
  if (dash == std::string::npos) {
    if (!ParseInt64(frames.c_str(), &first)) {
      error = "bad frame number '" + frames + "'";
      return false;
    }
    last = first;
  } else if (!ParseInt64(frames.substr(0, dash).c_str(), &first) ||
             !ParseInt64(frames.substr(dash + 1).c_str(), &last) || last < first) {
    error = "bad frame range '" + frames + "'";
    return false;
  }
  range.first = first;
  range.last = last;
  for (size_t i = 1; i < words.size(); ++i) {
    if (!AddKey(words[i], range)) {
      error = "unknown key '" + words[i] + "'";
      return false;
    }
  }
  return true;
}

std::string ReadWholeFile(const char* path, bool* ok) {
  std::string text;
  FILE* f = std::fopen(path, "rb");
  *ok = f != nullptr;
  if (!f) return text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

}  // namespace

void ClearRunnerScript() {
  Script.clear();
  Dumps.clear();
}

bool ParseInputScript(const char* text, char* error, int errorSize) {
  std::vector<ScriptRange> parsed;
  int lineNumber = 0;
  const char* p = text;
  while (*p) {
    const char* end = std::strchr(p, '\n');
    if (!end) end = p + std::strlen(p);
    std::string line(p, end);
    ++lineNumber;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    ScriptRange range{};
    std::string message;
    if (!ParseScriptLine(line, range, message)) {
      std::snprintf(error, errorSize, "line %d: %s", lineNumber, message.c_str());
      return false;
    }
    if (range.last >= range.first && line.find_first_not_of(" \t\r") != std::string::npos) {
      parsed.push_back(range);
    }
    p = *end ? end + 1 : end;
  }
  Script = std::move(parsed);
  return true;
}

int ParseCommandLine(int argc, char** argv) {
  Runner = RunnerOptions{};
  ClearRunnerScript();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    auto bad = [&](const char* why) {
      std::fprintf(stderr, "game: %s: %s\n%s", arg.c_str(), why, Usage);
      return 2;
    };
    if (arg == "--help") {
      std::fputs(Usage, stdout);
      return 1;
    } else if (arg == "--campaign") {
      Runner.campaign = true;
    } else if (arg == "--boss") {
      int64_t v = 0;
      if (!hasValue || !ParseInt64(argv[i + 1], &v) || v < 1 || v > BossStageCount) {
        return bad("needs a stage from 1 to 5");
      }
      if (!IsBossBuilt(static_cast<int32_t>(v - 1))) {
        std::fprintf(stderr, "game: --boss %d: the boss of stage %d is not built yet\n",
                     static_cast<int>(v), static_cast<int>(v));
        return 2;
      }
      Runner.campaign = true;
      Runner.bossStage = static_cast<int32_t>(v);
      ++i;
    } else if (arg == "--windowed") {
      Runner.windowMode = 1;
    } else if (arg == "--fullscreen") {
      Runner.windowMode = 0;
    } else if (arg == "--headless") {
      Runner.headless = true;
    } else if (arg == "--trace") {
      Runner.trace = true;
    } else if (arg == "--frames" || arg == "--seed") {
      int64_t v = 0;
      if (!hasValue || !ParseInt64(argv[i + 1], &v)) return bad("needs a whole number");
      if (arg == "--frames") {
        Runner.frameLimit = v;
      } else {
        if (v > UINT32_MAX) return bad("needs a whole number up to 4294967295");
        Runner.seeded = true;
        Runner.seed = static_cast<uint32_t>(v);
      }
      ++i;
    } else if (arg == "--input") {
      if (!hasValue) return bad("needs a file");
      Runner.inputPath = argv[++i];
      bool ok = false;
      const std::string text = ReadWholeFile(Runner.inputPath, &ok);
      if (!ok) {
        std::fprintf(stderr, "game: cannot read input script %s\n", Runner.inputPath);
        return 2;
      }
      char error[256];
      if (!ParseInputScript(text.c_str(), error, sizeof error)) {
        std::fprintf(stderr, "game: %s: %s\n", Runner.inputPath, error);
        return 2;
      }
    } else if (arg == "--dump") {
      if (!hasValue) return bad("needs N:FILE.png");
      const std::string value = argv[++i];
      const size_t colon = value.find(':');
      int64_t frame = 0;
      if (colon == std::string::npos || colon + 1 >= value.size() ||
          !ParseInt64(value.substr(0, colon).c_str(), &frame)) {
        return bad("needs N:FILE.png");
      }
      Dumps.push_back({frame, value.substr(colon + 1)});
    } else {
      return bad("unknown option");
    }
  }
  return 0;
}

void RunnerFrameStart() {
  if (Runner.inputPath == nullptr && !Runner.headless) return;
  SetScriptedInput(1);
  uint8_t keys[256] = {};
  uint32_t padBits = 0;
  bool usesPad = false;  // a script that presses pad bits has one pad connected
  for (const ScriptRange& range : Script) {
    usesPad = usesPad || range.padBits != 0;
    if (RunnerFrame < range.first || RunnerFrame > range.last) continue;
    for (int k = 0; k < 256; ++k) keys[k] |= range.keys[k];
    padBits |= range.padBits;
  }
  FeedScriptedInput(keys, padBits);
  SetScriptedPadCount(usesPad ? 1 : 0);
}

void RunnerBeforePresent() {
  for (const Dump& dump : Dumps) {
    if (dump.frame == RunnerFrame && SaveScreenPng(dump.path.c_str()) != 0) {
      std::fprintf(stderr, "game: could not write %s\n", dump.path.c_str());
    }
  }
}

bool RunnerFrameEnd() {
  if (Runner.trace) WriteTraceLine();
  RunnerFrame += 1;
  return Runner.frameLimit >= 0 && RunnerFrame >= Runner.frameLimit;
}
