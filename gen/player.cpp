// The swordsman: a jointed puppet drawn with outlined gradient limbs, posed
// cell by cell for every animation sheet, plus the anchor and its chain.
//
// Poses are written facing right (+x forward) and every cell is mirrored, so
// the sheets face left as the game expects. Angles are degrees measured from
// straight down, growing towards the front: 0 hangs down, 90 points forward,
// 180 points up, -90 points back.
//
// The game cycles each sheet from its highest cell down to cell 0, so time
// step t of an animation of n cells lands in cell n - 1 - t; attacks and
// throws end on cell 0 and rest there.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "puppet.h"
#include "toolkit.h"

namespace {

// Body measurements, pixels; the body centre is the hit box centre, the box
// is 40 x 70, so the soles rest 35 below the centre.
constexpr double HipY = 4;
constexpr double TorsoLen = 19;
constexpr double ShoulderLen = 15.5;
constexpr double UpperArm = 9.5, ForeArm = 9.5;
constexpr double Thigh = 14, Shin = 14;
constexpr double HeadRadius = 9.2;
constexpr double BladeLen = 26;
constexpr Proportions Body{HipY, TorsoLen, ShoulderLen, UpperArm, ForeArm, Thigh, Shin,
                           9.5, 1.8, -2.2};

enum class Hold { None, Near, Far };

struct Trail {
  bool on = false;
  double from = 0, to = 0;     // sword angles swept, the newest at `to`
  double outer = 48;           // radius of the blade tip
  double width = 7;            // thickness behind the blade
  double strength = 1.0;
  int sparks = 0;
};

struct Pose : Joints {
  Pose() : Joints({15, 45}, {-12, 8}, {6, 0}, {-6, -2}) {}
  Hold hold = Hold::Near;
  double sword = 60;
  double scarfWind = 0.15;  // 0 hangs, 1 streams straight back
  double scarfPhase = 0;
  bool anchorOnBelt = true;
  double anchorSwing = 10;  // chain angle of the belt anchor
  bool eyesShut = false;
  Trail trail;
  // Anchor whirled on a short chain from the near hand (throw wind-up).
  bool whirl = false;
  double whirlAngle = 0, whirlRadius = 24, whirlSweep = 0;
  double whirlSquash = 1;   // < 1 for a circle seen edge-on (overhead lasso)
  double whirlTilt = 0;     // degrees the circle's plane is turned
  // Chain running out of the near hand (release cells).
  double chainOut = 0, chainDir = 90;
  bool streak = false;      // speed lines behind the body (dash moves)
};

// ---- parts ------------------------------------------------------------------

void DrawChainLinks(cairo_t* cr, Vec a, Vec b, double sag, double link) {
  double len = std::hypot(b.x - a.x, b.y - a.y);
  int n = std::max(2, static_cast<int>(len / (link * 0.75)));
  Vec mid = (a + b) * 0.5 + Vec{0, sag};
  auto at = [&](double t) {
    double u = 1 - t;
    return a * (u * u) + mid * (2 * u * t) + b * (t * t);
  };
  for (int i = 0; i < n; ++i) {
    double t0 = (i + 0.1) / n, t1 = (i + 0.9) / n;
    Vec p0 = at(t0), p1 = at(t1);
    Vec c = (p0 + p1) * 0.5;
    double ang = std::atan2(p1.y - p0.y, p1.x - p0.x);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, ang);
    double lw = std::max(0.9, link * 0.28);
    if (i % 2 == 0) {
      cairo_scale(cr, link * 0.55, link * 0.36);
      cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
      cairo_restore(cr);
      cairo_set_line_width(cr, lw + 1.2);
      SetColor(cr, Pal::Ink);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, lw);
      SetColor(cr, Pal::Steel);
      cairo_stroke(cr);
    } else {
      cairo_move_to(cr, -link * 0.5, 0);
      cairo_line_to(cr, link * 0.5, 0);
      cairo_restore(cr);
      cairo_set_line_width(cr, lw + 1.4);
      SetColor(cr, Pal::Ink);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, lw + 0.2);
      SetColor(cr, Pal::SteelDark);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

// The anchor: ring at (0, 0), shank along +y, crown and flukes at the far end.
// Shared with the anchor head picture and the maker's logo.
void DrawAnchorShape(cairo_t* cr, double size, Rgb metal) {
  double s = size;
  double line = std::max(1.0, s * 0.07);
  auto path = [&]() {
    cairo_new_path(cr);
    cairo_arc(cr, 0, s * 0.08, s * 0.09, 0, 2 * Pi);                       // ring
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, s * 0.17);                                       // shank
    cairo_line_to(cr, 0, s * 0.9);
    cairo_move_to(cr, -s * 0.24, s * 0.28);                               // stock
    cairo_line_to(cr, s * 0.24, s * 0.28);
    cairo_move_to(cr, -s * 0.40, s * 0.58);                               // arms
    cairo_curve_to(cr, -s * 0.38, s * 0.86, -s * 0.14, s * 0.95, 0, s * 0.95);
    cairo_curve_to(cr, s * 0.14, s * 0.95, s * 0.38, s * 0.86, s * 0.40, s * 0.58);
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  SetColor(cr, Pal::Ink);
  cairo_set_line_width(cr, line + std::max(1.6, s * 0.06));
  cairo_stroke(cr);
  // flukes: barbed tips
  auto fluke = [&](double sx) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx * s * 0.40, s * 0.46);
    cairo_line_to(cr, sx * s * 0.50, s * 0.66);
    cairo_line_to(cr, sx * s * 0.31, s * 0.62);
    cairo_close_path(cr);
  };
  for (double sx : {-1.0, 1.0}) {
    fluke(sx);
    SetColor(cr, metal);
    FillOutlined(cr, std::max(0.8, s * 0.035));
  }
  path();
  cairo_pattern_t* g = cairo_pattern_create_linear(-s * 0.4, 0, s * 0.4, s);
  AddStop(g, 0, Lighter(metal, 0.45));
  AddStop(g, 0.5, metal);
  AddStop(g, 1, Darker(metal, 0.3));
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

namespace {

void DrawAnchorAt(cairo_t* cr, Vec ring, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, ring.x, ring.y);
  cairo_rotate(cr, -Deg(angle));  // shank along the hanging direction
  DrawAnchorShape(cr, size, Pal::Brass);
  cairo_restore(cr);
}

void DrawSword(cairo_t* cr, Vec hand, double angle) {
  Vec d = Dir(angle);
  Vec n{-d.y, d.x};
  Vec pommel = hand - d * 4.5;
  Vec guard = hand + d * 3.5;
  Vec tip = guard + d * BladeLen;
  // grip and pommel
  Capsule(cr, pommel.x, pommel.y, guard.x, guard.y, 2.6, Pal::Leather, 0.9);
  // blade
  Vec b0 = guard + n * 1.9, b1 = guard - n * 1.9;
  Vec t0 = tip - d * 4 + n * 1.7, t1 = tip - d * 4 - n * 1.7;
  cairo_new_path(cr);
  cairo_move_to(cr, b0.x, b0.y);
  cairo_line_to(cr, t0.x, t0.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, t1.x, t1.y);
  cairo_line_to(cr, b1.x, b1.y);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(b0.x, b0.y, b1.x, b1.y);
  AddStop(g, 0, Pal::White);
  AddStop(g, 0.45, Pal::Steel);
  AddStop(g, 1, Pal::SteelDark);
  cairo_set_source(cr, g);
  FillOutlined(cr, 0.9);
  cairo_pattern_destroy(g);
  // fuller glint
  cairo_move_to(cr, guard.x + d.x * 2, guard.y + d.y * 2);
  cairo_line_to(cr, tip.x - d.x * 6, tip.y - d.y * 6);
  SetColor(cr, Pal::Cyan, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // cross guard
  Vec g0 = guard + n * 4.2, g1 = guard - n * 4.2;
  Capsule(cr, g0.x, g0.y, g1.x, g1.y, 2.4, Pal::Brass, 0.9);
}

// A thin crescent of light behind the blade tip: widest and white just
// behind the leading edge, tapering to nothing along the swing's tail, with
// sparks thrown off the tip of a strong cut. Slices are a mesh, so no seams.
void DrawTrail(cairo_t* cr, Vec pivot, const Trail& t) {
  if (!t.on) return;
  const int slices = 20;
  auto width = [&](double f) {  // f 0 at the tail, 1 at the blade
    return t.width * std::pow(f, 0.8) * (f > 0.9 ? std::sqrt((1 - f) / 0.1) * 0.6 + 0.4 : 1.0);
  };
  auto alpha = [&](double f) { return std::min(1.0, 1.4 * std::pow(f, 0.8)) * t.strength; };
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int i = 0; i < slices; ++i) {
    double f0 = static_cast<double>(i) / slices, f1 = static_cast<double>(i + 1) / slices;
    double a0 = t.from + (t.to - t.from) * f0, a1 = t.from + (t.to - t.from) * f1;
    Vec o0 = pivot + Dir(a0) * t.outer, o1 = pivot + Dir(a1) * t.outer;
    Vec i0 = pivot + Dir(a0) * (t.outer - width(f0)), i1 = pivot + Dir(a1) * (t.outer - width(f1));
    AddLightSlice(mesh, i0, o0, o1, i1, Pal::Cyan, Pal::White, alpha(f0), alpha(f1), 0.35);
  }
  PaintAndDestroy(cr, mesh);
  // the bright leading rim along the outer arc, fading back from the blade
  for (int i = 0; i < 8; ++i) {
    double f0 = 0.6 + 0.05 * i, f1 = f0 + 0.05;
    cairo_new_path(cr);
    for (int k = 0; k <= 3; ++k) {
      double f = f0 + (f1 - f0) * k / 3;
      Vec q = pivot + Dir(t.from + (t.to - t.from) * f) * (t.outer - 0.6);
      if (k == 0) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
    }
    SetColor(cr, Pal::White, 0.9 * t.strength * (i + 1) / 8.0);
    cairo_set_line_width(cr, 0.6 + 1.2 * (i + 1) / 8.0);
    cairo_stroke(cr);
  }
  // sparks flying off ahead of the tip
  Rng rng(static_cast<uint64_t>(t.to * 7 + t.from * 3 + 1000));
  for (int i = 0; i < t.sparks; ++i) {
    double f = rng.Range(0.55, 1.0);
    double r = t.outer + rng.Range(-2, 5);
    Vec q = pivot + Dir(t.from + (t.to - t.from) * f) * r;
    double sz = rng.Range(1.2, 2.4) * t.strength;
    StarPath(cr, q.x, q.y, 4, sz * 1.6, sz * 0.45, rng.Range(0, Pi));
    SetColor(cr, Mix(Pal::White, Pal::Cyan, rng.Uniform() * 0.6), 0.95 * t.strength);
    cairo_fill(cr);
  }
}

void DrawScarfTails(cairo_t* cr, const Skeleton& s, const Pose& p) {
  Vec root = s.neck + Vec{-2.5, 1.5};
  for (int tail = 0; tail < 2; ++tail) {
    double len = tail == 0 ? 22 : 17;
    double droop = 25 + (1 - p.scarfWind) * 55 - tail * 10;  // angle from straight back
    std::vector<Vec> pts;
    Vec at = root;
    int n = 8;
    for (int i = 0; i <= n; ++i) {
      double f = static_cast<double>(i) / n;
      double wave = std::sin(p.scarfPhase * 2 * Pi + f * 4.2 + tail * 1.7) *
                    (6 + 10 * p.scarfWind) * f;
      double ang = -90 + droop * (1 - p.scarfWind * 0.8) * (0.4 + f) + wave;
      // ang is measured from down towards the front: -90 is straight back
      if (i > 0) at = at + Dir(ang) * (len / n);
      pts.push_back(at);
    }
    // ribbon polygon, tapering
    std::vector<Vec> left, right;
    RibbonEdges(pts, [](double f) { return 2.4 * (1 - 0.55 * f); }, left, right);
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (size_t i = 1; i < left.size(); ++i) cairo_line_to(cr, left[i].x, left[i].y);
    // forked tip
    Vec tip = pts.back() + (pts.back() - pts[pts.size() - 2]) * 0.4;
    cairo_line_to(cr, tip.x, tip.y);
    for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    SetColor(cr, tail == 0 ? Pal::Scarf : Darker(Pal::Scarf, 0.25));
    FillOutlined(cr, 1.0);
  }
}

void DrawTorso(cairo_t* cr, const Skeleton& s, const Pose& p) {
  cairo_save(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, Deg(p.lean));
  // tunic: shoulders, waist, flared hem (local y up is negative)
  cairo_new_path(cr);
  cairo_move_to(cr, -5.5, -TorsoLen + 1);
  cairo_curve_to(cr, 1, -TorsoLen - 1.5, 6.5, -TorsoLen + 0.5, 6.5, -TorsoLen + 4);
  cairo_curve_to(cr, 7, -9, 5.5, -4, 5.5, -1);
  cairo_line_to(cr, 8.0, 7.5);
  cairo_curve_to(cr, 3, 9, -3, 9, -8.0, 7.0);
  cairo_line_to(cr, -5.5, -1);
  cairo_curve_to(cr, -6.8, -7, -7.2, -13, -5.5, -TorsoLen + 1);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(6, -TorsoLen, -6, 8);
  AddStop(g, 0, Pal::TunicLight);
  AddStop(g, 0.55, Pal::Tunic);
  AddStop(g, 1, Darker(Pal::Tunic, 0.35));
  cairo_set_source(cr, g);
  FillOutlined(cr, 1.2);
  cairo_pattern_destroy(g);
  // hem trim
  cairo_move_to(cr, 7.6, 6.2);
  cairo_curve_to(cr, 3, 7.6, -3, 7.6, -7.6, 5.8);
  SetColor(cr, Pal::Brass, 0.9);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // belt with buckle
  cairo_move_to(cr, -6.0, -0.5);
  cairo_line_to(cr, 6.2, -0.5);
  SetColor(cr, Pal::Ink);
  cairo_set_line_width(cr, 3.6);
  cairo_stroke(cr);
  cairo_move_to(cr, -5.4, -0.5);
  cairo_line_to(cr, 5.6, -0.5);
  SetColor(cr, Pal::Leather);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_rectangle(cr, 2.2, -2.2, 3.0, 3.4);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 0.6);
  cairo_restore(cr);
}

void DrawHead(cairo_t* cr, const Skeleton& s, const Pose& p) {
  Vec h = s.head;
  double tilt = Deg(p.lean + p.headTilt);
  cairo_save(cr);
  cairo_translate(cr, h.x, h.y);
  cairo_rotate(cr, tilt);
  // neck wrap of the scarf
  cairo_save(cr);
  cairo_translate(cr, -0.5, 8.6);
  cairo_scale(cr, 6.4, 3.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Pal::Scarf);
  FillOutlined(cr, 1.1);
  // back hair spikes (behind the face)
  cairo_new_path(cr);
  cairo_move_to(cr, -2, -9.5);
  cairo_line_to(cr, -13.5, -6.5);
  cairo_line_to(cr, -9.5, -3.5);
  cairo_line_to(cr, -14.0, 0.5);
  cairo_line_to(cr, -9.0, 2.0);
  cairo_line_to(cr, -11.5, 6.5);
  cairo_line_to(cr, -4, 5);
  cairo_close_path(cr);
  SetLitGradient(cr, -10, 7, Pal::Hair, 0.25, 0.3);
  FillOutlined(cr, 1.1);
  // face
  cairo_arc(cr, 0.6, 0.4, HeadRadius - 0.6, 0, 2 * Pi);
  cairo_pattern_t* g = cairo_pattern_create_radial(3, -2, 1, 1, 1, HeadRadius + 1);
  AddStop(g, 0, Lighter(Pal::Skin, 0.3));
  AddStop(g, 0.7, Pal::Skin);
  AddStop(g, 1, Darker(Pal::Skin, 0.2));
  cairo_set_source(cr, g);
  FillOutlined(cr, 1.2);
  cairo_pattern_destroy(g);
  // hair cap with bangs over the brow
  cairo_new_path(cr);
  cairo_move_to(cr, -9.2, 3.5);
  cairo_curve_to(cr, -11.0, -6.5, -4.0, -11.8, 2.5, -10.6);
  cairo_curve_to(cr, 7.5, -9.8, 10.2, -6.0, 9.8, -2.2);
  cairo_line_to(cr, 7.4, -3.8);
  cairo_line_to(cr, 6.2, -0.8);
  cairo_line_to(cr, 4.2, -4.2);
  cairo_line_to(cr, 1.5, -1.0);
  cairo_line_to(cr, 0.0, -4.5);
  cairo_curve_to(cr, -3.5, -3.0, -4.5, 1.0, -4.8, 4.8);
  cairo_close_path(cr);
  SetLitGradient(cr, -11, 4, Pal::Hair, 0.3, 0.2);
  FillOutlined(cr, 1.1);
  // hair shine
  cairo_move_to(cr, -4.5, -8.4);
  cairo_curve_to(cr, -2, -9.6, 1, -9.8, 3.5, -9.2);
  SetColor(cr, Lighter(Pal::Hair, 0.55), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // eye, facing forward
  if (p.eyesShut) {
    cairo_move_to(cr, 3.8, 0.2);
    cairo_line_to(cr, 6.4, 1.4);
    cairo_line_to(cr, 3.9, 2.6);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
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
  // ear: skin-toned with a soft inner fold, so at large scale it never
  // reads as a second eye
  cairo_save(cr);
  cairo_translate(cr, -2.0, 2.4);
  cairo_scale(cr, 1.3, 1.9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Darker(Pal::Skin, 0.06));
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(Pal::Skin, 0.35));
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, -2.4, 1.4);
  cairo_curve_to(cr, -1.6, 1.8, -1.6, 3.0, -2.3, 3.4);
  SetColor(cr, Darker(Pal::Skin, 0.3), 0.8);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawLeg(cairo_t* cr, Vec hip, Vec knee, Vec ankle, double shinAngle, bool near) {
  Rgb cloth = near ? Pal::Trousers : Darker(Pal::Trousers, 0.3);
  Rgb boot = near ? Pal::Boot : Darker(Pal::Boot, 0.3);
  Capsule(cr, hip.x, hip.y, knee.x, knee.y, 6.6, cloth);
  // boot covers the shin
  Capsule(cr, knee.x, knee.y, ankle.x, ankle.y, 5.8, boot);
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
  SetColor(cr, Pal::Brass, near ? 0.9 : 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void DrawArm(cairo_t* cr, Vec shoulder, Vec elbow, Vec hand, bool near) {
  Rgb sleeve = near ? Pal::Tunic : Darker(Pal::Tunic, 0.3);
  Rgb skin = near ? Pal::Skin : Darker(Pal::Skin, 0.25);
  Capsule(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 5.2, sleeve);
  Capsule(cr, elbow.x, elbow.y, hand.x, hand.y, 4.4, near ? Pal::Leather : Darker(Pal::Leather, 0.3));
  cairo_arc(cr, hand.x, hand.y, 2.5, 0, 2 * Pi);
  SetColor(cr, skin);
  FillOutlined(cr, 1.0);
}

void DrawPauldron(cairo_t* cr, Vec shoulder, double upperAngle) {
  cairo_save(cr);
  cairo_translate(cr, shoulder.x, shoulder.y);
  cairo_rotate(cr, -Deg(upperAngle));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 1.0, 4.6, Pi, 2 * Pi);
  cairo_line_to(cr, 4.6, 3.0);
  cairo_curve_to(cr, 2, 4.5, -2, 4.5, -4.6, 3.0);
  cairo_close_path(cr);
  SetLitGradient(cr, -4, 4, Pal::Steel, 0.4, 0.4);
  FillOutlined(cr, 1.0);
  cairo_restore(cr);
}

void DrawStreaks(cairo_t* cr, const Skeleton& s) {
  for (int i = 0; i < 4; ++i) {
    double y = s.hip.y - 22 + i * 11;
    double x0 = s.hip.x - 14 - (i % 2) * 5;
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 - 16 - (i % 3) * 4, y);
    SetColor(cr, Pal::White, 0.55);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

void DrawWhirl(cairo_t* cr, const Skeleton& s, const Pose& p) {
  Vec hand = s.handNear;
  // faint circle of the swing
  double tc = std::cos(Deg(p.whirlTilt)), ts = std::sin(Deg(p.whirlTilt));
  auto at = [&](double a) {
    double x = std::cos(Deg(a)) * p.whirlRadius, y = std::sin(Deg(a)) * p.whirlRadius * p.whirlSquash;
    return hand + Vec{x * tc - y * ts, x * ts + y * tc};
  };
  cairo_new_path(cr);
  for (int i = 0; i <= 36; ++i) {
    Vec q = at(i * 10.0);
    if (i == 0) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
  }
  SetColor(cr, Pal::White, 0.18);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // motion arc behind the anchor
  for (int i = 0; i < 10; ++i) {
    Vec q0 = at(p.whirlAngle - p.whirlSweep * (i + 1) / 10.0);
    Vec q1 = at(p.whirlAngle - p.whirlSweep * i / 10.0);
    cairo_move_to(cr, q0.x, q0.y);
    cairo_line_to(cr, q1.x, q1.y);
    SetColor(cr, Pal::Glow, 0.5 * (1 - i / 10.0));
    cairo_set_line_width(cr, 3.0 * (1 - i / 12.0));
    cairo_stroke(cr);
  }
  Vec ring = at(p.whirlAngle);
  DrawChainLinks(cr, hand, ring, 0, 4.5);
  double out = AngleOf(ring - hand);
  DrawAnchorAt(cr, ring, out, 13);
}

void DrawChainOut(cairo_t* cr, const Skeleton& s, const Pose& p) {
  if (p.chainOut <= 0) return;
  Vec a = s.handNear;
  Vec b = a + Dir(p.chainDir) * p.chainOut;
  DrawChainLinks(cr, a, b, 0, 4.5);
  // the anchor has just left: a streak where it flew
  Vec c = b + Dir(p.chainDir) * 6;
  Vec e = b + Dir(p.chainDir) * (p.chainDir > 170 ? 12 : 26);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, e.x, e.y);
  SetColor(cr, Pal::Glow, 0.45);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
}

// Draws one pose with the body centre at the current origin.
void DrawPose(cairo_t* cr, Pose p) {
  Ground(Body, p);
  Skeleton s = Build(Body, p);
  FadeNearCellEdges(cr, [&] {
    if (p.streak) DrawStreaks(cr, s);
    DrawTrail(cr, s.shoulderNear, p.trail);
  });
  DrawScarfTails(cr, s, p);
  // far side
  DrawArm(cr, s.shoulderFar, s.elbowFar, s.handFar, false);
  if (p.hold == Hold::Far) DrawSword(cr, s.handFar, p.sword);
  DrawLeg(cr, s.hipFar, s.kneeFar, s.ankleFar, p.farLeg.shin, false);
  if (p.anchorOnBelt) {
    Vec belt = s.hip + Dir(180 - p.lean) * 1.0 + Vec{-6.5, 0};
    Vec ring = belt + Dir(-20 + p.anchorSwing) * 10;
    DrawChainLinks(cr, belt, ring, 1.5, 3.6);
    DrawAnchorAt(cr, ring, -20 + p.anchorSwing, 13);
  }
  DrawLeg(cr, s.hipNear, s.kneeNear, s.ankleNear, p.nearLeg.shin, true);
  DrawTorso(cr, s, p);
  DrawHead(cr, s, p);
  if (p.whirl) DrawWhirl(cr, s, p);
  FadeNearCellEdges(cr, [&] { DrawChainOut(cr, s, p); });
  if (p.hold == Hold::Near) DrawSword(cr, s.handNear, p.sword);
  DrawArm(cr, s.shoulderNear, s.elbowNear, s.handNear, true);
  DrawPauldron(cr, s.shoulderNear, p.nearArm.upper);
}

// Holds the sword as an extension of the near arm.
void SwingArm(Pose& p, double sword, double elbowBend = 18) {
  p.sword = sword;
  p.nearArm.upper = sword - elbowBend;
  p.nearArm.lower = sword - elbowBend * 0.2;
}

using PoseFn = Pose (*)(int t, int n);

void Sheet(const std::string& path, int cells, int w, int h, double cx, double cy,
           PoseFn pose) {
  DrawSheet(path, cells, w, h, [&](cairo_t* cr, int cell) {
    int t = cells - 1 - cell;  // the game plays cells from the highest down
    PlaceBody(cr, w, cx, cy);
    DrawPose(cr, pose(t, cells));
  });
}

// ---- the animations -----------------------------------------------------

Pose Standing(int t, int n) {
  Pose p;
  double ph = static_cast<double>(t) / n;
  double breath = std::sin(ph * 2 * Pi);
  p.by = 0.6 + 0.6 * breath;
  p.lean = 5;
  p.nearArm = {16 + breath * 2, 48};
  p.sword = 48 + breath * 2;
  p.farArm = {-14, 4 - breath * 3};
  p.nearLeg = {14, 4};
  p.farLeg = {-10, -12};
  p.scarfWind = 0.15;
  p.scarfPhase = ph;
  p.anchorSwing = 8 + breath * 3;
  return p;
}

Pose Walking(int t, int n) {
  Pose p;
  double ph = 2 * Pi * t / n;
  auto leg = [](double a) {
    Leg l;
    l.thigh = 26 * std::sin(a);
    double swing = std::max(0.0, std::cos(a));
    l.shin = l.thigh - (6 + 38 * std::pow(swing, 1.4));
    return l;
  };
  p.nearLeg = leg(ph);
  p.farLeg = leg(ph + Pi);
  p.lean = 8;
  p.farArm = {-22 * std::sin(ph + Pi) - 4, -22 * std::sin(ph + Pi) + 14};
  p.nearArm = {10 - 8 * std::sin(ph + Pi), 38};
  p.sword = 46 - 6 * std::sin(ph + Pi);
  p.scarfWind = 0.45;
  p.scarfPhase = static_cast<double>(t) / n;
  p.anchorSwing = 10 - 14 * std::sin(ph + 0.8);
  p.headTilt = 1.5 * std::sin(2 * ph);
  return p;
}

Pose Dashing(int t, int n) {
  Pose p;
  double ph = 2 * Pi * t / n;
  auto leg = [](double a) {
    Leg l;
    l.thigh = 10 + 36 * std::sin(a);
    double swing = std::max(0.0, std::cos(a));
    l.shin = l.thigh - (14 + 60 * std::pow(swing, 1.2));
    return l;
  };
  p.nearLeg = leg(ph);
  p.farLeg = leg(ph + Pi);
  p.lean = 24;
  p.by = -2;  // the long stride would put a toe on the cell's floor
  p.headTilt = -10;
  p.nearArm = {-40, -90};
  p.sword = -140;
  p.farArm = {40 + 20 * std::sin(ph), 100 + 15 * std::sin(ph)};
  p.scarfWind = 1.0;
  p.scarfPhase = static_cast<double>(t) / n;
  p.anchorSwing = -55 + 6 * std::sin(ph);
  p.streak = true;
  return p;
}

// In the air, over four cells: rising tucked with the sword raised, the
// apex spread out, then falling with the legs reaching for the ground.
Pose InAir(int t, int) {
  struct Key {
    double lean, by;
    Leg nearLeg, farLeg;
    Arm nearArm, farArm;
    double sword, scarf, anchor;
  };
  static const Key keys[4] = {
      {4, 1, {70, 10}, {10, -40}, {40, 120}, {-70, -40}, 150, 0.2, -50},   // rising
      {8, 1, {56, -4}, {-10, -50}, {50, 110}, {-80, -70}, 150, 0.5, -25},  // near the top
      {6, 0, {44, 4}, {-20, -30}, {20, 70}, {-100, -120}, 140, 0.8, 10},   // apex
      {0, -1, {22, 10}, {-6, -2}, {20, 45}, {-120, -150}, 56, 1.0, 40},    // falling
  };
  const Key& k = keys[t];
  Pose p;
  p.grounded = false;
  p.lean = k.lean;
  p.by = k.by;
  p.nearLeg = k.nearLeg;
  p.farLeg = k.farLeg;
  p.nearArm = k.nearArm;
  p.farArm = k.farArm;
  p.sword = k.sword;
  p.scarfWind = k.scarf;
  p.scarfPhase = t / 4.0;
  p.anchorSwing = k.anchor;
  return p;
}

// Hurt: snapped back by the blow, then doubling over and catching himself.
Pose Hurt(int t, int) {
  struct Key {
    double lean, head, bx, by;
    Arm nearArm, farArm;
    Leg nearLeg, farLeg;
    double sword;
    bool shut;
  };
  static const Key keys[4] = {
      {-30, -22, 0, 6, {110, 125}, {140, 170}, {40, 10}, {16, -20}, 120, true},   // struck
      {-18, -14, 1, 3, {80, 120}, {110, 150}, {34, 4}, {8, -30}, 130, true},     // thrown back
      {12, 16, -2, 3, {20, 36}, {-30, 10}, {22, -10}, {-10, -40}, 40, true},     // doubling
      {6, 6, -1, 3, {10, 40}, {-20, 0}, {16, 0}, {-14, -30}, 60, false},         // catching
  };
  const Key& k = keys[t];
  Pose p;
  p.lean = k.lean;
  p.headTilt = k.head;
  p.eyesShut = k.shut;
  p.bx = k.bx;
  p.by = k.by;
  p.nearArm = k.nearArm;
  p.farArm = k.farArm;
  p.nearLeg = k.nearLeg;
  p.farLeg = k.farLeg;
  p.sword = k.sword;
  p.grounded = false;
  p.scarfWind = 0.9 - t * 0.15;
  p.scarfPhase = t / 4.0;
  p.anchorSwing = 50 - t * 15;
  return p;
}


// A slash, time step t of 6: wind-up, the swing over three cells, recovery.
struct SlashKey {
  double sword, lean, by, bx;
  Leg nearLeg, farLeg;
  Arm farArm;
  double trailFrom;  // < -900 for no trail
  double strength;
};

Pose FromKey(const SlashKey& k, bool air, double ph) {
  Pose p;
  SwingArm(p, k.sword);
  p.lean = k.lean;
  p.by = k.by;
  p.bx = k.bx;
  p.nearLeg = k.nearLeg;
  p.farLeg = k.farLeg;
  p.farArm = k.farArm;
  p.grounded = !air;
  p.scarfWind = 0.6;
  p.scarfPhase = ph;
  p.anchorSwing = -20;
  if (k.trailFrom > -900) {
    p.trail.on = true;
    p.trail.from = k.trailFrom + (k.trailFrom - k.sword) * 0.35;  // a longer tail
    p.trail.to = k.sword;
    p.trail.outer = UpperArm + ForeArm + BladeLen + 3;
    p.trail.strength = k.strength;
  }
  return p;
}

constexpr double NoTrail = -999;

// First slash: a fast diagonal cut from high in front down through the foe.
// The 80-pixel cells leave about 28 px above the shoulder, so the blade never
// rises past 115 degrees there.
Pose Slash1(int t, bool air) {
  static const SlashKey keys[6] = {
      {-40, -4, 0, -2, {10, -4}, {-22, -30}, {30, 60}, NoTrail, 0},
      {115, 4, 0, 0, {20, 4}, {-20, -28}, {10, 40}, NoTrail, 0},
      {75, 12, 0, 3, {32, 8}, {-26, -34}, {-20, -5}, 118, 1.0},
      {32, 18, 0, 5, {38, 10}, {-30, -40}, {-40, -20}, 95, 1.0},
      {46, 16, 0, 5, {36, 10}, {-28, -38}, {-30, -10}, 75, 0.45},
      {50, 10, 0, 3, {26, 8}, {-22, -30}, {-20, 0}, NoTrail, 0},
  };
  SlashKey k = keys[t];
  if (air) {
    k.nearLeg = {50, 0};
    k.farLeg = {-10, -42};
    k.by += 4;  // the air cell is only 80 high: keep the hair inside it
  }
  Pose p = FromKey(k, air, t / 6.0);
  p.trail.width = 7;
  p.trail.sparks = p.trail.strength >= 1.0 ? 2 : 0;
  return p;
}

// Second slash: a rising cut from low in front up over the head; in the air,
// where the cell is lower, it stops level with the shoulder.
Pose Slash2(int t, bool air) {
  static const SlashKey keys[6] = {
      {84, 20, 0, 2, {40, 6}, {-26, -40}, {10, 40}, NoTrail, 0},
      {80, 14, 1, 3, {36, 6}, {-24, -36}, {0, 20}, 50, 0.6},
      {100, 0, 0, 3, {26, 4}, {-20, -30}, {-20, -10}, 36, 1.0},
      {158, -8, -1, 2, {16, 2}, {-14, -24}, {-40, -30}, 92, 1.0},
      {150, -10, -1, 1, {14, 2}, {-12, -22}, {-40, -30}, 120, 0.45},
      {142, -6, 0, 0, {14, 4}, {-12, -20}, {-30, -20}, NoTrail, 0},
  };
  static const double airSword[6] = {8, 30, 72, 112, 122, 116};
  SlashKey k = keys[t];
  if (air) {
    k.sword = airSword[t];
    k.trailFrom = (t >= 1 && t <= 4) ? airSword[t - 1] - (t == 1 ? 6 : 0) : NoTrail;
    k.lean = 6 - t * 2;
    k.nearLeg = {40.0 + t * 4, -10};
    k.farLeg = {-20, -50};
    k.by -= 2;
  }
  Pose p = FromKey(k, air, t / 6.0);
  p.trail.width = 8;
  p.trail.sparks = p.trail.strength >= 1.0 ? 2 : 0;
  return p;
}

// Third slash: the finisher, a heavy overhead cleave with a step in; in the
// air a plunging cut that sweeps on under the feet.
Pose Slash3(int t, bool air) {
  static const SlashKey keys[6] = {
      {205, -14, -1, -4, {12, 2}, {-18, -26}, {-160, -150}, NoTrail, 0},
      {160, -6, -1, -2, {22, 4}, {-20, -30}, {-120, -110}, 210, 0.6},
      {120, 10, 0, 4, {38, 10}, {-28, -40}, {-60, -40}, 180, 1.0},
      {88, 24, 2, 9, {48, 12}, {-34, -54}, {-40, -20}, 122, 1.0},
      {74, 28, 3, 10, {50, 14}, {-36, -60}, {-30, -10}, 100, 0.55},
      {74, 22, 2, 8, {44, 12}, {-32, -52}, {-20, -5}, NoTrail, 0},
  };
  SlashKey k = keys[t];
  if (air) {
    static const double plunge[6] = {122, 100, 48, -2, -44, -34};
    k.sword = plunge[t];
    k.trailFrom = (t >= 1 && t <= 4) ? plunge[t - 1] + (t == 1 ? 10 : 0) : NoTrail;
    k.lean = 10 + t * 3;
    k.bx = 0;
    k.by = -2;
    k.nearLeg = {60, -2};
    k.farLeg = {-5, -45};
  }
  Pose p = FromKey(k, air, t / 6.0);
  p.trail.width = 17;
  p.trail.sparks = p.trail.strength >= 1.0 ? 5 : 0;
  return p;
}

Pose Ground1(int t, int) { return Slash1(t, false); }
Pose Ground2(int t, int) { return Slash2(t, false); }
Pose Ground3(int t, int) { return Slash3(t, false); }
Pose Air1(int t, int) { return Slash1(t, true); }
Pose Air2(int t, int) { return Slash2(t, true); }
Pose Air3(int t, int) { return Slash3(t, true); }

// Dash attack: a low lunge that drives the point straight ahead.
Pose DashAttack(int t, int) {
  static const double sword[6] = {-80, 92, 90, 90, 80, 60};
  static const double lean[6] = {18, 30, 30, 26, 18, 12};
  static const double bx[6] = {-4, 0, 0, 0, -1, -2};
  Pose p;
  p.sword = sword[t];
  if (t == 0) {
    p.nearArm = {-40, -10};
  } else {
    p.nearArm = {sword[t] - 6, sword[t]};
  }
  p.lean = lean[t];
  p.bx = bx[t];
  p.nearLeg = {62, 20};
  p.farLeg = {-48, -80};
  p.farArm = {-70, -100};
  p.headTilt = -8;
  p.scarfWind = 1.0;
  p.scarfPhase = t / 6.0;
  p.anchorSwing = -70;
  p.streak = t >= 1 && t <= 3;
  if (t >= 1 && t <= 3) {
    p.trail.on = true;
    p.trail.from = sword[t] - 4;
    p.trail.to = sword[t] + 4;
    p.trail.outer = UpperArm + ForeArm + BladeLen;
    p.trail.width = 5;
    p.trail.strength = 0.8;
  }
  return p;
}

// Anchor throws: six cells of whirling the anchor on its chain, the release
// (the game launches the anchor here) and the follow-through it rests on.
enum class ThrowDir { Forward, Up, Diagonal };

Pose Throw(int t, ThrowDir dir, bool air) {
  Pose p;
  p.grounded = !air;
  p.anchorOnBelt = false;
  p.hold = Hold::Far;
  p.sword = -60;
  p.farArm = {-25, -10};
  p.scarfPhase = t / 8.0;
  p.scarfWind = 0.55;
  if (air) {
    p.nearLeg = {62, -4};
    p.farLeg = {-10, -60};
  } else {
    p.nearLeg = {22, 8};
    p.farLeg = {-24, -30};
  }
  // where the game starts the chain, relative to the body centre
  Vec hand = dir == ThrowDir::Forward ? Vec{12, 10}
             : dir == ThrowDir::Up    ? Vec{0, -20}
                                      : Vec{15, -10};
  double chainDir = dir == ThrowDir::Forward ? 90 : dir == ThrowDir::Up ? 180 : 135;
  if (t < 6) {
    // wind-up: the anchor whirls faster and faster where it will fly, beside
    // the body for a forward throw, overhead for an upward one, raised
    // ahead for a diagonal one, while the body leans into the throw
    p.whirl = true;
    p.whirlAngle = -90 + t * (55 + t * 9);
    p.whirlSweep = 120 + t * 14;
    p.whirlRadius = 21 + t * 0.6;
    Vec reach{11, -8};
    switch (dir) {
      case ThrowDir::Forward:
        p.lean = -6 + t * 3.0;
        reach = {15, -1};
        break;
      case ThrowDir::Up:
        p.lean = -3 - t * 0.8;
        p.headTilt = -4 - t * 2;
        p.whirlSquash = 0.32;
        p.whirlRadius = 19 + t * 0.6;
        reach = {2, -18};
        break;
      case ThrowDir::Diagonal:
        p.lean = -4 + t * 1.6;
        p.headTilt = -t * 1.5;
        p.whirlSquash = 0.55;
        p.whirlTilt = -40;
        reach = {11, -13};
        break;
    }
    Vec shoulder = Build(Body, p).shoulderNear;
    p.nearArm = Reach(Body, shoulder, shoulder + reach, dir == ThrowDir::Up ? -1 : 1);
  } else {
    p.lean = dir == ThrowDir::Up ? 0 : dir == ThrowDir::Forward ? 16 : 8;
    if (dir == ThrowDir::Up) p.headTilt = -12;
    Ground(Body, p);
    p.grounded = false;  // keep the height found above while reaching
    Vec shoulder = Build(Body, p).shoulderNear;
    p.nearArm = Reach(Body, shoulder, hand, dir == ThrowDir::Up ? -1 : 1);
    if (t == 6) {
      p.chainOut = 14;
      p.chainDir = chainDir;
    } else {
      p.chainOut = 8;
      p.chainDir = chainDir;
    }
    p.farArm = {-60, -40};
    if (!air) {
      p.nearLeg = {34, 14};
      p.farLeg = {-30, -36};
    }
  }
  return p;
}

Pose ThrowGroundF(int t, int) { return Throw(t, ThrowDir::Forward, false); }
Pose ThrowGroundU(int t, int) { return Throw(t, ThrowDir::Up, false); }
Pose ThrowGroundD(int t, int) { return Throw(t, ThrowDir::Diagonal, false); }
Pose ThrowAirF(int t, int) { return Throw(t, ThrowDir::Forward, true); }
Pose ThrowAirU(int t, int) { return Throw(t, ThrowDir::Up, true); }
Pose ThrowAirD(int t, int) { return Throw(t, ThrowDir::Diagonal, true); }

// Hanging from the hooked anchor: the game pins the chain's near end 10 px
// above the body centre, so the near hand grips there, raised over the head,
// and the body hangs below it with the legs trailing behind; the head leans
// back out of the chain's way. A slow sway over the cells.
constexpr double HangBodyDrop = 25;  // hip below the body centre

Pose Hanging(int t, int n) {
  Pose p;
  double ph = 2 * Pi * t / n;
  p.grounded = false;
  p.anchorOnBelt = false;
  p.hold = Hold::None;
  p.lean = -14 + 2 * std::sin(ph);
  p.headTilt = -22;
  p.bx = -4;
  p.by = HangBodyDrop - HipY;
  Vec grip{0, -10};
  Skeleton s = Build(Body, p);
  p.nearArm = Reach(Body, s.shoulderNear, grip, -1);
  p.farArm = {-25 + 4 * std::sin(ph), -10 + 4 * std::sin(ph)};
  p.nearLeg = {-14 + 5 * std::sin(ph), -30 + 5 * std::sin(ph)};
  p.farLeg = {-26 - 4 * std::sin(ph), -48};
  p.scarfWind = 0.5;
  p.scarfPhase = static_cast<double>(t) / n;
  return p;
}

// The hanging sheet carries its sword sheathed on the back.
void DrawBackSword(cairo_t* cr, const Pose& p) {
  DrawSword(cr, Build(Body, p).hip + Vec{-7, -14}, -150);
}

}  // namespace

void DrawHeroPose(cairo_t* cr, int which) {
  switch (which) {
    case 0: DrawPose(cr, Standing(0, 4)); break;
    case 1: DrawPose(cr, Slash3(3, false)); break;
    default: DrawPose(cr, Throw(5, ThrowDir::Diagonal, false)); break;
  }
}

void MakePlayerPictures() {
  // 80 x 80 loops: the body centre is the cell centre.
  Sheet("img/char/m00.png", 4, 80, 80, 40, 40, Standing);
  Sheet("img/char/m01.png", 8, 80, 80, 40, 40, Walking);
  Sheet("img/char/m02.png", 4, 80, 80, 40, 40, Dashing);
  Sheet("img/char/m03.png", 4, 80, 80, 40, 40, InAir);
  // Ground slashes are drawn 20 px ahead of the body and the taller ones
  // 10 px higher, so the body sits 20 px behind the cell centre.
  Sheet("img/char/m05-0.png", 6, 120, 80, 80, 40, Ground1);
  // (one pixel less for the tall cells keeps the soles off the cell floor)
  Sheet("img/char/m05-1.png", 6, 120, 100, 80, 59, Ground2);
  Sheet("img/char/m05-2.png", 6, 120, 100, 80, 59, Ground3);
  // Air slashes are centred, 5 px lower.
  Sheet("img/char/m06-0.png", 6, 120, 80, 60, 35, Air1);
  Sheet("img/char/m06-1.png", 6, 120, 100, 60, 45, Air2);
  Sheet("img/char/m06-2.png", 6, 120, 100, 60, 45, Air3);
  // Throws: 20 px ahead, raised by 10, 7 or 12 px.
  Sheet("img/char/m07-0.png", 8, 140, 110, 90, 65, ThrowGroundF);
  Sheet("img/char/m07-1.png", 8, 140, 110, 90, 62, ThrowGroundU);
  Sheet("img/char/m07-2.png", 8, 140, 110, 90, 67, ThrowGroundD);
  Sheet("img/char/m08-0.png", 8, 140, 110, 90, 67, ThrowAirF);
  Sheet("img/char/m08-1.png", 8, 140, 110, 90, 67, ThrowAirU);
  Sheet("img/char/m08-2.png", 8, 140, 110, 90, 67, ThrowAirD);
  Sheet("img/char/m09.png", 6, 120, 100, 60, 45, DashAttack);
  Sheet("img/char/m11.png", 4, 80, 80, 40, 35, Hurt);
  DrawSheet("img/char/m10.png", 6, 140, 110, [](cairo_t* cr, int cell) {
    int t = 5 - cell;
    PlaceBody(cr, 140, 70, 50);
    Pose p = Hanging(t, 6);
    DrawBackSword(cr, p);
    DrawPose(cr, p);
  });

  // Chain link, drawn every 16 px along the chain, rotated with it: an open
  // oval link and the edge-on link that joins it to the next one.
  {
    Canvas c = NewCanvas(20, 12);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, 7, 6);
    cairo_scale(cr, 6.2, 4.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3.4);
    SetColor(cr, Pal::Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, Pal::Steel);
    cairo_stroke(cr);
    cairo_move_to(cr, 5, 4.2);
    cairo_line_to(cr, 9, 4.2);
    SetColor(cr, Pal::White, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // the edge-on link reaches into the next oval
    cairo_move_to(cr, 11.5, 6);
    cairo_line_to(cr, 19, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.6);
    SetColor(cr, Pal::Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, Pal::SteelDark);
    cairo_stroke(cr);
    SaveCanvas(c, "img/char/chane.png");
  }
  // Anchor head: drawn rotated along the throw, so at angle 0 it flies to
  // the right: ring towards the chain on the left, flukes leading.
  {
    Canvas c = NewCanvas(40, 40);
    cairo_t* cr = c.cr;
    RadialGlow(cr, 24, 20, 18, Pal::Glow, 0.35, 0.1);
    cairo_translate(cr, 3, 20);
    cairo_rotate(cr, -Pi / 2);
    DrawAnchorShape(cr, 34, Pal::Brass);
    SaveCanvas(c, "img/char/anchor_head.png");
  }
}
