// The enemies: three fairies of different build, pose, wings and lightness, the
// armoured knight, and the enemy bullet. Drawn facing right and mirrored,
// so the sheets face left; the game flips them when the player is to the
// right. Enemy cells run forwards in time (0, 1, 2, 3).
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit.h"

namespace {

void Mirror(cairo_t* cr, int w) {
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);
}

// Two rings round the solid parts of a figure: a light one, a pixel wide,
// against it and a dark one, two pixels wide, outside that. One of the two always stands
// apart from the ground, be it night, mid-grey stone or white cloud. Faint
// glows (under half cover) cast none.
struct Rim {
  Rgb light, dark;
  double alpha;
  bool wideLight = false;  // two pixels of light and one of dark, for dark figures
};

void DrawRimmed(cairo_t* cr, int w, int h, const Rim& rim,
                const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* fig = cairo_create(s);
  draw(fig);
  cairo_destroy(fig);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  auto pixel = [&](int x, int y) -> uint32_t& {
    return reinterpret_cast<uint32_t*>(data + y * stride)[x];
  };
  // how far the solid parts reach: grown by one pixel, two and three
  std::vector<double> solid(static_cast<size_t>(w) * h), one(solid.size()), two(solid.size()),
      three(solid.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) solid[y * w + x] = std::clamp(((pixel(x, y) >> 24) / 255.0 - 0.5) * 2, 0.0, 1.0);
  auto grow = [&](const std::vector<double>& from, std::vector<double>& to) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        double m = from[y * w + x];
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            m = std::max(m, from[ny * w + nx] * (dx && dy ? 0.7 : 1.0));
          }
        }
        to[y * w + x] = m;
      }
    }
  };
  grow(solid, one);
  grow(one, two);
  grow(two, three);
  // the cell's border stays clear, as the figures keep off it
  for (int y = 2; y < h - 2; ++y) {
    for (int x = 2; x < w - 2; ++x) {
      // the light ring over the dark one, both under the figure
      const double l = (rim.wideLight ? two : one)[y * w + x] * rim.alpha;
      const double d = three[y * w + x] * rim.alpha;
      const double ringA = l + d * (1 - l);
      if (ringA <= 0) continue;
      auto ring = [&](double lc, double dc) { return lc * l + dc * d * (1 - l); };
      uint32_t& p = pixel(x, y);
      const double a = (p >> 24) / 255.0;
      auto mix = [&](int shift, double under) {
        return static_cast<uint32_t>(std::min(255.0, (p >> shift & 255) + 255 * under * (1 - a) + 0.5))
               << shift;
      };
      p = mix(24, ringA) | mix(16, ring(rim.light.r, rim.dark.r)) |
          mix(8, ring(rim.light.g, rim.dark.g)) | mix(0, ring(rim.light.b, rim.dark.b));
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

// ---- fairies ----------------------------------------------------------------

enum class Fairy { Leaf, Ember, Frost };

struct FairyLook {
  Rgb hair, dress, wing, wingEdge, glow;
  Fairy kind;
};

// A fairy's head: face, eyes in three-quarter view and a hair cap; the
// silhouette around it (hood, tails, leaf) is each fairy's own.
void FairyFace(cairo_t* cr, double x, double y, double r, const FairyLook& f) {
  cairo_arc(cr, x, y, r, 0, 2 * Pi);
  cairo_pattern_t* skin = cairo_pattern_create_radial(x + 3, y - 3, 1, x, y, r + 1);
  AddStop(skin, 0, Lighter(Pal::Skin, 0.35));
  AddStop(skin, 1, Pal::Skin);
  cairo_set_source(cr, skin);
  FillOutlined(cr, 1.1);
  cairo_pattern_destroy(skin);
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.95, y + r * 0.5);
  cairo_curve_to(cr, x - r * 1.2, y - r * 0.8, x - r * 0.2, y - r * 1.45, x + r * 0.5, y - r * 1.05);
  cairo_curve_to(cr, x + r * 1.0, y - r * 0.8, x + r * 1.15, y - r * 0.4, x + r * 1.05, y - r * 0.1);
  cairo_line_to(cr, x + r * 0.55, y - r * 0.35);
  cairo_line_to(cr, x + r * 0.2, y - r * 0.05);
  cairo_line_to(cr, x - r * 0.15, y - r * 0.4);
  cairo_curve_to(cr, x - r * 0.45, y - r * 0.2, x - r * 0.5, y + r * 0.1, x - r * 0.5, y + r * 0.5);
  cairo_close_path(cr);
  SetLitGradient(cr, y - r * 1.4, y + r * 0.5, f.hair, 0.35, 0.25);
  FillOutlined(cr, 1.0);
  for (int e = 0; e < 2; ++e) {
    double ex = x + (e ? 0.72 : 0.25) * r, ey = y + 0.2 * r;
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, e ? 1.2 : 1.5, e ? 2.0 : 2.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Darker(f.glow, 0.65));
    cairo_fill(cr);
    cairo_arc(cr, ex + 0.4, ey - 0.8, 0.6, 0, 2 * Pi);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
  }
  cairo_arc(cr, x + 0.55 * r, y + 0.6 * r, 1.4, 0, 2 * Pi);
  SetColor(cr, Pal::Rose, 0.45);
  cairo_fill(cr);
}

// flap: up, level, down, level
const double Flap[4] = {-0.55, -0.1, 0.35, -0.1};
const double Bob[4] = {-1.5, 0, 1.5, 0};

// The leaf sprite: the smallest, curled up with her knees drawn in under a
// leaf cap, two pairs of long dragonfly wings held level. Dark greens.
void DrawLeafFairy(cairo_t* cr, const FairyLook& f, int cell) {
  double fl = Flap[cell];
  cairo_translate(cr, 34, 36 + Bob[cell]);
  RadialGlow(cr, 0, 0, 20, f.glow, 0.22, 0.05);
  for (int pair = 0; pair < 2; ++pair) {
    cairo_save(cr);
    cairo_translate(cr, -5, -2 + pair * 3);
    cairo_rotate(cr, fl * 0.6 + (pair ? 0.35 : -0.15));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -6, -5, -20, -7, -25, -4);
    cairo_curve_to(cr, -26, -1, -18, 2, 0, 0);
    SetColor(cr, f.wing, pair ? 0.5 : 0.7);
    cairo_fill_preserve(cr);
    SetColor(cr, f.wingEdge, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // curled body: round tunic, knees up in front, feet tucked
  Capsule(cr, 1, 8, 8, 6, 4.4, Darker(Pal::Skin, 0.1), 1.0);
  Capsule(cr, 8, 6, 6, 13, 3.6, Darker(Pal::Skin, 0.1), 1.0);
  cairo_arc(cr, -1, 5, 8.5, 0, 2 * Pi);
  SetLitGradient(cr, -4, 14, f.dress, 0.3, 0.4);
  FillOutlined(cr, 1.1);
  Capsule(cr, 3, 9, 10, 8, 4.2, Pal::Skin, 1.0);
  Capsule(cr, 10, 8, 8, 15, 3.4, Pal::Skin, 1.0);
  Capsule(cr, 2, 1, 9, 6, 2.6, Pal::Skin, 0.9);  // arm hugging the knees
  FairyFace(cr, 1, -9, 8.5, f);
  // the leaf cap, tip curling back
  cairo_new_path(cr);
  cairo_move_to(cr, -9, -10);
  cairo_curve_to(cr, -10, -22, 4, -24, 10, -16);
  cairo_curve_to(cr, 4, -17, -2, -16, -6, -8);
  cairo_close_path(cr);
  cairo_move_to(cr, -6, -19);
  cairo_curve_to(cr, -12, -24, -16, -22, -18, -16 + Bob[cell]);
  cairo_curve_to(cr, -14, -19, -10, -19, -7, -15);
  cairo_close_path(cr);
  SetLitGradient(cr, -25, -8, Pal::Leaf, 0.2, 0.45);
  FillOutlined(cr, 0.9);
}

// The ember fairy: arms thrown up holding a fireball overhead, twin tails
// flaring like flames, broad butterfly wings and a wide bell skirt.
void DrawEmberFairy(cairo_t* cr, const FairyLook& f, int cell) {
  double fl = Flap[cell];
  cairo_translate(cr, 32, 36 + Bob[cell]);
  RadialGlow(cr, 0, -4, 26, f.glow, 0.25, 0.05);
  for (int w = 0; w < 2; ++w) {
    cairo_save(cr);
    cairo_translate(cr, -3, -2);
    cairo_rotate(cr, (w ? 0.55 : -0.2) + fl * (w ? 0.5 : 1.0));
    double sc = w ? 0.65 : 0.88;
    cairo_scale(cr, sc, sc);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -2, -16, -18, -24, -24, -14);
    cairo_curve_to(cr, -28, -5, -14, 2, 0, 0);
    SetColor(cr, f.wing, 0.85);
    cairo_fill_preserve(cr);
    SetColor(cr, f.wingEdge);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, -15, -11, 3.2, 0, 2 * Pi);
    SetColor(cr, Pal::Glow);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // flaming twin tails
  for (int side = 0; side < 2; ++side) {
    double x = side ? 5 : -8;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, -12);
    cairo_curve_to(cr, x - 10, -10, x - 12 + Bob[cell], -20, x - 8, -27);
    cairo_curve_to(cr, x - 6, -20, x - 2, -18, x + 3, -14);
    cairo_close_path(cr);
    SetLitGradient(cr, -27, -10, f.hair, 0.4, 0.2);
    FillOutlined(cr, 1.0);
  }
  // bell skirt and legs
  Capsule(cr, -3, 14, -4, 22, 3.0, Pal::Skin, 1.0);
  Capsule(cr, 3, 14, 4, 21.5, 3.0, Lighter(Pal::Skin, 0.1), 1.0);
  cairo_new_path(cr);
  cairo_move_to(cr, -4, -2);
  cairo_line_to(cr, 4, -2);
  cairo_curve_to(cr, 8, 4, 14, 10, 15, 15);
  cairo_curve_to(cr, 5, 18, -5, 18, -15, 15);
  cairo_curve_to(cr, -14, 10, -8, 4, -4, -2);
  cairo_close_path(cr);
  SetLitGradient(cr, -2, 17, f.dress, 0.45, 0.35);
  FillOutlined(cr, 1.1);
  for (int i = -2; i <= 2; ++i) {
    cairo_arc(cr, i * 6, 15.5, 2.2, 0, Pi);
    SetColor(cr, Pal::Glow, 0.9);
    cairo_fill(cr);
  }
  // both arms up behind the head, the fireball held over it
  double lift = Bob[cell] * 0.3;
  Capsule(cr, -3, 0, 2, -22 + lift, 2.4, Darker(Pal::Skin, 0.15), 1.0);
  Capsule(cr, 4, 0, 9, -21 + lift, 2.6, Pal::Skin, 1.0);
  FairyFace(cr, 1, -9, 9.5, f);
  RadialGlow(cr, 6, -25 + lift, 7, Pal::Fire, 1.0, 0.35);
}

// The frost fairy: the tallest, upright in a long gown that ends in a point,
// a tall pointed hood, crystal wings raised in a V, a star wand held out.
// Palest of the three.
void DrawFrostFairy(cairo_t* cr, const FairyLook& f, int cell) {
  double fl = Flap[cell];
  cairo_translate(cr, 32, 33 + Bob[cell]);
  RadialGlow(cr, 0, 0, 24, f.glow, 0.25, 0.05);
  for (int w = 0; w < 2; ++w) {
    cairo_save(cr);
    cairo_translate(cr, -4, -4);
    cairo_rotate(cr, (w ? 0.15 : -0.35) + fl * 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -6, -14);
    cairo_line_to(cr, -12, -24);
    cairo_line_to(cr, -15, -12);
    cairo_line_to(cr, -22, -8);
    cairo_close_path(cr);
    SetColor(cr, f.wing, w ? 0.6 : 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, f.wingEdge);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -12, -24);
    SetColor(cr, Pal::White, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // long gown, no feet showing
  cairo_new_path(cr);
  cairo_move_to(cr, -4, -4);
  cairo_line_to(cr, 4, -4);
  cairo_curve_to(cr, 7, 8, 8, 17, 4 - Bob[cell], 25);
  cairo_curve_to(cr, 0, 24, -4, 24, -7, 22);
  cairo_curve_to(cr, -7, 10, -7, 2, -4, -4);
  cairo_close_path(cr);
  SetLitGradient(cr, -4, 27, f.dress, 0.5, 0.3);
  FillOutlined(cr, 1.1);
  cairo_move_to(cr, 0, -3);
  cairo_line_to(cr, 1, 22);
  SetColor(cr, Pal::White, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  FairyFace(cr, 1, -13, 8.0, f);
  // pointed hood
  cairo_new_path(cr);
  cairo_move_to(cr, -9, -8);
  cairo_curve_to(cr, -11, -20, -2, -24, 6, -21);
  cairo_line_to(cr, 2, -28);
  cairo_line_to(cr, -4, -24);
  cairo_curve_to(cr, -6, -20, -7, -14, -5, -7);
  cairo_close_path(cr);
  SetLitGradient(cr, -28, -8, Lighter(f.hair, 0.2), 0.5, 0.3);
  FillOutlined(cr, 1.0);
  // wand held out in front
  Capsule(cr, 2, -2, 11, 4 + Bob[cell] * 0.4, 2.4, Pal::Skin, 1.0);
  Capsule(cr, 11, 4, 17, -6, 1.3, Pal::Steel, 0.8);
  StarPath(cr, 17.5, -8, 5, 4.2, 1.8, -Pi / 2);
  SetColor(cr, Pal::Glow);
  FillOutlined(cr, 0.8);
}

void DrawFairy(cairo_t* cr, const FairyLook& f, int cell) {
  switch (f.kind) {
    case Fairy::Leaf: DrawLeafFairy(cr, f, cell); break;
    case Fairy::Ember: DrawEmberFairy(cr, f, cell); break;
    case Fairy::Frost: DrawFrostFairy(cr, f, cell); break;
  }
}

// Told apart by shape first and by lightness second (dark leaf, mid ember,
// pale frost), never by hue alone.
const FairyLook LeafFairy{{0.16, 0.30, 0.16}, {0.20, 0.42, 0.22}, {0.62, 0.86, 0.62},
                          {0.16, 0.40, 0.22}, Pal::Leaf, Fairy::Leaf};
const FairyLook EmberFairy{{0.86, 0.32, 0.16}, {0.92, 0.50, 0.18}, {1.0, 0.66, 0.26},
                           {0.66, 0.20, 0.12}, Pal::Fire, Fairy::Ember};
const FairyLook FrostFairy{{0.90, 0.95, 1.0}, {0.86, 0.92, 1.0}, {0.86, 0.96, 1.0},
                           {0.42, 0.62, 0.90}, Pal::Ice, Fairy::Frost};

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
  // the axe head goes over everything: it must show in every cell
  {
    Vec hand{-12, -12 + k.bob};
    Vec head = hand + Dir(k.axe) * 44;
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
}

// A dark ring round a white-hot core, as big as the cell allows: the ring
// reads on the pale sky, the core on the night and the stone.
void DrawBullet() {
  // The game turns the picture so that its left side leads along the heading.
  Canvas c = NewCanvas(28, 18);
  cairo_t* cr = c.cr;
  Rgb rim = Darker(Pal::Magenta, 0.7);
  // the tail: a dark sheath round a hot streak, both fading out behind
  cairo_move_to(cr, 8, 1.5);
  cairo_curve_to(cr, 16, 3.5, 23, 6.5, 27.5, 9);
  cairo_curve_to(cr, 23, 11.5, 16, 14.5, 8, 16.5);
  cairo_close_path(cr);
  cairo_pattern_t* sheath = LinearGradient(8, 0, 28, 0, {{0, rim, 0.95}, {1, rim, 0}});
  cairo_set_source(cr, sheath);
  cairo_fill(cr);
  cairo_pattern_destroy(sheath);
  cairo_move_to(cr, 9, 5.5);
  cairo_curve_to(cr, 16, 7, 21, 8, 25, 9);
  cairo_curve_to(cr, 21, 10, 16, 11, 9, 12.5);
  cairo_close_path(cr);
  cairo_pattern_t* streak =
      LinearGradient(9, 0, 25, 0, {{0, Lighter(Pal::Magenta, 0.4), 1}, {1, Pal::Magenta, 0}});
  cairo_set_source(cr, streak);
  cairo_fill(cr);
  cairo_pattern_destroy(streak);
  // the ring, then the core lit from the white centre out to the ring
  cairo_arc(cr, 9, 9, 8.3, 0, 2 * Pi);
  SetColor(cr, rim);
  cairo_fill(cr);
  cairo_arc(cr, 9, 9, 5.6, 0, 2 * Pi);
  cairo_pattern_t* core = cairo_pattern_create_radial(8.4, 8.4, 0.5, 9, 9, 5.6);
  AddStop(core, 0, Pal::White);
  AddStop(core, 0.45, Pal::White);
  AddStop(core, 0.8, Lighter(Pal::Magenta, 0.45));
  AddStop(core, 1, Pal::Magenta);
  cairo_set_source(cr, core);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
  SaveCanvas(c, "img/enemy/eb01.png");
}

}  // namespace

void MakeEnemyPictures() {
  const FairyLook* looks[3] = {&LeafFairy, &EmberFairy, &FrostFairy};
  const char* paths[3] = {"img/enemy/yousei1.png", "img/enemy/yousei2.png",
                          "img/enemy/yousei3.png"};
  // the rim in the fairy's own light and a deep shade of it; the frost
  // fairy, white herself, is ringed in deep blue
  for (int i = 0; i < 3; ++i) {
    const FairyLook& f = *looks[i];
    const Rim rim = &f == &FrostFairy ? Rim{{0.90, 0.95, 1.0}, {0.06, 0.08, 0.28}, 1.0}
                                      : Rim{Lighter(f.glow, 0.85), Darker(f.glow, 0.92), 1.0};
    DrawSheet(paths[i], 4, 64, 64, [&](cairo_t* cr, int cell) {
      DrawRimmed(cr, 64, 64, rim, [&](cairo_t* fig) {
        Mirror(fig, 64);
        DrawFairy(fig, f, cell);
      });
    });
  }
  // Knight: cells 0..3 walk a full stride; 4 and 5 raise and swing the axe.
  // steel grey reads on little: a pale and a violet-black ring round it
  const Rim knightRim{Lighter(Pal::Steel, 0.85), {0.06, 0.02, 0.09}, 1.0, true};
  DrawSheet("img/enemy/yoroi.png", 6, 180, 160, [&](cairo_t* cr, int cell) {
    DrawRimmed(cr, 180, 160, knightRim, [&](cairo_t* cr) {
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
  });
  DrawBullet();
}
