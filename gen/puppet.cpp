/*
 * Turns joint angles into a posed skeleton, paints the rig's default parts and effects, and lays
 * the poses out on mirrored animation sheets. Build is the centre of it: a Joints or Pose (lean,
 * body offset, limb angles) becomes joint positions, and the drawing helpers then paint torso,
 * head, limbs, trails and speed lines at those points in the current cairo coordinates. Reach,
 * Ground, StrideLegs, SwingArm and SetKey fill in or adjust pose fields before Build runs, so
 * poses are set first and built after. PoseSheet mirrors every cell with PlaceBody and hands the
 * pose function reversed time steps.
 */
#include "puppet.h"

#include <algorithm>
#include <cmath>

// Each joint hangs off the one before it, so a changed lean or limb angle moves everything further
// out along the chain. Example: at lean 0, up is Dir(180), so the neck sits torsoLen (19) straight
// above the hip, and the hip sits hipY below (bx, by).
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

// Two-segment solve by the law of cosines. Example with both segments 9.5 and a target 9.5 away: c
// = 0.5, so the upper arm turns 60 degrees off the target line. The sign of bend picks which side
// the elbow falls on. A target at or beyond full reach gives a straight arm pointing at it.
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

// drop is a leg's vertical extent below its hip. A leg hanging straight has a drop of thigh + shin
// (28) and adds nothing. A bent leg drops less, so the body moves down by the difference until the
// lower foot reaches a straight leg's floor. Poses that are not grounded keep their height.
void Ground(const Proportions& body, Joints& p) {
  if (!p.grounded) return;
  auto drop = [&](const Leg& l) { return Dir(l.thigh).y * body.thigh + Dir(l.shin).y * body.shin; };
  p.by += (body.thigh + body.shin) - std::max(drop(p.nearLeg), drop(p.farLeg));
}

// The far leg runs half a cycle behind the near one. The extra knee bend (kick) applies only while
// cos(phase) is positive, shaped by the power. Example at phase 0: thigh = stride.thigh, through =
// 1, shin = thigh - bend - kick.
void StrideLegs(Joints& p, const Stride& stride, double a) {
  auto leg = [&](double phase) {
    Leg l;
    l.thigh = stride.thigh + stride.swing * std::sin(phase);
    double through = std::max(0.0, std::cos(phase));
    l.shin = l.thigh - (stride.bend + stride.kick * std::pow(through, stride.power));
    return l;
  };
  p.nearLeg = leg(a);
  p.farLeg = leg(a + Pi);
}

// The arm trails the sword. Example with elbowBend 18 and sword 90: upper 72, lower 86.4.
void SwingArm(Pose& p, double sword, double elbowBend) {
  p.sword = sword;
  p.nearArm.upper = sword - elbowBend;
  p.nearArm.lower = sword - elbowBend * 0.2;
}

// Only the posing fields are copied. Every other Pose field keeps its default, so callers set
// scarf, trail and similar fields afterwards.
void SetKey(Pose& p, const Key& k) {
  p.lean = k.lean;
  p.headTilt = k.headTilt;
  p.bx = k.bx;
  p.by = k.by;
  p.nearArm = k.nearArm;
  p.farArm = k.farArm;
  p.nearLeg = k.nearLeg;
  p.farLeg = k.farLeg;
  p.sword = k.sword;
}

// ---- outlines and ribbons ------------------------------------------------------

void TraceOutline(cairo_t* cr, Vec from, std::initializer_list<Step> steps) {
  // Each step is a cubic curve when curve is set and a straight line otherwise. The path is always
  // closed, ready to fill.
  cairo_new_path(cr);
  cairo_move_to(cr, from.x, from.y);
  for (const Step& s : steps) {
    if (s.curve) cairo_curve_to(cr, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y);
    else cairo_line_to(cr, s.to.x, s.to.y);
  }
  cairo_close_path(cr);
}

Vec Normal(Vec d) {
  // The 1e-6 floor stops a zero-length direction from dividing by zero; it then yields a near-zero
  // normal.
  double l = std::max(1e-6, std::hypot(d.x, d.y));
  return {-d.y / l, d.x / l};
}

void RibbonEdges(const std::vector<Vec>& pts, const std::function<double(double)>& halfWidth,
                 std::vector<Vec>& left, std::vector<Vec>& right) {
  // Results are appended, so the left and right vectors should start empty. Needs at least two
  // points, since the width fraction divides by size - 1 and the last point looks back one.
  for (size_t i = 0; i < pts.size(); ++i) {
    // Interior points use the following segment; the last point reuses the segment before it.
    Vec d = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    Vec nrm = Normal(d);
    // halfWidth receives the fraction along the ribbon, 0 at the first point and 1 at the last.
    double w = halfWidth(static_cast<double>(i) / (pts.size() - 1));
    left.push_back(pts[i] + nrm * w);
    right.push_back(pts[i] - nrm * w);
  }
}

void RibbonOutline(cairo_t* cr, const std::vector<Vec>& left, const std::vector<Vec>& right,
                   std::initializer_list<Vec> end) {
  // Goes down the left edge, through any end points (such as a forked tip), then back up the right
  // edge, giving one closed polygon. left must be non-empty.
  cairo_new_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (size_t i = 1; i < left.size(); ++i) cairo_line_to(cr, left[i].x, left[i].y);
  for (Vec q : end) cairo_line_to(cr, q.x, q.y);
  for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// ---- the default parts --------------------------------------------------------

void TurnTo(cairo_t* cr, Vec at, double degrees) {
  // The state is saved but not restored, so every call needs a matching cairo_restore from the
  // caller.
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, Deg(degrees));
}

void FillCloth(cairo_t* cr, const Look& look, double hem) {
  const Palette& c = look.colours;
  Rgb shade = Darker(c.cloth, 0.35);
  // The gradient runs from the lit upper front of the torso (6, -torsoLen) to the shaded back at
  // the hem.
  FillOutlined(cr,
               LinearGradient(6, -look.body.torsoLen, -6, hem,
                              {{0, c.clothLit, 1}, {0.55, c.cloth, 1}, {1, shade, 1}}),
               1.2);
}

void DrawTorso(cairo_t* cr, const Look& look) {
  const Palette& c = look.colours;
  // Torso-local coordinates: the hip is the origin, y is negative upwards, and the shoulders sit
  // at -torsoLen.
  double top = look.body.torsoLen;
  // tunic: shoulders, waist, flared hem (local y up is negative)
  TraceOutline(cr, {-5.5, -top + 1},
               {CurveTo(1, -top - 1.5, 6.5, -top + 0.5, 6.5, -top + 4),
                CurveTo(7, -9, 5.5, -4, 5.5, -1), LineTo(8.0, 7.5), CurveTo(3, 9, -3, 9, -8.0, 7.0),
                LineTo(-5.5, -1), CurveTo(-6.8, -7, -7.2, -13, -5.5, -top + 1)});
  FillCloth(cr, look, 8);
  // hem trim
  cairo_move_to(cr, 7.6, 6.2);
  cairo_curve_to(cr, 3, 7.6, -3, 7.6, -7.6, 5.8);
  Stroke(cr, 1.1, c.trim, 0.9);
  // belt with buckle
  cairo_move_to(cr, -6.0, -0.5);
  cairo_line_to(cr, 6.2, -0.5);
  Stroke(cr, 3.6, Pal::Ink);
  cairo_move_to(cr, -5.4, -0.5);
  cairo_line_to(cr, 5.6, -0.5);
  Stroke(cr, 2.0, c.leather);
  cairo_rectangle(cr, 2.2, -2.2, 3.0, 3.4);
  SetColor(cr, c.trim);
  FillOutlined(cr, 0.6);
}

void DrawFace(cairo_t* cr, const Look& look) {
  const Palette& c = look.colours;
  double r = look.headRadius, in = look.faceInset;
  // The face circle is shifted forward by faceInset and shrunk by the same amount.
  cairo_arc(cr, in, 0.4, r - in, 0, 2 * Pi);
  cairo_pattern_t* g = cairo_pattern_create_radial(3, -2, 1, 1, 1, r + 1);
  AddStop(g, 0, c.skinLit);
  AddStop(g, 0.7, c.skin);
  AddStop(g, 1, c.skinShade);
  cairo_set_source(cr, g);
  FillOutlined(cr, 1.2);
  cairo_pattern_destroy(g);
}

void DrawHead(cairo_t* cr, const Look& look, const Pose& p) {
  Rgb hair = look.colours.hair;
  DrawFace(cr, look);
  // hair cap with bangs over the brow
  TraceOutline(cr, {-9.2, 3.5},
               {CurveTo(-11.0, -6.5, -4.0, -11.8, 2.5, -10.6),
                CurveTo(7.5, -9.8, 10.2, -6.0, 9.8, -2.2), LineTo(7.4, -3.8), LineTo(6.2, -0.8),
                LineTo(4.2, -4.2), LineTo(1.5, -1.0), LineTo(0.0, -4.5),
                CurveTo(-3.5, -3.0, -4.5, 1.0, -4.8, 4.8)});
  SetLitGradient(cr, -11, 4, hair, 0.3, 0.2);
  FillOutlined(cr, 1.1);
  // hair shine
  cairo_move_to(cr, -4.5, -8.4);
  cairo_curve_to(cr, -2, -9.6, 1, -9.8, 3.5, -9.2);
  Stroke(cr, 1.0, Lighter(hair, 0.55), 0.8);
  // eye, facing forward
  if (p.eyesShut) {
    cairo_move_to(cr, 3.8, 0.2);
    cairo_line_to(cr, 6.4, 1.4);
    cairo_line_to(cr, 3.9, 2.6);
    Stroke(cr, 1.1, Pal::Ink);
  } else {
    cairo_save(cr);
    cairo_translate(cr, 5.2, 1.2);
    cairo_scale(cr, 1.25, 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
    cairo_arc(cr, 5.6, 0.4, 0.55, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
  }
}

void DrawArm(cairo_t* cr, const Look& look, Vec shoulder, Vec elbow, Vec hand, bool near) {
  const Palette& c = look.colours;
  // Far-side limbs are darkened so they read as behind the body.
  Rgb sleeve = near ? c.cloth : Darker(c.cloth, 0.3);
  Rgb skin = near ? c.skin : Darker(c.skin, 0.25);
  Capsule(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 5.2, sleeve);
  Capsule(cr, elbow.x, elbow.y, hand.x, hand.y, 4.4, near ? c.leather : Darker(c.leather, 0.3));
  cairo_arc(cr, hand.x, hand.y, 2.5, 0, 2 * Pi);
  SetColor(cr, skin);
  FillOutlined(cr, 1.0);
}

void DrawLeg(cairo_t* cr, const Look& look, Vec hip, Vec knee, Vec ankle, double shinAngle,
             bool near) {
  const Palette& c = look.colours;
  Rgb cloth = near ? c.legs : Darker(c.legs, 0.3);
  Rgb boot = near ? c.boots : Darker(c.boots, 0.3);
  Capsule(cr, hip.x, hip.y, knee.x, knee.y, 6.6, cloth);
  // boot covers the shin
  Capsule(cr, knee.x, knee.y, ankle.x, ankle.y, 5.8, boot);
  // At shinAngle 0, fwd is (1, 0), so the foot points forward and turns with the shin.
  Vec fwd{std::cos(Deg(shinAngle)), -std::sin(Deg(shinAngle))};
  Vec toe = ankle + fwd * 5.5 + Dir(shinAngle) * 0.5;
  Capsule(cr, ankle.x - fwd.x * 1.0, ankle.y - fwd.y * 1.0, toe.x, toe.y, 4.6, boot);
  // boot cuff
  Vec cuff = knee + (ankle - knee) * 0.22;
  Vec n{-(ankle - knee).y, (ankle - knee).x};
  double l = std::max(1e-6, std::hypot(n.x, n.y));
  n = n * (3.3 / l);
  cairo_move_to(cr, cuff.x + n.x, cuff.y + n.y);
  cairo_line_to(cr, cuff.x - n.x, cuff.y - n.y);
  Stroke(cr, 1.2, c.trim, near ? 0.9 : 0.5);
}

// Widest and brightest just behind the leading edge, tapering to nothing
// along the swing's tail, with sparks thrown off the tip of a strong cut.
// Slices are a mesh, so no seams.
void DrawTrail(cairo_t* cr, const Look& look, Vec pivot, const Trail& t) {
  if (!t.on) return;
  Rgb light = look.colours.trail, rim = look.colours.trailRim;
  const int slices = 20;
  auto width = [&](double f) {  // f 0 at the tail, 1 at the blade
    // Near the blade the width pinches back down. Example with width 7: about 6.4 at f = 0.9, then
    // 7 × 0.4 = 2.8 at f = 1.
    return t.width * std::pow(f, 0.8) * (f > 0.9 ? std::sqrt((1 - f) / 0.1) * 0.6 + 0.4 : 1.0);
  };
  // Opacity is capped at 1, which it reaches at about f = 0.66, and is then scaled by strength.
  auto alpha = [&](double f) { return std::min(1.0, 1.4 * std::pow(f, 0.8)) * t.strength; };
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int i = 0; i < slices; ++i) {
    double f0 = static_cast<double>(i) / slices, f1 = static_cast<double>(i + 1) / slices;
    double a0 = t.from + (t.to - t.from) * f0, a1 = t.from + (t.to - t.from) * f1;
    Vec o0 = pivot + Dir(a0) * t.outer, o1 = pivot + Dir(a1) * t.outer;
    Vec i0 = pivot + Dir(a0) * (t.outer - width(f0)), i1 = pivot + Dir(a1) * (t.outer - width(f1));
    AddLightSlice(mesh, i0, o0, o1, i1, light, rim, alpha(f0), alpha(f1), 0.35);
  }
  PaintAndDestroy(cr, mesh);
  // the bright leading rim along the outer arc, fading back from the blade
  for (int i = 0; i < 8; ++i) {
    // Eight short pieces cover f from 0.6 to 1.0, each thicker and more opaque than the last
    // towards the blade.
    double f0 = 0.6 + 0.05 * i, f1 = f0 + 0.05;
    cairo_new_path(cr);
    for (int k = 0; k <= 3; ++k) {
      double f = f0 + (f1 - f0) * k / 3;
      Vec q = pivot + Dir(t.from + (t.to - t.from) * f) * (t.outer - 0.6);
      if (k == 0) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
    }
    Stroke(cr, 0.6 + 1.2 * (i + 1) / 8.0, rim, 0.9 * t.strength * (i + 1) / 8.0);
  }
  // sparks flying off ahead of the tip
  Rng rng(static_cast<uint64_t>(t.to * 7 + t.from * 3 + 1000));
  for (int i = 0; i < t.sparks; ++i) {
    double f = rng.Range(0.55, 1.0);
    double r = t.outer + rng.Range(-2, 5);
    Vec q = pivot + Dir(t.from + (t.to - t.from) * f) * r;
    double sz = rng.Range(1.2, 2.4) * t.strength;
    StarPath(cr, q.x, q.y, 4, sz * 1.6, sz * 0.45, rng.Range(0, Pi));
    SetColor(cr, Mix(rim, light, rng.Uniform() * 0.6), 0.95 * t.strength);
    cairo_fill(cr);
  }
}

void DrawStreaks(cairo_t* cr, const Look& look, const Skeleton& s) {
  const SpeedLines& l = look.streaks;
  for (int i = 0; i < 4; ++i) {
    // Four lines start behind the hip. Odd lines are pushed back by stagger, and the (i % 3) term
    // varies their lengths by 4 px steps.
    double y = s.hip.y - l.top + i * l.gap;
    double x0 = s.hip.x - l.back - (i % 2) * l.stagger;
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 - l.length - (i % 3) * 4, y);
    Stroke(cr, 1.4, l.colour, l.alpha);
  }
}

// ---- sheets and light -------------------------------------------------------------

void PlaceBody(cairo_t* cr, int cellW, double centreX, double centreY) {
  // Net map: x becomes centreX - x and y becomes y + centreY. The body centre lands at (centreX,
  // centreY), and the forward +x direction points left.
  cairo_translate(cr, cellW, 0);
  cairo_scale(cr, -1, 1);
  cairo_translate(cr, cellW - centreX, centreY);
}

void PoseSheet(const std::string& path, int cells, int w, int h, double centreX, double centreY,
               const std::function<void(cairo_t* cr, int t)>& draw, const Halo* halo) {
  DrawSheet(
      path, cells, w, h,
      [&](cairo_t* cr, int cell) {
        PlaceBody(cr, w, centreX, centreY);
        // Cell c shows time step cells - 1 - c, because the game plays each sheet from its highest
        // cell down.
        draw(cr, cells - 1 - cell);
      },
      halo);
}

void AddLightSlice(cairo_pattern_t* mesh, Vec i0, Vec o0, Vec o1, Vec i1, Rgb inner, Rgb rim,
                   double a0, double a1, double innerShare) {
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, i0.x, i0.y);
  cairo_mesh_pattern_line_to(mesh, o0.x, o0.y);
  cairo_mesh_pattern_line_to(mesh, o1.x, o1.y);
  cairo_mesh_pattern_line_to(mesh, i1.x, i1.y);
  // Corners 0 to 3 are i0, o0, o1, i1. The inner edge is dimmed by innerShare, so light gathers
  // along the outer rim.
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 0, inner.r, inner.g, inner.b, a0 * innerShare);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 1, rim.r, rim.g, rim.b, a0);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 2, rim.r, rim.g, rim.b, a1);
  cairo_mesh_pattern_set_corner_color_rgba(mesh, 3, inner.r, inner.g, inner.b, a1 * innerShare);
  cairo_mesh_pattern_end_patch(mesh);
}

void PaintAndDestroy(cairo_t* cr, cairo_pattern_t* pattern) {
  // Save and restore put back the previous source. The pattern is destroyed here, so callers must
  // not use it afterwards.
  cairo_save(cr);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
}
