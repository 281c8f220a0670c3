/*
 * Checks the terrain query against hand-built segments: the touch test between a round probe and a
 * segment, which side of a segment is open, whether two segments cross, and the full QueryTerrain
 * call with feet, head and body probes. QueryTerrain works on shared globals: it reads the
 * TerrainSegments table up to SegmentCount, compares the position it is given with
 * PrevQueryX/PrevQueryY to catch a fall through a floor, and then stores that position as the next
 * previous one. It returns 1 when it reports any floor, wall or ceiling and 0 otherwise, writing
 * the lowest-index hit into each slot. Each fixture test therefore starts from a zeroed table and
 * an unmoved player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "player/player.h"
#include "stage/stage.h"

namespace {

// The angle comes from atan2 of the direction, so the order of the ends matters: (0,100) to
// (200,100) gives 0, a floor, while the same line written right to left gives pi, an underside.
// Zeroing first leaves every other field at 0.
TerrainSegment Segment(double x1, double y1, double x2, double y2) {
  TerrainSegment s = {};
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.angle = std::atan2(y2 - y1, x2 - x1);
  return s;
}

// A segment shaped like a left-to-right floor but classified by the angle
// given: the query sorts by the stored angle alone.
TerrainSegment FloorShapedWithAngle(double angle) {
  // A floor 200 wide at y 100 whose stored angle is overwritten, so the tests can vary the
  // classification while the geometry stays fixed.
  TerrainSegment s = Segment(0, 100, 200, 100);
  s.angle = angle;
  return s;
}

// The same line written right to left, so its open side faces down, for testing the ceiling
// limits.
TerrainSegment UndersideShapedWithAngle(double angle) {
  TerrainSegment s = Segment(200, 100, 0, 100);
  s.angle = angle;
  return s;
}

// A probe with radius 0 never touches (see the radius 0 touch case), so passing it switches that
// probe off.
const TerrainProbe NoProbe = {0, 0, 0};

struct QueryFixture : ::testing::Test {
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;

  // PrevQuery and Player both start at (0,0), so a query made without setting them sees no motion
  // at all.
  void SetUp() override {
    std::memset(TerrainSegments, 0, sizeof TerrainSegments);
    SegmentCount = 0;
    PrevQueryX = PrevQueryY = 0;
    PlayerX = PlayerY = 0;
  }
  // The table and count are globals shared with the other suites in the binary, so a leftover
  // count would leak into their tests.
  void TearDown() override { SegmentCount = 0; }

  // Appends at SegmentCount without a bounds check; tests add only a few segments.
  void Add(const TerrainSegment& s) { TerrainSegments[SegmentCount++] = s; }
  // One foot probe, head and body off by default, with the current PlayerX/PlayerY as the
  // position; the results land in the fixture's three slots.
  int32_t Query(TerrainProbe foot, TerrainProbe head = NoProbe, TerrainProbe body = NoProbe) {
    TerrainProbe feet[1] = {foot};
    return QueryTerrain(feet, 1, &floor, &wall, &ceiling, head, body, PlayerX, PlayerY);
  }
  // Turns a reported pointer into its table index, or -1 for null, so expectations can name
  // segments by the order they were added.
  int32_t IndexOf(const TerrainSegment* s) {
    return s ? static_cast<int32_t>(s - TerrainSegments) : -1;
  }
};

// ---- touch test ---------------------------------------------------------------

TEST(ProbeTouchesSegment, PerpendicularFootStrictlyInsideAndCloser) {
  // A touch needs a perpendicular distance strictly below the radius and a foot of the
  // perpendicular strictly between the ends: y 86 is 14 from the line and touches, while y 85 is
  // exactly 15 and does not. Which side the probe is on does not matter here.
  const TerrainSegment floor = Segment(0, 100, 200, 100);
  struct Case {
    double x, y, radius;
    int32_t touches;
    const char* what;
  } cases[] = {
      {100, 86, 15, 1, "14 above the middle"},
      {100, 85, 15, 0, "exactly the radius above"},
      {100, 105, 15, 1, "5 below: touching ignores the side"},
      {100, 100, 15, 1, "centre on the line"},
      {0, 95, 15, 0, "foot exactly on the first end"},
      {200, 95, 15, 0, "foot exactly on the second end"},
      {-5, 100, 15, 0, "beyond the first end, covering it"},
      {205, 95, 15, 0, "beyond the second end, covering it"},
      {199.5, 95, 15, 1, "just inside the second end"},
      {100, 100, 0, 0, "radius 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProbeTouchesSegment({c.x, c.y, c.radius}, floor), c.touches) << c.what;
  }
}

// A zero-length segment has no interior to drop a perpendicular onto, so it misses even a probe 5
// away with radius 10.
TEST(ProbeTouchesSegment, DegenerateSegmentNeverTouches) {
  EXPECT_EQ(ProbeTouchesSegment({50, 50, 10}, Segment(50, 50, 50, 50)), 0);
  EXPECT_EQ(ProbeTouchesSegment({50, 55, 10}, Segment(50, 50, 50, 50)), 0);
}

// The boundary comparisons are made in single precision, so values that differ only beyond float
// resolution land on either side of a limit.
TEST(ProbeTouchesSegment, SinglePrecisionDecidesTheBoundaries) {
  struct Case {
    TerrainSegment s;
    TerrainProbe p;
    int32_t touches;
    const char* what;
  } cases[] = {
      // 224.99999 rounds below 225 in single precision, 224.999995 to 225.
      {Segment(0, 0, 100, 0), {50, std::sqrt(224.99999), 15}, 1, "distance rounds below the radius"},
      {Segment(0, 0, 100, 0), {50, std::sqrt(224.999995), 15}, 0, "distance rounds up to the radius"},
      // dot 999999.99 rounds up to the squared length 1000000.
      {Segment(0, 0, 1000, 0), {999.99999, 5, 15}, 0, "dot rounds up to the length"},
      {Segment(0, 0, 1000, 0), {999.99, 5, 15}, 1, "dot stays below the length"},
      // dot 1e-47 rounds to 0: not above 0.
      {Segment(0, 0, 1000, 0), {1e-50, 5, 15}, 0, "dot underflows to 0"},
      // t = 1000000.03 rounds to 1000000: the foot slides 0.03 away and
      // pushes the distance over the radius.
      {Segment(0, 0, 2000000, 0), {1000000.03, 14.99998, 15}, 0, "rounded foot point"},
      {Segment(0, 0, 2000000, 0), {1000000.0, 14.99998, 15}, 1, "exact foot point"},
      // The squared length lies just above the largest single and rounds
      // to it, as does dot: dot is not below it. An infinity there would
      // let the probe touch.
      {Segment(0, 0, 18446743661392691200.0, 0), {18446742974197923840.0, 5, 15}, 0,
       "squared length rounds to the largest single"},
      {Segment(0, 0, 18446743661392691200.0, 0), {18446740775174668288.0, 5, 15}, 1,
       "dot a few singles below it"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeTouchesSegment(c.p, c.s), c.touches) << c.what;
}

// ---- open side and crossing ----------------------------------------------------

TEST(IsOnOpenSide, FollowsTheDirectionOfTheSegment) {
  // Reversing a segment swaps its open side: a floor opens upwards, an underside downwards, and a
  // wall written downwards opens to the right. A point on the line counts as open.
  struct Case {
    TerrainSegment s;
    double px, py;
    int32_t open;
    const char* what;
  } cases[] = {
      {Segment(0, 100, 200, 100), 100, 50, 1, "floor, point above"},
      {Segment(0, 100, 200, 100), 100, 150, 0, "floor, point below"},
      {Segment(0, 100, 200, 100), 100, 100, 1, "floor, point on the line"},
      {Segment(200, 100, 0, 100), 100, 150, 1, "underside, point below"},
      {Segment(200, 100, 0, 100), 100, 50, 0, "underside, point above"},
      {Segment(100, 0, 100, 80), 150, 40, 1, "wall written downwards, point right"},
      {Segment(100, 0, 100, 80), 50, 40, 0, "wall written downwards, point left"},
      {Segment(100, 0, 100, 80), 100, 40, 1, "wall, point on the line"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOnOpenSide(c.s, c.px, c.py), c.open) << c.what;
}

// Any collinear pair counts as crossing, even when the two lie apart on the same line, and so does
// a point-sized segment on the line. Each case is also run swapped to show the result does not
// depend on argument order.
TEST(SegmentsCross, TouchingAndCollinearCountAsCrossing) {
  struct Case {
    TerrainSegment a, b;
    int32_t cross;
    const char* what;
  } cases[] = {
      {Segment(0, 0, 100, 100), Segment(0, 100, 100, 0), 1, "proper crossing"},
      {Segment(0, 0, 100, 0), Segment(0, 10, 100, 10), 0, "parallel apart"},
      {Segment(0, 0, 100, 0), Segment(50, 0, 50, 50), 1, "end touching the other"},
      {Segment(0, 0, 100, 0), Segment(100, 0, 150, 30), 1, "ends meeting"},
      {Segment(0, 0, 100, 0), Segment(50, 0, 150, 0), 1, "collinear overlapping"},
      {Segment(0, 0, 100, 0), Segment(200, 0, 300, 0), 1, "collinear apart"},
      {Segment(0, 0, 100, 0), Segment(150, -50, 150, 50), 0, "lines cross beyond the end"},
      {Segment(0, 0, 100, 0), Segment(50, 0, 50, 0), 1, "point on the segment"},
      {Segment(0, 0, 100, 0), Segment(50, 1, 50, 1), 0, "point off the line"},
      {Segment(0, 0, 100, 0), Segment(200, 0, 200, 0), 1, "point on the line beyond the end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsCross(c.a, c.b), c.cross) << c.what;
    EXPECT_EQ(SegmentsCross(c.b, c.a), c.cross) << c.what << " (swapped)";
  }
}

// ---- the query -----------------------------------------------------------------

TEST_F(QueryFixture, FootProbeFindsAFloorOnlyFromAbove) {
  Add(Segment(0, 100, 200, 100));
  EXPECT_EQ(Query({100, 86, 15}), 1);
  EXPECT_EQ(IndexOf(floor), 0);
  EXPECT_EQ(Query({100, 85, 15}), 0);
  EXPECT_EQ(floor, nullptr);
  // 5 below: touching, but neither open side nor a crossing move.
  PrevQueryX = PlayerX = 100;
  PrevQueryY = 110;
  PlayerY = 120;
  EXPECT_EQ(Query({100, 105, 15}), 0);
  EXPECT_EQ(floor, nullptr);
}

// The move from PrevQuery to the player position is tested against the floor, so a foot below the
// line still finds it when the centre passed through. A move that stands still exactly on the line
// counts as a point on it, so it crosses.
TEST_F(QueryFixture, MotionAcrossTheFloorCatchesAFallThrough) {
  Add(Segment(0, 100, 200, 100));
  struct Case {
    double prevX, prevY, playerX, playerY;
    bool found;
    const char* what;
  } cases[] = {
      {100, 50, 100, 120, true, "centre moved across the floor"},
      {100, 101, 100, 130, false, "centre moved below the floor"},
      {100, 100, 100, 100, true, "no move, centre exactly on the floor line"},
      {100, 99, 100, 99, false, "no move, centre just above the line"},
      {300, 50, 300, 120, false, "move across the floor's line beyond its end"},
      {150, 50, 50, 150, true, "slanting move across the floor"},
      {300, 50, 320, 120, false, "move beside the floor"},
  };
  for (const Case& c : cases) {
    PrevQueryX = c.prevX;
    PrevQueryY = c.prevY;
    PlayerX = c.playerX;
    PlayerY = c.playerY;
    Query({100, 105, 15});
    EXPECT_EQ(floor != nullptr, c.found) << c.what;
    // Every query stores the position it was given, whether or not it found anything, so the next
    // call's motion starts there.
    EXPECT_EQ(PrevQueryX, c.playerX);
    EXPECT_EQ(PrevQueryY, c.playerY);
  }
}

// The centre crosses the floor between 50 and 120, yet a body probe below the line finds nothing;
// only probes above it touch, as at y 90 with radius 30.
TEST_F(QueryFixture, BodyProbeHasNoMotionTest) {
  Add(Segment(0, 100, 200, 100));
  PrevQueryX = PlayerX = 100;
  PrevQueryY = 50;
  PlayerY = 120;
  EXPECT_EQ(Query(NoProbe, NoProbe, {100, 110, 30}), 0);
  EXPECT_EQ(Query(NoProbe, NoProbe, {100, 90, 30}), 1);
  EXPECT_EQ(IndexOf(floor), 0);
}

// Foot (100,90) touches only segment 1, and foot (60,90) touches only segment 0. The floor
// reported is 0, so the table index decides, not the order of the probes.
TEST_F(QueryFixture, LowestIndexWinsWhicheverProbeFoundIt) {
  Add(Segment(0, 100, 80, 100));    // 0: floor under the left foot
  Add(Segment(80, 100, 160, 100));  // 1: next floor, under the right foot
  Add(Segment(300, 0, 300, 80));    // 2: wall at the head
  Add(Segment(160, 0, 160, 80));    // 3: wall at the right foot
  TerrainProbe feet[2] = {{100, 90, 15}, {60, 90, 15}};
  EXPECT_EQ(QueryTerrain(feet, 2, &floor, &wall, &ceiling, {295, 40, 10}, NoProbe, PlayerX, PlayerY), 1);
  EXPECT_EQ(IndexOf(floor), 0);  // found by the second foot, stored first
  EXPECT_EQ(IndexOf(wall), 2);
  // This foot touches wall 3, 10 away, but the head still touches wall 2, and the lower index
  // wins.
  TerrainProbe rightFoot[1] = {{150, 40, 15}};
  QueryTerrain(rightFoot, 1, &floor, &wall, &ceiling, {295, 40, 10}, NoProbe, PlayerX, PlayerY);
  EXPECT_EQ(IndexOf(wall), 2);
  EXPECT_EQ(ceiling, nullptr);
}

// Walls are reported from either side. Only the head reports a ceiling: foot and body probes under
// the underside get nothing, even though the body at 210 with radius 30 lies 10 from it.
TEST_F(QueryFixture, WallsFromBothSidesAndCeilingsOnlyForTheHead) {
  Add(Segment(160, 0, 160, 80));    // 0: right face of a block at x 80..160
  Add(Segment(200, 200, 0, 200));   // 1: underside, open below
  Add(Segment(0, 300, 200, 300));   // 2: floor
  struct Case {
    TerrainProbe foot, head, body;
    int32_t result, floorIndex, wallIndex, ceilingIndex;
    const char* what;
  } cases[] = {
      {{150, 40, 15}, NoProbe, NoProbe, 1, -1, 0, -1, "foot inside the block at its right face"},
      {{170, 40, 15}, NoProbe, NoProbe, 1, -1, 0, -1, "foot outside the right face"},
      {NoProbe, {100, 205, 10}, NoProbe, 1, -1, -1, 1, "head just below the underside"},
      {NoProbe, {100, 195, 10}, NoProbe, 0, -1, -1, -1, "head just above the underside"},
      {{100, 205, 15}, NoProbe, NoProbe, 0, -1, -1, -1, "foot below the underside"},
      {NoProbe, NoProbe, {100, 210, 30}, 0, -1, -1, -1, "body below the underside"},
      {NoProbe, {100, 305, 10}, NoProbe, 0, -1, -1, -1, "head just below a floor"},
      {NoProbe, NoProbe, {155, 40, 30}, 1, -1, 0, -1, "body at the wall"},
  };
  // The slots are not reset between cases, so each query must overwrite all three, null included.
  for (const Case& c : cases) {
    TerrainProbe feet[1] = {c.foot};
    EXPECT_EQ(QueryTerrain(feet, 1, &floor, &wall, &ceiling, c.head, c.body, PlayerX, PlayerY), c.result) << c.what;
    EXPECT_EQ(IndexOf(floor), c.floorIndex) << c.what;
    EXPECT_EQ(IndexOf(wall), c.wallIndex) << c.what;
    EXPECT_EQ(IndexOf(ceiling), c.ceilingIndex) << c.what;
  }
}

// Slopes of plus or minus pi/4 fall between the floor and wall limits, so no probe reports them,
// even from their open side.
TEST_F(QueryFixture, FortyFiveDegreeSlopesAreNeverReported) {
  Add(Segment(0, 90, 80, 10));   // rising stair piece
  Add(Segment(80, 10, 160, 90));  // falling stair piece
  const TerrainProbe probes[] = {{40, 40, 30}, {120, 40, 30}, {40, 60, 30}, {120, 60, 30}};
  for (const TerrainProbe& p : probes) {
    EXPECT_EQ(Query(p, p, p), 0) << p.x << "," << p.y;
    EXPECT_EQ(floor, nullptr);
    EXPECT_EQ(wall, nullptr);
    EXPECT_EQ(ceiling, nullptr);
  }
}

// The cases bracket the limits: a floor up to about 0.7853981574 (just under pi/4), a wall between
// about 1.22173 and 1.91986 (70 to 110 degrees), and a ceiling from about 2.79253 (160 degrees)
// outward.
TEST_F(QueryFixture, ClassificationByAngle) {
  // Just either side of each limit, and the exact floor limit.
  struct Case {
    double angle;
    int32_t floor, wall;
  } floorShaped[] = {
      {0.0, 1, 0},           {0.5, 1, 0},          {-0.5, 1, 0},
      {0.7853981574, 1, 0},  {0.7853981575, 0, 0}, {-0.7853981575, 0, 0},
      {std::atan2(1.0, 1.0), 0, 0},  // a 45 degree slope
      {1.0, 0, 0},           {1.2217304662, 0, 0}, {1.2217304682, 0, 1},
      {1.3, 0, 1},           {NearVerticalAngle, 0, 1}, {-1.570796315, 0, 1},
      {1.9198621617, 0, 1},  {1.9198621637, 0, 0}, {2.5, 0, 0},
  };
  for (const Case& c : floorShaped) {
    SegmentCount = 0;
    Add(FloorShapedWithAngle(c.angle));
    // This foot touches the floor shape from its open side, so only the stored angle decides the
    // outcome.
    Query({100, 90, 15});
    EXPECT_EQ(floor != nullptr, c.floor == 1) << c.angle;
    EXPECT_EQ(wall != nullptr, c.wall == 1) << c.angle;
  }
  struct CeilingCase {
    double angle;
    int32_t ceiling;
  } undersideShaped[] = {
      {3.141592653589793, 1}, {-3.141592653589793, 1}, {2.7925267832, 1},
      {2.7925267812, 0},      {2.5, 0},                {0.0, 0},
  };
  for (const CeilingCase& c : undersideShaped) {
    SegmentCount = 0;
    Add(UndersideShapedWithAngle(c.angle));
    // The head sits 5 below the underside-shaped line, on its open side.
    Query(NoProbe, {100, 105, 10});
    EXPECT_EQ(ceiling != nullptr, c.ceiling == 1) << c.angle;
  }
}

TEST_F(QueryFixture, SegmentFileAnglesSortAsFloorNothingWall) {
  struct Case {
    double angle;
    int32_t floor, wall;
  } cases[] = {{0.5, 1, 0}, {1.0, 0, 0}, {1.3, 0, 1}};
  for (const Case& c : cases) {
    SegmentCount = 0;
    // Here the geometry really lies at the given angle: 200 long from the origin.
    Add(Segment(0, 0, 200 * std::cos(c.angle), 200 * std::sin(c.angle)));
    // 10 pixels off the middle, on the open side.
    const double mx = 100 * std::cos(c.angle) + 10 * std::sin(c.angle);
    const double my = 100 * std::sin(c.angle) - 10 * std::cos(c.angle);
    Query({mx, my, 15});
    EXPECT_EQ(floor != nullptr, c.floor == 1) << c.angle;
    EXPECT_EQ(wall != nullptr, c.wall == 1) << c.angle;
  }
}

// The slots start as non-null junk, to show an empty table still writes null into each one and
// still records the position (400, 1500).
TEST_F(QueryFixture, EmptyTableStillWritesAndRemembers) {
  int dummy;
  floor = wall = ceiling = reinterpret_cast<const TerrainSegment*>(&dummy);
  PlayerX = 400;
  PlayerY = 1500;
  EXPECT_EQ(Query({100, 90, 15}), 0);
  EXPECT_EQ(floor, nullptr);
  EXPECT_EQ(wall, nullptr);
  EXPECT_EQ(ceiling, nullptr);
  EXPECT_EQ(PrevQueryX, 400);
  EXPECT_EQ(PrevQueryY, 1500);
}

// With the floor slot null the call still returns 1 but leaves the wall slot as it was, even
// though wall 1 lies 5 from the foot. Once a floor slot is given, both floor and wall are written.
TEST_F(QueryFixture, AbsentFloorSlotLeavesTheWallSlotAlone) {
  Add(Segment(0, 100, 200, 100));
  Add(Segment(100, 0, 100, 200));
  const TerrainSegment* sentinel = &TerrainSegments[999];
  wall = sentinel;
  TerrainProbe feet[1] = {{105, 95, 15}};
  EXPECT_EQ(QueryTerrain(feet, 1, nullptr, &wall, nullptr, NoProbe, NoProbe, PlayerX, PlayerY), 1);
  EXPECT_EQ(wall, sentinel);
  EXPECT_EQ(QueryTerrain(feet, 1, &floor, &wall, nullptr, NoProbe, NoProbe, PlayerX, PlayerY), 1);
  EXPECT_EQ(IndexOf(floor), 0);
  EXPECT_EQ(IndexOf(wall), 1);
}

// A count above the table size is clamped, so the query reads only the table and still finds
// segment 0.
TEST_F(QueryFixture, CountAboveTheTableIsClamped) {
  Add(Segment(0, 100, 200, 100));
  SegmentCount = 5000;
  EXPECT_EQ(Query({100, 90, 15}), 1);
  EXPECT_EQ(IndexOf(floor), 0);
}

}  // namespace
