// The first boss, Orba: a pale-haired ghost swordswoman in a violet kimono
// and plum hakama, with a long katana and spirit flames about her (the same
// woman as her portrait). A figure on the rig like the swordsman, with her
// own kimono, sleeves, hakama, hair and katana, posed facing right and
// mirrored, so the sheets face left. Her spirits and the glow of her cut are
// light on nothing, for additive blending.
//
// Angles are degrees from straight down, growing towards the front: 0 hangs
// down, 90 points forward, 180 up, -90 back. Most of her sheets play from the
// highest cell down to cell 0 (time step t lands in cell n - 1 - t); the dash
// sheet is also played forwards, so it is a loop either way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses.h"
#include "puppet.h"
#include "toolkit.h"

namespace {

// Her colours: the portrait's.
constexpr Rgb HairPale{0.86, 0.84, 0.96};
constexpr Rgb SkinPale{0.95, 0.90, 0.94};
constexpr Rgb Kimono{0.30, 0.22, 0.48};
constexpr Rgb Hakama{0.46, 0.20, 0.38};
constexpr Rgb Lining{0.80, 0.74, 0.96};
constexpr Rgb Grip{0.20, 0.14, 0.28};

// Body measurements, pixels. The body centre is the hit box centre; her
// soles rest 36.5 below it, so the game's stance 40 above the floor line keeps
// her just clear of it, as a ghost should be.
constexpr Proportions Body{.hipY = 4.5, .torsoLen = 18, .shoulderLen = 14.5, .upperArm = 9.5,
                           .foreArm = 9.5, .thigh = 14.5, .shin = 14.5, .headDist = 9.0,
                           .hipNear = 2.0, .hipFar = -2.5};
constexpr double BladeLen = 30;

// The rig paints her face and the cloth of her kimono; she paints the rest.
const Look OrbaLook{.body = Body,
                    .headRadius = 8.4,
                    .faceInset = 0.5,
                    .colours = {.skin = SkinPale,
                                .skinLit = Lighter(SkinPale, 0.4),
                                .skinShade = Mix(SkinPale, Lining, 0.5),
                                .cloth = Kimono,
                                .clothLit = Lighter(Kimono, 0.35)},
                    .streaks = {24, 12, 12, 4, 14, Lining, 0.6}};

// A spirit flame in body coordinates; behind ones are drawn under the body.
struct Wisp {
  double x, y, r, phase;
  bool behind = false;
};

struct OrbaPose : Pose {
  OrbaPose() : Pose({15, 40}, {-10, 5}, {8, 2}, {-8, -4}) { sword = 40; }
  bool twoHands = false;  // the far hand joins the near one on the grip
  double bladeGlow = 0.15;
  double hairWind = 0.2;   // 0 hangs, 1 streams back, below 0 flung forward
  double hairLift = 0;     // 1 floats up
  double hairPhase = 0;
  double sleeveWind = 0.2;
  std::vector<Wisp> wisps;
  double aura = 0;         // violet glow around her (the charge)
  double auraPhase = 0;
  int afterimages = 0;     // violet ghosts of the body behind her (the dash)
  double flash = 0;        // white over the body (hurt)
  bool palmFlame = false;  // a spirit flame held up in the far hand
  double palmSize = 4;
};

// ---- light ------------------------------------------------------------------

// A crescent of light around (cx, cy) between the screen angles a0 and a1
// (radians, cairo's), its outer rim white. `tail` 0 swells in the middle;
// 1 grows from nothing at a0 to full width at a1, like a blade's wake.
void Crescent(cairo_t* cr, double cx, double cy, double outer, double a0, double a1,
              double width, double strength, double tail, Rgb body, Rgb rim = Pal::White,
              double inner = 0.25) {
  const int slices = 28;
  auto widthAt = [&](double f) {
    double sym = std::pow(std::sin(Pi * f), 0.7);
    double wake = std::pow(f, 0.8) * (f > 0.9 ? std::sqrt((1 - f) / 0.1) * 0.6 + 0.4 : 1.0);
    return width * (sym * (1 - tail) + wake * tail);
  };
  auto alphaAt = [&](double f) {
    double sym = std::pow(std::sin(Pi * f), 0.5);
    double wake = std::min(1.0, 1.4 * std::pow(f, 0.8));
    return strength * (sym * (1 - tail) + wake * tail);
  };
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int i = 0; i < slices; ++i) {
    double f0 = static_cast<double>(i) / slices, f1 = static_cast<double>(i + 1) / slices;
    double t0 = a0 + (a1 - a0) * f0, t1 = a0 + (a1 - a0) * f1;
    auto at = [&](double a, double r) { return Vec{cx + std::cos(a) * r, cy + std::sin(a) * r}; };
    Vec o0 = at(t0, outer), o1 = at(t1, outer);
    Vec i0 = at(t0, outer - widthAt(f0)), i1 = at(t1, outer - widthAt(f1));
    AddLightSlice(mesh, i0, o0, o1, i1, body, rim, alphaAt(f0), alphaAt(f1), inner);
  }
  PaintAndDestroy(cr, mesh);
}

// Her blade's wake, in puppet angles around her shoulder.
void DrawWake(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  const Trail& t = p.trail;
  if (!t.on) return;
  Vec pivot = s.shoulderNear;
  // puppet angle a points along (sin a, cos a): cairo's angle 90 - a
  double a0 = Deg(90 - t.from), a1 = Deg(90 - t.to);
  Crescent(cr, pivot.x, pivot.y, t.outer + 5, a0, a1, t.width + 8, 0.35 * t.strength, 1,
           Pal::Violet);
  Crescent(cr, pivot.x, pivot.y, t.outer, a0, a1, t.width, t.strength, 1, Pal::Magenta);
}

// A spirit flame: a round white-hot head trailing a flickering tongue of
// violet fire up and behind it.
void DrawWispFlame(cairo_t* cr, double x, double y, double r, double phase, double tailAngle,
                   double glow = 0.4) {
  RadialGlow(cr, x, y, r * 2.6, Pal::Violet, glow, 0.1);
  Vec tail = Vec{x, y} + Dir(tailAngle + 14 * std::sin(phase * 2 * Pi)) * (r * 3.0);
  Vec side = Normal(tail - Vec{x, y}) * r;
  Vec bend = Normal(tail - Vec{x, y}) * (r * 0.8 * std::sin(phase * 2 * Pi + 1.3));
  cairo_new_path(cr);
  cairo_move_to(cr, x + side.x, y + side.y);
  Vec m = (Vec{x, y} + tail) * 0.5 + bend;
  cairo_curve_to(cr, m.x + side.x * 0.6, m.y + side.y * 0.6, tail.x, tail.y, tail.x, tail.y);
  cairo_curve_to(cr, tail.x, tail.y, m.x - side.x * 0.4, m.y - side.y * 0.4, x - side.x,
                 y - side.y);
  cairo_arc_negative(cr, x, y, r, std::atan2(-side.y, -side.x), std::atan2(side.y, side.x));
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.2, x, y, r * 3.2);
  AddStop(g, 0, Pal::White, 1);
  AddStop(g, 0.3, Lighter(Pal::Violet, 0.45), 0.95);
  AddStop(g, 1, Pal::Magenta, 0.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RadialGlow(cr, x, y, r * 0.9, Pal::White, 0.9, 0.5);
}

void DrawWisps(cairo_t* cr, const OrbaPose& p, bool behind) {
  FadeNearCellEdges(cr, [&] {
    for (const Wisp& w : p.wisps) {
      if (w.behind == behind) DrawWispFlame(cr, w.x, w.y, w.r, w.phase, 200);
    }
  });
}

void DrawAura(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  if (p.aura <= 0) return;
  FadeNearCellEdges(cr, [&] {
    RadialGlow(cr, s.hip.x, s.hip.y - 6, 58, Pal::Violet, 0.75 * p.aura, 0.05);
    RadialGlow(cr, s.hip.x, s.hip.y - 8, 30, Pal::Magenta, 0.5 * p.aura, 0.1);
    // a ring of fire at her feet, seen from the side
    cairo_save(cr);
    cairo_translate(cr, s.hip.x, 33);
    cairo_scale(cr, 1, 0.22);
    RadialGlow(cr, 0, 0, 46, Pal::Magenta, 0.9 * p.aura, 0.2);
    cairo_restore(cr);
    // tongues rising from it, wandering round
    for (int k = 0; k < 7; ++k) {
      double a = 2 * Pi * (k / 7.0 + p.auraPhase);
      double x = s.hip.x + std::cos(a) * 38;
      double rise = std::fmod(k * 0.37 + p.auraPhase * 2, 1.0);
      double y = 30 - rise * 46 - std::sin(a) * 5;
      double r = (3.4 + 1.2 * std::sin(a)) * (1 - 0.4 * rise);
      DrawWispFlame(cr, x, y, r, p.auraPhase + k * 0.3, 180, 0.5 * p.aura);
    }
  });
}

// ---- the body -----------------------------------------------------------------

void DrawKatana(cairo_t* cr, Vec hand, double angle, double glow) {
  Vec d = Dir(angle);
  Vec n = Normal(d);
  Vec butt = hand - d * 7.5;
  Vec guard = hand + d * 3.0;
  Capsule(cr, butt.x, butt.y, guard.x, guard.y, 3.0, Grip, 0.9);
  for (int i = 0; i < 3; ++i) {  // the wrap's diamonds
    Vec q = butt + d * (2.0 + i * 3.2);
    cairo_arc(cr, q.x, q.y, 0.7, 0, 2 * Pi);
    SetColor(cr, Lining, 0.8);
    cairo_fill(cr);
  }
  // a gently curved blade, the edge on the n side
  auto spine = [&](double f) { return guard + d * (BladeLen * f) - n * (2.2 * f * f); };
  cairo_new_path(cr);
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) {
    double f = static_cast<double>(i) / steps;
    Vec q = spine(f) - n * (1.5 - 0.3 * f);
    if (i == 0) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
  }
  Vec tip = spine(1.0) + d * 3.0 + n * 0.2;
  cairo_line_to(cr, tip.x, tip.y);
  for (int i = steps; i >= 0; --i) {
    double f = static_cast<double>(i) / steps;
    Vec q = spine(f) + n * (1.5 - 0.2 * f);
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_close_path(cr);
  Vec b0 = guard - n * 1.6, b1 = guard + n * 1.6;
  FillOutlined(cr,
               LinearGradient(b0.x, b0.y, b1.x, b1.y,
                              {{0, Pal::SteelDark, 1}, {0.5, Pal::Steel, 1}, {1, Pal::White, 1}}),
               0.9);
  // the spirit along the edge
  cairo_new_path(cr);
  for (int i = 1; i <= steps; ++i) {
    Vec q = spine(static_cast<double>(i) / steps) + n * 0.9;
    if (i == 1) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
  }
  if (glow > 0.3) {
    cairo_save(cr);
    cairo_set_line_width(cr, 5 * glow);
    SetColor(cr, Pal::Violet, 0.45 * glow);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  Stroke(cr, 0.8, Lighter(Pal::Violet, 0.3), 0.5 + 0.5 * std::min(1.0, glow));
  // round guard
  cairo_save(cr);
  cairo_translate(cr, guard.x, guard.y);
  cairo_rotate(cr, std::atan2(d.y, d.x));
  cairo_scale(cr, 1.3, 3.6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 0.8);
}

void DrawBackHair(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  double tilt = p.lean + p.headTilt;
  Vec root = s.head + Dir(180 - tilt - 70) * 5.5;
  for (int lock = 0; lock < 2; ++lock) {
    double len = (lock == 0 ? 30 : 23) + 6 * std::max(0.0, p.hairWind);
    double base = -12 - 78 * p.hairWind - 70 * p.hairLift - lock * 8;
    const int n = 9;
    std::vector<Vec> pts;
    Vec at = root + Vec{0, lock * 2.0};
    for (int i = 0; i <= n; ++i) {
      double f = static_cast<double>(i) / n;
      double wave = std::sin(p.hairPhase * 2 * Pi + f * 4.0 + lock * 1.9) *
                    (5 + 9 * std::fabs(p.hairWind) + 8 * p.hairLift) * f;
      if (i > 0) at = at + Dir(base + wave - 10 * f * (1 - p.hairWind)) * (len / n);
      pts.push_back(at);
    }
    std::vector<Vec> left, right;
    RibbonEdges(pts, [&](double f) { return (lock == 0 ? 6.5 : 4.5) * (1 - 0.6 * f) + 1.0; },
                left, right);
    // ragged ends
    Vec tip = pts.back() + (pts.back() - pts[pts.size() - 2]) * 0.8;
    Vec mid = (left.back() + right.back()) * 0.5;
    Vec tip2 = right.back() + (pts.back() - pts[pts.size() - 2]) * 0.6;
    RibbonOutline(cr, left, right, {tip, mid, tip2});
    double y0 = std::min(pts.front().y, pts.back().y) - 6, y1 = std::max(pts.front().y, pts.back().y) + 6;
    SetLitGradient(cr, y0, y1, lock == 0 ? HairPale : Darker(HairPale, 0.18), 0.3, 0.3);
    FillOutlined(cr, 1.1);
  }
}

// Her head: the rig's face under her own hair, eyes and lips.
void DrawOrbaHead(cairo_t* cr, const Skeleton&, const OrbaPose& p) {
  // the spirit flame she wears at the back of her head
  DrawWispFlame(cr, -8, -5, 2.4, p.hairPhase, 200, 0.3);
  DrawFace(cr, OrbaLook);
  // hair: a cap over the crown and the back, jagged bangs over the brow,
  // one long lock falling by the cheek
  TraceOutline(cr, {-8.8, 5.5},
               {CurveTo(-10.8, -6.0, -4.0, -11.4, 2.5, -10.2),
                CurveTo(7.5, -9.4, 10.0, -5.6, 9.6, -2.8), LineTo(7.4, -4.4), LineTo(6.2, -1.6),
                LineTo(4.0, -4.8), LineTo(1.6, -2.0), LineTo(-0.2, -5.0),
                CurveTo(-3.2, -2.6, -3.6, 3.0, -3.2, 8.0)});
  SetLitGradient(cr, -11, 6, HairPale, 0.4, 0.3);
  FillOutlined(cr, 1.1);
  TraceOutline(cr, {-1.4, -2.0},
               {CurveTo(0.6, 3.0, 0.4, 8.0, -1.0, 12.5),
                CurveTo(-2.6, 8.0, -3.6, 3.0, -4.0, -1.0)});
  SetLitGradient(cr, -2, 12, HairPale, 0.3, 0.3);
  FillOutlined(cr, 0.9);
  // shine
  cairo_move_to(cr, -4.5, -8.2);
  cairo_curve_to(cr, -2, -9.4, 1, -9.6, 3.5, -9.0);
  Stroke(cr, 1.0, Pal::White, 0.85);
  // a narrow magenta eye under a dark lid line
  if (p.eyesShut) {
    cairo_move_to(cr, 2.6, 1.8);
    cairo_curve_to(cr, 3.6, 2.6, 5.0, 2.6, 5.8, 1.6);
    Stroke(cr, 1.1, Pal::Ink);
  } else {
    cairo_move_to(cr, 3.0, 0.2);
    cairo_curve_to(cr, 3.6, 3.0, 5.6, 3.0, 6.4, 0.6);
    cairo_close_path(cr);
    SetColor(cr, Darker(Pal::Magenta, 0.25));
    cairo_fill(cr);
    cairo_arc(cr, 5.2, 1.0, 0.7, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
    cairo_move_to(cr, 2.4, 0.0);
    cairo_curve_to(cr, 3.6, -0.8, 5.6, -0.6, 7.0, 0.6);
    Stroke(cr, 1.3, Pal::Ink);
  }
  // lips, a touch of colour
  cairo_move_to(cr, 5.0, 5.6);
  cairo_line_to(cr, 6.4, 5.4);
  Stroke(cr, 0.9, Pal::Rose, 0.9);
}

void DrawKimono(cairo_t* cr, const Skeleton&, const OrbaPose&) {
  const double top = Body.torsoLen;
  // kimono: narrow shoulders, wrapped front
  TraceOutline(cr, {-5.5, -top + 1},
               {CurveTo(0, -top - 1.2, 5.5, -top + 0.5, 6.0, -top + 4),
                CurveTo(6.6, -10, 5.2, -5, 5.6, 1), LineTo(-6.0, 1),
                CurveTo(-6.6, -6, -7.0, -12, -5.5, -top + 1)});
  FillCloth(cr, OrbaLook, 2);
  // the white under-collar crossing to the front, edged in lining colour
  cairo_move_to(cr, 0.5, -top + 0.5);
  cairo_line_to(cr, 5.2, -5.5);
  Stroke(cr, 2.2, Pal::White);
  cairo_move_to(cr, -1.0, -top + 1.5);
  cairo_line_to(cr, 4.4, -5.0);
  Stroke(cr, 1.0, Lining, 0.9);
  // gold sash with a rose cord
  cairo_rectangle(cr, -6.4, -5.6, 12.6, 5.0);
  SetLitGradient(cr, -5.6, -0.6, Pal::Brass, 0.4, 0.35);
  FillOutlined(cr, 0.9);
  cairo_move_to(cr, -6.0, -3.1);
  cairo_line_to(cr, 6.0, -3.1);
  Stroke(cr, 1.0, Pal::Rose);
}

// The sash bow's two tails behind her, blown with her hair.
void DrawSashTails(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  Vec root = s.hip + Dir(180 - p.lean) * 3 + Vec{-5.5, 0};
  for (int k = 0; k < 2; ++k) {
    double ang = -20 - 60 * std::max(-0.2, p.hairWind) - 40 * p.hairLift - k * 14 +
                 8 * std::sin(p.hairPhase * 2 * Pi + k);
    Vec end = root + Dir(ang) * (k ? 11 : 14);
    Vec n = Normal(end - root) * 1.8;
    cairo_new_path(cr);
    cairo_move_to(cr, root.x + n.x, root.y + n.y);
    cairo_line_to(cr, end.x + n.x * 1.2, end.y + n.y * 1.2);
    cairo_line_to(cr, end.x - n.x * 0.2, end.y - n.y * 0.2);
    cairo_line_to(cr, root.x - n.x, root.y - n.y);
    cairo_close_path(cr);
    SetColor(cr, k ? Darker(Pal::Brass, 0.25) : Pal::Brass);
    FillOutlined(cr, 0.9);
  }
}

// Under her body: her hair and the sash's tails, blown together.
void DrawBehind(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  DrawBackHair(cr, s, p);
  DrawSashTails(cr, s, p);
}

// A hakama leg: wide and pleated, flaring to the hem, with a white sock
// and a dark sandal below.
void DrawHakamaLeg(cairo_t* cr, Vec hip, Vec knee, Vec ankle, const OrbaPose& p, bool near) {
  double shinAngle = (near ? p.nearLeg : p.farLeg).shin;
  Rgb cloth = near ? Hakama : Darker(Hakama, 0.3);
  // the foot stays nearly flat whatever the shin does
  Vec fwd = Dir(90 + 0.25 * shinAngle);
  Vec toe = ankle + fwd * 4.8 + Dir(shinAngle) * 0.6;
  Capsule(cr, ankle.x - fwd.x, ankle.y - fwd.y, toe.x, toe.y, 3.6,
          near ? Pal::White : Darker(Pal::White, 0.25), 1.0);
  Vec hem = ankle - (ankle - knee) * 0.12;
  Vec n1 = Normal(knee - hip), n2 = Normal(hem - knee);
  double wHip = 5.2, wKnee = 6.0, wHem = 7.6;
  cairo_new_path(cr);
  cairo_move_to(cr, hip.x + n1.x * wHip, hip.y + n1.y * wHip);
  cairo_line_to(cr, knee.x + (n1.x + n2.x) * 0.5 * wKnee, knee.y + (n1.y + n2.y) * 0.5 * wKnee);
  cairo_line_to(cr, hem.x + n2.x * wHem, hem.y + n2.y * wHem);
  cairo_curve_to(cr, hem.x + n2.x * 2, hem.y + n2.y * 2 + 1.2, hem.x - n2.x * 2,
                 hem.y - n2.y * 2 + 1.2, hem.x - n2.x * wHem, hem.y - n2.y * wHem);
  cairo_line_to(cr, knee.x - (n1.x + n2.x) * 0.5 * wKnee, knee.y - (n1.y + n2.y) * 0.5 * wKnee);
  cairo_line_to(cr, hip.x - n1.x * wHip, hip.y - n1.y * wHip);
  cairo_close_path(cr);
  double y0 = std::min({hip.y, knee.y, hem.y}), y1 = std::max({hip.y, knee.y, hem.y});
  SetLitGradient(cr, y0 - 4, y1 + 4, cloth, 0.3, 0.3);
  FillOutlined(cr, 1.1);
  // pleats
  for (double side : {-0.45, 0.35}) {
    cairo_move_to(cr, knee.x + n2.x * wKnee * side, knee.y + n2.y * wKnee * side);
    cairo_line_to(cr, hem.x + n2.x * wHem * side * 1.1, hem.y + n2.y * wHem * side * 1.1);
  }
  Stroke(cr, 0.8, Darker(cloth, 0.45), 0.8);
}

// A wide kimono sleeve hanging from the arm, the bare forearm coming out of
// its cuff.
void DrawSleeve(cairo_t* cr, Vec shoulder, Vec elbow, Vec hand, const OrbaPose& p, bool near) {
  Rgb cloth = near ? Kimono : Darker(Kimono, 0.3);
  Vec cuff = elbow + (hand - elbow) * 0.3;
  double drapeAngle = -8 - 70 * p.sleeveWind;
  Vec drape = Dir(drapeAngle);
  double len = 12;
  Vec low1 = cuff + drape * len, low0 = shoulder + drape * (len * 0.5);
  Capsule(cr, shoulder.x, shoulder.y, cuff.x, cuff.y, 6.0, cloth, 1.1);
  cairo_new_path(cr);
  cairo_move_to(cr, shoulder.x, shoulder.y);
  cairo_line_to(cr, cuff.x, cuff.y);
  cairo_curve_to(cr, low1.x, low1.y, low1.x, low1.y, (low1.x + low0.x) / 2, (low1.y + low0.y) / 2 + 1);
  cairo_line_to(cr, low0.x, low0.y);
  cairo_close_path(cr);
  SetLitGradient(cr, std::min(shoulder.y, cuff.y) - 2, std::max(low1.y, low0.y) + 2, cloth, 0.35,
                 0.35);
  FillOutlined(cr, 1.1);
  // pale lining along the hanging edge
  cairo_move_to(cr, low0.x, low0.y);
  cairo_line_to(cr, (low1.x + low0.x) / 2, (low1.y + low0.y) / 2 + 1);
  Stroke(cr, 1.4, Lining, near ? 0.9 : 0.5);
  Capsule(cr, cuff.x, cuff.y, hand.x, hand.y, 3.4, near ? SkinPale : Darker(SkinPale, 0.2), 1.0);
  cairo_arc(cr, hand.x, hand.y, 2.3, 0, 2 * Pi);
  SetColor(cr, near ? SkinPale : Darker(SkinPale, 0.2));
  FillOutlined(cr, 0.9);
}

// The katana in the near hand, the far hand on its grip when she cuts.
void DrawHeld(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  DrawKatana(cr, s.handNear, p.sword, p.bladeGlow);
  if (p.twoHands) {
    Vec grip = s.handNear - Dir(p.sword) * 4.5;
    Arm a = Reach(Body, s.shoulderFar, grip);
    Vec elbow = s.shoulderFar + Dir(a.upper) * Body.upperArm;
    Capsule(cr, elbow.x, elbow.y, grip.x, grip.y, 3.4, Darker(SkinPale, 0.2), 1.0);
  }
}

void DrawPalmFlame(cairo_t* cr, const Skeleton& s, const OrbaPose& p) {
  if (!p.palmFlame) return;
  FadeNearCellEdges(cr, [&] {
    DrawWispFlame(cr, s.handFar.x, s.handFar.y - p.palmSize - 2, p.palmSize, p.hairPhase, 180,
                  0.55);
  });
}

const Figure<OrbaPose> Orba{.look = OrbaLook, .behind = DrawBehind, .arm = DrawSleeve,
                            .leg = DrawHakamaLeg, .torso = DrawKimono, .head = DrawOrbaHead,
                            .held = DrawHeld, .top = DrawPalmFlame, .trail = DrawWake};

// Draws one pose with the body centre at the current origin.
void DrawPose(cairo_t* cr, OrbaPose p) {
  Ground(Body, p);
  if (p.twoHands) {
    // the far arm's own angles only place its sleeve; its hand is on the grip
    Skeleton pre = Build(Body, p);
    p.farArm = Reach(Body, pre.shoulderFar, pre.handNear - Dir(p.sword) * 4.5);
  }
  Skeleton s = Build(Body, p);
  DrawAura(cr, s, p);
  DrawWisps(cr, p, true);
  DrawMotion(cr, Orba, s, p);
  cairo_push_group(cr);
  DrawBody(cr, Orba, s, p);
  cairo_pattern_t* body = cairo_pop_group(cr);
  if (p.afterimages > 0) {
    FadeNearCellEdges(cr, [&] {
      for (int k = p.afterimages; k >= 1; --k) {
        cairo_save(cr);
        cairo_translate(cr, -9.0 * k, 0);
        SetColor(cr, Pal::Violet, 0.42 / k);
        cairo_mask(cr, body);
        cairo_restore(cr);
      }
    });
  }
  cairo_set_source(cr, body);
  cairo_paint(cr);
  if (p.flash > 0) {
    SetColor(cr, Pal::White, p.flash);
    cairo_mask(cr, body);
  }
  cairo_pattern_destroy(body);
  DrawWisps(cr, p, false);
}

using PoseFn = OrbaPose (*)(int t);

void Sheet(const char* path, int w, int h, double cx, double cy, PoseFn pose) {
  PoseSheet(path, 4, w, h, cx, cy, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t)); });
}

// ---- the poses ------------------------------------------------------------------

// Waiting: the blade lowered ahead of her, its point near the ground; her
// hair and sleeves stir and two spirit flames circle her.
OrbaPose Standing(int t) {
  OrbaPose p;
  double ph = t / 4.0;
  double breath = std::sin(ph * 2 * Pi);
  p.lean = 4;
  p.nearLeg = {14, 4};
  p.farLeg = {-12, -10};
  p.nearArm = {26 + breath * 2, 62};
  p.sword = 32 + breath * 2;
  p.farArm = {-16, -4 - breath * 3};
  p.hairWind = 0.28 + 0.08 * breath;
  p.hairPhase = ph;
  p.sleeveWind = 0.15 + 0.08 * breath;
  p.by = -0.6 - 0.6 * breath;  // she hovers a little
  double a = 2 * Pi * ph;
  p.wisps = {{-21 + 3 * std::cos(a), -25 + 3 * std::sin(a), 3.0, ph, true},
             {23 - 3 * std::cos(a), -16 - 3 * std::sin(a), 2.6, ph + 0.5, false}};
  return p;
}

// Hurt: thrown back by the blow in a white flash, then hunched over and
// straightening with the blade up again.
OrbaPose Damaged(int t) {
  struct HurtKey : Key {
    double flash, hair;
    bool shut;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, sword; flash, hair, eyes shut
  static const HurtKey keys[4] = {
      {{-26, -20, -2, 0, {40, 60}, {70, 100}, {40, 12}, {14, -20}, 30}, 0.3, -0.3, true},
      {{-16, -12, -1, 0, {30, 50}, {50, 80}, {32, 6}, {8, -26}, 34}, 0.15, -0.1, true},
      {{14, 14, 1, 0, {10, 30}, {-30, 6}, {22, -8}, {-10, -40}, 40}, 0, 0.5, true},
      {{6, 4, 0, 0, {14, 50}, {-20, 2}, {16, 0}, {-14, -26}, 36}, 0, 0.35, false},
  };
  const HurtKey& k = keys[t];
  OrbaPose p;
  SetKey(p, k);
  p.flash = k.flash;
  p.hairWind = k.hair;
  p.sleeveWind = k.hair;
  p.hairPhase = t / 4.0;
  p.eyesShut = k.shut;
  if (t < 2) p.wisps = {{-20.0 - 4 * t, -30.0 + 3 * t, 2.2, t * 0.3, false}};
  return p;
}

// Charging: a deep stance, the blade drawn back low and brightening, the
// open hand ahead gathering spirits; fire wheels round her feet and her hair
// lifts in the updraught.
OrbaPose Charging(int t) {
  OrbaPose p;
  double ph = t / 4.0;
  double pulse = std::sin(ph * 2 * Pi);
  p.lean = 10;
  p.nearLeg = {42, 10};
  p.farLeg = {-36, -24};
  p.nearArm = {-40, -72};
  p.sword = -96;
  p.farArm = {76 + pulse * 3, 112};
  p.bladeGlow = 0.8 + 0.25 * pulse;
  p.hairWind = 0.2;
  p.hairLift = 0.55 + 0.15 * pulse;
  p.hairPhase = ph;
  p.sleeveWind = 0.3 + 0.1 * pulse;
  p.aura = 0.8 + 0.2 * pulse;
  p.auraPhase = ph / 4;
  p.palmFlame = true;
  p.palmSize = 3.4 + 0.8 * pulse;
  p.eyesShut = true;
  return p;
}

// Dashing: a long low stride, the blade trailing low behind, hair and
// sleeves streaming, violet ghosts of herself left behind.
OrbaPose Dashing(int t) {
  OrbaPose p;
  double ph = 2 * Pi * t / 4;
  StrideLegs(p, {12, 34, 12, 50, 1.2}, ph);
  p.bx = 6;
  p.by = -1;
  p.lean = 24;
  p.headTilt = -12;
  p.nearArm = {-36, -52};
  p.sword = -44;
  p.farArm = {50 + 16 * std::sin(ph), 96 + 12 * std::sin(ph)};
  p.hairWind = 1.0;
  p.hairPhase = t / 4.0;
  p.sleeveWind = 1.0;
  p.afterimages = 2;
  p.streak = true;
  return p;
}

// The jump, over four cells: crouched to spring, launching, tucked as she
// rises, then in the air with the blade raised (the cell she falls and
// lands in).
OrbaPose Jumping(int t) {
  struct JumpKey : Key {
    double hair, lift;
    bool grounded;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, sword; hair, lift, on the ground
  static const JumpKey keys[4] = {
      {{18, 0, 0, 0, {-20, -50}, {40, 70}, {74, -18}, {30, -34}, -55}, 0.35, 0, true},
      {{6, 0, 0, -2, {-30, -40}, {130, 150}, {8, 2}, {-12, -18}, -36}, 0.05, 0, false},
      {{10, 0, 0, -2, {-10, -30}, {-40, -10}, {84, 14}, {46, -28}, -60}, 0.3, 0.3, false},
      {{4, 0, 0, -1, {0, 60}, {-60, -20}, {44, -8}, {-8, -40}, 20}, 0.2, 0.6, false},
  };
  const JumpKey& k = keys[t];
  OrbaPose p;
  SetKey(p, k);
  p.hairWind = k.hair;
  p.hairLift = k.lift;
  p.hairPhase = t / 4.0;
  p.sleeveWind = k.hair + k.lift;
  p.grounded = k.grounded;
  return p;
}

// The cut: both hands raise the blade high behind her, bring it over and
// down through the whole space ahead, and end low with its wake fading.
OrbaPose Cutting(int t) {
  struct CutKey : Key {
    double armBend;
    bool trail;
    double from, strength, hair;
  };
  // lean, tilt, bx, by, near arm (swung), far arm (on the grip), near leg, far leg, sword;
  // elbow bend, trail, from, strength, hair
  static const CutKey keys[4] = {
      {{-8, 0, 0, 0, {}, {}, {26, 6}, {-16, -26}, 205}, 20, false, 0, 0, 0.1},
      {{10, 0, 0, 0, {}, {}, {40, 8}, {-28, -40}, 120}, 10, true, 215, 1.0, 0.5},
      {{22, 0, 0, 0, {}, {}, {56, 14}, {-40, -54}, 52}, 6, true, 200, 1.0, 0.8},
      {{18, 0, 0, 0, {}, {}, {54, 12}, {-38, -52}, 46}, 6, true, 140, 0.45, 0.6},
  };
  const CutKey& k = keys[t];
  OrbaPose p;
  SetKey(p, k);
  SwingArm(p, k.sword, k.armBend);
  p.twoHands = true;
  p.bladeGlow = 0.5 + 0.5 * k.strength;
  p.hairWind = k.hair;
  p.hairPhase = t / 4.0;
  p.sleeveWind = k.hair;
  if (k.trail) {
    p.trail.on = true;
    p.trail.from = k.from;
    p.trail.to = k.sword;
    p.trail.outer = Body.upperArm + Body.foreArm + 3 + BladeLen - 2;
    p.trail.width = 13;
    p.trail.strength = k.strength;
  }
  return p;
}

// Calling the spirits: the free hand raised with a flame on the palm, the
// blade lowered, three flames circling her.
OrbaPose Summoning(int t) {
  OrbaPose p;
  double ph = t / 4.0;
  double pulse = std::sin(ph * 2 * Pi);
  p.lean = -2;
  p.headTilt = 8;
  p.nearLeg = {10, 2};
  p.farLeg = {-10, -8};
  p.nearArm = {-6, 24};
  p.sword = 40;
  p.farArm = {100 + pulse * 4, 140};
  p.palmFlame = true;
  p.palmSize = 4.2 + 0.8 * pulse;
  p.hairLift = 0.35 + 0.1 * pulse;
  p.hairWind = 0.1;
  p.hairPhase = ph;
  p.sleeveWind = 0.1;
  p.eyesShut = true;
  for (int k = 0; k < 3; ++k) {
    double a = 2 * Pi * (k / 3.0 + ph / 3);
    p.wisps.push_back({std::cos(a) * 27, -6 + std::sin(a) * 8 - k * 4, 2.6, ph + k * 0.3,
                       std::sin(a) < 0});
  }
  return p;
}

// ---- the spirits and the glow ----------------------------------------------------

// A rising spirit: a white-hot head with hollow eyes, its violet tail
// licking down behind it as it climbs; eight steps of one flicker.
void DrawSpirit(cairo_t* cr, int cell) {
  double ph = cell / 8.0;
  double sway = std::sin(ph * 2 * Pi);
  double cx = 40, cy = 32;
  double r = 15 + 0.8 * std::sin(ph * 4 * Pi);
  RadialGlow(cr, cx, cy + 8, 36, Pal::Violet, 0.6, 0.05);
  // the tail, two tongues
  for (int k = 0; k < 2; ++k) {
    double tipX = cx + (k ? -1 : 1) * 3 + sway * (k ? -7 : 8);
    double tipY = 74 - k * 8 + 2 * std::sin(ph * 2 * Pi + k);
    double bend = std::sin(ph * 2 * Pi + 1.5 + k) * 6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_curve_to(cr, cx - r, cy + 16, tipX - 4 + bend, tipY - 18, tipX, tipY);
    cairo_curve_to(cr, tipX + 4 + bend, tipY - 18, cx + r, cy + 16, cx + r, cy);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy, 0, tipY);
    AddStop(g, 0, Lighter(Pal::Violet, 0.4), k ? 0.6 : 0.95);
    AddStop(g, 0.6, Pal::Magenta, k ? 0.45 : 0.7);
    AddStop(g, 1, Pal::Magenta, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // the head: added light has no dark to give, so a white-hot core inside
  // a saturated magenta rim carries it over pale sky and pale stone alike
  cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 2, cy - 3, 1, cx, cy, r);
  AddStop(g, 0, Pal::White, 1);
  AddStop(g, 0.5, Pal::White, 1);
  AddStop(g, 0.72, Lighter(Pal::Violet, 0.45), 1);
  AddStop(g, 0.86, Pal::Magenta, 1);
  AddStop(g, 1, Pal::Magenta, 0.85);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // hollow eyes and a wailing mouth: less light, not dark paint
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  for (double ex : {-4.2, 4.2}) {
    cairo_save(cr);
    cairo_translate(cr, cx + ex, cy - 0.5);
    cairo_rotate(cr, ex < 0 ? 0.35 : -0.35);
    cairo_scale(cr, 2.0, 2.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Pal::Ink, 0.6);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 5.5);
  cairo_scale(cr, 1.6, 2.0 + 0.6 * sway);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Pal::Ink, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
  // motes shed as it rises
  Rng rng(4000 + cell);
  for (int i = 0; i < 4; ++i) {
    double mx = cx + rng.Range(-18, 18), my = 48 + rng.Range(0, 22);
    RadialGlow(cr, mx, my, rng.Range(2.0, 3.5), Pal::Violet, 0.8, 0.4);
  }
}

// The glow of her cut, drawn where the game puts it: the cell centre is 20
// ahead of and 20 above her body, so the crescent arcs round her shoulder
// from overhead to low ahead. It shimmers over four steps.
void DrawCutGlow(cairo_t* cr, int cell) {
  int t = 3 - cell;
  double ph = t / 4.0;
  double cx = 100, cy = 92;  // her shoulder, in the left-facing cell
  double a0 = Deg(-92), a1 = Deg(-235);
  double pulse = 0.85 + 0.15 * std::cos(ph * 2 * Pi);
  Crescent(cr, cx, cy, 70, a0, a1, 36, 0.55 * pulse, 0.3, Pal::Violet, Pal::Violet, 0.0);
  Crescent(cr, cx, cy, 65, a0, a1, 22, pulse, 0.3, Pal::Magenta, Lighter(Pal::Violet, 0.7), 0.6);
  Crescent(cr, cx, cy, 63, a0, a1, 7, pulse, 0.3, Pal::Violet, Pal::White, 0.8);
  Crescent(cr, cx, cy, 48, a0 - Deg(10), a1 + Deg(14), 6, 0.6 * pulse, 0.1, Pal::Violet,
           Lighter(Pal::Violet, 0.5), 0.3);
  // light running along the edge, and flames licking off it
  for (int k = 0; k < 3; ++k) {
    double f = std::fmod(ph + k / 3.0, 1.0);
    double a = a0 + (a1 - a0) * (0.15 + 0.75 * f);
    double x = cx + std::cos(a) * 64, y = cy + std::sin(a) * 64;
    RadialGlow(cr, x, y, 9, Pal::Violet, 0.8, 0.35);
    StarPath(cr, x, y, 4, 7, 1.4, ph * Pi);
    SetColor(cr, Pal::White, 0.9);
    cairo_fill(cr);
  }
  Rng rng(5000 + t);
  for (int i = 0; i < 6; ++i) {
    double f = rng.Range(0.1, 0.95);
    double a = a0 + (a1 - a0) * f;
    double rr = 68 + rng.Range(0, 8) + 6 * ph;
    double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    DrawWispFlame(cr, x, y, rng.Range(1.6, 2.6), ph + i * 0.2, 200, 0.35);
  }
}

void Portrait() {
  // the stage 1 boss: a pale-haired ghost swordswoman wreathed in spirit fire
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 30, 4, 32, 30, 40);
  AddStop(bg, 0, Pal::Violet);
  AddStop(bg, 1, Pal::NightDeep);
  Canvas c = StartPortrait(bg);
  cairo_t* cr = c.cr;
  for (int i = 0; i < 5; ++i) RadialGlow(cr, 8 + i * 12, 52 - (i % 2) * 6, 10, Pal::Violet, 0.6);
  // long pale hair behind
  cairo_move_to(cr, 18, 20);
  cairo_curve_to(cr, 8, 34, 10, 52, 16, 60);
  cairo_line_to(cr, 50, 60);
  cairo_curve_to(cr, 54, 48, 52, 32, 44, 20);
  cairo_close_path(cr);
  SetLitGradient(cr, 18, 60, {0.86, 0.84, 0.96}, 0.3, 0.4);
  FillOutlined(cr, 1.2);
  // kimono collar
  cairo_move_to(cr, 14, 60);
  cairo_line_to(cr, 26, 44);
  cairo_line_to(cr, 32, 52);
  cairo_line_to(cr, 38, 44);
  cairo_line_to(cr, 50, 60);
  cairo_close_path(cr);
  SetLitGradient(cr, 44, 60, {0.30, 0.22, 0.48}, 0.3, 0.3);
  FillOutlined(cr, 1.2);
  // face, turned to the left like the fighters
  cairo_arc(cr, 30, 30, 12, 0, 2 * Pi);
  SetLitGradient(cr, 18, 42, {0.95, 0.90, 0.94}, 0.3, 0.15);
  FillOutlined(cr, 1.2);
  cairo_move_to(cr, 18, 28);
  cairo_curve_to(cr, 18, 14, 40, 12, 44, 26);
  cairo_line_to(cr, 38, 22);
  cairo_line_to(cr, 34, 27);
  cairo_line_to(cr, 30, 21);
  cairo_line_to(cr, 24, 27);
  cairo_close_path(cr);
  SetLitGradient(cr, 14, 28, {0.86, 0.84, 0.96}, 0.4, 0.3);
  FillOutlined(cr, 1.1);
  // violet eyes
  for (int e = 0; e < 2; ++e) {
    double ex = e ? 31 : 24;
    cairo_move_to(cr, ex - 2.5, 31);
    cairo_line_to(cr, ex + 2.5, 30);
    SetColor(cr, Pal::Magenta);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
  // spirit flame in the hair
  RadialGlow(cr, 46, 16, 9, Pal::Violet, 0.9, 0.3);
  FinishPortrait(c, Pal::Brass, "img/inter_face/sam/orba_img.png");
}

// The fight's track: D minor with the "in" scale's flat second, shakuhachi
// and koto over taiko, 138 BPM. The taiko and bass stay under the flute so
// the tune carries.
void Score(Song& s) {
  auto intro = ParseChords("Dm Dm Bb A", BarBeat(s, 0), 4);
  auto a = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 4), 4);
  auto b = ParseChords("Gm Dm Bb A Gm Dm Eb A", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Dm Bb Gm A Dm Bb Eb A", BarBeat(s, 20), 4);
  auto brk = ParseChords("Dm Dm Eb A", BarBeat(s, 28), 4);
  auto out = ParseChords("Dm Bb Eb A", BarBeat(s, 32), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &brk, &out}) {
    PadChords(s, Inst::Strings, *ch, 50, 0.16);
    BassLine(s, Inst::Bass, *ch, "R - - R - - 8 - R - - R - - 5 -", 0.25, 38, 0.2);
  }
  for (auto* ch : {&intro, &b, &out})
    Arpeggio(s, Inst::Pluck, *ch, "0 2 1 3 2 4 3 2", 0.5, 62, 0.26, 0.35);
  const char* tune =
      "d5 - - eb5 d5 - a4 - | bb4 - - a4 g4 - - - | d5 - - - g5 - f5 eb5 | d5 - - - - - r r |"
      "a5 - - bb5 a5 - g5 - | f5 - d5 - bb4 - - - | eb5 - - d5 eb5 - g5 - | a5 - - - - - r r";
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.62, -0.05);
  Notes(s, Inst::Shakuhachi, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.56, -0.05);
  Notes(s, Inst::Pluck, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.28, 0.3, 12);
  Notes(s, Inst::Pluck,
        ParseMelody("g5 a5 bb5 a5 g5 d5 bb4 d5 | a5 - d6 - c6 - a5 - | bb5 a5 g5 f5 d5 - f5 - | e5 - a4 - c#5 - e5 - |"
                    "g5 - bb5 - d6 - bb5 - | a5 - f5 - d5 - a4 - | bb4 - eb5 - g5 - bb5 - | a5 - - - c#6 - - -",
                    BarBeat(s, 12), 0.5),
        0.4, -0.2);
  Notes(s, Inst::Shakuhachi,
        ParseMelody("d6:8 | a5:8 | bb5:8 | a5:8 | g5:8 | a5:8 | bb5:8 | c#6:8", BarBeat(s, 12), 0.5),
        0.18, 0.2);
  Lane(s, Drum::Taiko, 0, 28, "x.....x...x.x...", 0.4);
  Lane(s, Drum::Shime, 4, 24, "..x...x...x...xo", 0.36, 0.35);
  Lane(s, Drum::Kick, 4, 24, "x.......x.......", 0.18);
  Lane(s, Drum::Taiko, 28, 3, "x..x..x.x..x.x.x", 0.45);
  Lane(s, Drum::Shime, 28, 4, "xoxoxoxoxoxoxoxo", 0.25, 0.35);
  Lane(s, Drum::Taiko, 31, 1, "x.x.x.x.xxxxxxxx", 0.4);
  Lane(s, Drum::Taiko, 32, 4, "x.....x...x.x...", 0.4);
  for (int bar : {4, 12, 20, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.25, 0.3);
}

void Pictures() {
  // 80 x 80 cells: the body centre is the cell centre.
  Sheet("img/stage1/k00.png", 80, 80, 40, 40, Standing);
  Sheet("img/stage1/k01.png", 80, 80, 40, 40, Damaged);
  Sheet("img/stage1/k07.png", 80, 80, 40, 40, Jumping);
  Sheet("img/stage1/k03.png", 80, 80, 40, 40, Summoning);
  // The dash is also played forwards: its cells are steps 0..3 in order.
  DrawSheet("img/stage1/k05.png", 4, 80, 80, [](cairo_t* cr, int cell) {
    PlaceBody(cr, 80, 40, 40);
    DrawPose(cr, Dashing(cell));
  });
  // The tall sheets are drawn 20 higher than the body, so it stands 20
  // below their centre.
  Sheet("img/stage1/k02.png", 140, 120, 70, 80, Charging);
  Sheet("img/stage1/k06.png", 140, 120, 70, 80, Cutting);
  // Spirits play forwards, (age % 40) / 5.
  DrawAdditiveSheet("img/stage1/k04.png", 8, 80, 80, [](cairo_t* cr, int cell) {
    FadeNearCellEdges(cr, [&] { DrawSpirit(cr, cell); });
  });
  DrawAdditiveSheet("img/stage1/ke00.png", 4, 160, 160, [](cairo_t* cr, int cell) {
    FadeNearCellEdges(cr, [&] { DrawCutGlow(cr, cell); });
  });
  Portrait();
  LabelImage("img/inter_face/ch_name/orbaname.png", 104, 20, Jp("オルバ", "ORBA"), Face::Display,
             17, Pal::White, {0.86, 0.78, 1.0}, 16);
  VictoryCaption("img/inter_face/victory/orba.png", "オルバ", "ORBA");
}

}  // namespace

const BossContent Boss1 = {Pictures, {"bgm/boss_0.ogg", 138, 4, 36, 0.22, Score, 0x7102}};
