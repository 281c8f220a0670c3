// The fourth boss, Dorma: a hulking iron-clad brute of the caldera, squat
// and broad, with a horned helm, a black beard, a scorched red cape and an
// iron ball on a chain wound round his right forearm. A figure on the rig,
// with his own barrel breastplate, thick limbs, heavy boots and head, posed
// facing right and mirrored, so the sheets face left. The ball and the chain
// link are props the game draws on their own; in the sheets only the end of
// the chain leaves his fist, toward where the ball will be.
//
// Angles are degrees from straight down, growing towards the front: 0 hangs
// down, 90 points forward, 180 up, -90 back. The sheets play from the
// highest cell down to cell 0 (time step t lands in cell n - 1 - t), except
// the dash and the guard, played forwards.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses.h"
#include "puppet.h"
#include "toolkit.h"

namespace {

constexpr Rgb SkinTan{0.78, 0.55, 0.40};
constexpr Rgb Armour{0.44, 0.46, 0.54};
constexpr Rgb Rust{0.70, 0.38, 0.18};
constexpr Rgb Cape{0.58, 0.13, 0.12};
constexpr Rgb Breeches{0.30, 0.22, 0.18};
constexpr Rgb Fur{0.46, 0.35, 0.25};
constexpr Rgb Beard{0.17, 0.12, 0.12};
constexpr Rgb ChainIron{0.48, 0.49, 0.55};

// Short legs, a long barrel of a body and a small head make him read
// heavy. His soles rest 36 below the body centre, just over the floor line.
constexpr Proportions Body{.hipY = 9, .torsoLen = 21, .shoulderLen = 17, .upperArm = 12,
                           .foreArm = 12, .thigh = 11.5, .shin = 10.5, .headDist = 8,
                           .hipNear = 4.5, .hipFar = -4.5};

const Look DormaLook{.body = Body,
                     .headRadius = 7.6,
                     .faceInset = 0.6,
                     .colours = {.skin = SkinTan,
                                 .skinLit = Lighter(SkinTan, 0.35),
                                 .skinShade = Darker(SkinTan, 0.3)},
                     .streaks = {22, 11, 16, 5, 14, Pal::Sunset, 0.6}};

struct DormaPose : Pose {
  DormaPose() : Pose({14, 40}, {-12, 14}, {24, 4}, {-18, -8}) {}
  double capeWind = 0.2;  // 0 hangs, 1 streams back
  double capePhase = 0;
  bool chainOut = false;  // the chain runs off from the fist toward the ball
  double chainAngle = 8;  // where the chain's end leaves the fist
  double chainLen = 14;
  bool twoHands = false;  // the far fist on the chain beside the near one
  double whirl = 0;       // strength of the whoosh round the chain
  double whirlPhase = 0;
  double flash = 0;       // white over the body (hurt)
  bool dust = false;      // a puff of dust kicked up at the front foot
};

// ---- the chain and the ball ---------------------------------------------------

// One link of the chain lying along +x about the origin: flat links show
// their hole, edge-on ones are a bar.
void DrawLink(cairo_t* cr, double length, double thickness, bool flat) {
  if (flat) {
    cairo_save(cr);
    cairo_scale(cr, length / 2, thickness / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_scale(cr, length / 2 - thickness * 0.32, thickness / 2 - thickness * 0.32);
    cairo_arc_negative(cr, 0, 0, 1, 2 * Pi, 0);
    cairo_restore(cr);
  } else {
    RoundedRect(cr, -length / 2, -thickness * 0.2, length, thickness * 0.4, thickness * 0.2);
  }
  SetLitGradient(cr, -thickness / 2, thickness / 2, ChainIron, 0.5, 0.4);
  FillOutlined(cr, 0.8);
}

// A run of links from `from` along the puppet angle, alternating flat and
// edge-on.
void DrawChainRun(cairo_t* cr, Vec from, double angle, double length, double link = 6) {
  Vec d = Dir(angle);
  int n = std::max(1, static_cast<int>(length / (link * 0.75)));
  for (int i = n - 1; i >= 0; --i) {
    Vec c = from + d * (link * 0.75 * i + link / 2);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    DrawLink(cr, link, link * 0.62, i % 2 == 0);
    cairo_restore(cr);
  }
}

// The iron ball: a dark sphere banded with rivets, lit from the upper left,
// with a glint of the caldera's fire on its lower rim.
void DrawIronBall(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
  // lit from behind as well, so its edge reads on the dark arena
  AddStop(g, 0, Lighter(Armour, 0.55));
  AddStop(g, 0.45, Armour);
  AddStop(g, 0.8, Darker(Armour, 0.3));
  AddStop(g, 1, Lighter(Armour, 0.6));
  FillOutlined(cr, g, 1.6);
  // two iron bands crossing, seen round the sphere
  for (double tilt : {0.0, Pi / 2}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt + 0.35);
    cairo_scale(cr, r * 0.32, r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    Stroke(cr, 3.2, Pal::Ink, 0.9);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt + 0.35);
    cairo_scale(cr, r * 0.32, r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    Stroke(cr, 1.8, Darker(Rust, 0.2), 0.95);
  }
  // rivets
  for (int i = 0; i < 10; ++i) {
    double a = 2 * Pi * i / 10 + 0.2;
    double x = cx + std::cos(a) * r * 0.72, y = cy + std::sin(a) * r * 0.72;
    cairo_arc(cr, x, y, r * 0.075, 0, 2 * Pi);
    SetLitGradient(cr, y - 2, y + 2, Pal::SteelDark, 0.6, 0.3);
    FillOutlined(cr, 0.5);
  }
  // highlight and fire glint
  cairo_arc(cr, cx - r * 0.38, cy - r * 0.42, r * 0.2, 0, 2 * Pi);
  SetColor(cr, Pal::White, 0.5);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r - 2, Deg(30), Deg(120));
  Stroke(cr, 2.0, Pal::Fire, 0.55);
}

// ---- the body -----------------------------------------------------------------

void DrawCape(cairo_t* cr, const Skeleton& s, const DormaPose& p) {
  Vec root = s.neck + Dir(-90 - p.lean) * 3;
  double len = 30;
  const int n = 8;
  std::vector<Vec> pts;
  Vec at = root;
  for (int i = 0; i <= n; ++i) {
    double f = static_cast<double>(i) / n;
    double ang = -8 - 80 * p.capeWind * f - 6 * f + 10 * std::sin(p.capePhase * 2 * Pi + f * 4) * f;
    if (i > 0) at = at + Dir(ang) * (len / n);
    pts.push_back(at);
  }
  std::vector<Vec> left, right;
  RibbonEdges(pts, [&](double f) { return 6 + 5 * f; }, left, right);
  // a ragged, scorched hem
  Vec d = pts.back() - pts[pts.size() - 2];
  Vec tip1 = left.back() + d * 0.9, tip2 = pts.back() + d * 0.3, tip3 = right.back() + d * 1.1;
  RibbonOutline(cr, left, right, {tip1, pts.back() - d * 0.2, tip2, (tip3 + pts.back()) * 0.5, tip3});
  double y0 = std::min(root.y, pts.back().y) - 6, y1 = std::max(root.y, pts.back().y) + 6;
  SetLitGradient(cr, y0, y1, Cape, 0.25, 0.4);
  FillOutlined(cr, 1.1);
  // embers smouldering at the hem
  for (Vec q : {tip1, tip3}) RadialGlow(cr, q.x, q.y, 2.2, Pal::Fire, 0.7, 0.4);
}

// The barrel breastplate over a broad chest, the fur collar and the wide
// belt, in the torso's frame (origin at the hip, up is -y).
void DrawBreastplate(cairo_t* cr, const Skeleton&, const DormaPose&) {
  const double top = Body.torsoLen;
  TraceOutline(cr, {-11, -top + 2},
               {CurveTo(-4, -top - 2.5, 7, -top - 2, 11.5, -top + 3),
                CurveTo(15.5, -12, 14.5, -4, 11.5, 1.5), LineTo(-10.5, 1.5),
                CurveTo(-13, -6, -13.5, -13, -11, -top + 2)});
  cairo_pattern_t* plate = LinearGradient(10, -top, -8, 2,
                                          {{0, Lighter(Armour, 0.45), 1},
                                           {0.45, Armour, 1},
                                           {1, Darker(Armour, 0.45), 1}});
  FillOutlined(cr, plate, 1.3);
  // the plate's ridge and its rivets
  cairo_move_to(cr, 5.5, -top + 1);
  cairo_curve_to(cr, 10, -13, 9.5, -7, 7.5, -2);
  Stroke(cr, 1.0, Lighter(Armour, 0.6), 0.8);
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, -8.5 + i * 5.5, -top + 3.2 + (i == 3 ? 1.2 : 0), 0.9, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    cairo_fill(cr);
  }
  // fur collar
  cairo_new_path(cr);
  for (int i = 0; i <= 8; ++i) {
    double x = -11 + i * 2.8, y = -top + 1 + (i % 2 ? 2.6 : -0.8);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, 10, -top - 3.2);
  cairo_curve_to(cr, 4, -top - 6, -6, -top - 5.5, -11, -top - 1.5);
  cairo_close_path(cr);
  SetLitGradient(cr, -top - 6, -top + 4, Fur, 0.35, 0.3);
  FillOutlined(cr, 1.0);
  // the wide belt and its buckle
  cairo_rectangle(cr, -11.5, -4.5, 24, 6);
  SetLitGradient(cr, -4.5, 1.5, Pal::Leather, 0.3, 0.35);
  FillOutlined(cr, 1.0);
  RoundedRect(cr, 5.5, -5.5, 6.5, 8, 1.2);
  SetLitGradient(cr, -5.5, 2.5, Rust, 0.45, 0.3);
  FillOutlined(cr, 0.9);
  // iron tassets over the hips
  for (int k = 0; k < 2; ++k) {
    double x0 = k ? 1.5 : -10.5;
    TraceOutline(cr, {x0, 1.5}, {LineTo(x0 + 10, 1.5), LineTo(x0 + 9, 8.5), LineTo(x0 + 1, 8)});
    SetLitGradient(cr, 1.5, 8.5, k ? Armour : Darker(Armour, 0.2), 0.4, 0.3);
    FillOutlined(cr, 1.0);
  }
}

// A small head for so big a body: a black beard down over the chest, a
// horned iron helm low over one fierce, ember-lit eye.
void DrawDormaHead(cairo_t* cr, const Skeleton&, const DormaPose& p) {
  DrawFace(cr, DormaLook);
  // beard
  TraceOutline(cr, {-2.5, 2.6},
               {CurveTo(1, 5.0, 5, 4.6, 8.2, 3.4), CurveTo(9.2, 7, 7.5, 11, 3.5, 13.5),
                LineTo(2.5, 10.5), LineTo(0.5, 12.5), CurveTo(-2, 9, -3.8, 6, -2.5, 2.6)});
  SetLitGradient(cr, 0, 13.5, Beard, 0.3, 0.2);
  FillOutlined(cr, 1.0);
  // moustache
  cairo_move_to(cr, 3.4, 4.2);
  cairo_curve_to(cr, 5.5, 3.2, 7.5, 3.4, 9.0, 5.4);
  Stroke(cr, 1.6, Lighter(Beard, 0.15));
  // helm: an iron cap to the brow, with a nose guard and a rim
  TraceOutline(cr, {-8.6, 1.5},
               {CurveTo(-9.5, -7.5, -3, -10.5, 2, -10.2), CurveTo(7, -9.8, 9.6, -5.5, 9.4, -1.6),
                LineTo(6.4, -1.2), LineTo(6.0, 2.6), LineTo(4.6, 2.6), LineTo(4.4, -1.0),
                LineTo(-3.5, -0.5), LineTo(-4.5, 2.5)});
  SetLitGradient(cr, -10.5, 2.6, Armour, 0.5, 0.35);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, -8.8, -1.2);
  cairo_curve_to(cr, -3, -3.2, 4, -3.2, 9.4, -1.8);
  Stroke(cr, 1.3, Rust, 0.9);
  // horns, curving up and forward
  for (int k = 0; k < 2; ++k) {
    double bx = k ? 4.5 : -3.5, lift = k ? 0 : 1.5;
    Rgb horn = k ? Lighter(Pal::Glow, 0.3) : Mix(Pal::Glow, Pal::EarthDark, 0.4);
    TraceOutline(cr, {bx - 2.2, -8.5 + lift},
                 {CurveTo(bx - 4.5, -13 + lift, bx - 1.5, -16.5 + lift, bx + 3.5, -16.0 + lift),
                  CurveTo(bx + 0.5, -14.5 + lift, bx + 0.2, -12 + lift, bx + 2.0, -9.2 + lift)});
    SetLitGradient(cr, -16.5 + lift, -8.5 + lift, horn, 0.3, 0.45);
    FillOutlined(cr, 0.9);
  }
  // the eye under the brow: an ember, shut tight when struck
  if (p.eyesShut) {
    cairo_move_to(cr, 2.6, 0.4);
    cairo_line_to(cr, 5.6, 0.9);
    Stroke(cr, 1.2, Pal::Ink);
  } else {
    cairo_arc(cr, 4.4, 0.5, 1.3, 0, 2 * Pi);
    SetColor(cr, Pal::Fire);
    cairo_fill(cr);
    cairo_arc(cr, 4.6, 0.3, 0.5, 0, 2 * Pi);
    SetColor(cr, Pal::Glow);
    cairo_fill(cr);
  }
}

// A thick bare upper arm under an iron pauldron, an iron gauntlet and a
// big fist; the near forearm has the chain wound round it.
void DrawHeavyArm(cairo_t* cr, Vec shoulder, Vec elbow, Vec hand, const DormaPose&, bool near) {
  Rgb skin = near ? SkinTan : Darker(SkinTan, 0.28);
  Rgb iron = near ? Armour : Darker(Armour, 0.3);
  Capsule(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 9.0, skin, 1.2);
  Capsule(cr, elbow.x, elbow.y, hand.x, hand.y, 8.2, iron, 1.2);
  if (near) {
    // the chain wound round the gauntlet
    for (double f : {0.3, 0.55, 0.8}) {
      Vec q = elbow + (hand - elbow) * f;
      cairo_save(cr);
      cairo_translate(cr, q.x, q.y);
      cairo_rotate(cr, std::atan2(hand.y - elbow.y, hand.x - elbow.x) + Pi / 2 + 0.3);
      DrawLink(cr, 9.5, 3.4, true);
      cairo_restore(cr);
    }
  }
  cairo_arc(cr, hand.x, hand.y, 4.6, 0, 2 * Pi);
  SetLitGradient(cr, hand.y - 4.6, hand.y + 4.6, near ? Pal::Leather : Darker(Pal::Leather, 0.3),
                 0.35, 0.3);
  FillOutlined(cr, 1.1);
  // the pauldron, a dome of iron over the shoulder
  Vec top = shoulder + (elbow - shoulder) * 0.18;
  cairo_save(cr);
  cairo_translate(cr, top.x, top.y);
  cairo_rotate(cr, std::atan2(elbow.y - shoulder.y, elbow.x - shoulder.x) - Pi / 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 8.2, Pi * 0.95, Pi * 2.05);
  cairo_curve_to(cr, 7, 4.5, -7, 4.5, -8.2, 0.4);
  cairo_close_path(cr);
  cairo_restore(cr);
  SetLitGradient(cr, top.y - 8, top.y + 5, iron, 0.5, 0.35);
  FillOutlined(cr, 1.2);
  if (near) {
    cairo_arc(cr, top.x, top.y - 1, 1.0, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    cairo_fill(cr);
  }
}

// Thick legs in dark breeches, iron greaves and broad iron-toed boots.
void DrawHeavyLeg(cairo_t* cr, Vec hip, Vec knee, Vec ankle, const DormaPose& p, bool near) {
  double shin = (near ? p.nearLeg : p.farLeg).shin;
  Rgb cloth = near ? Breeches : Darker(Breeches, 0.3);
  Rgb iron = near ? Armour : Darker(Armour, 0.3);
  Capsule(cr, hip.x, hip.y, knee.x, knee.y, 10.5, cloth, 1.2);
  Capsule(cr, knee.x, knee.y, ankle.x, ankle.y, 9.0, iron, 1.2);
  Vec fwd = Dir(90 + 0.3 * shin);
  Vec toe = ankle + fwd * 6.5 + Dir(shin) * 0.8;
  Capsule(cr, ankle.x - fwd.x * 2.5, ankle.y - fwd.y * 2.5, toe.x, toe.y, 6.6, iron, 1.2);
  cairo_arc(cr, knee.x, knee.y, 3.6, 0, 2 * Pi);
  SetLitGradient(cr, knee.y - 3.6, knee.y + 3.6, Rust, 0.4, 0.3);
  FillOutlined(cr, 0.9);
}

// The chain's end leaving the fist, and the far fist beside the near one
// when both hold it.
void DrawHeldChain(cairo_t* cr, const Skeleton& s, const DormaPose& p) {
  DrawChainRun(cr, s.handNear, p.chainAngle, p.chainLen);
  if (p.twoHands) {
    Vec grip = s.handNear - Dir(p.chainAngle) * 5.5;
    cairo_arc(cr, grip.x, grip.y, 4.2, 0, 2 * Pi);
    SetLitGradient(cr, grip.y - 4, grip.y + 4, Darker(Pal::Leather, 0.3), 0.3, 0.3);
    FillOutlined(cr, 1.0);
  }
}

// The whoosh of the chain whirling: pale arcs round the fist.
void DrawWhirl(cairo_t* cr, const Skeleton& s, const DormaPose& p) {
  if (p.whirl <= 0) return;
  Vec c = s.handNear + Dir(p.chainAngle) * 10;
  for (int k = 0; k < 3; ++k) {
    double a0 = 2 * Pi * (p.whirlPhase + k / 3.0);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 17 + 3 * k, a0, a0 + 1.6);
    cairo_restore(cr);
    Stroke(cr, 1.6 - 0.3 * k, Lighter(Pal::Sunset, 0.4), p.whirl * (0.8 - 0.2 * k));
  }
}

void DrawDust(cairo_t* cr, const Skeleton& s, const DormaPose& p) {
  if (!p.dust) return;
  Vec foot = s.ankleNear.y > s.ankleFar.y ? s.ankleNear : s.ankleFar;
  for (int k = 0; k < 3; ++k) {
    RadialGlow(cr, foot.x - 6 - k * 6, foot.y + 1 - k * 1.5, 4.5 - k, Mix(Pal::Earth, Pal::Stone, 0.5),
               0.55, 0.6);
  }
}

const Figure<DormaPose> Dorma{.look = DormaLook, .behind = DrawCape, .arm = DrawHeavyArm,
                             .leg = DrawHeavyLeg, .torso = DrawBreastplate,
                             .head = DrawDormaHead, .held = DrawHeldChain};

void DrawPose(cairo_t* cr, DormaPose p) {
  Ground(Body, p);
  if (p.twoHands) {
    Skeleton pre = Build(Body, p);
    p.farArm = Reach(Body, pre.shoulderFar, pre.handNear - Dir(p.chainAngle) * 5.5);
  }
  Skeleton s = Build(Body, p);
  FadeNearCellEdges(cr, [&] {
    DrawDust(cr, s, p);
    DrawWhirl(cr, s, p);
    if (p.streak) DrawStreaks(cr, DormaLook, s);
  });
  cairo_push_group(cr);
  DrawBody(cr, Dorma, s, p);
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  if (p.flash > 0) {
    SetColor(cr, Pal::White, p.flash);
    cairo_mask(cr, body);
  }
  cairo_pattern_destroy(body);
}

// Puts the near fist on a point of the body's frame.
void FistAt(DormaPose& p, Vec target, double bend = 1) {
  Skeleton pre = Build(Body, p);
  p.nearArm = Reach(Body, pre.shoulderNear, target, bend);
}

// ---- the poses ------------------------------------------------------------------

// Waiting: a wide, sunk stance, the chain hanging from the near fist, the
// shoulders heaving with each breath.
DormaPose Standing(int t) {
  DormaPose p;
  double breath = std::sin(t / 4.0 * 2 * Pi);
  p.lean = 6;
  p.nearLeg = {30, 4};
  p.farLeg = {-24, -10};
  p.by = 0.8 * breath;
  p.nearArm = {24 + 3 * breath, 62};
  p.farArm = {-10, 18 + 4 * breath};
  p.chainAngle = 6 + 4 * breath;
  p.chainLen = 15;
  p.capeWind = 0.2 + 0.06 * breath;
  p.capePhase = t / 4.0;
  return p;
}

// Struck: rocked back in a white flash, then hunched and glowering.
DormaPose Damaged(int t) {
  struct HurtKey : Key {
    double flash;
    bool shut;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, (unused); flash, eyes shut
  static const HurtKey keys[4] = {
      {{-20, -16, -2, 0, {50, 80}, {60, 90}, {40, 16}, {-14, -26}, 0}, 0.4, true},
      {{-12, -10, -1, 0, {40, 70}, {40, 70}, {36, 10}, {-18, -28}, 0}, 0.2, true},
      {{16, 12, 1, 0, {10, 40}, {-20, 10}, {30, 0}, {-22, -34}, 0}, 0, true},
      {{10, 4, 0, 0, {18, 60}, {-14, 14}, {30, 4}, {-24, -14}, 0}, 0, false},
  };
  const HurtKey& k = keys[t];
  DormaPose p;
  SetKey(p, k);
  p.flash = k.flash;
  p.eyesShut = k.shut;
  p.chainAngle = t < 2 ? 40 : 10;
  p.capeWind = t < 2 ? -0.1 : 0.4;
  p.capePhase = t / 4.0;
  return p;
}

// Spinning the ball overhead: the near fist up ahead of him with the chain
// running up from it, whirling; the body braced low, leaning back.
DormaPose Spinning(int t) {
  DormaPose p;
  double ph = t / 4.0;
  double a = 2 * Pi * ph;
  p.lean = -6 + 2 * std::sin(a);
  p.nearLeg = {34, 6};
  p.farLeg = {-28, -14};
  p.farArm = {30, 70};
  FistAt(p, {23 + 3 * std::cos(a), -17 + 2 * std::sin(a)});
  p.chainAngle = 170 + 20 * std::cos(a);
  p.chainLen = 12;
  p.whirl = 0.9;
  p.whirlPhase = ph;
  p.capeWind = 0.45 + 0.1 * std::sin(a);
  p.capePhase = ph;
  return p;
}

// Hurling the ball: wound back with the fist behind him, brought over the
// top, let go, and the arm left out at full stretch toward it.
DormaPose Throwing(int t) {
  struct ThrowKey {
    double lean;
    Vec fist;
    double chain, cape;
    Leg nearLeg, farLeg;
  };
  static const ThrowKey keys[4] = {
      {-14, {-20, -22}, 230, 0.1, {20, 4}, {-30, -12}},
      {0, {6, -28}, 120, 0.3, {28, 6}, {-30, -16}},
      {14, {26, -22}, 150, 0.6, {40, 14}, {-34, -24}},
      {18, {27, -16}, 140, 0.7, {42, 16}, {-36, -26}},
  };
  const ThrowKey& k = keys[t];
  DormaPose p;
  p.lean = k.lean;
  p.nearLeg = k.nearLeg;
  p.farLeg = k.farLeg;
  p.farArm = {-30.0 - 6 * t, -10};
  FistAt(p, k.fist, t == 0 ? -1 : 1);
  p.chainAngle = k.chain;
  p.chainLen = t == 0 ? 10 : 9;
  p.whirl = t == 2 ? 0.7 : 0;
  p.whirlPhase = 0.1;
  p.streak = t >= 2;
  p.capeWind = k.cape;
  p.capePhase = t / 4.0;
  return p;
}

// Swinging the ball round in wide loops: both fists on the chain, leaning
// back against its pull as it comes round, the chain's end turning a full
// circle over the eight steps.
DormaPose Swinging(int t) {
  DormaPose p;
  double a = 2 * Pi * t / 8;
  p.lean = -10 + 7 * std::cos(a);
  p.nearLeg = {36, 8};
  p.farLeg = {-30, -16};
  p.bx = -1.5 * std::cos(a);
  FistAt(p, {18 + 4 * std::cos(a), -11 + 5 * std::sin(a)});
  p.twoHands = true;
  p.chainAngle = 90 + 360.0 * t / 8;
  p.chainLen = 10;
  p.whirl = 0.8;
  p.whirlPhase = t / 8.0;
  p.capeWind = 0.5 + 0.25 * std::sin(a);
  p.capePhase = t / 8.0;
  return p;
}

// The shoulder charge: head down behind the pauldron, a pounding stride.
DormaPose Dashing(int t) {
  DormaPose p;
  StrideLegs(p, {14, 30, 12, 40, 1.2}, 2 * Pi * t / 4);
  p.lean = 26;
  p.headTilt = -10;
  p.nearArm = {70, 150};
  p.farArm = {-40, 10};
  p.chainAngle = -60;
  p.chainLen = 12;
  p.streak = true;
  p.dust = t % 2 == 0;
  p.capeWind = 1.0;
  p.capePhase = t / 4.0;
  return p;
}

// The hop: crouched and springing, rising with the knees drawn up and the
// arms flung up, then dropping heavily, boots first.
DormaPose Jumping(int t) {
  static const Key keys[4] = {
      {4, 0, 0, 2, {140, 160}, {-150, -170}, {80, 0}, {40, -30}, 0},
      {10, 0, 0, 0, {110, 140}, {-120, -150}, {96, 10}, {60, -20}, 0},
      {6, 0, 0, -1, {80, 120}, {-90, -60}, {70, 10}, {30, -20}, 0},
      {-4, 6, 0, -2, {60, 100}, {-60, -30}, {20, 6}, {-14, -10}, 0},
  };
  DormaPose p;
  SetKey(p, keys[t]);
  p.grounded = false;
  p.chainAngle = -20 - 20 * t;
  p.capeWind = 0.6 - 0.2 * t;
  p.capePhase = t / 4.0;
  return p;
}

// Guarding: both gauntlets crossed before the face, braced.
DormaPose Guarding(int t) {
  DormaPose p;
  double pulse = std::sin(t / 4.0 * 2 * Pi);
  p.lean = 12;
  p.nearLeg = {34, 6};
  p.farLeg = {-26, -12};
  p.by = 0.5 * pulse;
  FistAt(p, {14, -26 + 0.6 * pulse}, -1);
  Skeleton pre = Build(Body, p);
  p.farArm = Reach(Body, pre.shoulderFar, {16, -20 + 0.6 * pulse}, -1);
  p.chainAngle = 10;
  p.capeWind = 0.15;
  p.capePhase = t / 4.0;
  return p;
}

// The run: a heavy, pounding stride, arms pumping, dust at each footfall;
// six steps of one stride cycle, played from cell 5 down to 2.
DormaPose Running(int t) {
  DormaPose p;
  double a = 2 * Pi * t / 4;
  StrideLegs(p, {14, 28, 12, 44, 1.2}, a);
  p.lean = 16;
  p.by = -1.5 * std::fabs(std::sin(a));
  p.nearArm = {30 - 30 * std::sin(a), 100};
  p.farArm = {30 + 30 * std::sin(a), 100};
  p.chainAngle = -50 + 10 * std::sin(a);
  p.chainLen = 14;
  p.dust = t % 2 == 0;
  p.capeWind = 0.85;
  p.capePhase = t / 4.0;
  return p;
}

using PoseFn = DormaPose (*)(int t);

void Sheet(const char* path, int cells, int h, PoseFn pose) {
  PoseSheet(path, cells, 80, h, 40, h / 2.0, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t)); });
}

// Played forwards: cell i is step i.
void ForwardSheet(const char* path, PoseFn pose) {
  DrawSheet(path, 4, 80, 80, [&](cairo_t* cr, int cell) {
    PlaceBody(cr, 80, 40, 40);
    DrawPose(cr, pose(cell));
  });
}

// ---- the hit-point display --------------------------------------------------------

void Portrait() {
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 44, 4, 32, 30, 42);
  AddStop(bg, 0, Pal::Fire);
  AddStop(bg, 0.5, Darker(Cape, 0.2));
  AddStop(bg, 1, Pal::NightDeep);
  Canvas c = StartPortrait(bg);
  cairo_t* cr = c.cr;
  // embers rising
  Rng rng(4400);
  for (int i = 0; i < 7; ++i) {
    RadialGlow(cr, rng.Range(6, 58), rng.Range(8, 54), rng.Range(1.5, 3), Pal::Fire, 0.8, 0.5);
  }
  // the shoulders in iron, fur at the neck, the head large, turned left like
  // the fighters
  cairo_translate(cr, 64, 0);
  cairo_scale(cr, -1, 1);
  TraceOutline(cr, {2, 60}, {CurveTo(4, 46, 14, 42, 32, 42), CurveTo(50, 42, 60, 46, 62, 60)});
  SetLitGradient(cr, 42, 60, Armour, 0.45, 0.3);
  FillOutlined(cr, 1.2);
  for (double x : {12.0, 52.0}) {
    cairo_arc(cr, x, 52, 1.2, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    cairo_fill(cr);
  }
  DormaPose p;
  cairo_translate(cr, 30, 29);
  cairo_scale(cr, 2.15, 2.15);
  DrawDormaHead(cr, Skeleton{}, p);
  FinishPortrait(c, Pal::Brass, "img/inter_face/sam/dorma_img.png");
}

// The fight's track: a slow heavy riff in C# phrygian at 96 BPM, toms and an
// anvil over a distorted bass.
void Score(Song& s) {
  const double st = 0.25;
  const char* riff = "c#2:3 c#2:1 r:2 c#2:2 d2:3 c#2:1 r:2 e2:2";
  const char* turn = "c#2:3 c#2:1 r:2 c#2:2 g2:2 f#2:2 e2:2 d2:2";
  for (int bar = 0; bar < 26; ++bar) {
    const char* line = (bar % 4 == 3) ? turn : riff;
    Notes(s, Inst::DistBass, ParseMelody(line, BarBeat(s, bar), st), 0.5, 0);
    Notes(s, Inst::Bass, ParseMelody(line, BarBeat(s, bar), st), 0.25, 0, 12);
  }
  auto a = ParseChords("C#m D C#m Bm C#m D E D", BarBeat(s, 2), 4);
  auto b = ParseChords("A B C#m C#m A B C#m D", BarBeat(s, 10), 4);
  auto a2 = ParseChords("C#m D C#m Bm C#m D", BarBeat(s, 18), 4);
  PadChords(s, Inst::Strings, a, 49, 0.12);
  PadChords(s, Inst::Choir, b, 56, 0.3);
  PadChords(s, Inst::Strings, a2, 49, 0.12);
  const char* tune =
      "c#4:8 e4:4 d4:4 | c#4:6 b3:2 a3:8 | g#3:8 a3:4 b3:4 | c#4:12 r:4 |"
      "e4:8 f#4:4 g#4:4 | a4:6 g#4:2 f#4:8 | e4:4 d4:4 c#4:4 d4:4 | c#4:12 r:4";
  Notes(s, Inst::Square, ParseMelody(tune, BarBeat(s, 2), st), 0.34, 0.15, 12);
  Notes(s, Inst::Lead,
        ParseMelody("e5:8 d5:8 | f#5:8 e5:8 | g#5:12 e5:4 | c#5:16 | e5:8 d5:8 | f#5:8 a5:8 | g#5:16 | a5:8 g#5:4 f#5:4",
                    BarBeat(s, 10), st),
        0.34, -0.1);
  Notes(s, Inst::Lead, ParseMelody(tune, BarBeat(s, 18), st), 0.3, -0.1, 12);
  Lane(s, Drum::Kick, 0, 26, "x.....x...x.....", 0.7);
  Lane(s, Drum::Snare, 2, 22, "........x.......", 0.6);
  Lane(s, Drum::TomLow, 2, 22, "..............x.", 0.45, 0.2);
  Lane(s, Drum::HatClosed, 2, 22, "x...x...x...x...", 0.2, -0.3);
  Lane(s, Drum::Anvil, 2, 24, "............x...", 0.22, 0.35);
  Lane(s, Drum::TomLow, 25, 1, "x..x..x.x.x.xxxx", 0.5, -0.2);
  Lane(s, Drum::TomMid, 24, 1, "........x.x.x.x.", 0.45, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.4, -0.3);
}

void Pictures() {
  Sheet("img/stage4/teishi.png", 4, 80, Standing);
  Sheet("img/stage4/damage.png", 4, 80, Damaged);
  Sheet("img/stage4/guruguru.png", 4, 80, Spinning);
  Sheet("img/stage4/nage.png", 4, 80, Throwing);
  Sheet("img/stage4/jump.png", 4, 90, Jumping);
  Sheet("img/stage4/hashiru.png", 6, 80, Running);
  Sheet("img/stage4/furimawashi.png", 8, 80, Swinging);
  ForwardSheet("img/stage4/dash.png", Dashing);
  ForwardSheet("img/stage4/gurd.png", Guarding);
  // The ball is drawn about its centre, its box 64 across.
  {
    Canvas c = NewCanvas(72, 72);
    DrawIronBall(c.cr, 36, 36, 31);
    SaveCanvas(c, "img/stage4/tekkyuu.png");
  }
  // One link image every 50 pixels along the chain: a flat link in the
  // middle and half an edge-on link at each end, meeting the next image's.
  {
    Canvas c = NewCanvas(56, 20);
    cairo_translate(c.cr, 28, 10);
    for (double x : {-19.5, 19.5}) {
      cairo_save(c.cr);
      cairo_translate(c.cr, x, 0);
      DrawLink(c.cr, 15, 11, false);
      cairo_restore(c.cr);
    }
    DrawLink(c.cr, 28, 13, true);
    SaveCanvas(c, "img/stage4/kusari.png");
  }
  Portrait();
  LabelImage("img/inter_face/ch_name/dormaname.png", 104, 20, Jp("ドルマ", "DORMA"), Face::Display,
             17, Pal::White, Pal::Sunset, 16);
  VictoryCaption("img/inter_face/victory/dorma.png", "ドルマ", "DORMA");
}

}  // namespace

const BossContent Boss4 = {Pictures, {"bgm/boss_3.ogg", 96, 4, 26, 0.22, Score, 0x7105}};
