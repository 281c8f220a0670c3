/*
 * Tests the two stage file readers: the block-grid reader, which fills the grid from text and
 * derives terrain segments from tile codes, and the segment-file reader, which parses four
 * integers per line into the terrain table. The grid reader takes 129 bytes per row. With
 * 128-character lines the line break lands in column 128, and as an unknown byte it keeps that
 * cell's old code, 0, a top block since program start. This is why each row gains an edge floor at
 * x = 10240. Both readers stop at the 1000-record table and report the records they drop on
 * stderr.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "stage/stage.h"
#include "stage_test_files.h"

namespace {

constexpr double Pi = 3.141592653589793;

struct Seg {
  double x1, y1, x2, y2;
};

std::string Blanks(int n) { return std::string(n, ' '); }

// 22 lines of 128 characters, the given text at the start of row 0.
std::string GridWithFirstRow(const std::string& start) {
  std::string text = start + Blanks(128 - static_cast<int>(start.size())) + "\n";
  for (int i = 1; i < 22; ++i) text += Blanks(128) + "\n";
  return text;
}

struct StageFilesFixture : ::testing::Test {
  TempFolder folder;
  // Looping tests call this again for each case, because loads append to the table and unknown
  // bytes keep earlier codes.
  void SetUp() override {
    // As at program start: an all-zero grid and an empty table.
    std::memset(BlockGrid, 0, sizeof BlockGrid);
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
  }
  void TearDown() override { SegmentCount = 0; }

  int32_t LoadGrid(const std::string& text) { return LoadBlockGrid(folder.Write("grid.txt", text).c_str()); }
  int32_t LoadSegments(const std::string& text) {
    // FileOpen returns 0 on failure (see the folder case below), hence the check before the reader
    // is given the handle.
    const int file = FileOpen(folder.Write("segments.txt", text).c_str(), 0);
    EXPECT_NE(file, 0);
    return LoadSegmentFile(file);
  }
  void ExpectSegment(int32_t index, Seg s) {
    const TerrainSegment& t = TerrainSegments[index];
    EXPECT_EQ(t.x1, s.x1) << "segment " << index;
    EXPECT_EQ(t.y1, s.y1) << "segment " << index;
    EXPECT_EQ(t.x2, s.x2) << "segment " << index;
    EXPECT_EQ(t.y2, s.y2) << "segment " << index;
    // Coordinates and angle are compared exactly, so the stored angle must be atan2 of the stored
    // end points, and both reserved values must stay zero.
    EXPECT_EQ(t.angle, std::atan2(s.y2 - s.y1, s.x2 - s.x1)) << "segment " << index;
    EXPECT_EQ(t.reserved[0], 0.0);
    EXPECT_EQ(t.reserved[1], 0.0);
  }
  // The floor that column 128 (code 0 since program start) adds to row i.
  Seg EdgeFloor(int i) { return {10240, 80.0 * i + 10, 10320, 80.0 * i + 10}; }
};

// ---- block grid ---------------------------------------------------------------

TEST_F(StageFilesFixture, EveryTileCharacterDerivesItsSegments) {
  struct Case {
    char c;
    int32_t code;
    std::vector<Seg> segments;  // block at (0, 0)
    double angle;               // of the first segment
  } cases[] = {
      {'T', 0, {{0, 10, 80, 10}}, 0},
      {'#', 1, {}, 0},
      {']', 2, {{0, 10, 80, 10}, {80, 10, 80, 80}}, 0},
      {'}', 3, {{80, 0, 80, 80}}, Pi / 2},
      {'[', 4, {{0, 10, 80, 10}, {0, 10, 0, 80}}, 0},
      {'{', 5, {{0, 0, 0, 80}}, Pi / 2},
      {'S', 6, {}, 0},
      {'A', 9, {{0, 10, 80, 10}}, 0},
      {'B', 10, {{0, 90, 80, 10}}, -Pi / 4},
      {'C', 11, {}, 0},
      {'D', 12, {{0, 10, 80, 10}}, 0},
      {'E', 13, {{0, 10, 80, 10}}, 0},
      {'F', 14, {{0, 10, 80, 90}}, Pi / 4},
      {'G', 15, {}, 0},
      {'H', 16, {{0, 10, 80, 10}}, 0},
      {' ', 17, {}, 0},
      {'_', 18, {{80, 80, 0, 80}}, Pi},
      {'=', 19, {{0, 0, 80, 0}, {80, 32, 0, 32}}, 0},
  };
  // Each tile sits alone at (0, 0) of a blank grid, so the table holds its own segments, then row
  // 0's edge floor, then the other 21 edge floors: n + 22. 'B' runs from (0, 90) up to (80, 10),
  // so its angle is atan2(-80, 80) = -π/4.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tile '") + c.c + "'");
    SetUp();
    EXPECT_EQ(TileCodeOf(c.c), c.code);
    ASSERT_EQ(LoadGrid(GridWithFirstRow(std::string(1, c.c))), 0);
    EXPECT_EQ(BlockGrid[0][0], c.code);
    const int32_t n = static_cast<int32_t>(c.segments.size());
    ASSERT_EQ(SegmentCount, n + 22);
    for (int32_t k = 0; k < n; ++k) ExpectSegment(k, c.segments[k]);
    if (n > 0) {
      EXPECT_DOUBLE_EQ(TerrainSegments[0].angle, c.angle);
    }
    ExpectSegment(n, EdgeFloor(0));
  }
  EXPECT_EQ(TileCodeOf('.'), -1);
  EXPECT_EQ(TileCodeOf('\n'), -1);
  EXPECT_EQ(TileCodeOf(-1), -1);
}

TEST_F(StageFilesFixture, DerivationRunsRowByRowLeftToRight) {
  std::string text = "]T[" + Blanks(125) + "\n";
  text += Blanks(5) + "=" + Blanks(122) + "\n";
  for (int i = 2; i < 22; ++i) text += Blanks(128) + "\n";
  ASSERT_EQ(LoadGrid(text), 0);
  // ']' gives a floor and a right face, 'T' at column 1 a floor from 80 to 160, and '[' a floor
  // and a left face. The '=' at row 1, column 5 gives its top at y = 80 and its underside 32
  // below, drawn right to left. Each row ends with its edge floor.
  const Seg expected[] = {
      {0, 10, 80, 10},    {80, 10, 80, 80},    {80, 10, 160, 10},
      {160, 10, 240, 10}, {160, 10, 160, 80},  EdgeFloor(0),
      {400, 80, 480, 80}, {480, 112, 400, 112}, EdgeFloor(1),
      EdgeFloor(2),
  };
  ASSERT_EQ(SegmentCount, 5 + 1 + 2 + 1 + 20);
  for (int32_t k = 0; k < 10; ++k) ExpectSegment(k, expected[k]);
  ExpectSegment(SegmentCount - 1, EdgeFloor(21));
}

TEST_F(StageFilesFixture, BlankGridLeavesOnlyTheEdgeFloors) {
  std::string text;
  for (int i = 0; i < 22; ++i) text += Blanks(128) + "\n";
  ASSERT_EQ(LoadGrid(text), 0);
  for (int i = 0; i < 22; ++i) {
    for (int j = 0; j < 128; ++j) ASSERT_EQ(BlockGrid[i][j], TileEmpty) << i << "," << j;
    EXPECT_EQ(BlockGrid[i][128], TileTop);
    EXPECT_EQ(BlockGrid[i][129], 0);
  }
  ASSERT_EQ(SegmentCount, 22);
  for (int i = 0; i < 22; ++i) ExpectSegment(i, EdgeFloor(i));
}

TEST_F(StageFilesFixture, ReaderCountsCharactersNotLines) {
  // Before the load every cell holds '{' (5), so untouched cells show.
  for (auto& row : BlockGrid)
    for (int32_t& cell : row) cell = TileInnerLeftFace;
  // After the short line the break falls in column 127 and the next line starts in column 128. The
  // long line's last 'A' lands in row 3, column 127, so row 4 is back in step.
  std::string text = std::string(127, 'T') + "\n";  // one short
  text += "S" + std::string(127, '#') + "\n";
  text += std::string(128, '=') + "\n";
  text += std::string(129, 'A') + "\n";  // one long
  for (int i = 4; i < 22; ++i) text += Blanks(128) + "\n";
  ASSERT_EQ(LoadGrid(text), 0);
  struct Case {
    int row, column, code;
    const char* what;
  } cases[] = {
      {0, 126, TileTop, "last character of the short line"},
      {0, 127, TileInnerLeftFace, "its line break keeps the old value"},
      {0, 128, TileAnchorPoint, "next line's first character"},
      {1, 0, TileInner, "next line continues in row 1"},
      {1, 126, TileInner, "last '#'"},
      {1, 127, TileInnerLeftFace, "its line break"},
      {1, 128, TileThinPlatform, "shifted by one more"},
      {2, 126, TileThinPlatform, "last '='"},
      {2, 127, TileInnerLeftFace, "line break"},
      {2, 128, TileStair1, "the long line starts at column 128"},
      {3, 127, TileStair1, "long line's last character"},
      {3, 128, TileInnerLeftFace, "its line break"},
      {4, 0, TileEmpty, "back in step"},
      {21, 127, TileEmpty, "last drawn cell"},
      {21, 128, TileInnerLeftFace, "last line break"},
  };
  for (const Case& c : cases) EXPECT_EQ(BlockGrid[c.row][c.column], c.code) << c.what;
}

TEST_F(StageFilesFixture, UnknownBytesKeepTheOldCode) {
  // All three bytes are unknown, so columns 0 to 2 keep code 0 and still derive top floors, the
  // first at (0, 10).
  ASSERT_EQ(LoadGrid(GridWithFirstRow(".x\t")), 0);
  EXPECT_EQ(BlockGrid[0][0], TileTop);  // zero since program start
  EXPECT_EQ(BlockGrid[0][2], TileTop);
  ExpectSegment(0, {0, 10, 80, 10});
  // A second load over it: unknown bytes keep the first load's codes.
  ASSERT_EQ(LoadGrid(GridWithFirstRow("#")), 0);
  ASSERT_EQ(LoadGrid(GridWithFirstRow(".")), 0);
  EXPECT_EQ(BlockGrid[0][0], TileInner);
}

TEST_F(StageFilesFixture, CrLfIsOneLineBreakButALoneCrIsAByte) {
  std::string lf, crlf;
  for (int i = 0; i < 22; ++i) {
    // Row i starts with the i-th of 18 tile characters and ends with '=' at column 127. The CRLF
    // copy must give the same grid and count, so the pair takes the single place of a line break.
    const std::string line = std::string(1, "T#]}[{SABCDEFGH_= "[i % 18]) + Blanks(126) + "=";
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  ASSERT_EQ(LoadGrid(lf), 0);
  int32_t expected[22][130];
  std::memcpy(expected, BlockGrid, sizeof expected);
  const int32_t expectedCount = SegmentCount;
  SetUp();
  ASSERT_EQ(LoadGrid(crlf), 0);
  EXPECT_EQ(std::memcmp(expected, BlockGrid, sizeof expected), 0);
  EXPECT_EQ(SegmentCount, expectedCount);

  // A CR alone takes a place of its own and shifts the rest of the line.
  SetUp();
  // The CR fills column 0 as an unknown byte, shifting 'T' to column 1 and the last blank to
  // column 128. The line break then lands on row 1, column 0.
  std::string shifted = "\rT" + Blanks(127) + "\n";
  for (int i = 1; i < 22; ++i) shifted += Blanks(128) + "\n";
  ASSERT_EQ(LoadGrid(shifted), 0);
  EXPECT_EQ(BlockGrid[0][0], TileTop);  // unchanged from zero
  EXPECT_EQ(BlockGrid[0][1], TileTop);
  EXPECT_EQ(BlockGrid[0][128], TileEmpty);  // the last blank of the line
  EXPECT_EQ(BlockGrid[1][0], TileTop);      // its line break
  EXPECT_EQ(BlockGrid[1][1], TileEmpty);
}

TEST_F(StageFilesFixture, ShortAndLongFilesRead2838Bytes) {
  for (auto& row : BlockGrid)
    for (int32_t& cell : row) cell = TileInner;
  // Five lines only: the rest keeps its codes; reads past the end change nothing.
  std::string text;
  for (int i = 0; i < 5; ++i) text += std::string(128, 'T') + "\n";
  // Five 129-byte rows are read. Column 128 of each gets the break and keeps TileInner, which
  // derives nothing, so only the 5 x 128 top floors count.
  ASSERT_EQ(LoadGrid(text), 0);
  EXPECT_EQ(BlockGrid[4][127], TileTop);
  EXPECT_EQ(BlockGrid[5][0], TileInner);
  EXPECT_EQ(BlockGrid[21][128], TileInner);
  EXPECT_EQ(SegmentCount, 5 * 128);

  // Thirty lines: only the first 22 are read.
  SetUp();
  text.clear();
  for (int i = 0; i < 30; ++i) text += std::string(128, i < 22 ? ' ' : 'T') + "\n";
  ASSERT_EQ(LoadGrid(text), 0);
  EXPECT_EQ(SegmentCount, 22);

  // An empty file changes nothing at all.
  SetUp();
  for (auto& row : BlockGrid)
    for (int32_t& cell : row) cell = TileInner;
  ASSERT_EQ(LoadGrid(""), 0);
  EXPECT_EQ(BlockGrid[0][0], TileInner);
  EXPECT_EQ(SegmentCount, 0);
}

TEST_F(StageFilesFixture, MissingFileTouchesNothing) {
  BlockGrid[3][4] = TileThinPlatform;
  SegmentCount = 7;
  // A failed open returns -1 and leaves both the grid and the count as they were.
  EXPECT_EQ(LoadBlockGrid(folder.Path("no-such-grid.txt").c_str()), -1);
  EXPECT_EQ(BlockGrid[3][4], TileThinPlatform);
  EXPECT_EQ(SegmentCount, 7);
  // A folder in the file's place cannot be opened either; it is no empty map.
  std::filesystem::create_directories(folder.Path("grid-folder"));
  EXPECT_EQ(LoadBlockGrid(folder.Path("grid-folder").c_str()), -1);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(FileOpen(folder.Path("grid-folder").c_str(), 0), 0);
  EXPECT_EQ(BlockGrid[0][0], TileTop);
  EXPECT_EQ(SegmentCount, 7);
}

TEST_F(StageFilesFixture, LoadingAppendsAndStopsWhenTheTableIsFull) {
  std::string grid;
  for (int i = 0; i < 22; ++i) grid += Blanks(127) + "T\n";
  testing::internal::CaptureStderr();
  ASSERT_EQ(LoadGrid(grid), 0);
  EXPECT_EQ(SegmentCount, 44);
  // Each line puts 'T' in column 127, and its break keeps column 128 at 0: two floors per row, 44
  // per load. A second load appends after the first.
  ASSERT_EQ(LoadGrid(grid), 0);  // no reset in between: stored twice
  EXPECT_EQ(SegmentCount, 88);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ExpectSegment(44, {10160, 10, 10240, 10});

  // Thin platforms everywhere would derive 2 x 22 x 129 = 5676 segments.
  SetUp();
  std::string full;
  // Rows of 129 '=' with no breaks fill every cell of all 22 rows, with two segments each; 5676 -
  // 1000 = 4676 are dropped.
  for (int i = 0; i < 22; ++i) full += std::string(128, '=') + "=";
  testing::internal::CaptureStderr();
  ASSERT_EQ(LoadGrid(full), 0);
  // Lost ground is said once, with the count and the file.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "game: " + folder.Path("grid.txt") +
                ": 4676 segments dropped; the terrain table holds only 1000\n");
  // With 129 cells per row, cell 499 = 3 x 129 + 112.
  EXPECT_EQ(SegmentCount, TerrainSegmentCapacity);
  // Cells 0..498 fill records 0..997; record 999 is the underside of cell
  // 499, row 3 column 112.
  ExpectSegment(999, {80 * 112 + 80, 80 * 3 + 32, 80 * 112, 80 * 3 + 32});

  // A count left near the top takes only what fits.
  SetUp();
  // The load would need 995 + 44 = 1039 records, so 39 are dropped and the table ends full.
  SegmentCount = 995;
  testing::internal::CaptureStderr();
  ASSERT_EQ(LoadGrid(grid), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(": 39 segments dropped;"), std::string::npos);
  EXPECT_EQ(SegmentCount, TerrainSegmentCapacity);
}

TEST_F(StageFilesFixture, CodesOutsideTheTableDeriveNothing) {
  for (auto& row : BlockGrid)
    for (int32_t& cell : row) cell = TileEmpty;
  // Codes 7 and 8, which no tile character maps to, and 20, -1 and 1 << 30 derive nothing. Column
  // 129 lies outside what derivation reads, even when it holds a top block.
  BlockGrid[0][0] = 7;
  BlockGrid[0][1] = 8;
  BlockGrid[0][2] = 20;
  BlockGrid[0][3] = -1;
  BlockGrid[0][4] = 1 << 30;
  BlockGrid[0][129] = TileTop;  // never read
  DeriveBlockSegments();
  EXPECT_EQ(SegmentCount, 0);
}

// ---- segment file -------------------------------------------------------------

TEST_F(StageFilesFixture, SegmentLinesStoreFourIntegers) {
  struct Case {
    const char* line;
    bool stored;
    Seg s;
  } cases[] = {
      {"100, 200, 300, 200\n", true, {100, 200, 300, 200}},
      {"300, 200, 100, 200\n", true, {300, 200, 100, 200}},
      {"100,200,300,200\n", true, {100, 200, 300, 200}},
      {"  -5,\t+6,   7, 8 and more\n", true, {-5, 6, 7, 8}},
      {"1, 2, 3, 4\r\n", true, {1, 2, 3, 4}},
      {"1, 2, 3, 4", true, {1, 2, 3, 4}},
      {"99999999999, 2, 3, 4\n", true, {2147483647, 2, 3, 4}},
      {"1, 2, 3\n", false, {}},
      {"1 ,2, 3, 4\n", false, {}},
      {"a, 2, 3, 4\n", false, {}},
      {"1, 2, 3, x\n", false, {}},
      {"\n", false, {}},
      {"// 1, 2, 3, 4\n", false, {}},
  };
  // Each value but the last needs a comma right after it. Leading blanks, tabs and '+' are
  // accepted, text after the fourth value is ignored, and too-large values saturate at 2147483647.
  // A line that fails still returns 0, with nothing stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetUp();
    EXPECT_EQ(LoadSegments(c.line), 0);
    ASSERT_EQ(SegmentCount, c.stored ? 1 : 0);
    if (c.stored) ExpectSegment(0, c.s);
  }
  SetUp();
  LoadSegments("100, 200, 300, 200\n300, 200, 100, 200\n");
  // Reversing a horizontal segment turns its angle from 0 to π, which is atan2(0, -200).
  EXPECT_EQ(TerrainSegments[0].angle, 0.0);
  EXPECT_EQ(TerrainSegments[1].angle, Pi);
}

TEST_F(StageFilesFixture, SegmentFileRestartsTheCountAndSkipsBadLines) {
  // The file restarts the count at 0 instead of appending, and the unparsable line takes no
  // record. Record 2 keeps its 77 because only the first two records are written.
  SegmentCount = 500;
  TerrainSegments[2].x1 = 77;
  LoadSegments("0, 0, 10, 0\nnot a segment\n10, 0, 20, 0\n");
  EXPECT_EQ(SegmentCount, 2);
  ExpectSegment(1, {10, 0, 20, 0});
  EXPECT_EQ(TerrainSegments[2].x1, 77);  // above the count: not cleared

  SetUp();
  SegmentCount = 12;
  LoadSegments("");
  EXPECT_EQ(SegmentCount, 0);
}

TEST_F(StageFilesFixture, SegmentFileStopsAtTheTableSize) {
  std::string text;
  // Line i holds the segment from (i, 0) to (i + 1, 0), so record 999 shows which line filled the
  // last slot; 1005 - 1000 = 5 are dropped.
  for (int i = 0; i < 1005; ++i) text += std::to_string(i) + ", 0, " + std::to_string(i + 1) + ", 0\n";
  testing::internal::CaptureStderr();
  LoadSegments(text);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "game: " + folder.Path("segments.txt") +
                ": 5 segments dropped; the terrain table holds only 1000\n");
  EXPECT_EQ(SegmentCount, TerrainSegmentCapacity);
  ExpectSegment(999, {999, 0, 1000, 0});
}

TEST_F(StageFilesFixture, SegmentFileIsClosed) {
  // More loads than the platform has file slots.
  for (int i = 0; i < 40; ++i) {
    const int file = FileOpen(folder.Write("segments.txt", "1, 2, 3, 4\n").c_str(), 0);
    ASSERT_NE(file, 0) << "load " << i;
    LoadSegmentFile(file);
  }
  EXPECT_EQ(SegmentCount, 1);
}

// An endless file (/dev/zero) ends after ten times the lines the table
// can take, instead of holding the stage start for ever.
TEST_F(StageFilesFixture, SegmentFileEndsAtTheLineLimit) {
  const int file = FileOpen("/dev/zero", 0);
  ASSERT_NE(file, 0);
  testing::internal::CaptureStderr();
  LoadSegmentFile(file);
  // 10000 is ten times the 1000-record table. Nothing is stored, because no line of zero bytes
  // parses.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "game: /dev/zero: more than 10000 lines; the rest is ignored\n");
  EXPECT_EQ(SegmentCount, 0);
}

}  // namespace
