// The third boss, Tesca: a tall, broad-shouldered knight in steel plate over
// a teal coat, a crimson cloak at her back and copper hair cropped short,
// fighting with a heavy two-handed greatsword that she also guards behind.
// A figure on the rig, posed facing right and mirrored into left-facing
// cells. Her cut glow is gold light on nothing, for additive blending.
//
// Angles are degrees from straight down, growing towards the front: 0 hangs
// down, 90 points forward, 180 up, -90 back.
#include <algorithm>
#include <cmath>

#include "bosses.h"
#include "puppet.h"
#include "toolkit.h"

namespace {

constexpr Rgb Coat{0.12, 0.45, 0.46};
constexpr Rgb Cloak{0.66, 0.10, 0.16};
constexpr Rgb Copper{0.78, 0.38, 0.16};
constexpr Rgb Plate{0.70, 0.76, 0.84};
constexpr Rgb SkinWarm{0.93, 0.74, 0.60};
constexpr Rgb Gold{1.00, 0.80, 0.34};

// Taller and broader than the first boss: her ankles rest 31 below the body
// centre, her head top about 33 above it.
constexpr Proportions Body{.hipY = 3, .torsoLen = 20, .shoulderLen = 16.5, .upperArm = 10.5,
                           .foreArm = 10, .thigh = 14.5, .shin = 13.5, .headDist = 9.5,
                           .hipNear = 2.5, .hipFar = -3.0};
constexpr double BladeLen = 27;

const Look TescaLook{.body = Body,
                     .headRadius = 7.6,
                     .faceInset = 0.4,
                     .colours = {.skin = SkinWarm,
                                 .skinLit = Lighter(SkinWarm, 0.35),
                                 .skinShade = Darker(SkinWarm, 0.2),
                                 .hair = Copper,
                                 .cloth = Coat,
                                 .clothLit = Lighter(Coat, 0.35),
                                 .legs = Darker(Coat, 0.35),
                                 .boots = Pal::SteelDark,
                                 .leather = Pal::Iron,
                                 .trim = Gold,
                                 .trail = Gold,
                                 .trailRim = Pal::White},
                     .streaks = {26, 12, 12, 4, 16, Gold, 0.6}};

struct TescaPose : Pose {
  TescaPose() : Pose({30, 60}, {40, 80}, {14, 6}, {-14, -10}) { sword = 50; }
  bool twoHands = true;   // the far hand on the grip
  double cloakWind = 0.2; // 0 hangs, 1 streams back
  double bladeGlow = 0;   // light along the blade
  double aura = 0;        // the charge's gold glow
  double flash = 0;       // white over the body (hurt)
  double shimmer = -1;    // 0..1 a light running up the guarding blade
};

// ---- her parts ----------------------------------------------------------------

// The cloak hangs from her shoulders behind her and streams with her speed.
void DrawCloak(cairo_t* cr, const Skeleton& s, const TescaPose& p) {
  double w = p.cloakWind;
  Vec top = s.neck + Vec{-3, 2};
  // the hem sweeps the floor at most, however deep she crouches
  const double floor = Body.hipY + Body.thigh + Body.shin - 3;
  Vec hem = s.hip + Vec{-10 - 14 * w, 24 - 16 * w};
  Vec hem2 = s.hip + Vec{-2 - 6 * w, 26 - 10 * w};
  hem.y = std::min(hem.y, floor);
  hem2.y = std::min(hem2.y, floor);
  cairo_new_path(cr);
  cairo_move_to(cr, top.x + 2, top.y);
  cairo_curve_to(cr, top.x - 8 - 6 * w, top.y + 8, hem.x + 4, hem.y - 10, hem.x, hem.y);
  cairo_curve_to(cr, hem.x + 3, hem.y + 2, hem2.x - 3, hem2.y + 1, hem2.x, hem2.y);
  cairo_curve_to(cr, hem2.x + 1, hem2.y - 12, top.x + 4, top.y + 8, top.x + 2, top.y);
  cairo_close_path(cr);
  SetLitGradient(cr, top.y, hem.y, Cloak, 0.25, 0.4);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, hem.x, hem.y);
  cairo_curve_to(cr, hem.x + 3, hem.y + 2, hem2.x - 3, hem2.y + 1, hem2.x, hem2.y);
  Stroke(cr, 1.2, Gold, 0.9);
}

// A breastplate over the coat, its skirt flaring below the belt.
void DrawArmour(cairo_t* cr, const Skeleton&, const TescaPose&) {
  const double top = Body.torsoLen;
  TraceOutline(cr, {-7.5, 1}, {LineTo(-10, 9), CurveTo(-3, 11, 4, 11, 10, 8.5), LineTo(7, 1)});
  SetLitGradient(cr, 1, 10, Coat, 0.3, 0.3);
  FillOutlined(cr, 1.1);
  TraceOutline(cr, {-7, -top + 1.5},
               {CurveTo(0, -top - 2.5, 7.5, -top, 8, -top + 5), CurveTo(8.5, -10, 7, -4, 6.5, 0),
                LineTo(-6.5, 0), CurveTo(-8, -7, -8.5, -13, -7, -top + 1.5)});
  FillOutlined(cr,
               LinearGradient(6, -top, -4, 0,
                              {{0, Pal::White, 1}, {0.35, Plate, 1}, {1, Pal::SteelDark, 1}}),
               1.2);
  // the ridge down the front and the gold belt
  cairo_move_to(cr, 5.2, -top + 3);
  cairo_curve_to(cr, 6.5, -11, 5.8, -6, 4.6, -1);
  Stroke(cr, 0.9, Pal::White, 0.8);
  cairo_rectangle(cr, -7.2, -1.8, 14.4, 3.4);
  SetLitGradient(cr, -1.8, 1.6, Gold, 0.4, 0.35);
  FillOutlined(cr, 0.8);
}

// The rig's head under a steel circlet.
void DrawTescaHead(cairo_t* cr, const Skeleton&, const TescaPose& p) {
  DrawHead(cr, TescaLook, p);
  cairo_move_to(cr, -7.8, -3.8);
  cairo_curve_to(cr, -3, -7.6, 4, -7.8, 8.2, -4.6);
  Stroke(cr, 2.4, Pal::Ink);
  cairo_move_to(cr, -7.6, -3.8);
  cairo_curve_to(cr, -3, -7.4, 4, -7.6, 8.0, -4.6);
  Stroke(cr, 1.3, Plate);
  cairo_arc(cr, 6.2, -5.6, 1.1, 0, 2 * Pi);
  SetColor(cr, Pal::Cyan);
  FillOutlined(cr, 0.5);
}

// A broad straight greatsword: a long grip, a gold cross-guard and a wide
// blade narrowing to the point.
void DrawGreatsword(cairo_t* cr, Vec hand, double angle, double glow, double shimmer) {
  Vec d = Dir(angle);
  Vec n = Normal(d);
  Vec butt = hand - d * 9;
  Vec guard = hand + d * 3;
  Capsule(cr, butt.x, butt.y, guard.x, guard.y, 3.2, Pal::EarthDark, 0.9);
  cairo_arc(cr, butt.x, butt.y, 2.0, 0, 2 * Pi);
  SetColor(cr, Gold);
  FillOutlined(cr, 0.7);
  Vec tip = guard + d * BladeLen;
  Vec shoulder = guard + d * (BladeLen - 6);
  TraceOutline(cr, guard + n * 3.0,
               {LineTo(shoulder.x + n.x * 2.6, shoulder.y + n.y * 2.6), LineTo(tip.x, tip.y),
                LineTo(shoulder.x - n.x * 2.6, shoulder.y - n.y * 2.6),
                LineTo(guard.x - n.x * 3.0, guard.y - n.y * 3.0)});
  Vec b0 = guard + n * 3, b1 = guard - n * 3;
  FillOutlined(cr, LinearGradient(b0.x, b0.y, b1.x, b1.y,
                                  {{0, Pal::White, 1}, {0.45, Pal::Steel, 1},
                                   {1, Pal::SteelDark, 1}}),
               1.0);
  // the fuller down the middle
  Vec f1 = guard + d * (BladeLen - 8);
  cairo_move_to(cr, guard.x + d.x * 2, guard.y + d.y * 2);
  cairo_line_to(cr, f1.x, f1.y);
  Stroke(cr, 1.0, Pal::SteelDark, 0.8);
  Capsule(cr, guard.x - n.x * 6.5, guard.y - n.y * 6.5, guard.x + n.x * 6.5, guard.y + n.y * 6.5,
          2.4, Gold, 0.9);
  if (glow > 0) {
    for (double f : {0.25, 0.55, 0.85}) {
      Vec q = guard + d * (BladeLen * f);
      RadialGlow(cr, q.x, q.y, 6, Gold, 0.5 * glow, 0.3);
    }
  }
  if (shimmer >= 0) {
    Vec q = guard + d * (BladeLen * (0.1 + 0.8 * shimmer));
    RadialGlow(cr, q.x, q.y, 7, Pal::Cyan, 0.8, 0.4);
    StarPath(cr, q.x, q.y, 4, 5, 1.2, shimmer * Pi);
    SetColor(cr, Pal::White, 0.95);
    cairo_fill(cr);
  }
}

void DrawHeld(cairo_t* cr, const Skeleton& s, const TescaPose& p) {
  DrawGreatsword(cr, s.handNear, p.sword, p.bladeGlow, p.shimmer);
}

// A steel pauldron over the near shoulder, over the whole arm.
void DrawPauldron(cairo_t* cr, const Skeleton& s, const TescaPose& p) {
  TurnTo(cr, s.shoulderNear, p.lean);
  TraceOutline(cr, {-6.5, 3}, {CurveTo(-7, -6, 7, -6, 6.5, 3), CurveTo(3, 1.5, -3, 1.5, -6.5, 3)});
  FillOutlined(cr, LinearGradient(0, -5, 0, 3, {{0, Pal::White, 1}, {1, Pal::SteelDark, 1}}),
               1.0);
  cairo_move_to(cr, -5.5, 1.8);
  cairo_curve_to(cr, -2, 0.4, 2, 0.4, 5.5, 1.8);
  Stroke(cr, 0.9, Gold, 0.9);
  cairo_restore(cr);
}

const Figure<TescaPose> Tesca{.look = TescaLook, .behind = DrawCloak, .torso = DrawArmour,
                              .head = DrawTescaHead, .held = DrawHeld, .top = DrawPauldron};

void DrawPose(cairo_t* cr, TescaPose p) {
  Ground(Body, p);
  if (p.twoHands) {
    // the far arm reaches for the grip below the near hand
    Skeleton pre = Build(Body, p);
    p.farArm = Reach(Body, pre.shoulderFar, pre.handNear - Dir(p.sword) * 5);
  }
  Skeleton s = Build(Body, p);
  if (p.aura > 0) {
    FadeNearCellEdges(cr, [&] { RadialGlow(cr, s.hip.x, s.hip.y - 8, 34, Gold, 0.5 * p.aura, 0.1); });
  }
  cairo_push_group(cr);
  DrawMotion(cr, Tesca, s, p);
  DrawBody(cr, Tesca, s, p);
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  if (p.flash > 0) {
    SetColor(cr, Pal::White, p.flash);
    cairo_mask(cr, body);
  }
  cairo_pattern_destroy(body);
}

// ---- the poses ------------------------------------------------------------------

// Waiting: a wide stance, the greatsword held two-handed low ahead, her
// cloak stirring.
TescaPose Standing(int t) {
  TescaPose p;
  double breath = std::sin(t / 4.0 * 2 * Pi);
  p.nearLeg = {18, 8};
  p.farLeg = {-16, -12};
  p.nearArm = {24 + breath * 2, 44};
  p.sword = 36 + breath * 3;
  p.cloakWind = 0.2 + 0.08 * breath;
  p.by = -0.5 * breath;
  return p;
}

// Hurt: knocked back with her head thrown aside, then bracing again.
TescaPose Damaged(int t) {
  struct HurtKey : Key {
    double flash;
    bool shut;
  };
  static const HurtKey keys[4] = {
      {{-22, -18, -2, 0, {20, 40}, {}, {40, 12}, {12, -22}, 70}, 0.35, true},
      {{-14, -10, -1, 0, {24, 50}, {}, {32, 8}, {6, -24}, 60}, 0.15, true},
      {{12, 12, 1, 0, {10, 24}, {}, {24, -6}, {-12, -36}, 26}, 0, true},
      {{6, 4, 0, 0, {16, 36}, {}, {18, 4}, {-14, -20}, 34}, 0, false},
  };
  const HurtKey& k = keys[t];
  TescaPose p;
  SetKey(p, k);
  p.flash = k.flash;
  p.eyesShut = k.shut;
  p.cloakWind = 0.5 - 0.1 * t;
  return p;
}

// Charging: crouched deep, the blade drawn back over her shoulder and
// brightening, gold light gathering round her.
TescaPose Charging(int t) {
  TescaPose p;
  double pulse = std::sin(t / 4.0 * 2 * Pi);
  p.lean = 14;
  p.nearLeg = {46, 10};
  p.farLeg = {-38, -26};
  p.nearArm = {-10, 40};
  p.sword = -140;
  p.bladeGlow = 0.7 + 0.3 * pulse;
  p.aura = 0.8 + 0.2 * pulse;
  p.cloakWind = 0.45 + 0.1 * pulse;
  p.eyesShut = true;
  return p;
}

// Walking or dashing, played forwards: a long stride, the blade trailing
// low behind her.
TescaPose Dashing(int t) {
  TescaPose p;
  double ph = 2 * Pi * t / 4;
  StrideLegs(p, {10, 30, 12, 44, 1.2}, ph);
  p.lean = 16;
  p.headTilt = -8;
  p.nearArm = {-30, -40};
  p.sword = -70;
  p.twoHands = false;
  p.farArm = {40 + 14 * std::sin(ph), 80};
  p.cloakWind = 0.8;
  p.by = -1 + std::abs(std::sin(ph)) * -1;
  return p;
}

// Guarding, played forwards: braced, the greatsword upright before her,
// the far hand flat against the blade, a light running up its edge.
TescaPose Guarding(int t) {
  TescaPose p;
  p.lean = -4;
  p.nearLeg = {30, 6};
  p.farLeg = {-22, -18};
  p.nearArm = {34, 92};
  p.sword = 176;
  p.twoHands = false;
  p.farArm = {60, 128};
  p.cloakWind = 0.15 + 0.05 * std::sin(t * Pi / 2);
  p.shimmer = t / 3.0;
  return p;
}

// The cut: the blade raised high, brought over and down through the space
// ahead, ending low with its wake fading.
TescaPose Cutting(int t) {
  struct CutKey : Key {
    double bend, from, strength;
  };
  static const CutKey keys[4] = {
      {{-8, 0, 0, 0, {}, {}, {24, 6}, {-18, -24}, 168}, 48, 0, 0},
      {{12, 0, 0, 0, {}, {}, {42, 8}, {-30, -40}, 118}, 10, 215, 1.0},
      {{24, 0, 0, 0, {}, {}, {56, 14}, {-40, -54}, 50}, 6, 200, 1.0},
      {{20, 0, 0, 0, {}, {}, {54, 12}, {-38, -52}, 42}, 6, 140, 0.45},
  };
  const CutKey& k = keys[t];
  TescaPose p;
  SetKey(p, k);
  SwingArm(p, k.sword, k.bend);
  p.bladeGlow = 0.6 * k.strength;
  p.cloakWind = 0.2 + 0.4 * k.strength;
  if (k.strength > 0) {
    p.trail = {.on = true, .from = k.from, .to = k.sword,
               .outer = Body.upperArm + Body.foreArm + BladeLen, .width = 14,
               .strength = k.strength, .sparks = t == 1 ? 4 : 0};
  }
  return p;
}

// The dash cut: a low lunge through the target, the blade already swept
// from ahead of her to behind, its gold wake arcing under her, speed lines
// and the cloak streaming.
TescaPose DashCutting(int t) {
  TescaPose p;
  p.lean = 30;
  p.headTilt = -18;
  p.nearLeg = {70.0 + 4 * (t % 2), 10};
  p.farLeg = {-40, -70};
  p.sword = -112 + 3 * t;
  SwingArm(p, p.sword, 50);
  p.twoHands = false;
  p.farArm = {60, 96};
  p.cloakWind = 1.0;
  p.streak = true;
  p.bladeGlow = 0.6;
  p.trail = {.on = true, .from = 70, .to = p.sword, .outer = 40, .width = 12,
             .strength = 0.9 - 0.1 * t};
  return p;
}

using PoseFn = TescaPose (*)(int t);

// A sheet the game plays from the highest cell down.
void Sheet(const char* path, int w, int h, double cx, double cy, PoseFn pose) {
  PoseSheet(path, 4, w, h, cx, cy, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t)); });
}
// A sheet the game plays forwards.
void ForwardSheet(const char* path, PoseFn pose) {
  DrawSheet(path, 4, 80, 80, [&](cairo_t* cr, int cell) {
    PlaceBody(cr, 80, 40, 40);
    DrawPose(cr, pose(cell));
  });
}

// ---- the glow, the portrait and the name ------------------------------------------

// The glow of her counter-cut, drawn 30 ahead of and 10 above her body: a
// gold crescent round her shoulder from overhead to low ahead.
void DrawCutGlow(cairo_t* cr, int cell) {
  const double ph = (3 - cell) / 4.0;
  const Vec pivot{88, 58};  // her shoulder, in the left-facing cell
  const double pulse = 0.85 + 0.15 * std::cos(ph * 2 * Pi);
  struct Layer {
    double outer, width, strength;
    Rgb inner, rim;
  } const layers[] = {{48, 26, 0.5, Pal::Sunset, Gold},
                      {45, 16, 1.0, Gold, Pal::White},
                      {43, 6, 1.0, Gold, Pal::White}};
  // blade angles in the mirrored cell: from overhead (180) sweeping ahead,
  // which faces left here (-90 is the cell's left)
  const double from = -170, to = -20;
  for (const Layer& l : layers) {
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    const int slices = 24;
    for (int i = 0; i < slices; ++i) {
      double f0 = static_cast<double>(i) / slices, f1 = static_cast<double>(i + 1) / slices;
      double a0 = from + (to - from) * f0, a1 = from + (to - from) * f1;
      auto w = [&](double f) { return l.width * std::pow(std::sin(Pi * f), 0.7); };
      auto al = [&](double f) { return l.strength * pulse * std::pow(std::sin(Pi * f), 0.5); };
      Vec o0 = pivot + Dir(a0) * l.outer, o1 = pivot + Dir(a1) * l.outer;
      Vec i0 = pivot + Dir(a0) * (l.outer - w(f0)), i1 = pivot + Dir(a1) * (l.outer - w(f1));
      AddLightSlice(mesh, i0, o0, o1, i1, l.inner, l.rim, al(f0), al(f1), 0.3);
    }
    PaintAndDestroy(cr, mesh);
  }
  for (int k = 0; k < 3; ++k) {
    double f = std::fmod(ph + k / 3.0, 1.0);
    Vec q = pivot + Dir(from + (to - from) * (0.15 + 0.7 * f)) * 44;
    RadialGlow(cr, q.x, q.y, 8, Gold, 0.8, 0.4);
    StarPath(cr, q.x, q.y, 4, 6, 1.3, ph * Pi);
    SetColor(cr, Pal::White, 0.9);
    cairo_fill(cr);
  }
}

void Portrait() {
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 30, 4, 32, 30, 40);
  AddStop(bg, 0, Coat);
  AddStop(bg, 1, Pal::NightDeep);
  Canvas c = StartPortrait(bg);
  cairo_t* cr = c.cr;
  // the greatsword upright behind her
  DrawGreatsword(cr, {50, 58}, 180, 0.4, -1);
  // cloak collar and breastplate
  TraceOutline(cr, {6, 60}, {LineTo(14, 42), LineTo(46, 42), LineTo(54, 60)});
  SetLitGradient(cr, 42, 60, Cloak, 0.3, 0.3);
  FillOutlined(cr, 1.2);
  TraceOutline(cr, {16, 60}, {CurveTo(18, 46, 42, 46, 44, 60)});
  FillOutlined(cr, LinearGradient(20, 46, 40, 60, {{0, Pal::White, 1}, {1, Plate, 1}}), 1.2);
  // face, turned to the left like the fighters, under cropped copper hair
  cairo_arc(cr, 30, 30, 11.5, 0, 2 * Pi);
  SetLitGradient(cr, 18, 42, SkinWarm, 0.3, 0.15);
  FillOutlined(cr, 1.2);
  TraceOutline(cr, {18, 30}, {CurveTo(15, 14, 40, 12, 43, 27), LineTo(38, 24), LineTo(35, 29),
                              LineTo(31, 22), LineTo(26, 28), LineTo(22, 23)});
  SetLitGradient(cr, 14, 30, Copper, 0.4, 0.3);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, 17, 23);
  cairo_curve_to(cr, 24, 17, 36, 17, 43, 22);
  Stroke(cr, 2.0, Plate);
  for (double ex : {23.0, 31.0}) {
    cairo_move_to(cr, ex - 2.5, 31);
    cairo_line_to(cr, ex + 2.5, 31);
    Stroke(cr, 2.0, Coat);
  }
  FinishPortrait(c, Gold, "img/inter_face/sam/tesca_img.png");
}

void NamePlate() {
  const int w = 104, h = 20;
  Canvas c = NewCanvas(w, h);
  RoundedRect(c.cr, 0.5, 1, w - 1, h - 2, (h - 2) / 2.0);
  SetColor(c.cr, Pal::NightDeep, 0.7);
  cairo_fill_preserve(c.cr);
  SetColor(c.cr, Gold, 0.5);
  cairo_set_line_width(c.cr, 1);
  cairo_stroke(c.cr);
  DrawTitleText(c.cr, Jp("テスカ", "TESCA"), Face::Display, 17, w / 2.0, 16, Pal::White,
                Lighter(Coat, 0.5), 2.5);
  SaveCanvas(c, "img/inter_face/ch_name/tescaname.png");
}

// The fight's track: a brass gallop in E minor, triplet feel at 126 BPM.
void Score(Song& s) {
  const double t = 1.0 / 3;  // a triplet eighth
  auto intro = ParseChords("Em Em", BarBeat(s, 0), 4);
  auto a = ParseChords("Em C D B Em C Am B", BarBeat(s, 2), 4);
  auto b = ParseChords("C D G Em C D B B", BarBeat(s, 10), 4);
  auto a2 = ParseChords("Em C D B Em C Am B", BarBeat(s, 18), 4);
  auto c = ParseChords("Am Em Am B C G Am B", BarBeat(s, 26), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &c}) {
    Arpeggio(s, Inst::Strings, *ch, "0 0 1 0 0 2 0 0 1 0 0 2", t, 52, 0.16, 0.3, 0.9);
    BassLine(s, Inst::Bass, *ch, "R . R R . R R . R R . 5", t, 28, 0.45);
  }
  PadChords(s, Inst::Pad, c, 55, 0.14);
  const char* tuneA =
      "e4:3 b4:3 e5:5 f#5:1 | g5:6 e5:3 c5:3 | d5:3 f#5:3 a5:5 g5:1 | f#5:9 r:3 |"
      "e5:2 f#5:1 g5:3 b5:3 a5:2 g5:1 | g5:3 e5:3 c5:5 d5:1 | e5:3 c5:3 a4:3 c5:3 | b4:9 d#5:3";
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 2), t), 0.4, 0);
  Notes(s, Inst::Brass, ParseMelody(tuneA, BarBeat(s, 18), t), 0.34, -0.15);
  Notes(s, Inst::Lead, ParseMelody(tuneA, BarBeat(s, 18), t), 0.16, 0.25, 12);
  Notes(s, Inst::Brass,
        ParseMelody("e5:6 g5:3 c6:3 | a5:6 f#5:3 d5:3 | g5:3 a5:3 b5:3 d6:3 | b5:9 r:3 |"
                    "c6:5 b5:1 a5:3 g5:3 | a5:5 g5:1 f#5:3 d5:3 | d#5:6 f#5:3 a5:3 | b5:9 r:3",
                    BarBeat(s, 10), t),
        0.4, 0);
  Notes(s, Inst::Flute,
        ParseMelody("a4:6 c5:6 | b4:6 g4:6 | a4:3 c5:3 e5:6 | d#5:12 | e5:6 g5:6 | d5:6 b4:6 | c5:3 e5:3 a5:6 | b5:6 d#5:6",
                    BarBeat(s, 26), t),
        0.42, 0.1);
  Lane(s, Drum::Kick, 0, 26, "x.xx.xx.xx.x", 0.55);
  Lane(s, Drum::Snare, 2, 24, "...x.....x..", 0.5);
  Lane(s, Drum::HatClosed, 2, 24, "x..x..x..x..", 0.2, 0.3);
  Lane(s, Drum::Kick, 26, 8, "x.....x.....", 0.55);
  Lane(s, Drum::Rim, 26, 8, "...x.....x..", 0.25);
  Lane(s, Drum::TomLow, 33, 1, "......x.xx.x", 0.5, -0.2);
  Lane(s, Drum::TomMid, 33, 1, "...x.x......", 0.5, 0.2);
  for (int bar : {2, 10, 18}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}

void Pictures() {
  // 80 x 80 cells: the body centre is the cell centre.
  Sheet("img/stage3/teishi.png", 80, 80, 40, 40, Standing);
  Sheet("img/stage3/damage.png", 80, 80, 40, 40, Damaged);
  Sheet("img/stage3/tame.png", 80, 80, 40, 40, Charging);
  Sheet("img/stage3/dashgiri.png", 80, 80, 40, 40, DashCutting);
  ForwardSheet("img/stage3/dash.png", Dashing);
  ForwardSheet("img/stage3/gurd.png", Guarding);
  // The jump slot reads a guard picture of its own; this boss never jumps.
  ForwardSheet("img/stage3/boss/gurd.png", Guarding);
  // The cut is drawn 10 ahead of and 10 above the body.
  Sheet("img/stage3/kiri.png", 100, 100, 60, 60, Cutting);
  DrawAdditiveSheet("img/stage3/tesca_kiri.png", 4, 120, 120, [](cairo_t* cr, int cell) {
    FadeNearCellEdges(cr, [&] { DrawCutGlow(cr, cell); });
  });
  Portrait();
  NamePlate();
  VictoryCaption("img/inter_face/victory/tesca.png", "テスカ", "TESCA");
}

}  // namespace

const BossContent Boss3 = {Pictures, {"bgm/boss_2.ogg", 126, 4, 34, 0.2, Score, 0x7104}};
