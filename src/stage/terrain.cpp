// The terrain query: every body meets the ground through QueryTerrain.
#include <cmath>
#include <cstring>

#include "stage/stage.h"

double PrevQueryX, PrevQueryY;

namespace {

// The query keeps some sums in single precision; its boundary cases turn on
// that rounding. The conversion rounds to the nearest single: a value a
// little above the largest single still becomes that single, only beyond
// its rounding range an infinity.
float ToSingle(double value) { return static_cast<float>(value); }

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

bool IsWall(const TerrainSegment& s) {
  return std::fabs(NearVerticalAngle - std::fabs(s.angle)) < AngleTolerance;
}

bool IsFloorAngle(const TerrainSegment& s) { return std::fabs(s.angle) < FloorAngleLimit; }

bool IsCeilingAngle(const TerrainSegment& s) {
  return NearFlatReversedAngle - std::fabs(s.angle) < AngleTolerance;
}

}  // namespace

int32_t ProbeTouchesSegment(const TerrainProbe& probe, const TerrainSegment& segment) {
  const double ex = segment.x2 - segment.x1;
  const double ey = segment.y2 - segment.y1;
  const double dx = probe.x - segment.x1;
  const double dy = probe.y - segment.y1;
  const float dot = ToSingle(dx * ex + dy * ey);
  if (!(dot > 0)) return 0;
  const float length2 = ToSingle(ex * ex + ey * ey);
  if (!(dot < length2)) return 0;
  const double length = std::sqrt(ex * ex + ey * ey);
  const double ux = ex / length;
  const double uy = ey / length;
  const float t = ToSingle(ux * dx + uy * dy);
  const double footX = segment.x1 + t * ux;
  const double footY = segment.y1 + t * uy;
  const double gapX = probe.x - footX;
  const double gapY = probe.y - footY;
  const float distance2 = ToSingle(gapX * gapX + gapY * gapY);
  return probe.radius * probe.radius > distance2 ? 1 : 0;
}

int32_t IsOnOpenSide(const TerrainSegment& segment, double px, double py) {
  const double side = (px - segment.x1) * (segment.y2 - segment.y1) -
                      (py - segment.y1) * (segment.x2 - segment.x1);
  return side >= 0 ? 1 : 0;
}

int32_t SegmentsCross(const TerrainSegment& a, const TerrainSegment& b) {
  const double ax = a.x2 - a.x1;
  const double ay = a.y2 - a.y1;
  const double bx = b.x2 - b.x1;
  const double by = b.y2 - b.y1;
  const double b1Side = Cross(ax, ay, b.x1 - a.x1, b.y1 - a.y1);
  const double b2Side = Cross(ax, ay, b.x2 - a.x1, b.y2 - a.y1);
  const double a1Side = Cross(bx, by, a.x1 - b.x1, a.y1 - b.y1);
  const double a2Side = Cross(bx, by, a.x2 - b.x1, a.y2 - b.y1);
  return b1Side * b2Side <= 0 && a1Side * a2Side <= 0 ? 1 : 0;
}

namespace {

// What one query has found so far. Segments are looked at in index order,
// so the first of each kind is the lowest-indexed one.
struct QueryResult {
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  int32_t found = 0;
};

void CheckSegment(const TerrainSegment& s, const TerrainProbe* footProbes, int32_t footCount,
                  const TerrainProbe& headProbe, const TerrainProbe& bodyProbe,
                  const TerrainSegment& motion, QueryResult& r) {
  for (int32_t k = 0; k < footCount; ++k) {
    const TerrainProbe& foot = footProbes[k];
    if (!ProbeTouchesSegment(foot, s)) continue;
    if (IsWall(s)) {
      r.found = 1;
      if (!r.wall) r.wall = &s;
    }
    if (IsFloorAngle(s) && (IsOnOpenSide(s, foot.x, foot.y) || SegmentsCross(s, motion))) {
      r.found = 1;
      if (!r.floor) r.floor = &s;
    }
  }
  if (ProbeTouchesSegment(headProbe, s)) {
    if (IsWall(s)) {
      r.found = 1;
      if (!r.wall) r.wall = &s;
    }
    if (IsCeilingAngle(s) && IsOnOpenSide(s, headProbe.x, headProbe.y)) {
      r.found = 1;
      if (!r.ceiling) r.ceiling = &s;
    }
  }
  if (ProbeTouchesSegment(bodyProbe, s)) {
    if (IsWall(s)) {
      r.found = 1;
      if (!r.wall) r.wall = &s;
    }
    if (IsFloorAngle(s) && IsOnOpenSide(s, bodyProbe.x, bodyProbe.y)) {
      r.found = 1;
      if (!r.floor) r.floor = &s;
    }
  }
}

// ---- the broad phase of a batch -------------------------------------------------
//
// A probe touches a segment only when its centre lies within its radius of
// the segment (the single-precision steps of the test err by far less than
// the margin below while every coordinate stays within the range below), so
// a query in a batch looks only at the segments filed in the grid cells
// around its probes, in index order: the same answer as the whole walk.

constexpr double GridRange = 1 << 20;  // beyond this, every query walks the whole table
constexpr double GridMargin = 4;
constexpr double MinCellSize = 128;
constexpr int32_t MaxCellsAcross = 256;
constexpr int32_t MaxCells = MaxCellsAcross * MaxCellsAcross;
constexpr int32_t MaxCellEntries = 1 << 18;
constexpr int32_t MaxCandidates = 256;

struct TerrainGrid {
  bool inBatch = false;
  bool usable = false;
  int32_t builtCount = -1;
  TerrainSegment builtFrom[TerrainSegmentCapacity];
  double minX = 0, minY = 0, cellSize = MinCellSize;
  int32_t across = 0, down = 0;
  int32_t cellStart[MaxCells + 1];
  int32_t nextEntry[MaxCells];
  int32_t entries[MaxCellEntries];
  uint32_t mark[TerrainSegmentCapacity];
  uint32_t stamp = 0;
};
TerrainGrid Grid;

bool InRange(double v) { return std::isfinite(v) && std::fabs(v) < GridRange; }

int32_t CellOf(double v, double origin, int32_t cells) {
  const double c = std::floor((v - origin) / Grid.cellSize);
  if (c < 0) return 0;
  if (c >= cells) return cells - 1;
  return static_cast<int32_t>(c);
}

// Calls visit(cell) for every cell the box touches, or nothing when the box
// misses the grid.
template <typename Visit>
void ForCells(double left, double top, double right, double bottom, Visit visit) {
  const double gridRight = Grid.minX + Grid.across * Grid.cellSize;
  const double gridBottom = Grid.minY + Grid.down * Grid.cellSize;
  if (right < Grid.minX || left > gridRight || bottom < Grid.minY || top > gridBottom) return;
  const int32_t c0 = CellOf(left, Grid.minX, Grid.across), c1 = CellOf(right, Grid.minX, Grid.across);
  const int32_t r0 = CellOf(top, Grid.minY, Grid.down), r1 = CellOf(bottom, Grid.minY, Grid.down);
  for (int32_t row = r0; row <= r1; ++row) {
    for (int32_t col = c0; col <= c1; ++col) visit(row * Grid.across + col);
  }
}

void SegmentBox(const TerrainSegment& s, double& l, double& t, double& r, double& b) {
  l = std::fmin(s.x1, s.x2);
  r = std::fmax(s.x1, s.x2);
  t = std::fmin(s.y1, s.y2);
  b = std::fmax(s.y1, s.y2);
}

bool BuildGrid(int32_t count) {
  if (count == 0) return false;
  double minX = GridRange, minY = GridRange, maxX = -GridRange, maxY = -GridRange;
  for (int32_t i = 0; i < count; ++i) {
    const TerrainSegment& s = TerrainSegments[i];
    if (!InRange(s.x1) || !InRange(s.y1) || !InRange(s.x2) || !InRange(s.y2)) return false;
    minX = std::fmin(minX, std::fmin(s.x1, s.x2));
    maxX = std::fmax(maxX, std::fmax(s.x1, s.x2));
    minY = std::fmin(minY, std::fmin(s.y1, s.y2));
    maxY = std::fmax(maxY, std::fmax(s.y1, s.y2));
  }
  const double span = std::fmax(maxX - minX, maxY - minY);
  Grid.cellSize = std::fmax(MinCellSize, std::ceil(span / (MaxCellsAcross - 1)));
  Grid.minX = minX;
  Grid.minY = minY;
  Grid.across = static_cast<int32_t>((maxX - minX) / Grid.cellSize) + 1;
  Grid.down = static_cast<int32_t>((maxY - minY) / Grid.cellSize) + 1;
  const int32_t cells = Grid.across * Grid.down;
  for (int32_t c = 0; c <= cells; ++c) Grid.cellStart[c] = 0;
  // Count, then file: each cell's segments end up in index order.
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    double l, t, r, b;
    SegmentBox(TerrainSegments[i], l, t, r, b);
    ForCells(l, t, r, b, [&](int32_t cell) {
      Grid.cellStart[cell + 1] += 1;
      total += 1;
    });
  }
  if (total > MaxCellEntries) return false;
  for (int32_t c = 0; c < cells; ++c) Grid.cellStart[c + 1] += Grid.cellStart[c];
  for (int32_t c = 0; c < cells; ++c) Grid.nextEntry[c] = Grid.cellStart[c];
  for (int32_t i = 0; i < count; ++i) {
    double l, t, r, b;
    SegmentBox(TerrainSegments[i], l, t, r, b);
    ForCells(l, t, r, b, [&](int32_t cell) { Grid.entries[Grid.nextEntry[cell]++] = i; });
  }
  return true;
}

bool ProbeInRange(const TerrainProbe& p) {
  return InRange(p.x) && InRange(p.y) && InRange(p.radius);
}

// The segments near the probes, in index order; false when the whole walk
// must be used instead.
bool GatherCandidates(const TerrainProbe* footProbes, int32_t footCount,
                      const TerrainProbe& headProbe, const TerrainProbe& bodyProbe,
                      int32_t* candidates, int32_t& n) {
  n = 0;
  Grid.stamp += 1;
  if (Grid.stamp == 0) {
    for (uint32_t& m : Grid.mark) m = 0;
    Grid.stamp = 1;
  }
  bool overflow = false;
  auto gather = [&](const TerrainProbe& p) {
    const double reach = std::fabs(p.radius) + GridMargin;
    ForCells(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int32_t cell) {
      for (int32_t e = Grid.cellStart[cell]; e < Grid.cellStart[cell + 1]; ++e) {
        const int32_t i = Grid.entries[e];
        if (Grid.mark[i] == Grid.stamp) continue;
        Grid.mark[i] = Grid.stamp;
        if (n == MaxCandidates) {
          overflow = true;
          return;
        }
        candidates[n++] = i;
      }
    });
  };
  for (int32_t k = 0; k < footCount; ++k) {
    if (!ProbeInRange(footProbes[k])) return false;
    gather(footProbes[k]);
  }
  if (!ProbeInRange(headProbe) || !ProbeInRange(bodyProbe)) return false;
  gather(headProbe);
  gather(bodyProbe);
  if (overflow) return false;
  for (int32_t a = 1; a < n; ++a) {
    const int32_t v = candidates[a];
    int32_t b = a - 1;
    while (b >= 0 && candidates[b] > v) {
      candidates[b + 1] = candidates[b];
      --b;
    }
    candidates[b + 1] = v;
  }
  return true;
}

}  // namespace

void BeginTerrainBatch() {
  int32_t count = SegmentCount;
  if (count < 0) count = 0;
  if (count > TerrainSegmentCapacity) count = TerrainSegmentCapacity;
  const size_t bytes = sizeof(TerrainSegment) * static_cast<size_t>(count);
  if (count != Grid.builtCount || std::memcmp(Grid.builtFrom, TerrainSegments, bytes) != 0) {
    std::memcpy(Grid.builtFrom, TerrainSegments, bytes);
    Grid.builtCount = count;
    Grid.usable = BuildGrid(count);
  }
  Grid.inBatch = true;
}

void EndTerrainBatch() { Grid.inBatch = false; }

int32_t QueryTerrain(const TerrainProbe* footProbes, int32_t footCount,
                     const TerrainSegment** outFloor, const TerrainSegment** outWall,
                     const TerrainSegment** outCeiling, TerrainProbe headProbe,
                     TerrainProbe bodyProbe, double moverX, double moverY) {
  // The mover's step since the last query: catches a fall through a floor
  // within one frame.
  TerrainSegment motion = {};
  motion.x1 = PrevQueryX;
  motion.y1 = PrevQueryY;
  motion.x2 = moverX;
  motion.y2 = moverY;

  int32_t count = SegmentCount;
  if (count > TerrainSegmentCapacity) count = TerrainSegmentCapacity;
  if (!footProbes) footCount = 0;

  QueryResult r;
  int32_t candidates[MaxCandidates];
  int32_t n = 0;
  if (Grid.inBatch && Grid.usable && count == Grid.builtCount &&
      GatherCandidates(footProbes, footCount, headProbe, bodyProbe, candidates, n)) {
    for (int32_t c = 0; c < n; ++c) {
      CheckSegment(TerrainSegments[candidates[c]], footProbes, footCount, headProbe, bodyProbe,
                   motion, r);
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      CheckSegment(TerrainSegments[i], footProbes, footCount, headProbe, bodyProbe, motion, r);
    }
  }

  PrevQueryX = moverX;
  PrevQueryY = moverY;
  if (outFloor) {
    *outFloor = r.floor;
    if (outWall) *outWall = r.wall;
  }
  if (outCeiling) *outCeiling = r.ceiling;
  return r.found;
}
