// The fifth boss, Lisse: a winged gunner of the high sky, silver-haired, in a
// white and gold coat under a long navy cloak, with great white wings tipped
// in gold and a slender light cannon. She never touches the ground: every
// pose hovers on beating wings, her cloak and her ponytail streaming with
// her flight and a trail of light below or behind her. A figure on the rig
// like the first boss, posed facing right and mirrored, so the sheets face
// left; 100 x 100 cells with the body centre at the cell centre.
//
// Angles are degrees from straight down, growing towards the front: 0 hangs
// down, 90 points forward, 180 up, -90 back. The sheets play from the
// highest cell down (time step t lands in cell 3 - t); the shot sheets stop
// on cell 0, the pose held after the shot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses.h"
#include "puppet.h"
#include "toolkit.h"

namespace {

constexpr Rgb HairSilver{0.80, 0.86, 0.95};
constexpr Rgb SkinFair{0.98, 0.88, 0.80};
constexpr Rgb Coat{0.92, 0.93, 0.97};
constexpr Rgb CloakNavy{0.12, 0.18, 0.38};
constexpr Rgb CloakLining{0.86, 0.66, 0.26};
constexpr Rgb Feather{0.97, 0.97, 1.00};
constexpr Rgb FeatherShade{0.70, 0.74, 0.88};
constexpr Rgb FeatherTip{0.98, 0.80, 0.40};
constexpr Rgb BootNavy{0.16, 0.20, 0.36};
// Her light: a gold-white core in a violet haze, the cannon's colours.
constexpr Rgb LightCore = Pal::Glow;
constexpr Rgb LightHaze = Pal::Violet;

// Taller than the first boss: her boots hang 33 below the body centre and
// her head reaches 38 above it, the hit box's 75 pixels.
constexpr Proportions Body{.hipY = 5.0, .torsoLen = 19, .shoulderLen = 15.5, .upperArm = 10,
                           .foreArm = 10, .thigh = 15, .shin = 14, .headDist = 9.0,
                           .hipNear = 2.0, .hipFar = -2.5};
constexpr double GunLen = 28;

const Look LisseLook{.body = Body,
                     .headRadius = 8.2,
                     .faceInset = 0.5,
                     .colours = {.skin = SkinFair,
                                 .skinLit = Lighter(SkinFair, 0.4),
                                 .skinShade = Mix(SkinFair, HairSilver, 0.4),
                                 .hair = HairSilver,
                                 .cloth = Coat,
                                 .clothLit = Pal::White,
                                 .legs = Mix(CloakNavy, Coat, 0.25),
                                 .boots = BootNavy,
                                 .leather = CloakNavy,
                                 .trim = Pal::Brass,
                                 .trail = LightHaze,
                                 .trailRim = Pal::White},
                     .streaks = {22, 10, 16, 5, 18, Lighter(LightHaze, 0.4), 0.7}};

struct LissePose : Pose {
  LissePose() : Pose({20, 50}, {-14, 10}, {6, -4}, {-10, -16}) {
    grounded = false;
    sword = 50;
  }
  double wing = -135;   // where the wings reach, the near one
  double wingLag = 14;  // the far wing trails the near one by this much
  double fan = 0.7;     // 0 folded, 1 the feathers spread wide
  double wingLen = 33;
  double cloak = -20;   // where the cloak streams
  double cloakPhase = 0;
  double hair = -40;    // where the ponytail streams
  double gun = 50;      // the cannon's direction
  bool twoHands = false;
  double muzzle = 0;    // light gathered at the muzzle
  double aura = 0;      // the charge's glow round her
  double wake = 0.5;    // her wake of light
  double wakeAngle = 0;
  double flash = 0;     // white over the body (hurt)
  int feathers = 0;     // loose feathers shed about her
  double phase = 0;
};

// ---- wings, cloak and hair ---------------------------------------------------------

// One feather: a long leaf from its root along the angle, white to a gold tip.
void DrawFeather(cairo_t* cr, Vec root, double angle, double len, double width, bool far) {
  Vec d = Dir(angle), n = Normal(d);
  Vec tip = root + d * len;
  Vec mid = root + d * (len * 0.55);
  cairo_new_path(cr);
  cairo_move_to(cr, root.x + n.x * width * 0.4, root.y + n.y * width * 0.4);
  cairo_curve_to(cr, mid.x + n.x * width, mid.y + n.y * width, tip.x + n.x * width * 0.5,
                 tip.y + n.y * width * 0.5, tip.x, tip.y);
  cairo_curve_to(cr, tip.x - n.x * width * 0.4, tip.y - n.y * width * 0.4,
                 mid.x - n.x * width * 0.7, mid.y - n.y * width * 0.7,
                 root.x - n.x * width * 0.4, root.y - n.y * width * 0.4);
  cairo_close_path(cr);
  Rgb base = far ? FeatherShade : Feather;
  Rgb end = far ? Darker(FeatherTip, 0.2) : FeatherTip;
  FillOutlined(cr, LinearGradient(root.x, root.y, tip.x, tip.y,
                                  {{0, base, 1}, {0.7, base, 1}, {1, end, 1}}),
               0.8);
}

// A wing from the shoulder blade: the arm of the wing along `angle`, the
// primaries fanning back from its wrist, the coverts over their roots.
void DrawWing(cairo_t* cr, Vec root, double angle, double fan, double len, bool far) {
  const double scale = far ? 0.88 : 1.0;
  len *= scale;
  Vec wrist = root + Dir(angle) * (len * 0.42);
  const int primaries = 7;
  for (int i = primaries - 1; i >= 0; --i) {
    double f = static_cast<double>(i) / (primaries - 1);
    // the leading feather along the arm, the last swept back by the fan
    double a = angle - f * (25 + 70 * fan);
    double l = len * (0.78 - 0.32 * f);
    Vec from = wrist + (root - wrist) * (f * 0.8);
    DrawFeather(cr, from, a, l, 5.0 * scale, far);
  }
  // coverts: a soft shoulder of short feathers over the roots
  Vec d = Dir(angle), n = Normal(d);
  cairo_new_path(cr);
  cairo_move_to(cr, root.x + n.x * 4, root.y + n.y * 4);
  Vec w0 = wrist + d * 4;
  cairo_curve_to(cr, root.x + d.x * len * 0.2 + n.x * 6, root.y + d.y * len * 0.2 + n.y * 6,
                 w0.x + n.x * 3, w0.y + n.y * 3, w0.x, w0.y);
  Vec back = wrist + Dir(angle - 30 - 50 * fan) * (len * 0.22);
  cairo_curve_to(cr, back.x, back.y, root.x - n.x * 6, root.y - n.y * 6, root.x - n.x * 3,
                 root.y - n.y * 3);
  cairo_close_path(cr);
  SetLitGradient(cr, std::min(root.y, wrist.y) - 6, std::max(root.y, wrist.y) + 6,
                 far ? FeatherShade : Feather, 0.3, 0.3);
  FillOutlined(cr, 0.9);
  // the gold band along the wing's leading edge
  cairo_move_to(cr, root.x + n.x * 3.5, root.y + n.y * 3.5);
  cairo_line_to(cr, w0.x + n.x * 0.5, w0.y + n.y * 0.5);
  Stroke(cr, 1.3, far ? Darker(CloakLining, 0.2) : CloakLining, 0.9);
}

// The cloak from the shoulders, flowing where it is blown, its hem rippling.
void DrawCloak(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  Vec root = s.shoulderFar + Vec{-2, 1};
  const int n = 8;
  std::vector<Vec> pts;
  Vec at = root;
  for (int i = 0; i <= n; ++i) {
    double f = static_cast<double>(i) / n;
    double wave = std::sin(p.cloakPhase * 2 * Pi + f * 3.5) * 10 * f;
    if (i > 0) at = at + Dir(p.cloak + wave + 12 * f) * (44.0 / n);
    pts.push_back(at);
  }
  std::vector<Vec> left, right;
  RibbonEdges(pts, [](double f) { return 4 + 9 * f; }, left, right);
  Vec a = left.back(), b = right.back();
  Vec dir = pts.back() - pts[pts.size() - 2];
  Vec m1 = a + (b - a) * 0.33 + dir * 0.5, m2 = a + (b - a) * 0.66 - dir * 0.2;
  RibbonOutline(cr, left, right, {m1, m2});
  cairo_pattern_t* g = LinearGradient(root.x, root.y, pts.back().x, pts.back().y,
                                      {{0, Lighter(CloakNavy, 0.15), 1}, {1, CloakNavy, 1}});
  FillOutlined(cr, g, 1.1);
  // the gold lining showing along one edge
  cairo_new_path(cr);
  for (size_t i = 2; i < right.size(); ++i) {
    if (i == 2) cairo_move_to(cr, right[i].x, right[i].y);
    else cairo_line_to(cr, right[i].x, right[i].y);
  }
  Stroke(cr, 1.6, CloakLining, 0.9);
}

// A long silver ponytail from the back of her head, streaming like the cloak.
void DrawPonytail(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  Vec root = s.head + Dir(180 - p.lean - p.headTilt - 80) * 6;
  const int n = 8;
  std::vector<Vec> pts;
  Vec at = root;
  for (int i = 0; i <= n; ++i) {
    double f = static_cast<double>(i) / n;
    double wave = std::sin(p.phase * 2 * Pi + f * 4) * 12 * f;
    if (i > 0) at = at + Dir(p.hair + wave) * (26.0 / n);
    pts.push_back(at);
  }
  std::vector<Vec> left, right;
  RibbonEdges(pts, [](double f) { return 3.6 * (1 - 0.7 * f) + 0.6; }, left, right);
  Vec tip = pts.back() + (pts.back() - pts[pts.size() - 2]) * 0.8;
  RibbonOutline(cr, left, right, {tip});
  SetLitGradient(cr, std::min(pts.front().y, pts.back().y) - 4,
                 std::max(pts.front().y, pts.back().y) + 4, HairSilver, 0.35, 0.3);
  FillOutlined(cr, 1.0);
}

// Under the body: the far wing, the cloak, the hair, the near wing.
void DrawBehind(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  Vec blade = s.hip + Dir(180 - p.lean) * (Body.shoulderLen - 3) + Dir(-90 + p.lean) * 3;
  DrawWing(cr, blade + Vec{-2, -2}, p.wing - p.wingLag, p.fan, p.wingLen, true);
  DrawCloak(cr, s, p);
  DrawPonytail(cr, s, p);
  DrawWing(cr, blade, p.wing, p.fan, p.wingLen, false);
}

// ---- head and cannon ---------------------------------------------------------------

// Her head: the rig's face under silver hair with a gold circlet, a calm
// violet eye.
void DrawLisseHead(cairo_t* cr, const Skeleton&, const LissePose& p) {
  DrawFace(cr, LisseLook);
  TraceOutline(cr, {-9.0, 5.0},
               {CurveTo(-11.0, -6.5, -4.0, -11.6, 2.5, -10.4),
                CurveTo(7.8, -9.6, 10.2, -5.8, 9.8, -2.0), LineTo(8.0, -3.6),
                CurveTo(6.5, -2.6, 4.5, -3.6, 3.6, -5.6), CurveTo(2.6, -3.0, 0.6, -2.4, -1.0, -3.6),
                CurveTo(-2.8, 0.0, -3.2, 4.0, -3.6, 9.0)});
  SetLitGradient(cr, -11, 6, HairSilver, 0.45, 0.3);
  FillOutlined(cr, 1.1);
  // the circlet across the brow, a gem over it
  cairo_move_to(cr, -8.8, -3.8);
  cairo_curve_to(cr, -4, -6.8, 4, -7.6, 9.4, -5.4);
  Stroke(cr, 1.4, Pal::Brass);
  cairo_arc(cr, 6.0, -6.4, 1.3, 0, 2 * Pi);
  SetColor(cr, LightHaze);
  FillOutlined(cr, 0.6);
  // shine
  cairo_move_to(cr, -5.0, -8.6);
  cairo_curve_to(cr, -2.5, -9.8, 0.5, -10.0, 3.0, -9.6);
  Stroke(cr, 1.0, Pal::White, 0.85);
  if (p.eyesShut) {
    cairo_move_to(cr, 3.0, 1.6);
    cairo_curve_to(cr, 4.0, 2.6, 5.4, 2.6, 6.2, 1.4);
    Stroke(cr, 1.1, Pal::Ink);
  } else {
    cairo_save(cr);
    cairo_translate(cr, 5.0, 1.2);
    cairo_scale(cr, 1.3, 1.9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Darker(LightHaze, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, 5.5, 0.5, 0.55, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
    cairo_move_to(cr, 3.0, -0.8);
    cairo_line_to(cr, 7.0, -0.4);
    Stroke(cr, 1.0, Pal::Ink);
  }
}

// The light cannon: a slender white and gold barrel with a violet crystal
// at the muzzle, its stock under the forearm.
void DrawCannon(cairo_t* cr, Vec hand, double angle, double muzzle) {
  Vec d = Dir(angle), n = Normal(d);
  Vec butt = hand - d * 10, end = hand + d * (GunLen - 10);
  Capsule(cr, butt.x, butt.y, end.x, end.y, 4.4, Coat, 1.0);
  // gold rings and the grip
  for (double f : {0.3, 0.62, 0.86}) {
    Vec q = butt + (end - butt) * f;
    cairo_move_to(cr, q.x + n.x * 2.6, q.y + n.y * 2.6);
    cairo_line_to(cr, q.x - n.x * 2.6, q.y - n.y * 2.6);
    Stroke(cr, 1.4, Pal::Brass);
  }
  Vec grip = hand + n * 3.0;
  Capsule(cr, hand.x, hand.y, grip.x, grip.y, 2.6, CloakNavy, 0.8);
  // the crystal
  Vec c = end + d * 2.5;
  cairo_new_path(cr);
  cairo_move_to(cr, c.x + d.x * 4, c.y + d.y * 4);
  cairo_line_to(cr, c.x + n.x * 2.6, c.y + n.y * 2.6);
  cairo_line_to(cr, c.x - d.x * 3, c.y - d.y * 3);
  cairo_line_to(cr, c.x - n.x * 2.6, c.y - n.y * 2.6);
  cairo_close_path(cr);
  SetColor(cr, Lighter(LightHaze, 0.3));
  FillOutlined(cr, 0.7);
  if (muzzle > 0) {
    FadeNearCellEdges(cr, [&] {
      Vec g = c + d * 3;
      RadialGlow(cr, g.x, g.y, 6 + 9 * muzzle, LightHaze, 0.8 * std::min(1.0, muzzle), 0.1);
      RadialGlow(cr, g.x, g.y, 3 + 4 * muzzle, LightCore, 1.0, 0.5);
    });
  }
}

Vec GripOf(const Skeleton& s, const LissePose& p) { return s.handNear + Dir(p.gun) * 8; }

void DrawHeld(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  DrawCannon(cr, s.handNear, p.gun, p.muzzle);
  if (p.twoHands) {
    Vec grip = GripOf(s, p);
    Arm a = Reach(Body, s.shoulderFar, grip);
    Vec elbow = s.shoulderFar + Dir(a.upper) * Body.upperArm;
    Capsule(cr, elbow.x, elbow.y, grip.x, grip.y, 4.0, Darker(CloakNavy, 0.1), 1.0);
    cairo_arc(cr, grip.x, grip.y, 2.3, 0, 2 * Pi);
    SetColor(cr, Darker(SkinFair, 0.2));
    FillOutlined(cr, 0.8);
  }
}

// Her wake: a ribbon of light streaming from her hips, and motes in it.
void DrawWake(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  if (p.wake <= 0) return;
  Vec from = s.hip + Vec{0, 10};
  Vec d = Dir(p.wakeAngle), n = Normal(d);
  const double len = 40;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  const int slices = 10;
  for (int i = 0; i < slices; ++i) {
    double f0 = static_cast<double>(i) / slices, f1 = static_cast<double>(i + 1) / slices;
    auto at = [&](double f, double side) {
      double w = 11 * (1 - 0.6 * f) * side;
      double wave = std::sin(p.phase * 2 * Pi + f * 5) * 3 * f;
      return from + d * (len * f) + n * (w + wave);
    };
    AddLightSlice(mesh, at(f0, -1), at(f0, 1), at(f1, 1), at(f1, -1), Lighter(LightHaze, 0.3),
                  LightCore, p.wake * (1 - f0), p.wake * (1 - f1), 0.8);
  }
  PaintAndDestroy(cr, mesh);
  Rng rng(900 + static_cast<uint64_t>(p.phase * 8));
  for (int i = 0; i < 5; ++i) {
    double f = rng.Range(0.2, 1.0);
    Vec q = from + d * (len * f) + n * rng.Range(-9, 9);
    RadialGlow(cr, q.x, q.y, rng.Range(1.5, 3.0), LightCore, p.wake * (1.1 - f), 0.5);
  }
}

void DrawAura(cairo_t* cr, const Skeleton& s, const LissePose& p) {
  if (p.aura <= 0) return;
  RadialGlow(cr, s.hip.x, s.hip.y - 10, 44, LightHaze, 0.6 * p.aura, 0.05);
  // a ring of light turning round her, seen from the side
  cairo_save(cr);
  cairo_translate(cr, s.hip.x, s.hip.y - 6);
  cairo_rotate(cr, Deg(-12));
  cairo_scale(cr, 1, 0.3);
  cairo_arc(cr, 0, 0, 34, 0, 2 * Pi);
  cairo_restore(cr);
  Stroke(cr, 2.2, Lighter(LightCore, 0.4), 0.75 * p.aura);
  for (int k = 0; k < 6; ++k) {
    double a = 2 * Pi * (k / 6.0 + p.phase / 6);
    double x = s.hip.x + std::cos(a) * 34, y = s.hip.y - 6 + std::sin(a) * 10 - 4 * std::cos(a);
    RadialGlow(cr, x, y, 3.2, LightCore, 0.9 * p.aura, 0.4);
  }
}

// Loose feathers drifting about her.
void DrawLooseFeathers(cairo_t* cr, const LissePose& p) {
  Rng rng(77 + p.feathers);
  for (int i = 0; i < p.feathers; ++i) {
    Vec q{rng.Range(-36, 20), rng.Range(-34, 26)};
    double a = rng.Range(-180, 180) + p.phase * 90;
    DrawFeather(cr, q - Dir(a) * 5, a, 10, 2.6, false);
  }
}

const Figure<LissePose> Lisse{.look = LisseLook, .behind = DrawBehind, .head = DrawLisseHead,
                              .held = DrawHeld, .trail = DrawWake};

void DrawPose(cairo_t* cr, LissePose p) {
  if (p.twoHands) {
    Skeleton pre = Build(Body, p);
    p.farArm = Reach(Body, pre.shoulderFar, GripOf(pre, p));
  }
  Skeleton s = Build(Body, p);
  FadeNearCellEdges(cr, [&] { DrawAura(cr, s, p); });
  DrawMotion(cr, Lisse, s, p);
  cairo_push_group(cr);
  DrawBody(cr, Lisse, s, p);
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  if (p.flash > 0) {
    SetColor(cr, Pal::White, p.flash);
    cairo_mask(cr, body);
  }
  cairo_pattern_destroy(body);
  if (p.feathers > 0) DrawLooseFeathers(cr, p);
}

using PoseFn = LissePose (*)(int t);

const Halo LisseHalo{Pal::White, 0.5};

void Sheet(const char* path, PoseFn pose) {
  PoseSheet(path, 4, 100, 100, 50, 50, [&](cairo_t* cr, int t) { DrawPose(cr, pose(t)); },
            &LisseHalo);
}

// The wings' beat: up at 0, down at half the cycle.
double Beat(double ph) { return std::cos(ph * 2 * Pi); }

// ---- the poses ----------------------------------------------------------------

// Hovering: slow full beats of the wings, the body bobbing against them, the
// cloak and hair stirring, a short wake of light under her boots.
LissePose Standing(int t) {
  LissePose p;
  double ph = t / 4.0;
  double beat = Beat(ph);
  p.phase = ph;
  p.wing = -120 - 38 * beat;
  p.fan = 0.55 + 0.3 * beat;
  p.by = -2 + 2 * beat;
  p.lean = 4;
  p.nearLeg = {8, -2};
  p.farLeg = {-6, -14};
  p.nearArm = {18, 54};
  p.gun = 60;
  p.farArm = {-18, -4};
  p.cloak = -14 + 6 * beat;
  p.cloakPhase = ph;
  p.hair = -30 + 6 * beat;
  p.wake = 0.8;
  p.wakeAngle = 0;
  return p;
}

// Hurt: thrown back in a white flash with her wings crumpled and feathers
// torn loose, then catching the air again.
LissePose Damaged(int t) {
  struct HurtKey : Key {
    double wing, fan, flash;
    int feathers;
    bool shut;
  };
  // lean, tilt, bx, by, near arm, far arm, near leg, far leg, gun; wing, fan, flash, feathers, shut
  static const HurtKey keys[4] = {
      {{-28, -22, -3, 0, {60, 110}, {90, 130}, {40, 20}, {20, -6}, 110}, -60, 0.2, 0.25, 5, true},
      {{-18, -14, -2, 0, {50, 90}, {70, 110}, {30, 10}, {12, -10}, 90}, -80, 0.35, 0.1, 4, true},
      {{-6, -4, -1, 0, {30, 70}, {20, 50}, {16, 0}, {0, -14}, 70}, -115, 0.6, 0, 3, false},
      {{2, 0, 0, 0, {20, 56}, {-10, 10}, {10, -2}, {-6, -14}, 62}, -140, 0.8, 0, 1, false},
  };
  const HurtKey& k = keys[t];
  LissePose p;
  SetKey(p, k);
  p.gun = k.sword;
  p.wing = k.wing;
  p.fan = k.fan;
  p.flash = k.flash;
  p.feathers = k.feathers;
  p.wingLen = 29;  // crumpled
  p.eyesShut = k.shut;
  p.phase = t / 4.0;
  p.cloak = 20 - 10 * t;  // flung forward by the blow, then falling back
  p.cloakPhase = t / 4.0;
  p.hair = 30 - 18 * t;
  p.wake = 0.4;
  return p;
}

// Charging: wings spread high and wide, the cannon raised ahead in both
// hands, light gathering at its muzzle and a ring of light turning round her.
LissePose Charging(int t) {
  LissePose p;
  double ph = t / 4.0;
  double pulse = std::sin(ph * 2 * Pi);
  p.phase = ph;
  p.wing = -146 + 6 * pulse;
  p.fan = 1.0;
  p.lean = -4;
  p.headTilt = 6;
  p.nearLeg = {4, -6};
  p.farLeg = {-8, -18};
  p.nearArm = {60, 100};
  p.gun = 112;
  p.twoHands = true;
  p.muzzle = 0.9 + 0.3 * pulse;
  p.aura = 0.85 + 0.15 * pulse;
  p.cloak = -40 + 8 * pulse;
  p.cloakPhase = ph;
  p.hair = -70 + 8 * pulse;
  p.wake = 0.6;
  p.eyesShut = t % 2 == 0;
  return p;
}

// Flying up: the body upright and stretched, wings driving down in strong
// beats, cloak and hair streaming below, a long wake under her.
LissePose FlyingUp(int t) {
  LissePose p;
  double ph = t / 4.0;
  double beat = Beat(ph);
  p.phase = ph;
  p.wing = -112 - 52 * beat;
  p.wingLen = 31;
  p.fan = 0.5 + 0.45 * beat;
  p.lean = 2;
  p.headTilt = 14;
  p.nearLeg = {2, -2};
  p.farLeg = {-4, -8};
  p.nearArm = {6, 20};
  p.gun = 14;
  p.farArm = {-8, 0};
  p.by = -1 + 2 * beat;
  p.cloak = 6 + 4 * beat;
  p.cloakPhase = ph;
  p.hair = -6;
  p.wake = 0.9;
  p.wakeAngle = 0;
  return p;
}

// Flying across: leaning far forward, wings swept back, cloak and hair
// streaming straight behind, speed lines and a long wake behind her.
LissePose FlyingAcross(int t) {
  LissePose p;
  double ph = t / 4.0;
  double beat = Beat(ph);
  p.phase = ph;
  p.lean = 48;
  p.headTilt = -30;
  p.by = 4;
  p.wing = -128 - 26 * beat;
  p.wingLag = 10;
  p.fan = 0.35 + 0.2 * beat;
  p.nearLeg = {-30, -44};
  p.farLeg = {-42, -56};
  p.nearArm = {20, 50};
  p.gun = 60;
  p.farArm = {-40, -30};
  p.cloak = -88 + 6 * beat;
  p.cloakPhase = ph;
  p.hair = -90;
  p.wake = 0.8;
  p.wakeAngle = -100;
  p.streak = true;
  return p;
}

// A shot: the cannon brought up on the target in both hands, the muzzle
// flaring as it fires, the recoil throwing it up, and the aim held again.
LissePose Shooting(int t, double aim) {
  struct ShotKey {
    double aimOffset, muzzle, lean, bx;
  };
  static const ShotKey keys[4] = {
      {-30, 0.3, 4, 0}, {0, 1.3, 0, 0}, {22, 0.5, -8, -3}, {4, 0.15, -2, -1}};
  const ShotKey& k = keys[t];
  LissePose p;
  p.phase = t / 4.0;
  double beat = Beat(p.phase);
  p.wing = -130 - 20 * beat;
  p.fan = 0.7 + 0.2 * beat;
  p.lean = k.lean;
  p.bx = k.bx;
  p.nearLeg = {6, -4};
  p.farLeg = {-10, -18};
  p.gun = aim + k.aimOffset;
  p.nearArm = {p.gun - 40, p.gun - 8};
  p.twoHands = true;
  p.muzzle = k.muzzle;
  p.cloak = -26 + 6 * beat;
  p.cloakPhase = p.phase;
  p.hair = -40;
  p.wake = 0.7;
  return p;
}

// From low in the arena, level at the player; from high, down at them.
LissePose ShootingLevel(int t) { return Shooting(t, 96); }
LissePose ShootingDown(int t) { return Shooting(t, 50); }

// ---- the light shot and the portrait ------------------------------------------------

// The light shot, heading right (the game turns it to its aim): a white-gold
// head in a violet haze with a tapering tail of light behind it.
void MakeLightShot() {
  Canvas c = NewCanvas(48, 32);
  cairo_t* cr = c.cr;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  const double headX = 33, cy = 16;
  for (int i = 0; i < 8; ++i) {
    double f0 = i / 8.0, f1 = (i + 1) / 8.0;
    auto at = [&](double f, double side) {
      return Vec{4 + (headX - 4) * f, cy + side * (1.0 + 6.5 * f)};
    };
    AddLightSlice(mesh, at(f0, 0), at(f0, -1), at(f1, -1), at(f1, 0), LightCore, LightHaze, f0 * 0.8,
                  f1 * 0.8, 1.0);
    AddLightSlice(mesh, at(f0, 0), at(f0, 1), at(f1, 1), at(f1, 0), LightCore, LightHaze, f0 * 0.8,
                  f1 * 0.8, 1.0);
  }
  PaintAndDestroy(cr, mesh);
  RadialGlow(cr, headX, cy, 13, LightHaze, 0.8, 0.1);
  RadialGlow(cr, headX, cy, 8, LightCore, 1.0, 0.5);
  StarPath(cr, headX, cy, 4, 9, 2.0, 0);
  SetColor(cr, Pal::White, 0.9);
  cairo_fill(cr);
  MakeAdditive(c);
  SaveCanvas(c, "img/stage5/ub00.png");
}

void MakePortrait() {
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 30, 4, 32, 30, 40);
  AddStop(bg, 0, Pal::Ice);
  AddStop(bg, 1, CloakNavy);
  Canvas c = StartPortrait(bg);
  cairo_t* cr = c.cr;
  // wings behind her shoulders
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? 46 : 18;
    double dir = side ? 1 : -1;
    for (int i = 0; i < 5; ++i) {
      DrawFeather(cr, {x0, 48}, dir * (130 - i * 14), 26 - i * 2, 4, side == 0);
    }
  }
  // navy cloak and white collar
  cairo_move_to(cr, 10, 60);
  cairo_curve_to(cr, 14, 48, 22, 44, 32, 44);
  cairo_curve_to(cr, 42, 44, 50, 48, 54, 60);
  cairo_close_path(cr);
  SetLitGradient(cr, 44, 60, CloakNavy, 0.3, 0.3);
  FillOutlined(cr, 1.2);
  cairo_move_to(cr, 24, 60);
  cairo_line_to(cr, 28, 45);
  cairo_line_to(cr, 32, 52);
  cairo_line_to(cr, 36, 45);
  cairo_line_to(cr, 40, 60);
  cairo_close_path(cr);
  SetColor(cr, Coat);
  FillOutlined(cr, 1.0);
  // face, turned to the left like the fighters
  cairo_arc(cr, 30, 30, 12, 0, 2 * Pi);
  SetLitGradient(cr, 18, 42, SkinFair, 0.3, 0.15);
  FillOutlined(cr, 1.2);
  // silver hair with the ponytail flying out behind
  cairo_move_to(cr, 40, 22);
  cairo_curve_to(cr, 50, 20, 56, 26, 60, 36);
  cairo_curve_to(cr, 54, 32, 48, 30, 42, 30);
  cairo_close_path(cr);
  SetLitGradient(cr, 20, 36, HairSilver, 0.4, 0.3);
  FillOutlined(cr, 1.0);
  cairo_move_to(cr, 18, 30);
  cairo_curve_to(cr, 16, 14, 40, 12, 44, 28);
  cairo_line_to(cr, 38, 22);
  cairo_line_to(cr, 33, 26);
  cairo_line_to(cr, 29, 21);
  cairo_line_to(cr, 23, 26);
  cairo_close_path(cr);
  SetLitGradient(cr, 14, 30, HairSilver, 0.45, 0.3);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, 18, 21);
  cairo_curve_to(cr, 24, 17, 36, 16, 44, 20);
  Stroke(cr, 1.6, Pal::Brass);
  // violet eyes
  for (int e = 0; e < 2; ++e) {
    double ex = e ? 31 : 24;
    cairo_arc(cr, ex, 31, 1.6, 0, 2 * Pi);
    SetColor(cr, Darker(LightHaze, 0.2));
    cairo_fill(cr);
  }
  RadialGlow(cr, 10, 12, 8, LightCore, 0.8, 0.3);
  FinishPortrait(c, Pal::Brass, "img/inter_face/sam/lisse_img.png");
}

// The fight's track: the final fight, F minor at 176 BPM, choir, supersaw and
// driving sixteenths.
void Score(Song& s) {
  auto intro = ParseChords("Fm Db Eb C", BarBeat(s, 0), 4);
  auto a = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 4), 4);
  auto b = ParseChords("Db Eb Fm Fm Db Eb C C", BarBeat(s, 12), 4);
  auto a2 = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 20), 4);
  auto c = ParseChords("Bbm Fm Db Eb Bbm Fm G C", BarBeat(s, 28), 4);
  auto d = ParseChords("Fm Db Eb C Fm Db Bbm C", BarBeat(s, 36), 4);
  auto out = ParseChords("Fm Db Eb C", BarBeat(s, 44), 4);
  for (auto* ch : {&intro, &a, &b, &a2, &c, &d, &out}) {
    Arpeggio(s, Inst::Square, *ch, "0 1 2 3 4 3 2 1", 0.25, 53, 0.14, 0.35, 0.7);
    PadChords(s, Inst::Choir, *ch, 56, 0.22);
  }
  for (auto* ch : {&a, &b, &a2, &d, &out})
    BassLine(s, Inst::Bass, *ch, "R R 8 R R 8 R 8", 0.5, 29, 0.45);
  BassLine(s, Inst::Bass, intro, "R - - - - - - -", 0.5, 29, 0.45);
  BassLine(s, Inst::Bass, c, "R - - - R - 5 -", 0.5, 29, 0.45);
  const char* tune =
      "f5 - g5 - ab5 - c6 - | db6 - c6 - ab5 - f5 - | g5 - ab5 - bb5 - eb6 - | e5 - g5 - c6 - - - |"
      "f5 - g5 - ab5 - c6 - | db6 - f6 - eb6 - db6 - | c6 - bb5 - ab5 - bb5 - | c6 - - - e5 - - -";
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 4), 0.5), 0.36, 0);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 20), 0.5), 0.32, 0);
  Notes(s, Inst::Brass, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, -0.2, -12);
  Notes(s, Inst::SuperSaw, ParseMelody(tune, BarBeat(s, 36), 0.5), 0.3, 0.2);
  Notes(s, Inst::SuperSaw,
        ParseMelody("ab5 - - - bb5 - c6 - | bb5 - - - ab5 - g5 - | ab5 - - - c6 - f6 - | f6 - - - - - r r |"
                    "db6 - - - c6 - bb5 - | eb6 - - - db6 - c6 - | e6 - - - g6 - - - | f6 - e6 - c6 - bb5 -",
                    BarBeat(s, 12), 0.5),
        0.34, 0);
  Notes(s, Inst::Choir,
        ParseMelody("bb4:2 db5:2 | c5:4 | ab4:2 f4:2 | g4:2 bb4:2 | bb4:2 db5:2 | f5:4 | d5:2 b4:2 | c5:4",
                    BarBeat(s, 28), 1.0),
        0.5, 0);
  Lane(s, Drum::Kick, 0, 28, "x...x...x...x...", 0.65);
  Lane(s, Drum::Kick, 28, 8, "x.......x.x.....", 0.65);
  Lane(s, Drum::Kick, 36, 12, "x.x.x.x.x.x.x.x.", 0.55);
  Lane(s, Drum::Snare, 4, 24, "....x.......x...", 0.5);
  Lane(s, Drum::Snare, 28, 8, "........x.......", 0.55);
  Lane(s, Drum::Snare, 36, 12, "....x.......x...", 0.5);
  Lane(s, Drum::HatClosed, 4, 44, "xoxoxoxoxoxoxoxo", 0.16, 0.3);
  Lane(s, Drum::Clap, 12, 8, "....x.......x...", 0.3, -0.2);
  Lane(s, Drum::Snare, 47, 1, "x.x.x.x.xxxxxxxx", 0.4);
  for (int bar : {4, 12, 20, 28, 36}) Hit(s, Drum::Crash, BarBeat(s, bar), 1, 0.35, 0.3);
}

void Pictures() {
  Sheet("img/stage5/teishi.png", Standing);
  Sheet("img/stage5/damage.png", Damaged);
  Sheet("img/stage5/tame.png", Charging);
  Sheet("img/stage5/tateidou.png", FlyingUp);
  Sheet("img/stage5/yokoidou.png", FlyingAcross);
  Sheet("img/stage5/shot01.png", ShootingLevel);
  Sheet("img/stage5/shot02.png", ShootingDown);
  MakeLightShot();
  MakePortrait();
  LabelImage("img/inter_face/ch_name/lissename.png", 104, 20, Jp("リッセ", "LISSE"),
             Face::Display, 17, Pal::White, Pal::Ice, 16);
  VictoryCaption("img/inter_face/victory/lisse.png", "リッセ", "LISSE");
}

}  // namespace

const BossContent Boss5 = {Pictures, {"bgm/boss_4.ogg", 176, 4, 48, 0.2, Score, 0x7106}};
