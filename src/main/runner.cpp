// The command line, scripted input, per-frame trace and picture dumps:
// demo playback for tests, benchmarks and debugging.
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "effect/effect.h"
#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage.h"

// Reset to its defaults at the start of each ParseCommandLine, then filled from the options.
RunnerOptions Runner;
// Frames are counted from 0, and RunnerFrameEnd moves the count on. Script steps, record ranges
// and dumps all give frames in this count.
int64_t RunnerFrame;
int32_t RunnerSceneWorked;

namespace {

// Held keys as bits, the pad's in the last word: the script keeps 48 bytes
// per change of input, where a 256-byte range per line made a long
// recording cost hundreds of megabytes.
constexpr int PadWord = 4;
// Key code k sits in bit k % 64 of word k / 64, and pad bit b in bit b of the last word. The
// defaulted == compares all five words.
struct KeySet {
  uint64_t words[PadWord + 1];
  bool operator==(const KeySet&) const = default;
};

// One line of a script: the keys held from frame first to last.
struct ScriptRange {
  // Both frames are inclusive, and ParseScriptLine makes sure last is never below first.
  int64_t first, last;
  KeySet keys;
};

// From frame first on, up to the next step, keys are held.
struct ScriptStep {
  int64_t first;
  KeySet keys;
};
// Built by StepsOf, which adds at most one step per frame. The firsts therefore strictly increase,
// and ScriptKeysAt's binary search relies on that.
std::vector<ScriptStep> Script;  // in frame order
// Steps that start at or before the frame last looked up: a replay moves
// one frame at a time, so finding its keys costs the same at any length.
size_t ScriptCursor;
// True when any line presses a pad bit; RunnerFrameStart then reports one connected pad.
bool ScriptUsesPad;
// A record's header may carry the key bindings it started with.
bool ScriptHasBindings;
// Filled from the "# bindings" header line; ParseCommandLine applies them only with --campaign.
int32_t ScriptBindings[PendingCount];
const char BindingsHeader[] = "# bindings ";
// An input script is at most this long: /dev/zero would otherwise be read
// until memory runs out.
constexpr size_t ScriptFileLimit = 16 * 1024 * 1024;

struct Dump {
  int64_t frame;
  std::string path;
};
// Checked on every frame by RunnerBeforePresent; several dumps may name the same frame.
std::vector<Dump> Dumps;

const char Usage[] =
    "usage: game [options]\n"
    "  --campaign          the whole game: title, area after area, saved keys\n"
    "  --boss N            the campaign, starting at stage N's boss (1..5)\n"
    "  --data DIR          the game's data folder (else $MILFENT_DATA, else dat/\n"
    "                      beside the game, then ../share/milfent/dat from it)\n"
    "  --stage N           the campaign, starting at stage N's first area (1..5)\n"
    "  --windowed          run in a window without asking\n"
    "  --fullscreen        run full screen without asking\n"
    "  --headless          no window, no sound, no waiting; exact pictures\n"
    "  --no-draw           with --headless: run every frame but draw no pixel\n"
    "                      (the trace is the same, only faster)\n"
    "  --frames N          end normally after N frames\n"
    "  --seed N            seed the random generator\n"
    "  --input FILE        scripted input: lines of 'FRAME[-LAST] key...'\n"
    "                      keys: left up right down z x c esc lshift pad0..pad15\n"
    "  --trace             one line of state per frame on stdout\n"
    "  --dump N:FILE.png   write the picture of frame N (repeatable)\n"
    "  --record FILE       write the input of every frame as an --input script\n"
    "  --renderer WHICH    how a window is drawn: auto (the default) uses the GPU\n"
    "                      when OpenGL runs on one, and SDL's software renderer\n"
    "                      straight into the window where OpenGL is a software\n"
    "                      rasterizer or missing; gpu or software force a path\n"
    "  --verbose           print the drawing path chosen and why\n"
    "  --reduce-flashing   draw full-screen flashes at no more than 60%\n"
    "  --version           print the game's version\n"
    "  --help              show this text\n";

// Digits only: no sign, no blanks, no leading zero, so a typo such as
// "+5" or " 5" is reported instead of read as 5.
bool ParseInt64(const char* text, int64_t* out) {
  // Examples: "0" is accepted, while "05", "" and "-5" are refused.
  if (!text || !*text) return false;
  if (text[0] == '0' && text[1] != '\0') return false;
  int64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // This tests v * 10 + digit <= INT64_MAX without overflowing. The integer division rounds
    // down, so the test is exact.
    if (v > (INT64_MAX - (*p - '0')) / 10) return false;
    v = v * 10 + (*p - '0');
  }
  *out = v;
  return true;
}

// One key name into the range; false when the name is unknown.
bool AddKey(const std::string& word, ScriptRange& range) {
  for (const KeyName& k : KeyNames) {
    if (word == k.name) {
      range.keys.words[k.code / 64] |= uint64_t{1} << (k.code % 64);
      return true;
    }
  }
  for (int bit = 0; bit < PadBitCount; ++bit) {
    if (word == "pad" + std::to_string(bit)) {
      range.keys.words[PadWord] |= uint64_t{1} << bit;
      return true;
    }
  }
  return false;
}

// Words are split on blanks and tabs. Example: "10-20 z left" holds z and left from frame 10 to
// frame 20. "20-10" is refused. So are "-5" and "5-6-7", because the text around the first dash
// must each be plain digits.
bool ParseScriptLine(std::string line, ScriptRange& range, std::string& error) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > pos) words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  // A blank line returns true and leaves range untouched. The caller keeps it out by testing for
  // non-blank text.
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

// The whole file as bytes, up to limit; false with errno set when it cannot
// be read (a directory opens but fails on the first read) or is longer
// (EFBIG).
bool ReadWholeFile(const char* path, size_t limit, std::string* text) {
  // At most limit bytes plus one buffer's worth are read, because the loop stops once the text
  // grows past the limit. A file of exactly limit bytes is accepted, because the next read returns
  // 0.
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while (text->size() <= limit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text->append(buffer, n);
  }
  // errno is taken before fclose, which could overwrite it.
  int readError = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (readError == 0 && text->size() > limit) readError = EFBIG;
  errno = readError;
  return readError == 0;
}

// Overlapping ranges hold the union of their keys: the script becomes the
// frames where that union changes.
std::vector<ScriptStep> StepsOf(const std::vector<ScriptRange>& ranges) {
  struct Edge {
    int64_t frame;
    uint32_t range;
    int32_t delta;  // +1 where the range starts, -1 after its last frame
  };
  std::vector<Edge> edges;
  edges.reserve(ranges.size() * 2);
  for (uint32_t i = 0; i < ranges.size(); ++i) {
    edges.push_back({ranges[i].first, i, 1});
    if (ranges[i].last < INT64_MAX) edges.push_back({ranges[i].last + 1, i, -1});
  }
  // The order within one frame does not matter. Every edge of a frame is applied before the union
  // is compared. A range's -1 always falls on a later frame than its +1, so no count goes below
  // zero.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.frame < b.frame; });
  // How many ranges hold each bit.
  int32_t holders[(PadWord + 1) * 64] = {};
  KeySet held{};
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < edges.size();) {
    const KeySet before = held;
    const int64_t frame = edges[i].frame;
    for (; i < edges.size() && edges[i].frame == frame; ++i) {
      const KeySet& keys = ranges[edges[i].range].keys;
      for (int w = 0; w <= PadWord; ++w) {
        // bits &= bits - 1 clears the lowest set bit, so the loop visits only the bits that are
        // set, each found by countr_zero.
        for (uint64_t bits = keys.words[w]; bits != 0; bits &= bits - 1) {
          const int bit = std::countr_zero(bits);
          int32_t& holding = holders[w * 64 + bit];
          holding += edges[i].delta;
          if (holding > 0) {
            held.words[w] |= uint64_t{1} << bit;
          } else {
            held.words[w] &= ~(uint64_t{1} << bit);
          }
        }
      }
    }
    // A frame whose edges leave the union as it was adds no step. A line that names no keys
    // therefore adds nothing.
    if (!(held == before)) steps.push_back({frame, held});
  }
  return steps;
}

// The keys held on a frame; nothing before the script's first step.
KeySet ScriptKeysAt(int64_t frame) {
  if (ScriptCursor > 0 && Script[ScriptCursor - 1].first > frame) {
    ScriptCursor = std::upper_bound(Script.begin(), Script.end(), frame,
                                    [](int64_t f, const ScriptStep& step) { return f < step.first; }) -
                   Script.begin();
  }
  while (ScriptCursor < Script.size() && Script[ScriptCursor].first <= frame) ++ScriptCursor;
  return ScriptCursor == 0 ? KeySet{} : Script[ScriptCursor - 1].keys;
}

// The control bytes are those below space other than tab, plus DEL. A NUL byte is among them, so a
// script holding one is refused with its line number.
bool IsControlByte(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The last four characters are compared without regard to case: "SHOT.PNG" passes, and so does a
// bare ".png".
bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

// ---- recording ----

FILE* Record;
// Set by record and dump failures; FinishRunner turns it into exit code 1.
bool WriteFailed;
// The open range: held since RecordFirst, written when the input changes.
int64_t RecordFirst = -1;
uint8_t RecordKeys[KeyCount];
uint32_t RecordPad;

// Keeps a failing record to one message; errno comes from the call that failed.
bool RecordFailed;
bool RecordHeaderWritten;

void ReportRecordError() {
  if (RecordFailed) return;
  RecordFailed = true;
  std::fprintf(stderr, "game: could not write %s: %s\n", Runner.recordPath, std::strerror(errno));
  WriteFailed = true;
}

// Mode "w" empties an existing file. ParseCommandLine opens the record last, so a bad path makes
// it return 2 before any window opens.
bool OpenRecord() {
  Record = std::fopen(Runner.recordPath, "w");
  if (!Record) {
    std::fprintf(stderr, "game: cannot write %s: %s\n", Runner.recordPath, std::strerror(errno));
    return false;
  }
  RecordFirst = -1;
  RecordFailed = false;
  RecordHeaderWritten = false;
  return true;
}

// Only the codes in KeyNames are checked. Those are the only ones a script or the live recording
// sets.
bool NothingHeld(const uint8_t keys[KeyCount], uint32_t padBits) {
  if (padBits != 0) return false;
  for (const KeyName& k : KeyNames) {
    if (keys[k.code]) return false;
  }
  return true;
}

// Frames with nothing held are left out: the script leaves them empty.
void WriteRecordRange(int64_t last) {
  if (RecordFirst < 0 || NothingHeld(RecordKeys, RecordPad)) return;
  if (last > RecordFirst) {
    std::fprintf(Record, "%" PRId64 "-%" PRId64, RecordFirst, last);
  } else {
    std::fprintf(Record, "%" PRId64, RecordFirst);
  }
  for (const KeyName& k : KeyNames) {
    if (RecordKeys[k.code]) std::fprintf(Record, " %s", k.name);
  }
  for (int bit = 0; bit < PadBitCount; ++bit) {
    if (RecordPad & (1u << bit)) std::fprintf(Record, " pad%d", bit);
  }
  std::fputc('\n', Record);
  // Kept on disk as it goes, so even a killed run leaves its input behind.
  if (std::fflush(Record) != 0) ReportRecordError();
}

// The options that choose where the run goes, as a replay must repeat them.
std::string RouteOptions;

// --stage and --boss both set campaign, and ParseCommandLine refuses the two together, so at most
// one route is written.
std::string RouteOptionsOf(const RunnerOptions& options) {
  if (options.firstStage > 0) return " --stage " + std::to_string(options.firstStage);
  if (options.bossStage > 0) return " --boss " + std::to_string(options.bossStage);
  if (options.campaign) return " --campaign";
  return "";
}

// Written once the run has begun: only then is the seed known. The campaign
// reads the saved key bindings, which the run may change: the replay takes
// the ones it started with from here.
void WriteRecordHeader() {
  // Called from RecordFrame and CloseRecord, so the header always comes before the first range,
  // even in a run of no frames.
  if (RecordHeaderWritten) return;
  RecordHeaderWritten = true;
  std::fprintf(Record, "# input recorded frame by frame\n# seed %" PRIu32 "\n", Runner.seed);
  if (Runner.campaign) {
    int32_t bits[PendingCount];
    StartingBindings(bits);
    char words[128];
    FormatBindingWords(words, sizeof words, bits);
    std::fprintf(Record, "%s%s\n", BindingsHeader, words);
  }
  std::fprintf(Record, "# replay: game --seed %" PRIu32 "%s --input FILE\n", Runner.seed,
               RouteOptions.c_str());
}

// Called once a frame. Input that has not changed extends the open range. A change writes the old
// range up to the frame before, then opens a new one. Example: z on frames 0-4, nothing on 5, z on
// 6. Frame 5 writes "0-4 z", and frame 6 writes nothing, since frame 5 held no keys.
void RecordFrame(const uint8_t keys[KeyCount], uint32_t padBits) {
  WriteRecordHeader();
  // RecordFirst is -1 until the first frame, so that frame always opens a range.
  if (RecordFirst >= 0 && padBits == RecordPad && std::memcmp(keys, RecordKeys, KeyCount) == 0) return;
  WriteRecordRange(RunnerFrame - 1);
  RecordFirst = RunnerFrame;
  std::memcpy(RecordKeys, keys, KeyCount);
  RecordPad = padBits;
}

// Here RunnerFrame is the number of frames run, so the last open range ends at RunnerFrame - 1.
// The footer gives the matching --frames value.
void CloseRecord() {
  if (!Record) return;
  WriteRecordHeader();
  WriteRecordRange(RunnerFrame - 1);
  std::fprintf(Record, "# %" PRId64 " frames: replay with --frames %" PRId64 "\n", RunnerFrame,
               RunnerFrame);
  // ferror is read before fclose, after which the stream may not be used.
  const bool failed = std::ferror(Record) != 0;
  const int closed = std::fclose(Record);
  Record = nullptr;
  if (failed || closed != 0) ReportRecordError();
}

}  // namespace

// Also drops the dumps. ScriptBindings is left as it is; it counts only while ScriptHasBindings is
// set.
void ClearRunnerScript() {
  Script.clear();
  ScriptCursor = 0;
  ScriptUsesPad = false;
  ScriptHasBindings = false;
  Dumps.clear();
}

// Reads the text up to its first NUL.
bool ParseInputScript(const char* text, char* error, int errorSize) {
  return ParseInputScript(text, std::strlen(text), error, errorSize);
}

// The whole text must parse before anything is replaced. On an error the current script, pad flag
// and bindings stay as they were. A UTF-8 byte-order mark at the start is skipped.
bool ParseInputScript(const char* text, size_t size, char* error, int errorSize) {
  std::vector<ScriptRange> parsed;
  bool usesPad = false;
  bool hasBindings = false;
  int32_t bindings[PendingCount] = {};
  int lineNumber = 0;
  size_t pos = 0;
  static const char ByteOrderMark[] = "\xEF\xBB\xBF";
  if (size >= 3 && std::memcmp(text, ByteOrderMark, 3) == 0) pos = 3;
  while (pos < size) {
    // LF, CR LF and a lone CR each end a line.
    size_t end = pos;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    std::string line(text + pos, end - pos);
    ++lineNumber;
    pos = end;
    if (pos < size && text[pos] == '\r') {
      ++pos;
      if (pos < size && text[pos] == '\n') ++pos;
    } else if (pos < size) {
      ++pos;
    }
    for (char c : line) {
      if (IsControlByte(static_cast<unsigned char>(c))) {
        std::snprintf(error, errorSize, "line %d: control byte 0x%02X", lineNumber,
                      static_cast<unsigned char>(c));
        return false;
      }
    }
    // Tested before the '#' comment is cut off, because this header itself starts with '#'. Giving
    // it twice is an error.
    if (line.starts_with(BindingsHeader)) {
      // Skips the header's characters; the - 1 leaves out the array's closing NUL.
      if (hasBindings || !ReadBindingWords(line.c_str() + sizeof BindingsHeader - 1, bindings)) {
        std::snprintf(error, errorSize, "line %d: %s", lineNumber,
                      hasBindings ? "key bindings given twice" : "bad key bindings");
        return false;
      }
      hasBindings = true;
      continue;
    }
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    ScriptRange range{};
    std::string message;
    if (!ParseScriptLine(line, range, message)) {
      std::snprintf(error, errorSize, "line %d: %s", lineNumber, message.c_str());
      return false;
    }
    // Blank and comment-only lines are left out here, because ParseScriptLine accepts them with
    // range untouched.
    if (range.last >= range.first && line.find_first_not_of(" \t") != std::string::npos) {
      parsed.push_back(range);
      usesPad = usesPad || range.keys.words[PadWord] != 0;
    }
  }
  Script = StepsOf(parsed);
  ScriptCursor = 0;
  ScriptUsesPad = usesPad;
  ScriptHasBindings = hasBindings;
  std::memcpy(ScriptBindings, bindings, sizeof bindings);
  return true;
}

// Everything the options can set is reset first, so each call starts from the defaults. Options
// are read in order, and the first error returns 2. The checks that join several options come
// after the loop.
int ParseCommandLine(int argc, char** argv) {
  Runner = RunnerOptions{};
  ClearRunnerScript();
  SetRenderer(RendererAuto);
  SetVerbose(0);
  SetDrawingSkipped(0);
  ReduceFlashing = false;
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
    } else if (arg == "--version") {
      std::puts("milfent " MILFENT_VERSION);
      return 1;
    } else if (arg == "--campaign") {
      Runner.campaign = true;
    } else if (arg == "--boss") {
      int64_t v = 0;
      // BossStageCount bounds the stage, and IsBossBuilt takes it counted from 0.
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
    } else if (arg == "--data") {
      if (!hasValue || !*argv[i + 1]) return bad("needs a folder");
      Runner.dataFolder = argv[++i];
    } else if (arg == "--stage") {
      int64_t v = 0;
      if (!hasValue || !ParseInt64(argv[i + 1], &v) || v < 1 || v > PlayedStageCount) {
        return bad("needs a stage from 1 to 5");
      }
      Runner.campaign = true;
      Runner.firstStage = static_cast<int32_t>(v);
      ++i;
    } else if (arg == "--windowed") {
      Runner.windowMode = 1;
    } else if (arg == "--fullscreen") {
      Runner.windowMode = 0;
    } else if (arg == "--headless") {
      Runner.headless = true;
    } else if (arg == "--no-draw") {
      Runner.noDraw = true;
    } else if (arg == "--reduce-flashing") {
      ReduceFlashing = true;
    } else if (arg == "--trace") {
      Runner.trace = true;
    } else if (arg == "--frames" || arg == "--seed") {
      int64_t v = 0;
      // "-5" gets its own message, because ParseInt64 refuses any sign. A text such as "-x" falls
      // through to "needs a whole number".
      if (hasValue && argv[i + 1][0] == '-' && ParseInt64(argv[i + 1] + 1, &v)) {
        return bad("the number must be zero or more");
      }
      if (!hasValue || !ParseInt64(argv[i + 1], &v)) return bad("needs a whole number");
      if (arg == "--frames") {
        Runner.frameLimit = v;
      } else {
        // The seed must fit in 32 bits. --frames has no bound but int64, and --frames 0 is
        // accepted.
        if (v > UINT32_MAX) return bad("needs a whole number up to 4294967295");
        Runner.seeded = true;
        Runner.seed = static_cast<uint32_t>(v);
      }
      ++i;
    } else if (arg == "--input") {
      // The script is read and parsed at once. A later --input replaces the earlier script.
      if (!hasValue) return bad("needs a file");
      Runner.inputPath = argv[++i];
      std::string text;
      if (!ReadWholeFile(Runner.inputPath, ScriptFileLimit, &text)) {
        std::fprintf(stderr, "game: cannot read input script %s: %s\n", Runner.inputPath,
                     errno == EFBIG ? "longer than 16 MB" : std::strerror(errno));
        return 2;
      }
      char error[256];
      if (!ParseInputScript(text.data(), text.size(), error, sizeof error)) {
        std::fprintf(stderr, "game: %s: %s\n", Runner.inputPath, error);
        return 2;
      }
    } else if (arg == "--renderer") {
      const std::string which = hasValue ? argv[i + 1] : "";
      if (which != "auto" && which != "gpu" && which != "software") {
        return bad("needs auto, gpu or software");
      }
      SetRenderer(which == "gpu" ? RendererGpu : which == "software" ? RendererSoftware : RendererAuto);
      ++i;
    } else if (arg == "--verbose") {
      SetVerbose(1);
    } else if (arg == "--record") {
      if (!hasValue) return bad("needs a file");
      Runner.recordPath = argv[++i];
    } else if (arg == "--dump") {
      if (!hasValue) return bad("needs N:FILE.png");
      const std::string value = argv[++i];
      // Split at the first colon, so the path may hold more colons. "120:shots/a.png" gives frame
      // 120 and path shots/a.png; "120:" is refused.
      const size_t colon = value.find(':');
      int64_t frame = 0;
      if (colon == std::string::npos || colon + 1 >= value.size() ||
          !ParseInt64(value.substr(0, colon).c_str(), &frame)) {
        return bad("needs N:FILE.png");
      }
      if (!EndsWithPng(value.substr(colon + 1))) return bad("the file name must end in .png");
      Dumps.push_back({frame, value.substr(colon + 1)});
    } else {
      return bad("unknown option");
    }
  }
  if (Runner.bossStage > 0 && Runner.firstStage > 0) {
    std::fprintf(stderr, "game: --stage and --boss each choose where the game starts: give one\n%s",
                 Usage);
    return 2;
  }
  if (Runner.noDraw && !Runner.headless) {
    std::fprintf(stderr, "game: --no-draw: only with --headless\n%s", Usage);
    return 2;
  }
  if (Runner.noDraw && !Dumps.empty()) {
    std::fprintf(stderr, "game: --no-draw: leaves no picture to --dump\n%s", Usage);
    return 2;
  }
  SetDrawingSkipped(Runner.noDraw ? 1 : 0);
  for (const Dump& dump : Dumps) {
    // Frames count from 0, so --frames 100 runs frames 0 to 99, and --dump 100:x.png is refused.
    if (Runner.frameLimit >= 0 && dump.frame >= Runner.frameLimit) {
      std::fprintf(stderr,
                   "game: --dump %" PRId64 ":%s: frame %" PRId64
                   " is never drawn; --frames %" PRId64 " ends after frame %" PRId64 "\n%s",
                   dump.frame, dump.path.c_str(), dump.frame, Runner.frameLimit,
                   Runner.frameLimit - 1, Usage);
      return 2;
    }
  }
  // Recording over the script being played would destroy it.
  struct stat input, record;
  // The same device and inode mean the same file, whatever path names it. A record file that does
  // not exist yet passes, because its stat fails.
  if (Runner.inputPath && Runner.recordPath && stat(Runner.inputPath, &input) == 0 &&
      stat(Runner.recordPath, &record) == 0 && input.st_dev == record.st_dev &&
      input.st_ino == record.st_ino && S_ISREG(input.st_mode)) {
    std::fprintf(stderr, "game: --record %s: the same file as --input %s\n%s", Runner.recordPath,
                 Runner.inputPath, Usage);
    return 2;
  }
  // A replayed campaign starts from the bindings its record began with.
  if (ScriptHasBindings && Runner.campaign) UseReplayBindings(ScriptBindings);
  RouteOptions = RouteOptionsOf(Runner);
  if (Runner.recordPath && !OpenRecord()) return 2;
  return 0;
}

// --headless counts as scripted even without --input. The script is then empty, so no key is ever
// held. Live play that is not recorded returns here and keeps its real input.
void RunnerFrameStart() {
  const bool scripted = Runner.inputPath != nullptr || Runner.headless;
  if (!scripted && !Record) return;
  uint8_t keys[KeyCount] = {};
  uint32_t padBits = 0;
  bool usesPad = false;  // a script that presses pad bits has one pad connected
  if (scripted) {
    const KeySet held = ScriptKeysAt(RunnerFrame);
    for (int k = 0; k < KeyCount; ++k) keys[k] = held.words[k / 64] >> (k % 64) & 1;
    padBits = static_cast<uint32_t>(held.words[PadWord]);
    usesPad = ScriptUsesPad;
  } else {
    // Live play being recorded: the game sees exactly what the file keeps.
    SetScriptedInput(0);
    uint8_t held[KeyCount];
    ReadKeyboard(held);
    // Only named keys at state 1 and the pad's first PadBitCount bits are kept, exactly what a
    // script line can express.
    for (const KeyName& k : KeyNames) keys[k.code] = held[k.code] == 1 ? 1 : 0;
    padBits = static_cast<uint32_t>(ReadPadBits(1)) & ((1u << PadBitCount) - 1);
    usesPad = GetPadCount() > 0;
  }
  SetScriptedInput(1);
  FeedScriptedInput(keys, padBits);
  SetScriptedPadCount(usesPad ? 1 : 0);
  if (Record) RecordFrame(keys, padBits);
}

void RunnerBeforePresent() {
  for (const Dump& dump : Dumps) {
    // errno is read right after the failed save; when it is 0, a general message stands in for it.
    if (dump.frame == RunnerFrame && SaveScreenPng(dump.path.c_str()) != 0) {
      const int reason = errno;
      std::fprintf(stderr, "game: could not write %s: %s\n", dump.path.c_str(),
                   reason != 0 ? std::strerror(reason) : "the picture could not be made");
      WriteFailed = true;
    }
  }
}

int FinishRunner() {
  CloseRecord();
  // Flushed so that every trace line is out before the exit code is returned.
  std::fflush(stdout);
  return WriteFailed ? 1 : 0;
}

// The trace is written before the count moves on. With --frames 3, frames 0 to 2 run, and the end
// of frame 2 brings the count to 3 and returns true. A limit of -1 never ends the loop.
bool RunnerFrameEnd() {
  if (Runner.trace) WriteTraceLine();
  RunnerFrame += 1;
  return Runner.frameLimit >= 0 && RunnerFrame >= Runner.frameLimit;
}
