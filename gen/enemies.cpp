// The enemies: three fairies that differ in hair, dress and wings, the
// armoured knight, and the enemy bullet. Drawn facing right and mirrored,
// so the sheets face left; the game flips them when the player is to the
// right. Enemy cells run forwards in time (0, 1, 2, 3).
#include <algorithm>
#include <cmath>

#include "toolkit.h"

namespace {

void Mirror(cairo_t* cr, int w) {
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);
}

// ---- fairies ----------------------------------------------------------------

enum class Wings { Dragonfly, Butterfly, Crystal };

struct FairyLook {
  Rgb hair, dress, wing, wingEdge, glow;
  Wings wings;
  int hairStyle;  // 0 bob with leaf, 1 twin tails, 2 long hair under a hood
};

void DrawWing(cairo_t* cr, const FairyLook& f, double angle, double scale, bool front) {
  cairo_save(cr);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  double alpha = front ? 0.78 : 0.55;
  cairo_new_path(cr);
  switch (f.wings) {
    case Wings::Dragonfly:
      // long narrow blade
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -6, -6, -22, -12, -27, -9);
      cairo_curve_to(cr, -29, -6, -20, -1, 0, 0);
      break;
    case Wings::Butterfly:
      // broad rounded upper wing
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -4, -16, -20, -24, -25, -15);
      cairo_curve_to(cr, -28, -6, -16, 2, 0, 0);
      break;
    case Wings::Crystal:
      // faceted shard
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, -9, -14);
      cairo_line_to(cr, -24, -19);
      cairo_line_to(cr, -19, -8);
      cairo_line_to(cr, -26, -2);
      cairo_close_path(cr);
      break;
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, -26, -14);
  AddStop(g, 0, Lighter(f.wing, 0.6), alpha);
  AddStop(g, 0.6, f.wing, alpha * 0.85);
  AddStop(g, 1, f.wingEdge, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Darker(f.wingEdge, 0.4), 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // veins, spots or facets
  switch (f.wings) {
    case Wings::Dragonfly:
      cairo_move_to(cr, -2, -1);
      cairo_line_to(cr, -24, -8);
      SetColor(cr, Pal::White, 0.6);
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
      break;
    case Wings::Butterfly:
      cairo_arc(cr, -16, -12, 3.5, 0, 2 * Pi);
      SetColor(cr, Pal::Glow, 0.95);
      cairo_fill_preserve(cr);
      SetColor(cr, Darker(f.wingEdge, 0.3));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      break;
    case Wings::Crystal:
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, -19, -8);
      cairo_move_to(cr, -9, -14);
      cairo_line_to(cr, -19, -8);
      SetColor(cr, Pal::White, 0.7);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
  // butterflies and dragonflies have a lower wing too
  if (f.wings != Wings::Crystal) {
    cairo_save(cr);
    cairo_rotate(cr, angle * 0.6 + 0.5);
    cairo_scale(cr, scale * 0.7, scale * 0.7);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -6, 2, -20, 8, -22, 3);
    cairo_curve_to(cr, -22, -2, -10, -3, 0, 0);
    SetColor(cr, f.wing, alpha * 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(f.wingEdge, 0.4), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void DrawFairy(cairo_t* cr, const FairyLook& f, int cell) {
  // flap: up, level, down, level
  static const double flap[4] = {-0.55, -0.1, 0.35, -0.1};
  static const double bob[4] = {-1.5, 0, 1.5, 0};
  double fl = flap[cell];
  cairo_translate(cr, 32, 33 + bob[cell]);
  // aura
  RadialGlow(cr, 0, 0, 26, f.glow, 0.25, 0.05);
  // wings behind the back
  cairo_save(cr);
  cairo_translate(cr, -4, 0);
  DrawWing(cr, f, fl - 0.15, 1.0, false);
  DrawWing(cr, f, fl + 0.1, 0.92, true);
  cairo_restore(cr);
  // long hair behind (hood style) / twin tails
  if (f.hairStyle == 1) {
    for (int side = 0; side < 2; ++side) {
      double x = side ? 6 : -9;
      cairo_new_path(cr);
      cairo_move_to(cr, x, -12);
      cairo_curve_to(cr, x - 8, -8, x - 9 - bob[cell], 4, x - 4, 10);
      cairo_curve_to(cr, x - 2, 4, x - 1, -4, x + 3, -10);
      cairo_close_path(cr);
      SetLitGradient(cr, -12, 10, f.hair);
      FillOutlined(cr, 1.0);
    }
  } else if (f.hairStyle == 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -14);
    cairo_curve_to(cr, -16, -2, -14, 10, -8 - bob[cell], 14);
    cairo_line_to(cr, 4, 6);
    cairo_line_to(cr, 6, -10);
    cairo_close_path(cr);
    SetLitGradient(cr, -14, 14, f.hair);
    FillOutlined(cr, 1.0);
  }
  // legs dangling
  Capsule(cr, -2, 12, -4 + bob[cell] * 0.5, 21, 3.2, Pal::Skin, 1.0);
  Capsule(cr, 2, 12, 3, 20.5, 3.2, Lighter(Pal::Skin, 0.1), 1.0);
  // dress
  cairo_new_path(cr);
  cairo_move_to(cr, -4, -2);
  cairo_line_to(cr, 4, -2);
  cairo_curve_to(cr, 6, 4, 9, 10, 10, 14);
  cairo_curve_to(cr, 4, 16.5, -4, 16.5, -10, 14);
  cairo_curve_to(cr, -9, 10, -6, 4, -4, -2);
  cairo_close_path(cr);
  SetLitGradient(cr, -2, 16, f.dress, 0.45, 0.35);
  FillOutlined(cr, 1.1);
  // hem frill
  cairo_move_to(cr, -9, 13);
  cairo_curve_to(cr, -3, 15.5, 3, 15.5, 9, 13);
  SetColor(cr, Pal::White, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // arms reaching forward
  Capsule(cr, 1, 0, 8, 5 + bob[cell] * 0.4, 2.8, Pal::Skin, 1.0);
  Capsule(cr, -2, 0, -6, 6, 2.6, Darker(Pal::Skin, 0.15), 1.0);
  // head
  cairo_arc(cr, 1, -12, 10.5, 0, 2 * Pi);
  cairo_pattern_t* skin = cairo_pattern_create_radial(4, -15, 1, 1, -12, 11);
  AddStop(skin, 0, Lighter(Pal::Skin, 0.35));
  AddStop(skin, 1, Pal::Skin);
  cairo_set_source(cr, skin);
  FillOutlined(cr, 1.2);
  cairo_pattern_destroy(skin);
  // hair cap
  cairo_new_path(cr);
  cairo_move_to(cr, -9.5, -6);
  cairo_curve_to(cr, -13, -19, -2, -26, 6, -22);
  cairo_curve_to(cr, 11, -20, 13, -15, 11.5, -10);
  cairo_line_to(cr, 8.5, -13);
  cairo_line_to(cr, 6.5, -10);
  cairo_line_to(cr, 4, -14);
  cairo_line_to(cr, 0.5, -11);
  cairo_curve_to(cr, -3, -11, -5, -8, -5, -3);
  cairo_close_path(cr);
  SetLitGradient(cr, -24, -4, f.hair, 0.4, 0.25);
  FillOutlined(cr, 1.1);
  // eyes: big, two of them in three-quarter view
  for (int e = 0; e < 2; ++e) {
    double ex = e ? 8.6 : 3.4, ey = -9.5, rx = e ? 1.5 : 1.9, ry = e ? 2.4 : 2.9;
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Darker(f.glow, 0.6));
    cairo_fill(cr);
    cairo_arc(cr, ex + 0.5, ey - 1.0, 0.7, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
  }
  // cheeks
  cairo_arc(cr, 6, -6.5, 1.6, 0, 2 * Pi);
  SetColor(cr, Pal::Rose, 0.45);
  cairo_fill(cr);
  // head ornaments
  if (f.hairStyle == 0) {
    // leaf hairpin
    cairo_save(cr);
    cairo_translate(cr, -5, -21);
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 3, -5, 9, -5, 11, 0);
    cairo_curve_to(cr, 8, 4, 3, 4, 0, 0);
    SetLitGradient(cr, -5, 4, Pal::Leaf);
    FillOutlined(cr, 0.9);
    cairo_restore(cr);
  } else if (f.hairStyle == 1) {
    // ember above the raised hand
    RadialGlow(cr, 11, 1 + bob[cell] * 0.4, 6, Pal::Fire, 0.95, 0.2);
  } else {
    // pointed hood and a star wand
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -10);
    cairo_curve_to(cr, -12, -24, 0, -28, 10, -22);
    cairo_line_to(cr, 13, -16);
    cairo_curve_to(cr, 6, -21, -4, -20, -7, -8);
    cairo_close_path(cr);
    cairo_move_to(cr, -6, -24);
    cairo_line_to(cr, -16, -31 + bob[cell]);
    cairo_line_to(cr, -2, -26);
    cairo_close_path(cr);
    SetLitGradient(cr, -30, -8, Pal::Ice, 0.5, 0.4);
    FillOutlined(cr, 1.0);
    Capsule(cr, 8, 5, 14, -4, 1.4, Pal::Steel, 0.8);
    StarPath(cr, 14.5, -6, 5, 4.2, 1.8, -Pi / 2);
    SetColor(cr, Pal::Glow);
    FillOutlined(cr, 0.8);
  }
}

const FairyLook LeafFairy{Pal::Moss, Pal::Leaf, {0.75, 1.0, 0.78}, {0.30, 0.62, 0.38},
                          Pal::Leaf, Wings::Dragonfly, 0};
const FairyLook EmberFairy{{0.92, 0.36, 0.20}, {0.98, 0.60, 0.22}, {1.0, 0.72, 0.30},
                           {0.80, 0.24, 0.16}, Pal::Fire, Wings::Butterfly, 1};
const FairyLook FrostFairy{{0.86, 0.93, 1.0}, {0.36, 0.52, 0.92}, {0.72, 0.92, 1.0},
                           {0.34, 0.60, 0.92}, Pal::Ice, Wings::Crystal, 2};

// ---- the armoured knight ------------------------------------------------------

struct KnightPose {
  double thighN, shinN, thighF, shinF;  // leg angles
  double bob;
  double axe;                           // halberd angle (from down, + forward)
  double shieldX;
  double lean;
};

void Plate(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgb c) {
  Capsule(cr, x1, y1, x2, y2, w, c, 1.6);
}

void DrawKnight(cairo_t* cr, const KnightPose& k) {
  Rgb armour = Pal::Iron;
  Rgb armourFar = Darker(Pal::Iron, 0.3);
  Rgb cloth = {0.36, 0.16, 0.34};
  Vec hip{0, 14 + k.bob};
  // far leg
  {
    Vec h = hip + Vec{-6, 0};
    Vec kn = h + Dir(k.thighF) * 27;
    Vec an = kn + Dir(k.shinF) * 27;
    Plate(cr, h.x, h.y, kn.x, kn.y, 15, armourFar);
    Plate(cr, kn.x, kn.y, an.x, an.y, 13, armourFar);
    Plate(cr, an.x - 2, an.y + 1, an.x + 12, an.y + 2, 9, armourFar);
  }
  // halberd behind the body, held in the far hand
  {
    Vec hand{-12, -12 + k.bob};
    Vec d = Dir(k.axe);
    Vec butt = hand - d * 34, head = hand + d * 44;
    Capsule(cr, butt.x, butt.y, head.x, head.y, 4.5, Pal::Wood, 1.4);
    cairo_arc(cr, hand.x, hand.y, 5.5, 0, 2 * Pi);
    SetColor(cr, armourFar);
    FillOutlined(cr, 1.4);
    // axe blade
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, -Deg(k.axe));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -6);
    cairo_curve_to(cr, 22, -14, 26, 14, 4, 16);
    cairo_line_to(cr, 0, 8);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -10, 20, 16);
    AddStop(g, 0, Pal::White);
    AddStop(g, 0.5, Pal::Steel);
    AddStop(g, 1, Pal::SteelDark);
    cairo_set_source(cr, g);
    FillOutlined(cr, 1.5);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, 20);
    cairo_line_to(cr, -6, 14);
    cairo_close_path(cr);
    SetColor(cr, Pal::SteelDark);
    FillOutlined(cr, 1.2);
    cairo_restore(cr);
  }
  // torso: breastplate over a tabard
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, Deg(k.lean));
  cairo_new_path(cr);
  cairo_move_to(cr, -14, -4);
  cairo_line_to(cr, 14, -4);
  cairo_line_to(cr, 17, 22);
  cairo_line_to(cr, 4, 28);
  cairo_line_to(cr, -6, 26);
  cairo_line_to(cr, -17, 20);
  cairo_close_path(cr);
  SetLitGradient(cr, -4, 26, cloth, 0.3, 0.3);
  FillOutlined(cr, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, -18, -44);
  cairo_curve_to(cr, -4, -52, 12, -50, 22, -40);
  cairo_curve_to(cr, 24, -26, 18, -8, 14, 0);
  cairo_line_to(cr, -15, 0);
  cairo_curve_to(cr, -20, -14, -22, -32, -18, -44);
  cairo_close_path(cr);
  cairo_pattern_t* plate = cairo_pattern_create_linear(18, -48, -16, 0);
  AddStop(plate, 0, Lighter(armour, 0.55));
  AddStop(plate, 0.4, armour);
  AddStop(plate, 1, Darker(armour, 0.45));
  cairo_set_source(cr, plate);
  FillOutlined(cr, 1.8);
  cairo_pattern_destroy(plate);
  // ridge and belt
  cairo_move_to(cr, 6, -46);
  cairo_curve_to(cr, 10, -30, 9, -14, 6, -1);
  SetColor(cr, Lighter(armour, 0.7), 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_rectangle(cr, -16, -3, 32, 5);
  SetColor(cr, Pal::Leather);
  FillOutlined(cr, 1.2);
  cairo_rectangle(cr, 2, -4, 7, 7);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 1.0);
  cairo_restore(cr);
  // near leg
  {
    Vec h = hip + Vec{5, 0};
    Vec kn = h + Dir(k.thighN) * 27;
    Vec an = kn + Dir(k.shinN) * 27;
    Plate(cr, h.x, h.y, kn.x, kn.y, 16, armour);
    Plate(cr, kn.x, kn.y, an.x, an.y, 14, armour);
    Plate(cr, an.x - 2, an.y + 1, an.x + 13, an.y + 2, 10, armour);
    cairo_arc(cr, kn.x, kn.y, 6.5, 0, 2 * Pi);
    SetLitGradient(cr, kn.y - 6, kn.y + 6, Pal::Steel, 0.4, 0.4);
    FillOutlined(cr, 1.3);
  }
  // helmet with visor and plume
  Vec head = hip + Dir(180 - k.lean) * 56;
  cairo_save(cr);
  cairo_translate(cr, head.x, head.y);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -16);
  cairo_curve_to(cr, -22, -22, -34, -14, -40, -2 + k.bob);
  cairo_curve_to(cr, -30, -8, -20, -8, -8, -6);
  cairo_close_path(cr);
  SetLitGradient(cr, -22, -2, Pal::Scarf, 0.3, 0.35);
  FillOutlined(cr, 1.4);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 16, Pi * 0.95, Pi * 2.05);
  cairo_line_to(cr, 16, 8);
  cairo_curve_to(cr, 12, 16, -10, 18, -16, 10);
  cairo_close_path(cr);
  cairo_pattern_t* helm = cairo_pattern_create_radial(6, -8, 2, 0, 0, 20);
  AddStop(helm, 0, Lighter(armour, 0.7));
  AddStop(helm, 0.5, armour);
  AddStop(helm, 1, Darker(armour, 0.5));
  cairo_set_source(cr, helm);
  FillOutlined(cr, 1.8);
  cairo_pattern_destroy(helm);
  // visor slit glowing with the enemies' magenta
  cairo_move_to(cr, 2, -1);
  cairo_line_to(cr, 15, -1);
  SetColor(cr, Pal::Ink);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 4, -1);
  cairo_line_to(cr, 14, -1);
  SetColor(cr, Pal::Magenta);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  RadialGlow(cr, 11, -1, 7, Pal::Magenta, 0.5, 0.1);
  cairo_restore(cr);
  // pauldron and near arm holding the tower shield in front
  Vec shoulder = hip + Dir(180 - k.lean) * 40 + Vec{2, 0};
  cairo_save(cr);
  cairo_translate(cr, shoulder.x, shoulder.y);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 12, Pi, 2 * Pi);
  cairo_curve_to(cr, 12, 8, -12, 8, -12, 0);
  cairo_close_path(cr);
  SetLitGradient(cr, -12, 8, Pal::Steel, 0.3, 0.5);
  FillOutlined(cr, 1.6);
  cairo_restore(cr);
  Plate(cr, shoulder.x, shoulder.y + 4, shoulder.x + 10, shoulder.y + 22, 10, armour);
  // shield
  double sx = k.shieldX + 22, sy = shoulder.y + 18;
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, -28);
  cairo_line_to(cr, 10, -28);
  cairo_curve_to(cr, 12, 0, 10, 20, 0, 32);
  cairo_curve_to(cr, -10, 20, -12, 0, -10, -28);
  cairo_close_path(cr);
  cairo_pattern_t* sh = cairo_pattern_create_linear(-10, -28, 10, 30);
  AddStop(sh, 0, {0.56, 0.30, 0.60});
  AddStop(sh, 1, {0.26, 0.12, 0.30});
  cairo_set_source(cr, sh);
  FillOutlined(cr, 1.8);
  cairo_pattern_destroy(sh);
  cairo_move_to(cr, -8, -26);
  cairo_line_to(cr, 8, -26);
  cairo_curve_to(cr, 10, 0, 8, 18, 0, 29);
  cairo_curve_to(cr, -8, 18, -10, 0, -8, -26);
  SetColor(cr, Pal::Brass);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  StarPath(cr, 0, -2, 4, 8, 2.5, -Pi / 2);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 0.9);
  cairo_restore(cr);
}

void DrawBullet() {
  // The game turns the picture so that its left side leads along the heading.
  Canvas c = NewCanvas(28, 18);
  cairo_t* cr = c.cr;
  cairo_pattern_t* tail = cairo_pattern_create_linear(8, 0, 28, 0);
  AddStop(tail, 0, Pal::Magenta, 0.8);
  AddStop(tail, 1, Pal::Magenta, 0.0);
  cairo_move_to(cr, 9, 3.5);
  cairo_curve_to(cr, 18, 5, 24, 7, 28, 9);
  cairo_curve_to(cr, 24, 11, 18, 13, 9, 14.5);
  cairo_close_path(cr);
  cairo_set_source(cr, tail);
  cairo_fill(cr);
  cairo_pattern_destroy(tail);
  RadialGlow(cr, 9, 9, 9, Pal::Magenta, 0.9, 0.3);
  cairo_arc(cr, 9, 9, 4.6, 0, 2 * Pi);
  cairo_pattern_t* core = cairo_pattern_create_radial(8, 8, 0.5, 9, 9, 4.6);
  AddStop(core, 0, Pal::White);
  AddStop(core, 1, Lighter(Pal::Magenta, 0.3));
  cairo_set_source(cr, core);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(core);
  SetColor(cr, Darker(Pal::Magenta, 0.5));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  SaveCanvas(c, "img/enemy/eb01.png");
}

}  // namespace

void MakeEnemyPictures() {
  const FairyLook* looks[3] = {&LeafFairy, &EmberFairy, &FrostFairy};
  const char* paths[3] = {"img/enemy/yousei1.png", "img/enemy/yousei2.png",
                          "img/enemy/yousei3.png"};
  for (int i = 0; i < 3; ++i) {
    DrawSheet(paths[i], 4, 64, 64, [&](cairo_t* cr, int cell) {
      Mirror(cr, 64);
      DrawFairy(cr, *looks[i], cell);
    });
  }
  // Knight: cells 0..3 walk a full stride; 4 and 5 raise and swing the axe.
  DrawSheet("img/enemy/yoroi.png", 6, 180, 160, [](cairo_t* cr, int cell) {
    Mirror(cr, 180);
    cairo_translate(cr, 90, 80);
    static const KnightPose poses[6] = {
        {22, 4, -18, -30, 0, 122, 0, 4},
        {6, -16, 2, -4, -2, 118, -1, 4},
        {-18, -30, 22, 4, 0, 122, 0, 4},
        {2, -4, 6, -16, -2, 118, -1, 4},
        {16, 2, -20, -26, -1, -128, -3, -6},
        {28, 10, -26, -34, 1, 60, 6, 14},
    };
    KnightPose k = poses[cell];
    // feet on the cell floor: lift the body by the lower leg's reach
    auto drop = [](double a, double b) { return Dir(a).y * 27 + Dir(b).y * 27; };
    double reach = std::max(drop(k.thighN, k.shinN), drop(k.thighF, k.shinF));
    k.bob += 54 - reach;
    DrawKnight(cr, k);
  });
  DrawBullet();
}
