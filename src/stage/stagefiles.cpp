// The block-grid and segment files, and the tables they fill.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "stage/stage.h"

int32_t BlockGrid[BlockRows][BlockColumns];
TerrainSegment TerrainSegments[TerrainSegmentCapacity];
int32_t SegmentCount;

namespace {

// One character per block; the line break takes the 129th place of a row.
constexpr int32_t GridReadColumns = 129;
constexpr int32_t SegmentLineSize = 1023;
// Ten times the lines the terrain table can take: past this the file counts
// as ended, or /dev/zero would hold the stage start for ever.
constexpr int32_t SegmentFileLines = 10 * TerrainSegmentCapacity;

// Segments of one tile, as offsets from the block's top-left corner, first
// end point to second, in the order they are stored.
struct TileRule {
  char character;  // 0: the code has no character
  int32_t segmentCount;
  double segments[2][4];
};

constexpr TileRule TileRules[TileCodeCount] = {
    {'T', 1, {{0, 10, 80, 10}}},
    {'#', 0, {}},
    {']', 2, {{0, 10, 80, 10}, {80, 10, 80, 80}}},
    {'}', 1, {{80, 0, 80, 80}}},
    {'[', 2, {{0, 10, 80, 10}, {0, 10, 0, 80}}},
    {'{', 1, {{0, 0, 0, 80}}},
    {'S', 0, {}},
    {0, 0, {}},
    {0, 0, {}},
    {'A', 1, {{0, 10, 80, 10}}},
    {'B', 1, {{0, 90, 80, 10}}},  // rising slope
    {'C', 0, {}},
    {'D', 1, {{0, 10, 80, 10}}},
    {'E', 1, {{0, 10, 80, 10}}},
    {'F', 1, {{0, 10, 80, 90}}},  // falling slope
    {'G', 0, {}},
    {'H', 1, {{0, 10, 80, 10}}},
    {' ', 0, {}},
    {'_', 1, {{80, 80, 0, 80}}},                 // underside, open below
    {'=', 2, {{0, 0, 80, 0}, {80, 32, 0, 32}}},  // thin platform
};

// Segments a full table could not take since the current file began.
int32_t DroppedSegments;

// Stores one segment at SegmentCount; a full table takes no more.
void AppendSegment(double x1, double y1, double x2, double y2) {
  if (SegmentCount < 0 || SegmentCount >= TerrainSegmentCapacity) {
    DroppedSegments += 1;
    return;
  }
  TerrainSegment& s = TerrainSegments[SegmentCount];
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.angle = std::atan2(y2 - y1, x2 - x1);
  s.reserved[0] = 0.0;
  s.reserved[1] = 0.0;
  SegmentCount += 1;
}

// One "%d" of sscanf: blanks, an optional sign and decimal digits. Values
// beyond int32 are clamped rather than left undefined.
const char* ParseInt(const char* text, int32_t* out) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const char* digits = text;
  if (*digits == '+' || *digits == '-') ++digits;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return nullptr;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *out = static_cast<int32_t>(value);
  return end;
}

// The pattern "%d, %d, %d, %d": a comma right after each number, blanks
// after it optional.
bool ParseSegmentLine(const char* line, int32_t values[4]) {
  const char* p = line;
  for (int32_t k = 0; k < 4; ++k) {
    p = ParseInt(p, &values[k]);
    if (!p) return false;
    if (k < 3) {
      if (*p != ',') return false;
      ++p;
    }
  }
  return true;
}

// Lost ground would otherwise be silent: the player falls through drawn
// blocks with no word why.
void ReportDroppedSegments(const char* path) {
  if (DroppedSegments == 0) return;
  std::fprintf(stderr, "game: %s: %d segments dropped; the terrain table holds only %d\n", path,
               static_cast<int>(DroppedSegments), static_cast<int>(TerrainSegmentCapacity));
}

}  // namespace

int32_t TileCodeOf(int character) {
  if (character <= 0 || character > 255) return -1;
  for (int32_t code = 0; code < TileCodeCount; ++code) {
    if (TileRules[code].character == character) return code;
  }
  return -1;
}

int32_t LoadBlockGrid(const char* path) {
  const int file = FileOpen(path, 0);
  if (file == 0) return -1;
  int32_t row = 0;
  int32_t column = 0;
  int held = -1;  // a byte read after a CR, to be read again
  // Counts reads, not lines: a line of the wrong length shifts the rest.
  for (int32_t n = 0; n < BlockRows * GridReadColumns; ++n) {
    int c = held >= 0 ? held : FileGetChar(file);
    held = -1;
    // A CR LF pair is one line break, as a text-mode read gives it;
    // otherwise every row of a map saved with CR LF would shift.
    if (c == '\r') {
      const int next = FileGetChar(file);
      if (next == '\n') {
        c = '\n';
      } else {
        held = next;
      }
    }
    const int32_t code = TileCodeOf(c);
    if (code >= 0) BlockGrid[row][column] = code;
    column += 1;
    if (column == GridReadColumns) {
      column = 0;
      row += 1;
    }
  }
  FileClose(file);
  DroppedSegments = 0;
  DeriveBlockSegments();
  ReportDroppedSegments(path);
  return 0;
}

void DeriveBlockSegments() {
  for (int32_t i = 0; i < BlockRows; ++i) {
    for (int32_t j = 0; j < GridReadColumns; ++j) {
      const int32_t code = BlockGrid[i][j];
      if (code < 0 || code >= TileCodeCount) continue;
      const TileRule& rule = TileRules[code];
      const double x = BlockSize * j;
      const double y = BlockSize * i;
      for (int32_t k = 0; k < rule.segmentCount; ++k) {
        const double* s = rule.segments[k];
        AppendSegment(x + s[0], y + s[1], x + s[2], y + s[3]);
      }
    }
  }
}

int32_t LoadSegmentFile(int file) {
  SegmentCount = 0;
  DroppedSegments = 0;
  char line[SegmentLineSize + 1];
  int32_t lines = 0;
  while (!FileAtEnd(file)) {
    if (lines == SegmentFileLines) {
      std::fprintf(stderr, "game: %s: more than %d lines; the rest is ignored\n", FileName(file),
                   static_cast<int>(SegmentFileLines));
      break;
    }
    lines += 1;
    if (FileReadLine(line, SegmentLineSize, file) != 0) break;
    line[SegmentLineSize] = '\0';
    int32_t v[4];
    // A line without four numbers stores nothing.
    if (!ParseSegmentLine(line, v)) continue;
    AppendSegment(v[0], v[1], v[2], v[3]);
  }
  ReportDroppedSegments(FileName(file));
  FileClose(file);
  return 0;
}
