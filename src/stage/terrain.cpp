// The terrain query: every body meets the ground through QueryTerrain.
#include <cmath>

#include "player/player.h"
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

int32_t QueryTerrain(const TerrainProbe* footProbes, int32_t footCount,
                     const TerrainSegment** outFloor, const TerrainSegment** outWall,
                     const TerrainSegment** outCeiling, TerrainProbe headProbe,
                     TerrainProbe bodyProbe) {
  const TerrainSegment* floor = nullptr;
  const TerrainSegment* wall = nullptr;
  const TerrainSegment* ceiling = nullptr;
  int32_t found = 0;

  // The player's move since the last query: catches a fall through a floor
  // within one frame.
  TerrainSegment motion = {};
  motion.x1 = PrevQueryX;
  motion.y1 = PrevQueryY;
  motion.x2 = PlayerX;
  motion.y2 = PlayerY;

  int32_t count = SegmentCount;
  if (count > TerrainSegmentCapacity) count = TerrainSegmentCapacity;
  if (!footProbes) footCount = 0;

  for (int32_t i = 0; i < count; ++i) {
    const TerrainSegment& s = TerrainSegments[i];
    for (int32_t k = 0; k < footCount; ++k) {
      const TerrainProbe& foot = footProbes[k];
      if (!ProbeTouchesSegment(foot, s)) continue;
      if (IsWall(s)) {
        found = 1;
        if (!wall) wall = &s;
      }
      if (IsFloorAngle(s) && (IsOnOpenSide(s, foot.x, foot.y) || SegmentsCross(s, motion))) {
        found = 1;
        if (!floor) floor = &s;
      }
    }
    if (ProbeTouchesSegment(headProbe, s)) {
      if (IsWall(s)) {
        found = 1;
        if (!wall) wall = &s;
      }
      if (IsCeilingAngle(s) && IsOnOpenSide(s, headProbe.x, headProbe.y)) {
        found = 1;
        if (!ceiling) ceiling = &s;
      }
    }
    if (ProbeTouchesSegment(bodyProbe, s)) {
      if (IsWall(s)) {
        found = 1;
        if (!wall) wall = &s;
      }
      if (IsFloorAngle(s) && IsOnOpenSide(s, bodyProbe.x, bodyProbe.y)) {
        found = 1;
        if (!floor) floor = &s;
      }
    }
  }

  PrevQueryX = PlayerX;
  PrevQueryY = PlayerY;
  if (outFloor) {
    *outFloor = floor;
    if (outWall) *outWall = wall;
  }
  if (outCeiling) *outCeiling = ceiling;
  return found;
}
