/*
 * Tests the enemy placement reader. Each test writes a CSV file into a temporary folder, makes
 * that folder the working directory, empties the global EnemyPlacements table and calls
 * LoadEnemyPlacements, then checks the table. A record counts as filled when its bytes differ from
 * a record reset by ClearPlacement. StageIndex and WaveIndex are shared globals that pick the file
 * name, so the fixture sets them to zero before and after each test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "main/main.h"
#include "stage_test_files.h"

namespace {

// The second column is read but kept nowhere, which is why every test row carries a 9 there that
// no Row holds.
const std::string Header = "slot,unused,pattern,look,x,y,hp,height,width\nheader line two\n";

// Expected values in stored order, with the unread second column left out.
struct Row {
  int32_t slot, pattern, look;
  double x, y;
  int32_t hp;
  double height, width;
};

// Every byte is compared with a freshly cleared record, so any field the reader set, even to a
// plausible value, makes the record count as filled.
bool IsEmpty(const EnemyPlacement& p) {
  EnemyPlacement empty;
  ClearPlacement(empty);
  return std::memcmp(&p, &empty, sizeof p) == 0;
}

// Walks the whole table, so rows written past the expected ones are caught too.
int32_t FilledCount() {
  int32_t n = 0;
  for (const EnemyPlacement& p : EnemyPlacements) n += IsEmpty(p) ? 0 : 1;
  return n;
}

struct PlacementFixture : ::testing::Test {
  TempFolder folder;
  void SetUp() override {
    StageIndex = 0;
    WaveIndex = 0;
  }
  void TearDown() override { StageIndex = WaveIndex = 0; }

  // Loads the bytes as the area start does: an emptied table, then the file.
  void Load(const std::string& bytes, const char* name = "stage0-0.csv") {
    folder.Write(std::string("dat/csv/honban/") + name, bytes);
    WorkingDirectory inside(folder.Root());
    ClearEnemyPlacements();
    LoadEnemyPlacements();
  }
  // The index is the position in the table, not the slot number. Doubles are compared exactly, so
  // the expected values must be the ones the reader produces.
  void ExpectRow(int32_t index, const Row& r) {
    const EnemyPlacement& p = EnemyPlacements[index];
    EXPECT_EQ(p.slot, r.slot) << "record " << index;
    EXPECT_EQ(p.pattern, r.pattern) << "record " << index;
    EXPECT_EQ(p.look, r.look) << "record " << index;
    EXPECT_EQ(p.x, r.x) << "record " << index;
    EXPECT_EQ(p.y, r.y) << "record " << index;
    EXPECT_EQ(p.hp, r.hp) << "record " << index;
    EXPECT_EQ(p.height, r.height) << "record " << index;
    EXPECT_EQ(p.width, r.width) << "record " << index;
  }
};

TEST_F(PlacementFixture, HeightComesBeforeWidth) {
  Load(Header + "5,0,3,1,400,1500,10,96,64\n");
  ExpectRow(0, {5, 3, 1, 400, 1500, 10, 96, 64});
  EXPECT_EQ(FilledCount(), 1);
}

TEST_F(PlacementFixture, ByteLevelRules) {
  // These are rowA and rowB as stored: the 9 in their second field is dropped.
  const Row a = {1, 2, 3, 10, 20, 5, 30, 40};
  const Row b = {2, 4, 0, 11, 21, 6, 31, 41};
  const std::string rowA = "1,9,2,3,10,20,5,30,40";
  const std::string rowB = "2,9,4,0,11,21,6,31,41";
  // Two worked cases. In the blank line case the empty field becomes slot 0, "2" fills the unread
  // column, so b's values each move one place on and 41 starts a row that never ends. In the
  // prefix case height and width are read as whole numbers, so "96.9" gives 96 and " +7x" gives 7.
  struct Case {
    std::string data;  // after the header
    std::vector<Row> rows;
    const char* what;
  } cases[] = {
      {"", {}, "header only"},
      {rowA + "\n" + rowB + "\n", {a, b}, "two rows"},
      {rowA + "\n" + rowB, {a, b}, "last line without a line break keeps its width"},
      {rowA + "\r\n" + rowB + "\r\n", {a, b}, "CR LF line ends"},
      {rowA + "\n// a note\n" + rowB + "\n", {a, b}, "comment line between rows"},
      {"/ starts the file\n" + rowA + "\n", {a}, "comment line first"},
      {rowA + ",// trailing note\n" + rowB + "\n", {a, b}, "comment after the last comma"},
      {"1,9,2,/ note\n3,10,20,5,30,40\n", {a}, "comment between the fields of a row"},
      {"77/ lost\n" + rowA + "\n", {a}, "digits before a comment are lost"},
      {rowA + "\n\n" + rowB + "\n", {a, {0, 9, 4, 0, 11, 21, 6, 31}}, "blank line: one empty field, later columns shift"},
      {rowA + ",\n", {a}, "a row with one field too many: an empty tenth field"},
      {rowA + "\n1,9,2,3,10,20", {a}, "truncated last row stays empty"},
      {rowA + "\n1,9,2,3,10,20\n", {a}, "row cut after a line break stays empty"},
      {rowA + "\n// never ends", {a}, "end of file inside a comment"},
      {"1,9,2,/ never ends", {}, "end of file inside a comment within a row"},
      {rowA + "\n" + rowB.substr(0, 6) + "\xFF" + rowB.substr(6) + "\n", {a}, "0xFF ends the load"},
      {rowA.substr(0, rowA.size() - 1) + "\xFF" + "\n" + rowB, {{1, 2, 3, 10, 20, 5, 30, 4}}, "0xFF after text: the field is kept"},
      {"a,b,c,d,e,f,g,h,i\n", {{0, 0, 0, 0, 0, 0, 0, 0}}, "malformed numbers read as 0"},
      {" -3 ,9, +7x,2,  -1.5e2,.25,12abc,96.9,64.2\n", {{-3, 7, 2, -150, 0.25, 12, 96, 64}}, "atoi and atof prefixes"},
  };
  // Each Load empties the table first, so the count check shows that no row beyond the expected
  // ones was filled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Header + c.data);
    for (size_t k = 0; k < c.rows.size(); ++k) ExpectRow(static_cast<int32_t>(k), c.rows[k]);
    EXPECT_EQ(FilledCount(), static_cast<int32_t>(c.rows.size()));
  }
}

TEST_F(PlacementFixture, ShortHeadersEndTheLoad) {
  const std::string cases[] = {"", "only one header line\n", "no line break at all", "one\ntwo"};
  for (const std::string& data : cases) {
    SCOPED_TRACE(data);
    Load(data);
    EXPECT_EQ(FilledCount(), 0);
  }
  // A 0xFF inside the header is only header text.
  Load("he\xFF" "der\nline two\n5,0,3,1,400,1500,10,96,64\n");
  ExpectRow(0, {5, 3, 1, 400, 1500, 10, 96, 64});
}

// x and y come back equal to the float value widened to double, not to the decimal.
TEST_F(PlacementFixture, CoordinatesKeepSinglePrecisionOnly) {
  Load(Header + "0,0,0,0,400.1,1500.3,1,2.9,3.9\n");
  const EnemyPlacement& p = EnemyPlacements[0];
  EXPECT_EQ(p.x, static_cast<double>(400.1f));
  EXPECT_NE(p.x, 400.1);
  EXPECT_EQ(p.y, static_cast<double>(1500.3f));
  EXPECT_EQ(p.height, 2.0);  // whole numbers, read with atoi
  EXPECT_EQ(p.width, 3.0);
  Load(Header + "0,0,0,0,1e300,-1e300,1,2,3\n");
  EXPECT_EQ(EnemyPlacements[0].x, INFINITY);
  EXPECT_EQ(EnemyPlacements[0].y, -INFINITY);
  // Just above the largest single: rounds to it, not to an infinity.
  Load(Header + "0,0,0,0,3.4028235e38,-3.4028235e38,1,2,3\n");
  EXPECT_EQ(EnemyPlacements[0].x, static_cast<double>(FLT_MAX));
  EXPECT_EQ(EnemyPlacements[0].y, -static_cast<double>(FLT_MAX));
}

// Trace: the 64 zeros make slot 0 and "5" fills the unread column. 9, 3, 1, 400, 1500, 10 and 96
// then fill pattern through width.
TEST_F(PlacementFixture, FieldsEndAfterSixtyFourBytes) {
  // 64 zeros fill the slot field; the "5" after them is the next field.
  Load(Header + std::string(64, '0') + "5,9,3,1,400,1500,10,96,64\n");
  ExpectRow(0, {0, 9, 3, 1, 400, 1500, 10, 96});
  EXPECT_TRUE(IsEmpty(EnemyPlacements[1]));  // "64" began a row that never ended

  // 63 bytes and a comma: an ordinary field.
  Load(Header + std::string(62, ' ') + "5,9,3,1,400,1500,10,96,64\n");
  ExpectRow(0, {5, 3, 1, 400, 1500, 10, 96, 64});

  // Huge numbers and a field of 200 digits never read past the buffer.
  Load(Header + std::string(200, '9') + ",9,3,1," + std::string(70, '9') + ",1,1,1,1\n");
  EXPECT_EQ(EnemyPlacements[0].slot, INT32_MAX);  // 64 nines, then 64, 64 and 8 more
  EXPECT_EQ(EnemyPlacements[0].width, 999999.0);  // the last 6 of the 70
  EXPECT_EQ(FilledCount(), 1);                    // the shifted next row ends incomplete
  Load(Header + "99999999999,9,3,1,1,1,-99999999999,1,1\n");
  EXPECT_EQ(EnemyPlacements[0].slot, INT32_MAX);
  EXPECT_EQ(EnemyPlacements[0].hp, INT32_MIN);
}

TEST_F(PlacementFixture, StopsAfterEntry999) {
  std::string data = Header;
  // 1005 rows are offered, but only positions 0 to 999 are filled, in file order.
  for (int i = 0; i < 1005; ++i) data += std::to_string(i) + ",0,1,0,10,20,5,30,40\n";
  Load(data);
  EXPECT_EQ(FilledCount(), 1000);
  EXPECT_EQ(EnemyPlacements[999].slot, 999);
}

TEST_F(PlacementFixture, FileNameFollowsStageAndArea) {
  StageIndex = 2;
  WaveIndex = 1;
  Load(Header + "5,0,3,1,400,1500,10,96,64\n", "stage2-1.csv");
  EXPECT_EQ(EnemyPlacements[0].slot, 5);
  // A missing file leaves the emptied table as it is, and stderr names it.
  WaveIndex = 2;
  testing::internal::CaptureStderr();
  // WaveIndex is now 2, so the reader looks for stage2-2.csv. The file written here is
  // stage2-1.csv again.
  Load(Header + "5,0,3,1,400,1500,10,96,64\n", "stage2-1.csv");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "game: cannot read placement file dat/csv/honban/stage2-2.csv: No such file or directory\n"),
            std::string::npos);
  EXPECT_EQ(FilledCount(), 0);
}

TEST_F(PlacementFixture, AFolderInPlaceOfTheFileIsAReadError) {
  std::filesystem::create_directories(folder.Path("dat/csv/honban/stage0-0.csv"));
  WorkingDirectory inside(folder.Root());
  // The table is filled with 0xFF and ClearEnemyPlacements is not called, so the zero count shows
  // that the failed load leaves the table empty on its own.
  std::memset(EnemyPlacements, 0xFF, sizeof EnemyPlacements);
  testing::internal::CaptureStderr();
  LoadEnemyPlacements();
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "game: cannot read placement file dat/csv/honban/stage0-0.csv: Is a directory\n"),
            std::string::npos);
  EXPECT_EQ(FilledCount(), 0);
}

// Past a megabyte the file counts as ended: an endless one (/dev/zero)
// would otherwise hold the area start for ever.
TEST_F(PlacementFixture, ReadsAtMostAMegabyte) {
  const std::string row = "5,0,3,1,400,1500,10,96,64\n";
  testing::internal::CaptureStderr();
  // The comment line pushes the second row past 1048576 bytes, so only the first row is read and
  // stderr carries exactly one message.
  Load(Header + row + "//" + std::string(1 << 20, 'x') + "\n" + row);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "game: placement file dat/csv/honban/stage0-0.csv is longer than 1048576 bytes; the rest is "
            "ignored\n");
  EXPECT_EQ(FilledCount(), 1);

  std::filesystem::remove(folder.Path("dat/csv/honban/stage0-0.csv"));
  // /dev/zero never ends, so only the size limit stops this read. Its zero bytes give no complete
  // row.
  std::filesystem::create_symlink("/dev/zero", folder.Path("dat/csv/honban/stage0-0.csv"));
  WorkingDirectory inside(folder.Root());
  ClearEnemyPlacements();
  testing::internal::CaptureStderr();
  LoadEnemyPlacements();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is longer than 1048576 bytes"), std::string::npos);
  EXPECT_EQ(FilledCount(), 0);
}

}  // namespace
