// The first stage: its dusk landscape background, the block tiles, and the
// boss's hit-point bar, portrait, name and the stage title of the HUD.
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit.h"

namespace {

// A many-roofed keep on a crag, in silhouette with lit windows.
void Castle(cairo_t* cr, double x, double ground, double s, Rgb c) {
  SetColor(cr, c);
  cairo_rectangle(cr, x - 34 * s, ground - 30 * s, 68 * s, 30 * s);  // stone base
  cairo_fill(cr);
  double y = ground - 30 * s;
  double widths[4] = {62, 50, 38, 26};
  for (int i = 0; i < 4; ++i) {
    double w = widths[i] * s, hgt = 18 * s;
    cairo_rectangle(cr, x - w * 0.38, y - hgt, w * 0.76, hgt);
    cairo_fill(cr);
    // sweeping roof
    cairo_move_to(cr, x - w * 0.62, y - hgt + 2 * s);
    cairo_curve_to(cr, x - w * 0.4, y - hgt - 2 * s, x - w * 0.2, y - hgt - 8 * s, x, y - hgt - 10 * s);
    cairo_curve_to(cr, x + w * 0.2, y - hgt - 8 * s, x + w * 0.4, y - hgt - 2 * s, x + w * 0.62,
                   y - hgt + 2 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int wi = -1; wi <= 1; ++wi) {
      cairo_rectangle(cr, x + wi * w * 0.2 - 1.5 * s, y - hgt * 0.6, 3 * s, 4 * s);
      SetColor(cr, Pal::Glow, 0.9);
      cairo_fill(cr);
      SetColor(cr, c);
    }
    y -= hgt + 6 * s;
  }
}


// The castle town below the keep: rows of tiled roofs with lit paper
// windows, lanterns strung along the streets and dark trees between the
// houses. Near, dark and warm against the hazy blue of the far layer.
void House(cairo_t* cr, double x, double ground, double w, double hgt, Rgb wall, Rgb roof,
           Rng& rng) {
  cairo_rectangle(cr, x - w / 2, ground - hgt, w, hgt + 40);
  SetColor(cr, wall);
  cairo_fill(cr);
  // paper windows, some lit
  int n = std::max(1, static_cast<int>(w / 14));
  for (int i = 0; i < n; ++i) {
    if (rng.Uniform() < 0.35) continue;
    double wx = x - w / 2 + (i + 0.5) * w / n - 3;
    double wy = ground - hgt * 0.62;
    cairo_rectangle(cr, wx, wy, 6, 5);
    SetColor(cr, Mix(Pal::Glow, Pal::Sunset, rng.Uniform() * 0.5), 0.9);
    cairo_fill(cr);
    RadialGlow(cr, wx + 3, wy + 2.5, 7, Pal::Sunset, 0.25, 0.05);
  }
  // a hipped roof with upturned eaves
  double ry = ground - hgt;
  double over = w * 0.14;
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2 - over, ry + 2);
  cairo_curve_to(cr, x - w / 2, ry - 1, x - w * 0.3, ry - hgt * 0.45, x - w * 0.22,
                 ry - hgt * 0.55);
  cairo_line_to(cr, x + w * 0.22, ry - hgt * 0.55);
  cairo_curve_to(cr, x + w * 0.3, ry - hgt * 0.45, x + w / 2, ry - 1, x + w / 2 + over, ry + 2);
  cairo_close_path(cr);
  SetColor(cr, roof);
  cairo_fill(cr);
  // the lit ridge of the tiles catches the sunset
  cairo_move_to(cr, x - w * 0.22, ry - hgt * 0.55);
  cairo_line_to(cr, x + w * 0.22, ry - hgt * 0.55);
  SetColor(cr, Mix(roof, Pal::Rose, 0.5), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Tree(cairo_t* cr, double x, double ground, double s, Rgb c) {
  cairo_rectangle(cr, x - 1.5 * s, ground - 10 * s, 3 * s, 10 * s);
  SetColor(cr, c);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * 1.7;
    cairo_arc(cr, x + std::cos(a) * 6 * s, ground - 16 * s + std::sin(a) * 4 * s, 7 * s, 0, 2 * Pi);
    cairo_fill(cr);
  }
}

void Lantern(cairo_t* cr, double x, double y) {
  RadialGlow(cr, x, y, 11, Pal::Fire, 0.45, 0.1);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 2.6, 3.4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  SetColor(cr, Mix(Pal::Fire, Pal::Glow, 0.35));
  cairo_fill(cr);
}

// Below the street the hill breaks off: a lit lip, rock dissolving into
// mist, the valley far below and a textured dark under it. Every gap between
// ledges shows this strip, so it must never read as floor.
void DrawDrop(cairo_t* cr, double w, double h, Rgb rock, uint64_t seed) {
  Rng rng(seed);
  int pw = static_cast<int>(w);
  auto k = [pw](int n) { return std::max(1, n * pw / 1600); };
  Ridge lip{h * 0.845, h * 0.006, {k(7), k(13), k(23), k(31)}, {0.6, 0.5, 0.3, 0.2},
            {0.4, 1.7, 2.9, 0.8}};
  // the depth: haze where the eye meets the valley, dark further down
  FillRidge(cr, lip, w, h, Mix(Pal::Dusk, Pal::Rose, 0.45),
            Mix(Pal::Night, Pal::NightDeep, 0.5), 0, seed + 1);
  // the valley town far below, small and hazy
  Ridge valley{h * 0.915, h * 0.01, {k(3), k(8), k(14), k(21)}, {0.6, 0.4, 0.3, 0.15},
               {2.3, 0.6, 1.9, 0.2}};
  Rgb far = Mix(Pal::Dusk, Pal::Night, 0.3);
  FillRidge(cr, valley, w, h, far, Pal::Night, 1, seed + 2);
  for (double x = rng.Range(0, 12); x < w; x += rng.Range(12, 24)) {
    double hw = rng.Range(8, 14), hh = rng.Range(4, 7);
    double ground = RidgeHeight(valley, x, w) + 2;
    uint64_t houseSeed = rng.Next();
    Wrapped(w, [&](double off) {
      Rng hr(houseSeed);
      House(cr, x + off, ground, hw, hh, far, Darker(far, 0.15), hr);
    });
  }
  MistBand(cr, w, h * 0.93, h * 0.025, Mix(Pal::Rose, Pal::Glow, 0.25), 0.5);
  // drifting wisps, so the haze has depth rather than one flat tone
  for (int i = 0; i < static_cast<int>(w / 24); ++i) {
    double x = rng.Range(0, w), y = h * rng.Range(0.865, 0.97), len = rng.Range(30, 90);
    double thick = rng.Range(2.5, 5), a = rng.Range(0.25, 0.45);
    Wrapped(w, [&](double off) {
      cairo_save(cr);
      cairo_translate(cr, x + off, y);
      cairo_scale(cr, len, thick);
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      AddStop(g, 0, Mix(Pal::Rose, Pal::Glow, 0.35), a);
      AddStop(g, 1, Mix(Pal::Rose, Pal::Glow, 0.35), 0);
      cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
      FillOutlined(cr, g, 0);
      cairo_restore(cr);
    });
  }
  // crags rising out of the dark, lit on the side facing the sunset
  for (double x = rng.Range(0, 30); x < w; x += rng.Range(26, 60)) {
    double top = h * rng.Range(0.95, 0.985), half = rng.Range(10, 26), lean = rng.Range(-6, 6);
    Wrapped(w, [&](double off) {
      double cx = x + off;
      cairo_move_to(cr, cx - half, h);
      cairo_line_to(cr, cx + lean, top);
      cairo_line_to(cr, cx + half, h);
      cairo_close_path(cr);
      cairo_pattern_t* g = LinearGradient(cx - half, 0, cx + half, 0,
                                          {{0, Mix(Pal::Night, Pal::Rose, 0.3), 1},
                                           {0.45, Pal::Night, 1},
                                           {1, Pal::NightDeep, 1}});
      FillOutlined(cr, g, 0);
    });
  }
  // rock hanging under the lip, fading into the haze
  for (double x = rng.Range(0, 20); x < w; x += rng.Range(18, 44)) {
    double top = RidgeHeight(lip, x, w), len = rng.Range(8, 26), half = rng.Range(5, 12);
    double lean = rng.Range(-4, 4);
    Wrapped(w, [&](double off) {
      cairo_move_to(cr, x + off - half, top - 1);
      cairo_line_to(cr, x + off + half, top - 1);
      cairo_line_to(cr, x + off + lean, top + len);
      cairo_close_path(cr);
      cairo_pattern_t* g = LinearGradient(0, top, 0, top + len, {{0, rock, 1}, {1, rock, 0}});
      FillOutlined(cr, g, 0);
    });
  }
  // the edge itself catches the sunset
  cairo_new_path(cr);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, RidgeHeight(lip, x, w) - 0.5);
  SetColor(cr, Mix(rock, Pal::Rose, 0.55), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawTown(cairo_t* cr, double w, double h, uint64_t seed) {
  Rng rng(seed);
  int pw = static_cast<int>(w);
  auto k = [pw](int n) { return std::max(1, n * pw / 1600); };
  // the hill the town stands on
  Ridge hill{h * 0.76, h * 0.035, {k(2), k(5), k(9), k(16)}, {0.6, 0.4, 0.2, 0.1},
             {0.8, 2.2, 1.4, 0.3}};
  Rgb back = Mix(Pal::Night, Pal::Dusk, 0.35), front = Darker(Pal::NightDeep, 0.2);
  // two rows of houses: the upper one smaller and a little hazier
  for (int row = 0; row < 2; ++row) {
    double lift = row == 0 ? -26 : 0;
    double scale = row == 0 ? 0.7 : 1.0;
    Rgb wall = row == 0 ? Mix(back, Pal::Dusk, 0.3) : back;
    Rgb roof = row == 0 ? Mix(Pal::Night, Pal::Dusk, 0.2) : Darker(Pal::Night, 0.25);
    if (row == 1) FillRidge(cr, hill, w, h, back, front, 0, seed + 1);
    double x = rng.Range(0, 30);
    while (x < w) {
      double hw = rng.Range(34, 64) * scale, hh = rng.Range(18, 30) * scale;
      double cx = x + hw / 2;
      double ground = RidgeHeight(hill, cx, w) + lift + 6;
      if (rng.Uniform() < 0.22) {
        double ts = rng.Range(1.0, 1.6) * scale;
        Wrapped(w, [&](double off) { Tree(cr, cx + off, ground, ts, Darker(roof, 0.2)); });
        x += 18 * ts + rng.Range(2, 10);
        continue;
      }
      uint64_t houseSeed = rng.Next();
      Wrapped(w, [&](double off) {
        Rng hr(houseSeed);  // the same windows in every copy
        House(cr, cx + off, ground, hw, hh, wall, roof, hr);
      });
      x += hw + rng.Range(4, 16) * scale;
    }
  }
  // lanterns strung along the street in front
  for (double x0 = 0; x0 < w; x0 += w / k(16)) {
    double x1 = x0 + w / k(16);
    double y0 = RidgeHeight(hill, x0, w) + 16, y1 = RidgeHeight(hill, x1, w) + 16;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + 12, x0 + (x1 - x0) * 0.7, y1 + 12, x1, y1);
    SetColor(cr, Pal::Ink, 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i) {
      double t = i / 4.0;
      double lx = x0 + (x1 - x0) * t;
      double ly = y0 + (y1 - y0) * t + 12 * 3 * t * (1 - t) * 1.3 + 4;
      Lantern(cr, lx, ly);
    }
  }
  // the near trees frame the street
  for (int i = 0; i < static_cast<int>(w / 70); ++i) {
    double x = rng.Range(0, w);
    double ground = RidgeHeight(hill, x, w) + 40;
    double ts = rng.Range(1.6, 2.4);
    Wrapped(w, [&](double off) { Tree(cr, x + off, ground, ts, front); });
  }
  DrawDrop(cr, w, h, front, seed + 2);
}

}  // namespace

// The game's dusk: indigo overhead, violet and rose to a warm horizon, a
// pale moon, layered ridges fading into mist, a keep on a far crag and dark
// pines in front. Its left and right edges always join.
void DrawLandscape(cairo_t* cr, int width, int height, double warmth, uint64_t seed,
                   bool castle, double moonX, bool town, double moonY) {
  double w = width, h = height;
  cairo_pattern_t* sky = LinearGradient(0, 0, 0, h * 0.75,
                                        {{0, Pal::NightDeep, 1},
                                         {0.35, Mix(Pal::Night, Pal::Dusk, warmth * 0.5), 1},
                                         {0.7, Mix(Pal::Dusk, Pal::Rose, warmth), 1},
                                         {1, Mix(Pal::Rose, Pal::Sunset, warmth), 1}});
  cairo_rectangle(cr, 0, 0, w, h);
  FillOutlined(cr, sky, 0);
  Rng rng(seed);
  // stars, thinning towards the horizon
  for (int i = 0; i < static_cast<int>(w / 8); ++i) {
    double x = rng.Range(0, w), y = std::pow(rng.Uniform(), 1.8) * h * 0.5;
    double r = rng.Range(0.4, 1.3);
    double a = (1 - y / (h * 0.5)) * rng.Range(0.4, 1.0) * (1.1 - warmth * 0.6);
    Wrapped(w, [&](double off) {
      cairo_arc(cr, x + off, y, r, 0, 2 * Pi);
      SetColor(cr, Pal::White, a);
      cairo_fill(cr);
    });
  }
  // the moon
  double mx = w * moonX, my = h * moonY;
  RadialGlow(cr, mx, my, 110, Pal::Rose, 0.25, 0.05);
  cairo_arc(cr, mx, my, 34, 0, 2 * Pi);
  cairo_pattern_t* moon = cairo_pattern_create_radial(mx - 10, my - 10, 4, mx, my, 34);
  AddStop(moon, 0, Pal::White);
  AddStop(moon, 1, {0.96, 0.88, 0.80});
  FillOutlined(cr, moon, 0);
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, mx + rng.Range(-18, 14), my + rng.Range(-16, 16), rng.Range(3, 7), 0, 2 * Pi);
    SetColor(cr, {0.86, 0.78, 0.76}, 0.55);
    cairo_fill(cr);
  }
  // long clouds lit from below
  for (int i = 0; i < static_cast<int>(w / 200); ++i) {
    double cx = rng.Range(0, w), cy = rng.Range(h * 0.12, h * 0.45), len = rng.Range(120, 260);
    Wrapped(w, [&](double off) {
      for (int puff = 0; puff < 6; ++puff) {
        double px = cx + off + (puff - 2.5) * len / 6, py = cy + std::sin(puff * 1.7) * 3;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, len / 5, 9);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        cairo_pattern_t* g = LinearGradient(0, py - 9, 0, py + 9,
                                            {{0, Mix(Pal::Dusk, Pal::Night, 0.3), 0.7},
                                             {1, Mix(Pal::Rose, Pal::Sunset, warmth * 0.6), 0.75}});
        FillOutlined(cr, g, 0);
      }
    });
  }
  // far ridge, the crag with the keep, mist, near ridge, pines, foreground
  int pw = static_cast<int>(w);
  auto k = [pw](int n) { return std::max(1, n * pw / 1600); };
  Ridge far{h * 0.62, h * 0.09, {k(2), k(3), k(7), k(13)}, {0.6, 0.5, 0.25, 0.12},
            {0.3, 1.9, 0.7, 2.2}};
  FillRidge(cr, far, w, h, Mix(Pal::Dusk, Pal::Rose, 0.35), Pal::Dusk, 2.5, seed + 1);
  if (castle) {
    // the crag rises out of the ridge and runs down behind it, so its foot
    // never shows as a wedge
    double cx = w * 0.68;
    double ground = RidgeHeight(far, cx, w) - 22;
    // the crag swells out of the ridge in the ridge's own colours, so it has
    // no edge of its own below the skyline
    cairo_new_path(cr);
    for (double x = cx - 170; x <= cx + 170; x += 4) {
      double u = std::max(0.0, std::fabs(x - cx) - 45) / 125;  // flat under the keep
      double y = std::min(RidgeHeight(far, x, w) + 1, ground + 2 + 120 * u * u);
      if (x == cx - 170) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    for (double x = cx + 170; x >= cx - 170; x -= 4) cairo_line_to(cr, x, RidgeHeight(far, x, w) + 3);
    cairo_close_path(cr);
    cairo_pattern_t* rock = LinearGradient(0, far.base - far.amp * 2, 0, h,
                                           {{0, Mix(Pal::Dusk, Pal::Rose, 0.35), 1}, {1, Pal::Dusk, 1}});
    FillOutlined(cr, rock, 0);
    Castle(cr, cx, ground + 2, 1.25, Mix(Pal::Dusk, Pal::Night, 0.45));
  }
  // aerial haze: the far layer takes the blue of the sky above the horizon
  {
    cairo_pattern_t* g = LinearGradient(0, h * 0.45, 0, h * 0.75,
                                        {{0, Mix(Pal::Dusk, Pal::Ice, 0.25), 0.0},
                                         {0.4, Mix(Pal::Dusk, Pal::Ice, 0.25), 0.42},
                                         {1, Mix(Pal::Dusk, Pal::Rose, 0.3), 0.3}});
    cairo_rectangle(cr, 0, h * 0.45, w, h * 0.3);
    FillOutlined(cr, g, 0);
  }
  if (town) {
    DrawTown(cr, w, h, seed + 7);
    return;
  }
  MistBand(cr, w, h * 0.66, h * 0.06, Mix(Pal::Rose, Pal::Glow, 0.3), 0.35);
  Ridge mid{h * 0.74, h * 0.07, {k(3), k(5), k(9), k(17)}, {0.7, 0.4, 0.2, 0.1},
            {1.1, 0.4, 2.7, 1.3}};
  FillRidge(cr, mid, w, h, Mix(Pal::Night, Pal::Dusk, 0.55), Pal::Night, 3, seed + 2);
  for (int i = 0; i < static_cast<int>(w / 22); ++i) {
    double x = rng.Range(0, w);
    double ground = RidgeHeight(mid, x, w) + 6;
    double ph = rng.Range(22, 40);
    Wrapped(w, [&](double off) { Pine(cr, x + off, ground, ph, Mix(Pal::Night, Pal::Dusk, 0.3)); });
  }
  MistBand(cr, w, h * 0.80, h * 0.05, Pal::Dusk, 0.35);
  Ridge near{h * 0.86, h * 0.05, {k(4), k(6), k(11), k(19)}, {0.6, 0.5, 0.25, 0.15},
             {2.1, 0.2, 1.6, 0.9}};
  FillRidge(cr, near, w, h, Pal::Night, Pal::NightDeep, 2, seed + 3);
  for (int i = 0; i < static_cast<int>(w / 30); ++i) {
    double x = rng.Range(0, w);
    double ground = RidgeHeight(near, x, w) + 8;
    double ph = rng.Range(40, 70);
    Wrapped(w, [&](double off) { Pine(cr, x + off, ground, ph, Pal::NightDeep); });
  }
}

namespace {

// ---- tiles --------------------------------------------------------------------

// Castle masonry: each 80 px block is a few dressed stones of unequal size
// that never cross the block's edges, so a wall ends in whole stones and the
// blocks join in all four directions. Half of every joint lies on each side
// of an edge; the bottom joint carries the stones' cast shadow, which also
// shades the underside of a ceiling.
struct Course {
  double top, bottom;
  double cuts[4];  // inner joints across, 0 ends the list
};

// Three courses of uneven height with staggered joints; the stones are big
// enough that no single one stands out as a landmark.
const Course Masonry[3] = {
    {0, 27, {31, 0, 0, 0}},
    {27, 53, {17, 55, 0, 0}},
    {53, 80, {42, 0, 0, 0}},
};

struct StoneStyle {
  Rgb face;         // mean colour of a stone
  double vary;      // random lightness of one stone against the next
  double bevel;     // strength of the lit top edge and the shaded bottom
  Rgb joint;
};

void Stones(cairo_t* cr, double top, const StoneStyle& st, uint64_t seed) {
  Rng rng(seed);
  cairo_rectangle(cr, 0, top, 80, 80 - top);
  SetColor(cr, st.joint);
  cairo_fill(cr);
  for (const Course& c : Masonry) {
    double y0 = std::max(c.top, top), y1 = c.bottom;
    if (y1 <= top) continue;
    double x0 = 0;
    for (int i = 0; i <= 4; ++i) {
      double x1 = (i < 4 && c.cuts[i] > 0) ? c.cuts[i] : 80;
      double shade = rng.Range(-st.vary, st.vary);
      Rgb f = shade > 0 ? Lighter(st.face, shade) : Darker(st.face, -shade);
      // a stone: 1 px of joint on each side, 2 px under it for the shadow
      double sx = x0 + 1, sy = y0 + (y0 == top && top > 0 ? 0 : 1);
      double sw = x1 - x0 - 2, sh = y1 - sy - 2;
      RoundedRect(cr, sx, sy, sw, sh, 2.5);
      cairo_pattern_t* g = cairo_pattern_create_linear(sx, sy, sx + sw * 0.3, sy + sh);
      AddStop(g, 0, Lighter(f, st.bevel * 0.8));
      AddStop(g, 0.25, f);
      AddStop(g, 1, Darker(f, st.bevel));
      FillOutlined(cr, g, 0);
      // worn surface: faint specks rather than one crack that repeats
      for (int k = 0; k < 5; ++k) {
        double px = sx + rng.Range(3, sw - 3), py = sy + rng.Range(3, sh - 3);
        cairo_arc(cr, px, py, rng.Range(0.6, 1.4), 0, 2 * Pi);
        SetColor(cr, rng.Uniform() < 0.5 ? Darker(f, 0.25) : Lighter(f, 0.15), 0.35);
        cairo_fill(cr);
      }
      x0 = x1;
      if (x1 >= 80) break;
    }
  }
  // the shadow under each course, darkest under the block's last one
  for (const Course& c : Masonry) {
    if (c.bottom <= top) continue;
    double a = c.bottom == 80 ? 0.55 : 0.3;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.bottom - 5, 0, c.bottom);
    AddStop(g, 0, Pal::Ink, 0);
    AddStop(g, 1, Pal::Ink, a);
    cairo_rectangle(cr, 0, c.bottom - 5, 80, 5);
    FillOutlined(cr, g, 0);
  }
}

// The walkable edge: warm, lit stone with clear bevels.
const StoneStyle TopStone{Mix(Pal::Stone, Pal::Glow, 0.08), 0.07, 0.3,
                          Darker(Pal::StoneDark, 0.35)};
// The mass behind it: darker, bluer and flatter, so it recedes.
const StoneStyle InnerStone{Mix(Darker(Pal::StoneDark, 0.3), Pal::Night, 0.35), 0.04, 0.12,
                            Darker(Pal::StoneDark, 0.6)};

void GrassCap(cairo_t* cr, uint64_t seed) {
  Rng rng(seed);
  // soil lip and moss mat over the top course
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 6);
  for (int x = 0; x <= 80; x += 4) {
    double y = 13 + 2.5 * std::sin(x * 2 * Pi / 40) + (x % 8 == 0 ? 2 : 0);
    if (x == 0 || x == 80) y = 13;
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, 80, 6);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 16);
  AddStop(g, 0, Lighter(Pal::Grass, 0.25));
  AddStop(g, 1, Pal::Moss);
  FillOutlined(cr, g, 0);
  // blades: they stand where the feet are, 10 px below the top edge
  for (int i = 0; i < 34; ++i) {
    double x = 1 + i * (78.0 / 33) + rng.Range(-0.8, 0.8);
    double hgt = rng.Range(5, 10);
    double lean = rng.Range(-2.5, 2.5);
    cairo_move_to(cr, x - 1.4, 9);
    cairo_curve_to(cr, x - 1, 9 - hgt * 0.4, x + lean * 0.5, 9 - hgt * 0.7, x + lean, 9 - hgt);
    cairo_curve_to(cr, x + lean * 0.5 + 0.4, 9 - hgt * 0.6, x + 1, 9 - hgt * 0.3, x + 1.4, 9);
    cairo_close_path(cr);
    SetColor(cr, i % 3 ? Pal::Grass : Lighter(Pal::Grass, 0.3));
    cairo_fill(cr);
  }
  // lit edge of the mat
  cairo_move_to(cr, 0, 7);
  cairo_line_to(cr, 80, 7);
  SetColor(cr, Lighter(Pal::Grass, 0.5), 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // a few hanging moss strands
  for (int i = 0; i < 4; ++i) {
    double x = 8 + i * 20 + rng.Range(-3, 3);
    double len = rng.Range(4, 9);
    cairo_move_to(cr, x, 13);
    cairo_line_to(cr, x + rng.Range(-1, 1), 13 + len);
    SetColor(cr, Pal::Moss);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
}

void TopBlock(const char* path) {
  Canvas c = NewCanvas(80, 80);
  Stones(c.cr, 6, TopStone, 101);
  GrassCap(c.cr, 102);
  SaveCanvas(c, path);
}

void InnerBlock(const char* path) {
  Canvas c = NewCanvas(80, 80);
  Stones(c.cr, 0, InnerStone, 103);
  SaveCanvas(c, path);
}

// The stairs are built of the same stones as the blocks beside them and
// wear the same grass on every tread, so a stair reads as part of the hill.
void StairFlat(const char* path) { TopBlock(path); }
void StairFill(const char* path) { InnerBlock(path); }

// Four steps of 20 px following the slope from 10 px below one top corner
// down to the bottom of the other side.
void StairSteps(const char* path, bool rising) {
  Canvas c = NewCanvas(80, 80);
  cairo_t* cr = c.cr;
  if (!rising) {
    cairo_translate(cr, 80, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 80);
  for (int i = 0; i < 4; ++i) {
    double y = 66 - 20 * i;
    cairo_line_to(cr, i * 20, y);
    cairo_line_to(cr, i * 20 + 20, y);
  }
  cairo_line_to(cr, 80, 80);
  cairo_close_path(cr);
  cairo_clip(cr);
  Stones(cr, 0, TopStone, 104);
  cairo_restore(cr);
  // shadowed risers
  for (int i = 1; i < 4; ++i) {
    cairo_rectangle(cr, i * 20 - 3, 66 - 20 * i, 3, 20);
    SetColor(cr, Pal::Ink, 0.35);
    cairo_fill(cr);
  }
  // the grass cap of a top block, cut to each tread
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * 20, 0, 20, 80);
    cairo_clip(cr);
    cairo_translate(cr, 0, 60 - 20 * i);
    GrassCap(cr, 102);
    cairo_restore(cr);
  }
  SaveCanvas(c, path);
}

void ThinPlatform() {
  // a plank bridge: walkable top edge, 32 px deep, hung on brass brackets
  Canvas c = NewCanvas(80, 80);
  cairo_t* cr = c.cr;
  for (int side = 0; side < 2; ++side) {
    double x = side ? 62 : 10;
    cairo_move_to(cr, x, 28);
    cairo_line_to(cr, x + 4, 40);
    cairo_line_to(cr, x + 8, 28);
    SetColor(cr, Pal::Brass);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  RoundedRect(cr, 0.5, 1, 79, 22, 3);
  SetLitGradient(cr, 1, 23, Pal::Wood, 0.35, 0.35);
  FillOutlined(cr, 1.0);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, i * 20, 2);
    cairo_line_to(cr, i * 20, 22);
    SetColor(cr, Darker(Pal::Wood, 0.5), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 22, 80, 8);
  SetLitGradient(cr, 22, 30, Darker(Pal::Wood, 0.3), 0.2, 0.3);
  FillOutlined(cr, 1.0);
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, 10 + i * 20, 26, 1.6, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    cairo_fill(cr);
  }
  SaveCanvas(c, "img/stage1/block3.png");
}

void AnchorPoint() {
  // the hook target: a brass ring set in a floating stone, glowing
  Canvas c = NewCanvas(80, 80);
  cairo_t* cr = c.cr;
  RadialGlow(cr, 40, 40, 38, Pal::Cyan, 0.35, 0.05);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * Pi / 4 + Pi / 8;
    double r = 22;
    if (i == 0)
      cairo_move_to(cr, 40 + r * std::cos(a), 40 + r * std::sin(a));
    else
      cairo_line_to(cr, 40 + r * std::cos(a), 40 + r * std::sin(a));
  }
  cairo_close_path(cr);
  SetLitGradient(cr, 18, 62, Pal::Stone, 0.35, 0.4);
  FillOutlined(cr, 1.5);
  cairo_arc(cr, 40, 40, 16, 0, 2 * Pi);
  SetColor(cr, Darker(Pal::Stone, 0.35));
  cairo_fill(cr);
  for (int layer = 0; layer < 3; ++layer) {
    cairo_new_path(cr);
    cairo_arc(cr, 40, 40, 11, 0, 2 * Pi);
    if (layer == 0) {
      SetColor(cr, Pal::Ink);
      cairo_set_line_width(cr, 7);
    } else if (layer == 1) {
      SetColor(cr, Pal::Brass);
      cairo_set_line_width(cr, 4.5);
    } else {
      SetColor(cr, Lighter(Pal::Brass, 0.6), 0.9);
      cairo_set_line_width(cr, 1.2);
    }
    cairo_stroke(cr);
  }
  RadialGlow(cr, 40, 40, 9, Pal::Cyan, 0.9, 0.2);
  // rivets
  for (int i = 0; i < 4; ++i) {
    double a = i * Pi / 2 + Pi / 4;
    cairo_arc(cr, 40 + 18.5 * std::cos(a), 40 + 18.5 * std::sin(a), 1.8, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    FillOutlined(cr, 0.6);
  }
  SaveCanvas(c, "img/stage1/anchor_point2.png");
}

// ---- boss bar and HUD pictures -------------------------------------------------

void BarPictures(const char* frame, const char* back, const char* bar, Rgb fill, Rgb trim) {
  {
    Canvas c = NewCanvas(184, 16);
    RoundedRect(c.cr, 1, 1, 182, 14, 3);
    SetColor(c.cr, Pal::Ink);
    cairo_set_line_width(c.cr, 2.4);
    cairo_stroke_preserve(c.cr);
    SetColor(c.cr, trim);
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    cairo_move_to(c.cr, 4, 2.6);
    cairo_line_to(c.cr, 180, 2.6);
    SetColor(c.cr, Pal::White, 0.35);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    SaveCanvas(c, frame);
  }
  {
    Canvas c = NewCanvas(184, 16);
    // the empty gauge lets the play show through a little
    RoundedRect(c.cr, 0.5, 0.5, 183, 15, 3.5);
    SetLitGradient(c.cr, 0, 16, Pal::NightDeep, 0.05, 0.3);
    cairo_clip(c.cr);
    cairo_paint_with_alpha(c.cr, 0.82);
    SaveCanvas(c, back);
  }
  {
    // stretched one hit point at a time: only the vertical gradient matters
    Canvas c = NewCanvas(8, 13);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 13);
    AddStop(g, 0, Lighter(fill, 0.65));
    AddStop(g, 0.35, fill);
    AddStop(g, 1, Darker(fill, 0.35));
    cairo_rectangle(c.cr, 0, 0, 8, 13);
    FillOutlined(c.cr, g, 0);
    SaveCanvas(c, bar);
  }
}

}  // namespace

Canvas StartPortrait(cairo_pattern_t* background) {
  Canvas c = NewCanvas(64, 60);
  RoundedRect(c.cr, 2, 2, 60, 56, 8);
  cairo_set_source(c.cr, background);
  FillOutlined(c.cr, 1.5);
  cairo_pattern_destroy(background);
  cairo_save(c.cr);
  RoundedRect(c.cr, 3, 3, 58, 54, 7);
  cairo_clip(c.cr);
  return c;
}

void FinishPortrait(Canvas& c, Rgb rim, const char* path) {
  cairo_restore(c.cr);
  RoundedRect(c.cr, 2, 2, 60, 56, 8);
  SetColor(c.cr, rim);
  cairo_set_line_width(c.cr, 1.6);
  cairo_stroke(c.cr);
  SaveCanvas(c, path);
}

// HUD text on a dark plate that covers the whole text, so it reads over
// bright walls; the play still shows faintly through it.
void LabelImage(const char* path, int w, int h, const char* text, Face face, double size,
                Rgb top, Rgb bottom, double baseline) {
  Canvas c = NewCanvas(w, h);
  cairo_pattern_t* plate = LinearGradient(0, 0, w, 0,
                                          {{0, Pal::NightDeep, 0.2},
                                           {0.06, Pal::NightDeep, 0.72},
                                           {0.94, Pal::NightDeep, 0.72},
                                           {1, Pal::NightDeep, 0.2}});
  RoundedRect(c.cr, 0.5, 1, w - 1, h - 2, (h - 2) / 2.0);
  cairo_set_source(c.cr, plate);
  cairo_fill_preserve(c.cr);
  cairo_pattern_destroy(plate);
  SetColor(c.cr, Pal::Brass, 0.45);
  cairo_set_line_width(c.cr, 1);
  cairo_stroke(c.cr);
  DrawTitleText(c.cr, text, face, size, w / 2.0, baseline, top, bottom, 2.5);
  SaveCanvas(c, path);
}

void MakeStagePictures() {
  {
    Canvas c = NewCanvas(1600, 600, true);
    DrawLandscape(c.cr, 1600, 600, 0.8, 1601, true, 0.19, true);
    SaveCanvas(c, "img/stage1/stage1.png");
  }
  TopBlock("img/stage1/block1.png");
  InnerBlock("img/stage1/block2.png");
  AnchorPoint();
  StairFlat("img/stage1/kaidan1.png");
  StairSteps("img/stage1/kaidan2.png", true);
  StairFill("img/stage1/kaidan3.png");
  StairFlat("img/stage1/kaidan4.png");
  StairFlat("img/stage1/kaidan5.png");
  StairSteps("img/stage1/kaidan6.png", false);
  StairFill("img/stage1/kaidan7.png");
  StairFlat("img/stage1/kaidan8.png");
  ThinPlatform();
  BarPictures("img/inter_face/hp/boss/bosshp.png", "img/inter_face/hp/boss/hp_back.png",
              "img/inter_face/hp/boss/bosshp_bar.png", Pal::Magenta, Pal::Violet);
  LabelImage("img/inter_face/stage/stage1.png", 220, 30,
             Jp("STAGE 1  黄昏の城下", "STAGE 1  DUSK TOWN"), Face::Display, 19, Pal::Glow,
             Pal::Sunset, 22);
}

// The player's gauge shares the boss bar's frame style, in the hero's cyan.
void MakePlayerHud() {
  BarPictures("img/inter_face/hp/ch/hp.png", "img/inter_face/hp/ch/hp_back.png",
              "img/inter_face/hp/ch/hp_bar.png", {0.30, 0.85, 0.70}, Pal::Brass);
}
