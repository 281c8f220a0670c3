// The second boss, Velna: a tall, lean knife thrower of the clock tower in a
// bottle-green tailcoat with brass buttons and long tails, white gloves,
// copper hair in a high ponytail, and silver knives fanned between her
// fingers. She carries a brass pocket watch that stops time. A figure on the
// rig, posed facing right and mirrored, so the sheets face left. Her volley
// glow is light on nothing, for additive blending; her knife points right,
// the way the game turns it.
//
// Angles are degrees from straight down, growing towards the front: 0 hangs
// down, 90 points forward, 180 up, -90 back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses.h"
#include "puppet.h"
#include "toolkit.h"

namespace {

constexpr Rgb Coat{0.08, 0.36, 0.32};
constexpr Rgb Waistcoat{0.12, 0.14, 0.20};
constexpr Rgb Copper{0.86, 0.42, 0.18};
constexpr Rgb SkinWarm{0.98, 0.84, 0.72};
constexpr Rgb Glove{0.94, 0.94, 0.97};
constexpr Rgb Stocking{0.16, 0.15, 0.22};
constexpr Rgb BootBlack{0.14, 0.10, 0.10};
constexpr Rgb Gold{1.00, 0.82, 0.36};

// Taller and leaner than the first boss: long legs, a long torso. The body
// centre is the hit box centre; her ankles rest 31 below it.
constexpr Proportions Body{.hipY = 2.0, .torsoLen = 19, .shoulderLen = 15, .upperArm = 10,
                           .foreArm = 9.5, .thigh = 14.5, .shin = 14.5, .headDist = 8.0,
                           .hipNear = 2.0, .hipFar = -2.5};

const Look VelnaLook{.body = Body,
                     .headRadius = 7.8,
                     .faceInset = 0.5,
                     .colours = {.skin = SkinWarm,
                                 .skinLit = Lighter(SkinWarm, 0.4),
                                 .skinShade = Darker(SkinWarm, 0.18),
                                 .hair = Copper,
                                 .cloth = Coat,
                                 .clothLit = Lighter(Coat, 0.3),
                                 .legs = Stocking,
                                 .boots = BootBlack,
                                 .leather = Glove,
                                 .trim = Pal::Brass},
                     .streaks = {26, 11, 12, 4, 16, Lighter(Coat, 0.5), 0.6}};

struct VelnaPose : Pose {
  VelnaPose() : Pose({10, 20}, {-14, -4}, {6, 2}, {-8, -4}) {}
  int nearKnives = 3;   // fanned in the near hand
  int farKnives = 0;
  double fanAngle = 0;  // the fan's middle knife, puppet angle
  double tailWind = 0.2;  // coat tails and ponytail: 0 hang, 1 stream back
  double tailLift = 0;    // 1 floats up
  double phase = 0;
  double flash = 0;        // white over the body (hurt)
  double aura = 0;         // golden light about her (the charge)
  double dial = 0;         // the clock face behind her (the time stop)
  double dialHand = 0;     // the dial's hand, degrees
  bool watch = false;      // the pocket watch held up in the far hand
  int thrown = 0;          // knives just let go, streaking ahead
  bool streak = false;
};

// ---- knives --------------------------------------------------------------------

// A throwing knife from its grip along the direction d: leaf blade, brass
// guard, dark grip with a ring at the butt.
void DrawKnife(cairo_t* cr, Vec grip, Vec d, double scale = 1.0) {
  Vec n = Normal(d);
  Vec butt = grip - d * (4.5 * scale);
  Vec guard = grip + d * (2.5 * scale);
  Vec tip = guard + d * (13.0 * scale);
  Capsule(cr, butt.x, butt.y, guard.x, guard.y, 2.4 * scale, Waistcoat, 0.7);
  cairo_arc(cr, butt.x, butt.y, 1.3 * scale, 0, 2 * Pi);
  Stroke(cr, 0.8, Pal::Brass);
  Vec mid = guard + d * (6.0 * scale);
  cairo_move_to(cr, guard.x + n.x * 1.6 * scale, guard.y + n.y * 1.6 * scale);
  cairo_line_to(cr, mid.x + n.x * 2.2 * scale, mid.y + n.y * 2.2 * scale);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, mid.x - n.x * 1.4 * scale, mid.y - n.y * 1.4 * scale);
  cairo_line_to(cr, guard.x - n.x * 1.4 * scale, guard.y - n.y * 1.4 * scale);
  cairo_close_path(cr);
  Vec b0 = guard + n * 2, b1 = guard - n * 2;
  FillOutlined(cr,
               LinearGradient(b0.x, b0.y, b1.x, b1.y,
                              {{0, Pal::White, 1}, {0.5, Pal::Steel, 1}, {1, Pal::SteelDark, 1}}),
               0.7);
  Capsule(cr, guard.x + n.x * 3 * scale, guard.y + n.y * 3 * scale, guard.x - n.x * 3 * scale,
          guard.y - n.y * 3 * scale, 1.6 * scale, Pal::Brass, 0.6);
}

// Knives fanned between the fingers, spread 22 degrees apart.
void DrawFan(cairo_t* cr, Vec hand, double angle, int count) {
  for (int k = 0; k < count; ++k) {
    double a = angle + (k - (count - 1) / 2.0) * 22;
    DrawKnife(cr, hand + Dir(a) * 1.5, Dir(a));
  }
}

// ---- light ------------------------------------------------------------------------

// A clock face of light: a ring with twelve ticks and one long hand.
void DrawDial(cairo_t* cr, Vec c, double r, double hand, double strength) {
  RadialGlow(cr, c.x, c.y, r * 1.15, Gold, 0.35 * strength, 0.2);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * Pi);
  Stroke(cr, 2.2, Gold, 0.8 * strength);
  cairo_arc(cr, c.x, c.y, r - 4, 0, 2 * Pi);
  Stroke(cr, 0.8, Pal::White, 0.6 * strength);
  for (int i = 0; i < 12; ++i) {
    Vec d = Dir(i * 30.0);
    Vec a = c + d * (r - 1.5), b = c + d * (r - (i % 3 == 0 ? 7 : 4.5));
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    Stroke(cr, i % 3 == 0 ? 1.8 : 1.0, Pal::White, 0.85 * strength);
  }
  Vec h = c + Dir(hand) * (r - 6);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, h.x, h.y);
  Stroke(cr, 1.6, Pal::White, strength);
  Vec h2 = c + Dir(hand * 0.25 + 60) * (r * 0.5);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, h2.x, h2.y);
  Stroke(cr, 2.2, Gold, strength);
}

// Silver streaks of knives just thrown, ahead of the hand.
void DrawThrown(cairo_t* cr, Vec hand, double angle, int count) {
  for (int k = 0; k < count; ++k) {
    double a = angle + (k - (count - 1) / 2.0) * 9;
    Vec d = Dir(a);
    Vec from = hand + d * (6 + 3 * k), to = from + d * 16;
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    Stroke(cr, 1.6, Pal::Steel, 0.5);
    DrawKnife(cr, to, d, 0.8);
  }
}

// ---- the body ----------------------------------------------------------------------

// Two long coat tails from the back of the hip, and the ponytail, blown
// together.
void DrawBehind(cairo_t* cr, const Skeleton& s, const VelnaPose& p) {
  Vec root = s.hip + Dir(180 - p.lean) * 2 + Vec{-4.5, 0};
  for (int k = 0; k < 2; ++k) {
    double ang = -6 - 70 * p.tailWind - 60 * p.tailLift - k * 10 + 7 * std::sin(p.phase * 2 * Pi + k);
    std::vector<Vec> pts;
    Vec at = root + Vec{k * 1.5, 0};
    const int n = 6;
    for (int i = 0; i <= n; ++i) {
      double f = static_cast<double>(i) / n;
      if (i > 0) at = at + Dir(ang - 12 * f * p.tailWind + 6 * f) * (24.0 / n);
      pts.push_back(at);
    }
    std::vector<Vec> left, right;
    RibbonEdges(pts, [&](double f) { return 3.6 + 1.4 * f; }, left, right);
    RibbonOutline(cr, left, right, {pts.back() + (pts.back() - pts[n - 1]) * 0.4});
    SetLitGradient(cr, root.y - 4, root.y + 26, k ? Darker(Coat, 0.3) : Coat, 0.25, 0.3);
    FillOutlined(cr, 1.0);
    cairo_move_to(cr, left.back().x, left.back().y);
    cairo_line_to(cr, right.back().x, right.back().y);
    Stroke(cr, 1.2, Pal::Brass, 0.9);
  }
  // the ponytail, from the crown
  double tilt = p.lean + p.headTilt;
  Vec crown = s.head + Dir(180 - tilt - 40) * 7.5;
  std::vector<Vec> pts;
  Vec at = crown;
  const int n = 8;
  for (int i = 0; i <= n; ++i) {
    double f = static_cast<double>(i) / n;
    double wave = std::sin(p.phase * 2 * Pi + f * 3.5) * (6 + 10 * p.tailWind) * f;
    // from the crown back and then down, or straight back in a wind
    double hang = -125 + 85 * f;
    double a = hang + (-95 - hang) * std::clamp(p.tailWind, 0.0, 1.0) - 40 * p.tailLift + wave;
    if (i > 0) at = at + Dir(a) * (22.0 / n);
    pts.push_back(at);
  }
  std::vector<Vec> left, right;
  RibbonEdges(pts, [&](double f) { return 3.4 * (1 - 0.7 * f) + 0.6; }, left, right);
  RibbonOutline(cr, left, right, {pts.back() + (pts.back() - pts[n - 1]) * 0.6});
  SetLitGradient(cr, crown.y - 6, crown.y + 24, Copper, 0.35, 0.3);
  FillOutlined(cr, 1.0);
}

// The tailcoat's front over a dark waistcoat, brass buttons, a white cravat.
void DrawCoat(cairo_t* cr, const Skeleton&, const VelnaPose&) {
  const double top = Body.torsoLen;
  TraceOutline(cr, {-5.0, -top + 1},
               {CurveTo(1, -top - 1.4, 6.0, -top + 0.4, 6.2, -top + 4),
                CurveTo(6.6, -10, 4.6, -5, 4.8, 0.5), LineTo(-5.6, 0.5),
                CurveTo(-6.4, -7, -6.8, -13, -5.0, -top + 1)});
  FillCloth(cr, VelnaLook, 1);
  // the waistcoat in the coat's opening
  TraceOutline(cr, {1.0, -top + 2.5}, {LineTo(5.2, -top + 4), LineTo(4.6, 0.5), LineTo(0.4, 0.5)});
  SetLitGradient(cr, -top, 0, Waistcoat, 0.3, 0.2);
  FillOutlined(cr, 0.8);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, 3.2, -12.5 + i * 4.5, 0.9, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    FillOutlined(cr, 0.5);
  }
  // the cravat
  TraceOutline(cr, {1.6, -top + 0.5}, {LineTo(5.6, -top + 1.5), LineTo(4.2, -top + 6), LineTo(2.4, -top + 5)});
  SetColor(cr, Pal::White);
  FillOutlined(cr, 0.7);
  // the belt of knife sheaths
  cairo_move_to(cr, -5.6, -1.2);
  cairo_line_to(cr, 5.0, -1.2);
  Stroke(cr, 2.6, Pal::BrassDark);
}

void DrawVelnaHead(cairo_t* cr, const Skeleton&, const VelnaPose& p) {
  DrawFace(cr, VelnaLook);
  // a short copper cut, swept over the brow, tied up at the back
  TraceOutline(cr, {-8.4, 4.5},
               {CurveTo(-10.2, -6.0, -3.0, -10.0, 3.0, -9.0),
                CurveTo(8.0, -8.2, 9.6, -5.0, 9.2, -1.6), LineTo(5.8, -4.6), LineTo(3.4, -2.4),
                LineTo(1.8, -5.6), CurveTo(-2.6, -3.6, -3.8, 0.6, -4.2, 5.6)});
  SetLitGradient(cr, -11, 5, Copper, 0.35, 0.25);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, -4.0, -7.4);
  cairo_curve_to(cr, -1.5, -8.6, 1.5, -8.6, 4.0, -7.8);
  Stroke(cr, 1.0, Lighter(Copper, 0.6), 0.85);
  // the brass clock-hand pin over the ear
  cairo_move_to(cr, -6.2, -3.0);
  cairo_line_to(cr, -1.4, -7.2);
  Stroke(cr, 1.3, Pal::Brass);
  cairo_arc(cr, -6.2, -3.0, 1.2, 0, 2 * Pi);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 0.5);
  // a sharp amber eye
  if (p.eyesShut) {
    cairo_move_to(cr, 3.2, 1.2);
    cairo_curve_to(cr, 4.2, 2.0, 5.4, 2.0, 6.4, 1.0);
    Stroke(cr, 1.1, Pal::Ink);
  } else {
    cairo_move_to(cr, 3.0, 0.0);
    cairo_line_to(cr, 6.6, -0.4);
    cairo_line_to(cr, 5.8, 2.4);
    cairo_line_to(cr, 3.4, 2.2);
    cairo_close_path(cr);
    SetColor(cr, Gold);
    cairo_fill(cr);
    cairo_arc(cr, 5.0, 1.0, 0.8, 0, 2 * Pi);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
    cairo_move_to(cr, 2.6, -0.6);
    cairo_line_to(cr, 7.0, -1.2);
    Stroke(cr, 1.3, Pal::Ink);
  }
  cairo_move_to(cr, 5.0, 5.0);
  cairo_line_to(cr, 6.6, 4.8);
  Stroke(cr, 0.8, Pal::Rose, 0.9);
}

void DrawHeld(cairo_t* cr, const Skeleton& s, const VelnaPose& p) {
  DrawFan(cr, s.handNear, p.fanAngle, p.nearKnives);
}

void DrawFarHand(cairo_t* cr, const Skeleton& s, const VelnaPose& p) {
  if (p.watch) {
    // the pocket watch on its chain, face out
    Vec w = s.handFar + Vec{0, -3.5};
    RadialGlow(cr, w.x, w.y, 7, Gold, 0.7, 0.3);
    cairo_arc(cr, w.x, w.y, 3.6, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    FillOutlined(cr, 0.8);
    cairo_arc(cr, w.x, w.y, 2.5, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
    cairo_move_to(cr, w.x, w.y);
    cairo_line_to(cr, w.x + 1.6, w.y - 1.2);
    Stroke(cr, 0.6, Pal::Ink);
  }
  DrawFan(cr, s.handFar, p.fanAngle - 20, p.farKnives);
}

const Figure<VelnaPose> Velna{.look = VelnaLook, .behind = DrawBehind, .farHand = DrawFarHand,
                              .torso = DrawCoat, .head = DrawVelnaHead, .held = DrawHeld};

void DrawPose(cairo_t* cr, VelnaPose p) {
  Ground(Body, p);
  Skeleton s = Build(Body, p);
  FadeNearCellEdges(cr, [&] {
    if (p.dial > 0) DrawDial(cr, s.hip + Vec{-2, -8}, 24, p.dialHand, p.dial);
    if (p.aura > 0) {
      RadialGlow(cr, s.hip.x, s.hip.y - 8, 36, Gold, 0.45 * p.aura, 0.1);
      RadialGlow(cr, s.hip.x, s.hip.y - 8, 20, Pal::White, 0.3 * p.aura, 0.2);
    }
    if (p.streak) DrawStreaks(cr, VelnaLook, s);
  });
  cairo_push_group(cr);
  DrawBody(cr, Velna, s, p);
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  if (p.flash > 0) {
    SetColor(cr, Pal::White, p.flash);
    cairo_mask(cr, body);
  }
  cairo_pattern_destroy(body);
  if (p.thrown > 0) {
    FadeNearCellEdges(cr, [&] { DrawThrown(cr, s.handNear, p.fanAngle, p.thrown); });
  }
}

// The body centre sits 39 down the cell: her boots end 36 below it and her
// hair 36 above, clear of the cell's edges.
constexpr double CentreX = 40, CentreY = 39;

using PoseFn = VelnaPose (*)(int t);
void Sheet(const char* path, PoseFn pose) {
  PoseSheet(path, 4, 80, 80, CentreX, CentreY, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t)); });
}
// A sheet the game plays forwards: step t in cell t.
void ForwardSheet(const char* path, PoseFn pose) {
  DrawSheet(path, 4, 80, 80, [&](cairo_t* cr, int cell) {
    PlaceBody(cr, 80, CentreX, CentreY);
    DrawPose(cr, pose(cell));
  });
}

// ---- the poses ------------------------------------------------------------------------

// Waiting: upright, weight on the back leg, a fan of knives low at her side,
// the far hand on her hip; the tails stir.
VelnaPose Standing(int t) {
  VelnaPose p;
  double breath = std::sin(t / 4.0 * 2 * Pi);
  p.lean = 2;
  p.nearLeg = {12, 4};
  p.farLeg = {-8, -6};
  p.nearArm = {14 + breath * 2, 40};
  p.fanAngle = 70 + breath * 4;
  p.farArm = {-30, 40};
  p.tailWind = 0.2 + 0.08 * breath;
  p.phase = t / 4.0;
  return p;
}

VelnaPose Damaged(int t) {
  struct HurtKey : Key {
    double flash;
    bool shut;
  };
  static const HurtKey keys[4] = {
      {{-24, -18, -2, 1, {50, 90}, {60, 110}, {36, 10}, {10, -20}, 0}, 0.35, true},
      {{-14, -10, -1, 1, {40, 70}, {40, 80}, {28, 4}, {6, -24}, 0}, 0.15, true},
      {{16, 12, 1, 0, {10, 30}, {-20, 10}, {20, -8}, {-10, -36}, 0}, 0, true},
      {{6, 4, 0, 0, {14, 40}, {-24, 20}, {14, 0}, {-12, -20}, 0}, 0, false},
  };
  const HurtKey& k = keys[t];
  VelnaPose p;
  SetKey(p, k);
  p.flash = k.flash;
  p.eyesShut = k.shut;
  p.fanAngle = k.nearArm.lower + 20;
  p.tailWind = t < 2 ? -0.1 : 0.4;
  p.phase = t / 4.0;
  return p;
}

// Charging: crouched, arms crossed before her chest with a fan of knives in
// each hand, gold light gathering about her.
VelnaPose Charging(int t) {
  VelnaPose p;
  double pulse = std::sin(t / 4.0 * 2 * Pi);
  p.lean = 12;
  p.nearLeg = {40, 6};
  p.farLeg = {-30, -22};
  p.nearArm = {40, 140};
  p.farArm = {70, 170};
  p.fanAngle = 150;
  p.farKnives = 3;
  p.aura = 0.75 + 0.25 * pulse;
  p.tailWind = 0.3;
  p.tailLift = 0.4 + 0.15 * pulse;
  p.phase = t / 4.0;
  p.eyesShut = true;
  return p;
}

// Dashing: a long low stride, the knives held back low, the tails streaming.
VelnaPose Dashing(int t) {
  VelnaPose p;
  double ph = 2 * Pi * t / 4;
  StrideLegs(p, {12, 36, 12, 50, 1.2}, ph);
  p.bx = 4;
  p.lean = 26;
  p.headTilt = -14;
  p.nearArm = {-40, -20};
  p.fanAngle = -60;
  p.farArm = {50 + 14 * std::sin(ph), 80};
  p.tailWind = 1.0;
  p.phase = t / 4.0;
  p.streak = true;
  return p;
}

// The jump: crouched to spring, launching, tucked as she rises, then open in
// the air (the cell she falls and lands in).
VelnaPose Jumping(int t) {
  struct JumpKey : Key {
    double wind, lift;
    bool grounded;
  };
  static const JumpKey keys[4] = {
      {{18, 0, 0, 0, {-20, 10}, {30, 60}, {70, -20}, {30, -36}, 0}, 0.3, 0, true},
      {{4, 0, 0, 3, {120, 100}, {-130, -150}, {6, 2}, {-10, -16}, 0}, 0.1, 0, false},
      {{10, 0, 0, 4, {20, 80}, {-20, 40}, {86, 10}, {50, -30}, 0}, 0.3, 0.2, false},
      {{4, 0, 0, 3, {40, 80}, {-50, -10}, {40, -10}, {-10, -40}, 0}, 0.2, 0.3, false},
  };
  const JumpKey& k = keys[t];
  VelnaPose p;
  SetKey(p, k);
  p.fanAngle = k.nearArm.lower + 10;
  p.tailWind = k.wind;
  p.tailLift = k.lift;
  p.grounded = k.grounded;
  p.phase = t / 4.0;
  return p;
}

// The throw: the near arm drawn back behind her head, whipped forward and
// let go; the knives streak ahead and the hand follows through.
VelnaPose Throwing(int t) {
  struct ThrowKey : Key {
    int knives, thrown;
    double fan;
  };
  static const ThrowKey keys[4] = {
      {{-10, 6, -1, 0, {-130, -100}, {70, 90}, {24, 6}, {-16, -24}, 0}, 3, 0, -100},
      {{6, 0, 0, 0, {150, 110}, {40, 60}, {34, 8}, {-22, -30}, 0}, 3, 0, 120},
      {{18, -4, 1, 0, {96, 90}, {-20, -10}, {44, 12}, {-30, -42}, 0}, 0, 3, 90},
      {{22, -4, 1, 0, {70, 70}, {-30, -20}, {46, 12}, {-32, -44}, 0}, 0, 1, 90},
  };
  const ThrowKey& k = keys[t];
  VelnaPose p;
  SetKey(p, k);
  p.nearKnives = k.knives;
  p.thrown = k.thrown;
  p.fanAngle = k.fan;
  p.tailWind = 0.3 + 0.15 * t;
  p.phase = t / 4.0;
  return p;
}

// The throw in the air: legs tucked under her, both arms flung out ahead,
// the knives leaving both hands.
VelnaPose AirThrowing(int t) {
  VelnaPose p;
  double f = t / 3.0;
  p.grounded = false;
  p.by = 5;
  p.lean = -6 + 16 * f;
  p.nearLeg = {70, -10};
  p.farLeg = {40, -40};
  p.nearArm = {-120 + 210 * f, -90 + 180 * f};
  p.farArm = {-90 + 160 * f, -60 + 130 * f};
  p.fanAngle = p.nearArm.lower;
  p.nearKnives = t < 2 ? 3 : 0;
  p.thrown = t >= 2 ? 3 : 0;
  p.tailWind = 0.2;
  p.tailLift = 0.6;
  p.phase = t / 4.0;
  return p;
}

// The time stop, played forwards: the pocket watch raised high before a
// clock face of light whose hand sweeps round, the knives held ready.
VelnaPose StoppingTime(int t) {
  VelnaPose p;
  p.lean = -2;
  p.headTilt = 10;
  p.nearLeg = {10, 4};
  p.farLeg = {-10, -6};
  p.farArm = {115, 135};
  p.watch = true;
  p.nearArm = {30, 70};
  p.fanAngle = 80;
  p.dial = 0.75 + 0.08 * t;
  p.dialHand = 90 * t;
  p.tailWind = 0.1;
  p.phase = t / 4.0;
  return p;
}

// The volley glow, where the game puts it: 20 ahead of her body. A fan of
// silver-gold streaks bursts ahead (to the left, the cell's facing) from
// her hand and fades over the four cells the game plays from the last.
void DrawVolleyGlow(cairo_t* cr, int cell) {
  int t = 3 - cell;
  double f = (t + 1) / 4.0;
  Vec hand{70, 56};
  RadialGlow(cr, hand.x, hand.y, 18 + 8 * f, Gold, 0.9 - 0.15 * t, 0.2);
  for (int k = 0; k < 5; ++k) {
    double a = Deg(180 + (k - 2) * 11);
    double from = 8 + 14 * f, to = from + 26 + 10 * f;
    Vec a0{hand.x + std::cos(a) * from, hand.y + std::sin(a) * from};
    Vec a1{hand.x + std::cos(a) * to, hand.y + std::sin(a) * to};
    cairo_pattern_t* g = cairo_pattern_create_linear(a0.x, a0.y, a1.x, a1.y);
    AddStop(g, 0, Gold, 0);
    AddStop(g, 1, Pal::White, 1.0 - 0.2 * t);
    cairo_set_source(cr, g);
    cairo_move_to(cr, a0.x, a0.y);
    cairo_line_to(cr, a1.x, a1.y);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    RadialGlow(cr, a1.x, a1.y, 5, Pal::White, 0.9 - 0.2 * t, 0.4);
  }
  // a ring of sparks spreading from the hand
  Rng rng(7000 + t);
  for (int i = 0; i < 8; ++i) {
    double a = rng.Range(0, 2 * Pi), r = 10 + 22 * f + rng.Range(0, 6);
    StarPath(cr, hand.x + std::cos(a) * r, hand.y + std::sin(a) * r, 4, 3.2, 0.9, a);
    SetColor(cr, Mix(Gold, Pal::White, 0.5), 0.9 - 0.2 * t);
    cairo_fill(cr);
  }
}

void MakeKnife() {
  Canvas c = NewCanvas(40, 16);
  DrawKnife(c.cr, {10, 8}, {1, 0}, 1.45);
  SaveCanvas(c, "img/stage2/naifu.png");
}

void MakePortrait() {
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 30, 4, 32, 30, 40);
  AddStop(bg, 0, Darker(Coat, 0.1));
  AddStop(bg, 1, Pal::NightDeep);
  Canvas c = StartPortrait(bg);
  cairo_t* cr = c.cr;
  DrawDial(cr, {34, 28}, 24, 130, 0.5);
  // the ponytail behind, the coat's collar and cravat below
  cairo_move_to(cr, 40, 14);
  cairo_curve_to(cr, 54, 10, 60, 26, 56, 44);
  cairo_curve_to(cr, 52, 32, 48, 24, 40, 22);
  cairo_close_path(cr);
  SetLitGradient(cr, 10, 44, Copper, 0.35, 0.3);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, 10, 60);
  cairo_line_to(cr, 20, 44);
  cairo_line_to(cr, 30, 50);
  cairo_line_to(cr, 40, 44);
  cairo_line_to(cr, 52, 60);
  cairo_close_path(cr);
  SetLitGradient(cr, 44, 60, Coat, 0.3, 0.3);
  FillOutlined(cr, 1.2);
  cairo_move_to(cr, 26, 46);
  cairo_line_to(cr, 34, 46);
  cairo_line_to(cr, 30, 56);
  cairo_close_path(cr);
  SetColor(cr, Pal::White);
  FillOutlined(cr, 0.8);
  // the face, turned to the left like the fighters
  cairo_arc(cr, 29, 30, 11.5, 0, 2 * Pi);
  SetLitGradient(cr, 18, 42, SkinWarm, 0.3, 0.15);
  FillOutlined(cr, 1.2);
  cairo_move_to(cr, 17, 32);
  cairo_curve_to(cr, 15, 16, 38, 12, 42, 26);
  cairo_line_to(cr, 36, 22);
  cairo_line_to(cr, 31, 26);
  cairo_line_to(cr, 26, 20);
  cairo_line_to(cr, 21, 27);
  cairo_close_path(cr);
  SetLitGradient(cr, 14, 32, Copper, 0.4, 0.3);
  FillOutlined(cr, 1.1);
  for (double ex : {22.0, 29.0}) {
    cairo_move_to(cr, ex - 2.6, 31);
    cairo_line_to(cr, ex + 2.6, 30);
    Stroke(cr, 2.0, Gold);
  }
  // a knife held up by the cheek
  DrawKnife(cr, {46, 44}, Dir(160), 1.3);
  FinishPortrait(c, Pal::Brass, "img/inter_face/sam/velna_img.png");
}

// The fight's track: clockwork harpsichord in C# harmonic minor at 168 BPM,
// with four bars where only the clock ticks.
void Score(Song& s) {
  auto intro = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 0), 4);
  auto a = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 4), 4);
  auto b = ParseChords("A B E C#m F#m G#7 C#m G#7", BarBeat(s, 12), 4);
  auto stop = ParseChords("C#m - - -", BarBeat(s, 20), 4);
  auto a2 = ParseChords("C#m G#7 C#m G#7 A F#m G#7 C#m", BarBeat(s, 24), 4);
  auto c = ParseChords("F#m C#m F#m G#7 A B G#7 G#7", BarBeat(s, 32), 4);
  auto out = ParseChords("C#m G#7 C#m G#7", BarBeat(s, 40), 4);
  for (auto* ch : {&intro, &a, &a2, &out})
    Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 2 1 2 1", 0.5, 61, 0.3, 0.3);
  for (auto* ch : {&b, &c}) Arpeggio(s, Inst::Harpsi, *ch, "0 1 2 3 4 3 2 1", 0.25, 61, 0.25, 0.3);
  for (auto* ch : {&a, &b, &a2, &c, &out})
    BassLine(s, Inst::Bass, *ch, "R . R 5 R . 8 5", 0.5, 37, 0.45);
  for (auto* ch : {&b, &c}) PadChords(s, Inst::Strings, *ch, 56, 0.12);
  PadChords(s, Inst::Pad, stop, 56, 0.2);
  const char* tune =
      "c#5 - g#4 - c#5 d#5 e5 - | d#5 - b#4 - g#4 - - - | e5 - c#5 - e5 f#5 g#5 - | f#5 - d#5 - b#4 - - - |"
      "a5 - g#5 f#5 e5 - c#5 - | f#5 - e5 d#5 c#5 - a4 - | g#4 - b#4 - d#5 - f#5 - | e5 - - - c#5 - - -";
  Notes(s, Inst::Square, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.32, -0.15);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 24), 0.5), 0.3, -0.1, 12);
  Notes(s, Inst::Lead,
        ParseMelody("c#6 - b5 - a5 - e5 - | d#6 - c#6 - b5 - f#5 - | g#5 - - - b5 - e6 - | e6 - - d#6 c#6 - - - |"
                    "a5 - c#6 - f#6 - e6 - | d#6 - c#6 - b#5 - g#5 - | c#6 - - - g#5 - e5 - | b#4 - - - d#5 - g#5 -",
                    BarBeat(s, 12), 0.5),
        0.3, -0.1);
  Notes(s, Inst::Strings,
        ParseMelody("a5:8 | g#5:8 | a5:8 | b#5:8 | c#6:8 | d#6:8 | b#5:8 | g#5:8", BarBeat(s, 32), 0.5),
        0.3, -0.2);
  Lane(s, Drum::Tick, 0, 44, "x.o.x.o.x.o.x.o.", 0.3, 0.45);
  for (int from : {4, 24}) {
    Lane(s, Drum::Kick, from, 16, "x.......x.x.....", 0.6);
    Lane(s, Drum::Snare, from, 16, "....x.......x...", 0.45);
  }
  Lane(s, Drum::Kick, 40, 4, "x.......x.x.....", 0.6);
  Lane(s, Drum::Snare, 40, 3, "....x.......x...", 0.45);
  Lane(s, Drum::Snare, 43, 1, "....x...x.x.xxxx", 0.45);
  Lane(s, Drum::HatClosed, 12, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  Lane(s, Drum::HatClosed, 32, 8, "xoxoxoxoxoxoxoxo", 0.18, -0.3);
  Hit(s, Drum::Anvil, BarBeat(s, 20), 1, 0.3, 0);
  for (int bar : {4, 12, 24, 32}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.3, -0.3);
}

void Pictures() {
  Sheet("img/stage2/teishi.png", Standing);
  Sheet("img/stage2/damage.png", Damaged);
  Sheet("img/stage2/tame.png", Charging);
  Sheet("img/stage2/jump.png", Jumping);
  Sheet("img/stage2/kiru.png", Throwing);
  Sheet("img/stage2/jumpgiri.png", AirThrowing);
  // The dash and the time stop are played forwards.
  ForwardSheet("img/stage2/dash.png", Dashing);
  ForwardSheet("img/stage2/jikanteishi.png", StoppingTime);
  DrawAdditiveSheet("img/stage2/se.png", 4, 120, 120, [](cairo_t* cr, int cell) {
    FadeNearCellEdges(cr, [&] { DrawVolleyGlow(cr, cell); });
  });
  MakeKnife();
  MakePortrait();
  LabelImage("img/inter_face/ch_name/velnaname.png", 104, 20, Jp("ヴェルナ", "VELNA"),
             Face::Display, 17, Pal::White, Lighter(Gold, 0.3), 16);
  VictoryCaption("img/inter_face/victory/velna.png", "ヴェルナ", "VELNA");
}

}  // namespace

const BossContent Boss2 = {Pictures, {"bgm/boss_1.ogg", 168, 4, 44, 0.2, Score, 0x7103}};
