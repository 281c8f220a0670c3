// The enemy placement file of an area: where each enemy stands, how big it
// is, how it behaves and looks and how much it can take.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "enemy/enemy.h"
#include "platform/platform.h"
#include "world/state.h"

EnemyPlacement EnemyPlacements[PlacementCapacity];

namespace {

constexpr int32_t FieldSize = 64;
constexpr int32_t FieldsPerRecord = 9;
constexpr int32_t HeaderLines = 2;
constexpr int EndOfFile = -1;
// A 0xFF byte ends the load just as the end of the file does.
constexpr int EndMarker = 0xFF;
// A placement file is a few kilobytes: past this the file counts as ended,
// or /dev/zero would hold the area start for ever.
constexpr int32_t PlacementFileLimit = 1 << 20;

int32_t BytesLeft;

int NextByte(int file) {
  if (BytesLeft <= 0) return EndOfFile;
  BytesLeft -= 1;
  return FileGetChar(file);
}

// atoi without its undefined overflow: the value is held at the int32 limits.
int32_t ToInt(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// atof narrowed to the nearest single: a value just above the largest
// single rounds down to it; only far beyond it gives an infinity.
double ToSingleCoordinate(const char* text) { return static_cast<float>(std::atof(text)); }

// Columns: slot, unused, pattern, look, x, y, hp, height, width.
void StoreField(EnemyPlacement& p, int32_t column, const char* text) {
  switch (column) {
    case 0: p.slot = ToInt(text); break;
    case 1: break;  // read and never used
    case 2: p.pattern = ToInt(text); break;
    case 3: p.look = ToInt(text); break;
    case 4: p.x = ToSingleCoordinate(text); break;
    case 5: p.y = ToSingleCoordinate(text); break;
    case 6: p.hp = ToInt(text); break;
    case 7: p.height = ToInt(text); break;
    case 8: p.width = ToInt(text); break;
    default: break;
  }
}

// Skips a comment through its newline; false at the end of the file.
bool SkipComment(int file) {
  for (;;) {
    const int c = NextByte(file);
    if (c == EndOfFile) return false;
    if (c == '\n') return true;
  }
}

// Fills the table from the open file, up to its end or the limit.
void ReadPlacements(int file) {
  // The header's content is never looked at; a file that ends inside it
  // holds no placements.
  for (int32_t newlines = 0; newlines < HeaderLines;) {
    const int c = NextByte(file);
    if (c == EndOfFile) return;
    if (c == '\n') newlines += 1;
  }

  // Line ends are only field separators: a short row shifts every later one.
  for (int32_t entry = 0; entry < PlacementCapacity; ++entry) {
    EnemyPlacement& record = EnemyPlacements[entry];
    for (int32_t column = 0; column < FieldsPerRecord; ++column) {
      char field[FieldSize + 1];
      int32_t length = 0;
      for (;;) {
        const int c = NextByte(file);
        if (c == EndOfFile || c == EndMarker) {
          // A last line without a line break keeps its final field; a row
          // still short of fields stays empty rather than spawn an enemy
          // with -1 hit points that dies at once and counts as a kill.
          if (length > 0) {
            field[length] = '\0';
            StoreField(record, column, field);
            column += 1;
          }
          if (column > 0 && column < FieldsPerRecord) {
            ClearPlacement(record);
          }
          return;
        }
        if (c == ',' || c == '\n') break;
        if (c == '/') {
          // Digits before a comment are lost: the field starts over.
          length = 0;
          if (!SkipComment(file)) {
            if (column > 0) ClearPlacement(record);
            return;
          }
          continue;
        }
        field[length++] = static_cast<char>(c);
        if (length == FieldSize) break;
      }
      field[length] = '\0';
      StoreField(record, column, field);
    }
  }
}

}  // namespace

void ClearPlacement(EnemyPlacement& placement) { std::memset(&placement, 0xFF, sizeof placement); }

void ClearEnemyPlacements() {
  for (EnemyPlacement& placement : EnemyPlacements) ClearPlacement(placement);
}

void LoadEnemyPlacements() {
  char path[64];
  std::snprintf(path, sizeof path, "dat/csv/honban/stage%d-%d.csv", static_cast<int>(StageIndex),
                static_cast<int>(WaveIndex));
  const int file = FileOpen(path, 0);
  if (file == 0) {
    std::fprintf(stderr, "game: cannot read placement file %s: %s\n", path, std::strerror(errno));
    DebugPrint("read error\n");
    return;
  }
  BytesLeft = PlacementFileLimit;
  ReadPlacements(file);
  if (BytesLeft == 0 && !FileAtEnd(file)) {
    std::fprintf(stderr, "game: placement file %s is longer than %d bytes; the rest is ignored\n",
                 path, static_cast<int>(PlacementFileLimit));
  }
  FileClose(file);
}
