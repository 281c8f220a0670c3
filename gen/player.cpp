// The swordsman: a figure on the rig in his tunic, gloves, trousers and
// boots (the rig's default parts), with his scarf, sword and pauldron, posed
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
#include <vector>

#include "puppet.h"
#include "toolkit.h"

namespace {

// Body measurements, pixels; the body centre is the hit box centre, the box
// is 40 x 70, so the soles rest 35 below the centre.
constexpr Proportions Body{.hipY = 4, .torsoLen = 19, .shoulderLen = 15.5, .upperArm = 9.5,
                           .foreArm = 9.5, .thigh = 14, .shin = 14, .headDist = 9.5,
                           .hipNear = 1.8, .hipFar = -2.2};
constexpr double BladeLen = 26;

const Look HeroLook{.body = Body,
                    .headRadius = 9.2,
                    .faceInset = 0.6,
                    .colours = {.skin = Pal::Skin,
                                .skinLit = Lighter(Pal::Skin, 0.3),
                                .skinShade = Darker(Pal::Skin, 0.2),
                                .hair = Pal::Hair,
                                .cloth = Pal::Tunic,
                                .clothLit = Pal::TunicLight,
                                .legs = Pal::Trousers,
                                .boots = Pal::Boot,
                                .leather = Pal::Leather,
                                .trim = Pal::Brass,
                                .trail = Pal::Cyan,
                                .trailRim = Pal::White},
                    .streaks = {22, 11, 14, 5, 16, Pal::White, 0.55}};

enum class Hold { None, Near, Far };

struct HeroPose : Pose {
  HeroPose() : Pose({15, 45}, {-12, 8}, {6, 0}, {-6, -2}) { sword = 60; }
  Hold hold = Hold::Near;
  double scarfWind = 0.15;  // 0 hangs, 1 streams straight back
  double scarfPhase = 0;
  bool anchorOnBelt = true;
  double anchorSwing = 10;  // chain angle of the belt anchor
  // Anchor whirled on a short chain from the near hand (throw wind-up).
  bool whirl = false;
  double whirlAngle = 0, whirlRadius = 24, whirlSweep = 0;
  double whirlSquash = 1;   // < 1 for a circle seen edge-on (overhead lasso)
  double whirlTilt = 0;     // degrees the circle's plane is turned
  // Chain running out of the near hand (release cells).
  double chainOut = 0, chainDir = 90;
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
  Stroke(cr, line + std::max(1.6, s * 0.06), Pal::Ink);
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
  FillOutlined(cr,
               LinearGradient(b0.x, b0.y, b1.x, b1.y,
                              {{0, Pal::White, 1}, {0.45, Pal::Steel, 1}, {1, Pal::SteelDark, 1}}),
               0.9);
  // fuller glint
  cairo_move_to(cr, guard.x + d.x * 2, guard.y + d.y * 2);
  cairo_line_to(cr, tip.x - d.x * 6, tip.y - d.y * 6);
  Stroke(cr, 0.8, Pal::Cyan, 0.55);
  // cross guard
  Vec g0 = guard + n * 4.2, g1 = guard - n * 4.2;
  Capsule(cr, g0.x, g0.y, g1.x, g1.y, 2.4, Pal::Brass, 0.9);
}

void DrawScarfTails(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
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
    Vec forkedTip = pts.back() + (pts.back() - pts[pts.size() - 2]) * 0.4;
    RibbonOutline(cr, left, right, {forkedTip});
    SetColor(cr, tail == 0 ? Pal::Scarf : Darker(Pal::Scarf, 0.25));
    FillOutlined(cr, 1.0);
  }
}

// His head is the default one, with the scarf wrapped round his neck and
// spiky hair behind it, and an ear.
void DrawHeroHead(cairo_t* cr, const Skeleton&, const HeroPose& p) {
  // neck wrap of the scarf
  cairo_save(cr);
  cairo_translate(cr, -0.5, 8.6);
  cairo_scale(cr, 6.4, 3.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Pal::Scarf);
  FillOutlined(cr, 1.1);
  // back hair spikes (behind the face)
  TraceOutline(cr, {-2, -9.5},
               {LineTo(-13.5, -6.5), LineTo(-9.5, -3.5), LineTo(-14.0, 0.5), LineTo(-9.0, 2.0),
                LineTo(-11.5, 6.5), LineTo(-4, 5)});
  SetLitGradient(cr, -10, 7, Pal::Hair, 0.25, 0.3);
  FillOutlined(cr, 1.1);
  DrawHead(cr, HeroLook, p);
  // ear: skin-toned with a soft inner fold, so at large scale it never
  // reads as a second eye
  cairo_save(cr);
  cairo_translate(cr, -2.0, 2.4);
  cairo_scale(cr, 1.3, 1.9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Darker(Pal::Skin, 0.06));
  cairo_fill_preserve(cr);
  Stroke(cr, 0.5, Darker(Pal::Skin, 0.35));
  cairo_move_to(cr, -2.4, 1.4);
  cairo_curve_to(cr, -1.6, 1.8, -1.6, 3.0, -2.3, 3.4);
  Stroke(cr, 0.5, Darker(Pal::Skin, 0.3), 0.8);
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

void DrawWhirl(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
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
  Stroke(cr, 1.0, Pal::White, 0.18);
  // motion arc behind the anchor
  for (int i = 0; i < 10; ++i) {
    Vec q0 = at(p.whirlAngle - p.whirlSweep * (i + 1) / 10.0);
    Vec q1 = at(p.whirlAngle - p.whirlSweep * i / 10.0);
    cairo_move_to(cr, q0.x, q0.y);
    cairo_line_to(cr, q1.x, q1.y);
    Stroke(cr, 3.0 * (1 - i / 12.0), Pal::Glow, 0.5 * (1 - i / 10.0));
  }
  Vec ring = at(p.whirlAngle);
  DrawChainLinks(cr, hand, ring, 0, 4.5);
  double out = AngleOf(ring - hand);
  DrawAnchorAt(cr, ring, out, 13);
}

void DrawChainOut(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
  if (p.chainOut <= 0) return;
  Vec a = s.handNear;
  Vec b = a + Dir(p.chainDir) * p.chainOut;
  DrawChainLinks(cr, a, b, 0, 4.5);
  // the anchor has just left: a streak where it flew
  Vec c = b + Dir(p.chainDir) * 6;
  Vec e = b + Dir(p.chainDir) * (p.chainDir > 170 ? 12 : 26);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, e.x, e.y);
  Stroke(cr, 3.0, Pal::Glow, 0.45);
}

void DrawBeltAnchor(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
  if (!p.anchorOnBelt) return;
  Vec belt = s.hip + Dir(180 - p.lean) * 1.0 + Vec{-6.5, 0};
  Vec ring = belt + Dir(-20 + p.anchorSwing) * 10;
  DrawChainLinks(cr, belt, ring, 1.5, 3.6);
  DrawAnchorAt(cr, ring, -20 + p.anchorSwing, 13);
}

void DrawFarHand(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
  if (p.hold == Hold::Far) DrawSword(cr, s.handFar, p.sword);
}

void DrawNearHand(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
  if (p.whirl) DrawWhirl(cr, s, p);
  FadeNearCellEdges(cr, [&] { DrawChainOut(cr, s, p); });
  if (p.hold == Hold::Near) DrawSword(cr, s.handNear, p.sword);
}

void DrawShoulder(cairo_t* cr, const Skeleton& s, const HeroPose& p) {
  DrawPauldron(cr, s.shoulderNear, p.nearArm.upper);
}

const Figure<HeroPose> Hero{.look = HeroLook, .behind = DrawScarfTails, .farHand = DrawFarHand,
                            .belt = DrawBeltAnchor, .head = DrawHeroHead, .held = DrawNearHand,
                            .top = DrawShoulder};

// Draws one pose with the body centre at the current origin.
void DrawPose(cairo_t* cr, const HeroPose& p) { DrawFigure(cr, Hero, p); }

using PoseFn = HeroPose (*)(int t, int n);

// The hero's own cyan, pale enough to stand off the black trees and the night.
const Halo HeroHalo{Lighter(Pal::Cyan, 0.55), 0.9};

void Sheet(const char* path, int cells, int w, int h, double cx, double cy, PoseFn pose) {
  PoseSheet(
      path, cells, w, h, cx, cy, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t, cells)); },
      &HeroHalo);
}

// ---- the animations -----------------------------------------------------

HeroPose Standing(int t, int n) {
  HeroPose p;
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

HeroPose Walking(int t, int n) {
  HeroPose p;
  double ph = 2 * Pi * t / n;
  StrideLegs(p, {0, 26, 6, 38, 1.4}, ph);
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

HeroPose Dashing(int t, int n) {
  HeroPose p;
  double ph = 2 * Pi * t / n;
  StrideLegs(p, {10, 36, 14, 60, 1.2}, ph);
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
HeroPose InAir(int t, int) {
  struct AirKey : Key {
    double scarf, anchor;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, sword; scarf, anchor
  static const AirKey keys[4] = {
      {{4, 0, 0, 1, {40, 120}, {-70, -40}, {70, 10}, {10, -40}, 150}, 0.2, -50},   // rising
      {{8, 0, 0, 1, {50, 110}, {-80, -70}, {56, -4}, {-10, -50}, 150}, 0.5, -25},  // near the top
      {{6, 0, 0, 0, {20, 70}, {-100, -120}, {44, 4}, {-20, -30}, 140}, 0.8, 10},   // apex
      {{0, 0, 0, -1, {20, 45}, {-120, -150}, {22, 10}, {-6, -2}, 56}, 1.0, 40},    // falling
  };
  const AirKey& k = keys[t];
  HeroPose p;
  SetKey(p, k);
  p.grounded = false;
  p.scarfWind = k.scarf;
  p.scarfPhase = t / 4.0;
  p.anchorSwing = k.anchor;
  return p;
}

// Hurt: snapped back by the blow, then doubling over and catching himself.
HeroPose Hurt(int t, int) {
  struct HurtKey : Key {
    bool shut;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, sword; eyes shut
  static const HurtKey keys[4] = {
      {{-30, -22, 0, 6, {110, 125}, {140, 170}, {40, 10}, {16, -20}, 120}, true},  // struck
      {{-18, -14, 1, 3, {80, 120}, {110, 150}, {34, 4}, {8, -30}, 130}, true},     // thrown back
      {{12, 16, -2, 3, {20, 36}, {-30, 10}, {22, -10}, {-10, -40}, 40}, true},     // doubling
      {{6, 6, -1, 3, {10, 40}, {-20, 0}, {16, 0}, {-14, -30}, 60}, false},         // catching
  };
  const HurtKey& k = keys[t];
  HeroPose p;
  SetKey(p, k);
  p.eyesShut = k.shut;
  p.grounded = false;
  p.scarfWind = 0.9 - t * 0.15;
  p.scarfPhase = t / 4.0;
  p.anchorSwing = 50 - t * 15;
  return p;
}

// A slash, time step t of 6: wind-up, the swing over three cells, recovery.
// Rows: lean, tilt, bx, by, near arm (swung with the sword), far arm, near
// leg, far leg, sword; trail from, strength.
struct SlashKey : Key {
  double trailFrom;  // < -900 for no trail
  double strength;
};

HeroPose FromKey(const SlashKey& k, bool air, double ph, double trailWidth, int sparks) {
  HeroPose p;
  SetKey(p, k);
  SwingArm(p, k.sword, 18);
  p.grounded = !air;
  p.scarfWind = 0.6;
  p.scarfPhase = ph;
  p.anchorSwing = -20;
  if (k.trailFrom > -900) {
    p.trail.on = true;
    p.trail.from = k.trailFrom + (k.trailFrom - k.sword) * 0.35;  // a longer tail
    p.trail.to = k.sword;
    p.trail.outer = Body.upperArm + Body.foreArm + BladeLen + 3;
    p.trail.strength = k.strength;
    p.trail.width = trailWidth;
    p.trail.sparks = p.trail.strength >= 1.0 ? sparks : 0;
  }
  return p;
}

constexpr double NoTrail = -999;

// First slash: a fast diagonal cut from high in front down through the foe.
// The 80-pixel cells leave about 28 px above the shoulder, so the blade never
// rises past 115 degrees there.
HeroPose Slash1(int t, bool air) {
  static const SlashKey keys[6] = {
      {{-4, 0, -2, 0, {}, {30, 60}, {10, -4}, {-22, -30}, -40}, NoTrail, 0},
      {{4, 0, 0, 0, {}, {10, 40}, {20, 4}, {-20, -28}, 115}, NoTrail, 0},
      {{12, 0, 3, 0, {}, {-20, -5}, {32, 8}, {-26, -34}, 75}, 118, 1.0},
      {{18, 0, 5, 0, {}, {-40, -20}, {38, 10}, {-30, -40}, 32}, 95, 1.0},
      {{16, 0, 5, 0, {}, {-30, -10}, {36, 10}, {-28, -38}, 46}, 75, 0.45},
      {{10, 0, 3, 0, {}, {-20, 0}, {26, 8}, {-22, -30}, 50}, NoTrail, 0},
  };
  SlashKey k = keys[t];
  if (air) {
    k.nearLeg = {50, 0};
    k.farLeg = {-10, -42};
    k.by += 4;  // the air cell is only 80 high: keep the hair inside it
  }
  return FromKey(k, air, t / 6.0, 7, 2);
}

// Second slash: a rising cut from low in front up over the head; in the air,
// where the cell is lower, it stops level with the shoulder.
HeroPose Slash2(int t, bool air) {
  static const SlashKey keys[6] = {
      {{20, 0, 2, 0, {}, {10, 40}, {40, 6}, {-26, -40}, 84}, NoTrail, 0},
      {{14, 0, 3, 1, {}, {0, 20}, {36, 6}, {-24, -36}, 80}, 50, 0.6},
      {{0, 0, 3, 0, {}, {-20, -10}, {26, 4}, {-20, -30}, 100}, 36, 1.0},
      {{-8, 0, 2, -1, {}, {-40, -30}, {16, 2}, {-14, -24}, 158}, 92, 1.0},
      {{-10, 0, 1, -1, {}, {-40, -30}, {14, 2}, {-12, -22}, 150}, 120, 0.45},
      {{-6, 0, 0, 0, {}, {-30, -20}, {14, 4}, {-12, -20}, 142}, NoTrail, 0},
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
  return FromKey(k, air, t / 6.0, 8, 2);
}

// Third slash: the finisher, a heavy overhead cleave with a step in; in the
// air a plunging cut that sweeps on under the feet.
HeroPose Slash3(int t, bool air) {
  static const SlashKey keys[6] = {
      {{-14, 0, -4, -1, {}, {-160, -150}, {12, 2}, {-18, -26}, 205}, NoTrail, 0},
      {{-6, 0, -2, -1, {}, {-120, -110}, {22, 4}, {-20, -30}, 160}, 210, 0.6},
      {{10, 0, 4, 0, {}, {-60, -40}, {38, 10}, {-28, -40}, 120}, 180, 1.0},
      {{24, 0, 9, 2, {}, {-40, -20}, {48, 12}, {-34, -54}, 88}, 122, 1.0},
      {{28, 0, 10, 3, {}, {-30, -10}, {50, 14}, {-36, -60}, 74}, 100, 0.55},
      {{22, 0, 8, 2, {}, {-20, -5}, {44, 12}, {-32, -52}, 74}, NoTrail, 0},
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
  return FromKey(k, air, t / 6.0, 17, 5);
}

HeroPose Ground1(int t, int) { return Slash1(t, false); }
HeroPose Ground2(int t, int) { return Slash2(t, false); }
HeroPose Ground3(int t, int) { return Slash3(t, false); }
HeroPose Air1(int t, int) { return Slash1(t, true); }
HeroPose Air2(int t, int) { return Slash2(t, true); }
HeroPose Air3(int t, int) { return Slash3(t, true); }

// Dash attack: a low lunge that drives the point straight ahead.
HeroPose DashAttack(int t, int) {
  static const double sword[6] = {-80, 92, 90, 90, 80, 60};
  static const double lean[6] = {18, 30, 30, 26, 18, 12};
  static const double bx[6] = {-4, 0, 0, 0, -1, -2};
  HeroPose p;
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
    p.trail.outer = Body.upperArm + Body.foreArm + BladeLen;
    p.trail.width = 5;
    p.trail.strength = 0.8;
  }
  return p;
}

// Anchor throws: six cells of whirling the anchor on its chain, the release
// (the game launches the anchor here) and the follow-through it rests on.
enum class ThrowDir { Forward, Up, Diagonal };

HeroPose Throw(int t, ThrowDir dir, bool air) {
  HeroPose p;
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

HeroPose ThrowGroundF(int t, int) { return Throw(t, ThrowDir::Forward, false); }
HeroPose ThrowGroundU(int t, int) { return Throw(t, ThrowDir::Up, false); }
HeroPose ThrowGroundD(int t, int) { return Throw(t, ThrowDir::Diagonal, false); }
HeroPose ThrowAirF(int t, int) { return Throw(t, ThrowDir::Forward, true); }
HeroPose ThrowAirU(int t, int) { return Throw(t, ThrowDir::Up, true); }
HeroPose ThrowAirD(int t, int) { return Throw(t, ThrowDir::Diagonal, true); }

// Hanging from the hooked anchor: the game pins the chain's near end 10 px
// above the body centre, so the near hand grips there, raised over the head,
// and the body hangs below it with the legs trailing behind; the head leans
// back out of the chain's way. A slow sway over the cells.
constexpr double HangBodyDrop = 25;  // hip below the body centre

HeroPose Hanging(int t, int n) {
  HeroPose p;
  double ph = 2 * Pi * t / n;
  p.grounded = false;
  p.anchorOnBelt = false;
  p.hold = Hold::None;
  p.lean = -14 + 2 * std::sin(ph);
  p.headTilt = -22;
  p.bx = -4;
  p.by = HangBodyDrop - Body.hipY;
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
void DrawBackSword(cairo_t* cr, const HeroPose& p) {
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
  PoseSheet(
      "img/char/m10.png", 6, 140, 110, 70, 50,
      [](cairo_t* cr, int t) {
        HeroPose p = Hanging(t, 6);
        DrawBackSword(cr, p);
        DrawPose(cr, p);
      },
      &HeroHalo);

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
    Stroke(cr, 0.8, Pal::White, 0.8);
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
