#include "puppet.h"

#include <algorithm>
#include <cmath>

Skeleton Build(const Proportions& body, const Joints& p) {
  Skeleton s;
  Vec up = Dir(180 - p.lean);  // towards the neck
  s.hip = {p.bx, p.by + body.hipY};
  s.neck = s.hip + up * body.torsoLen;
  Vec shoulder = s.hip + up * body.shoulderLen;
  s.shoulderNear = shoulder + Vec{1.0, 0.3};
  s.shoulderFar = shoulder + Vec{-2.5, -0.3};
  s.head = s.neck + Dir(180 - p.lean - p.headTilt) * body.headDist;
  s.elbowNear = s.shoulderNear + Dir(p.nearArm.upper) * body.upperArm;
  s.handNear = s.elbowNear + Dir(p.nearArm.lower) * body.foreArm;
  s.elbowFar = s.shoulderFar + Dir(p.farArm.upper) * body.upperArm;
  s.handFar = s.elbowFar + Dir(p.farArm.lower) * body.foreArm;
  s.hipNear = s.hip + Vec{body.hipNear, 0};
  s.hipFar = s.hip + Vec{body.hipFar, 0};
  s.kneeNear = s.hipNear + Dir(p.nearLeg.thigh) * body.thigh;
  s.ankleNear = s.kneeNear + Dir(p.nearLeg.shin) * body.shin;
  s.kneeFar = s.hipFar + Dir(p.farLeg.thigh) * body.thigh;
  s.ankleFar = s.kneeFar + Dir(p.farLeg.shin) * body.shin;
  return s;
}

Arm Reach(const Proportions& body, Vec shoulder, Vec target, double bend) {
  double upper = body.upperArm, fore = body.foreArm;
  Vec d = target - shoulder;
  double dist = std::hypot(d.x, d.y);
  double base = AngleOf(d);
  if (dist >= upper + fore - 0.01) return {base, base};
  double c = (upper * upper + dist * dist - fore * fore) / (2 * upper * dist);
  double off = std::acos(std::clamp(c, -1.0, 1.0)) * 180 / Pi;
  Arm a;
  a.upper = base - bend * off;
  Vec elbow = shoulder + Dir(a.upper) * upper;
  a.lower = AngleOf(target - elbow);
  return a;
}

void Ground(const Proportions& body, Joints& p) {
  if (!p.grounded) return;
  auto drop = [&](const Leg& l) { return Dir(l.thigh).y * body.thigh + Dir(l.shin).y * body.shin; };
  p.by += (body.thigh + body.shin) - std::max(drop(p.nearLeg), drop(p.farLeg));
}

Vec Normal(Vec d) {
  double l = std::max(1e-6, std::hypot(d.x, d.y));
  return {-d.y / l, d.x / l};
}

void RibbonEdges(const std::vector<Vec>& pts, const std::function<double(double)>& halfWidth,
                 std::vector<Vec>& left, std::vector<Vec>& right) {
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec d = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    Vec nrm = Normal(d);
    double w = halfWidth(static_cast<double>(i) / (pts.size() - 1));
    left.push_back(pts[i] + nrm * w);
    right.push_back(pts[i] - nrm * w);
  }
}

void PlaceBody(cairo_t* cr, int cellW, double centreX, double centreY) {
  cairo_translate(cr, cellW, 0);
  cairo_scale(cr, -1, 1);
  cairo_translate(cr, cellW - centreX, centreY);
}

void AddLightSlice(cairo_pattern_t* mesh, Vec i0, Vec o0, Vec o1, Vec i1, Rgb inner, Rgb rim,
                   double a0, double a1, double innerShare) {
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, i0.x, i0.y);
  cairo_mesh_pattern_line_to(mesh, o0.x, o0.y);
  cairo_mesh_pattern_line_to(mesh, o1.x, o1.y);
  cairo_mesh_pattern_line_to(mesh, i1.x, i1.y);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 0, inner.r, inner.g, inner.b, a0 * innerShare);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 1, rim.r, rim.g, rim.b, a0);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 2, rim.r, rim.g, rim.b, a1);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 3, inner.r, inner.g, inner.b, a1 * innerShare);
  cairo_mesh_pattern_end_patch(mesh);
}

void PaintAndDestroy(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_save(cr);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
}
