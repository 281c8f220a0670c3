// The first stage: its dusk landscape background, the block tiles, and the
// boss's hit-point bar, portrait, name and the stage title of the HUD.
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit.h"

namespace {

// Periodic height profile: a sum of sines whose periods divide the width,
// so the far right joins the far left without a seam.
struct Ridge {
  double base, amp;
  int k[4];
  double w[4], phase[4];
};

double RidgeHeight(const Ridge& r, double x, double width) {
  double h = 0;
  for (int i = 0; i < 4; ++i) h += r.w[i] * std::sin(2 * Pi * r.k[i] * x / width + r.phase[i]);
  return r.base - r.amp * h;
}

void FillRidge(cairo_t* cr, const Ridge& r, double width, double height, Rgb top, Rgb bottom,
               double jag = 0, uint64_t seed = 1) {
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, height);
  std::vector<double> noise(static_cast<size_t>(width / 8) + 2);
  for (auto& n : noise) n = rng.Range(-1, 1) * jag;
  noise.back() = noise.front();  // the jag repeats across the seam too
  noise[noise.size() - 2] = (noise.front() + noise[noise.size() - 3]) / 2;
  for (double x = 0; x <= width; x += 4) {
    size_t i = static_cast<size_t>(x / 8);
    double f = (x - i * 8) / 8;
    double n = noise[i] * (1 - f) + noise[std::min(i + 1, noise.size() - 1)] * f;
    cairo_line_to(cr, x, RidgeHeight(r, x, width) + n);
  }
  cairo_line_to(cr, width, height);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, r.base - r.amp * 2, 0, height);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void MistBand(cairo_t* cr, double width, double y, double h, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h, 0, y + h);
  AddStop(g, 0, c, 0);
  AddStop(g, 0.5, c, alpha);
  AddStop(g, 1, c, 0);
  cairo_rectangle(cr, 0, y - h, width, 2 * h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws f at x, and again one width to either side, so shapes that cross
// an edge come back in on the other side.
template <class F>
void Wrapped(double width, F f) {
  for (double off : {-width, 0.0, width}) f(off);
}

void Pine(cairo_t* cr, double x, double ground, double h, Rgb c) {
  double w = h * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, x, ground - h);
  for (int tier = 0; tier < 4; ++tier) {
    double y = ground - h + h * 0.25 * (tier + 1);
    double tw = w * (0.45 + tier * 0.2);
    cairo_line_to(cr, x + tw, y);
    cairo_line_to(cr, x + tw * 0.45, y - h * 0.04);
  }
  cairo_line_to(cr, x + w * 0.08, ground);
  cairo_line_to(cr, x - w * 0.08, ground);
  for (int tier = 3; tier >= 0; --tier) {
    double y = ground - h + h * 0.25 * (tier + 1);
    double tw = w * (0.45 + tier * 0.2);
    cairo_line_to(cr, x - tw * 0.45, y - h * 0.04);
    cairo_line_to(cr, x - tw, y);
  }
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill(cr);
}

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

}  // namespace

// The game's dusk: indigo overhead, violet and rose to a warm horizon, a
// pale moon, layered ridges fading into mist, a keep on a far crag and dark
// pines in front. Its left and right edges always join.
void DrawLandscape(cairo_t* cr, int width, int height, double warmth, uint64_t seed,
                   bool castle, double moonX) {
  double w = width, h = height;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.75);
  AddStop(sky, 0, Pal::NightDeep);
  AddStop(sky, 0.35, Mix(Pal::Night, Pal::Dusk, warmth * 0.5));
  AddStop(sky, 0.7, Mix(Pal::Dusk, Pal::Rose, warmth));
  AddStop(sky, 1, Mix(Pal::Rose, Pal::Sunset, warmth));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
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
  double mx = w * moonX, my = h * 0.2;
  RadialGlow(cr, mx, my, 110, Pal::Rose, 0.25, 0.05);
  cairo_arc(cr, mx, my, 34, 0, 2 * Pi);
  cairo_pattern_t* moon = cairo_pattern_create_radial(mx - 10, my - 10, 4, mx, my, 34);
  AddStop(moon, 0, Pal::White);
  AddStop(moon, 1, {0.96, 0.88, 0.80});
  cairo_set_source(cr, moon);
  cairo_fill(cr);
  cairo_pattern_destroy(moon);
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
        cairo_pattern_t* g = cairo_pattern_create_linear(0, py - 9, 0, py + 9);
        AddStop(g, 0, Mix(Pal::Dusk, Pal::Night, 0.3), 0.7);
        AddStop(g, 1, Mix(Pal::Rose, Pal::Sunset, warmth * 0.6), 0.75);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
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
    double cx = w * 0.68;
    double ground = RidgeHeight(far, cx, w) - 22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 90, RidgeHeight(far, cx - 90, w) + 4);
    cairo_curve_to(cr, cx - 50, ground + 6, cx - 40, ground, cx, ground);
    cairo_curve_to(cr, cx + 40, ground, cx + 50, ground + 6, cx + 90,
                   RidgeHeight(far, cx + 90, w) + 4);
    cairo_close_path(cr);
    SetColor(cr, Mix(Pal::Dusk, Pal::Night, 0.45));
    cairo_fill(cr);
    Castle(cr, cx, ground + 2, 1.25, Mix(Pal::Dusk, Pal::Night, 0.45));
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

// Stone courses: rows of 20 px, bricks 40 px wide, alternate rows offset by
// half a brick; the pattern repeats every 80 px both ways so blocks tile.
void Bricks(cairo_t* cr, double top, Rgb stone, uint64_t seed) {
  Rng rng(seed);
  for (int row = 0; row < 4; ++row) {
    double y = row * 20;
    if (y + 20 <= top) continue;
    for (int b = -1; b < 3; ++b) {
      double x = b * 40 + (row % 2 ? 20 : 0);
      double shade = rng.Range(-0.08, 0.08);
      Rgb c = shade > 0 ? Lighter(stone, shade) : Darker(stone, -shade);
      RoundedRect(cr, x + 1, std::max(y, top) + 1, 38, y + 20 - std::max(y, top) - 2, 3);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 20);
      AddStop(g, 0, Lighter(c, 0.18));
      AddStop(g, 0.5, c);
      AddStop(g, 1, Darker(c, 0.25));
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // a chip or crack now and then
      if (rng.Uniform() < 0.35) {
        double cx = x + rng.Range(8, 32), cy = y + rng.Range(5, 15);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + rng.Range(-6, 6), cy + rng.Range(2, 5));
        SetColor(cr, Darker(stone, 0.5), 0.6);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
      }
    }
  }
}

void MortarBase(cairo_t* cr, double top) {
  cairo_rectangle(cr, 0, top, 80, 80 - top);
  SetColor(cr, Pal::EarthDark);
  cairo_fill(cr);
}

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
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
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
  MortarBase(c.cr, 6);
  Bricks(c.cr, 6, Pal::Stone, 101);
  GrassCap(c.cr, 102);
  SaveCanvas(c, path);
}

void InnerBlock(const char* path) {
  Canvas c = NewCanvas(80, 80);
  MortarBase(c.cr, 0);
  Bricks(c.cr, 0, Darker(Pal::Stone, 0.12), 101);
  SaveCanvas(c, path);
}

// Stair stone: pale cut blocks with a polished lip, so the stairs read apart
// from the walls.
const Rgb StairStone = Mix(Pal::Stone, Pal::Glow, 0.22);

void StairBody(cairo_t* cr, double top) {
  MortarBase(cr, top);
  Bricks(cr, top, StairStone, 201);
}

void StairLip(cairo_t* cr, double x0, double x1, double y) {
  cairo_rectangle(cr, x0, y, x1 - x0, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 5);
  AddStop(g, 0, Lighter(StairStone, 0.5));
  AddStop(g, 1, Darker(StairStone, 0.1));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_move_to(cr, x0, y + 5.5);
  cairo_line_to(cr, x1, y + 5.5);
  SetColor(cr, Pal::Ink, 0.5);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void StairFlat(const char* path) {
  Canvas c = NewCanvas(80, 80);
  StairBody(c.cr, 10);
  StairLip(c.cr, 0, 80, 10);
  SaveCanvas(c, path);
}

void StairFill(const char* path) {
  Canvas c = NewCanvas(80, 80);
  StairBody(c.cr, 0);
  SaveCanvas(c, path);
}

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
    double y = 70 - 20 * i;
    cairo_line_to(cr, i * 20, y);
    cairo_line_to(cr, i * 20 + 20, y);
  }
  cairo_line_to(cr, 80, 80);
  cairo_close_path(cr);
  cairo_clip(cr);
  StairBody(cr, 0);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) StairLip(cr, i * 20, i * 20 + 20, 70 - 20 * i);
  // shadowed risers
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, i * 20, 70 - 20 * i);
    cairo_line_to(cr, i * 20, 90 - 20 * i);
    SetColor(cr, Pal::Ink, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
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
    RoundedRect(c.cr, 0.5, 0.5, 183, 15, 3.5);
    SetLitGradient(c.cr, 0, 16, Pal::NightDeep, 0.05, 0.3);
    cairo_fill(c.cr);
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
    cairo_set_source(c.cr, g);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
    SaveCanvas(c, bar);
  }
}

void BossPortrait() {
  // the stage 1 boss: a pale-haired ghost swordswoman wreathed in spirit fire
  Canvas c = NewCanvas(64, 60);
  cairo_t* cr = c.cr;
  RoundedRect(cr, 2, 2, 60, 56, 8);
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 30, 4, 32, 30, 40);
  AddStop(bg, 0, Pal::Violet);
  AddStop(bg, 1, Pal::NightDeep);
  cairo_set_source(cr, bg);
  FillOutlined(cr, 1.5);
  cairo_pattern_destroy(bg);
  cairo_save(cr);
  RoundedRect(cr, 3, 3, 58, 54, 7);
  cairo_clip(cr);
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
  cairo_restore(cr);
  RoundedRect(cr, 2, 2, 60, 56, 8);
  SetColor(cr, Pal::Brass);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  SaveCanvas(c, "img/inter_face/sam/orba_img.png");
}

// HUD text on a dark plate, so it reads over bright walls.
void LabelImage(const char* path, int w, int h, const char* text, Face face, double size,
                Rgb top, Rgb bottom, double baseline) {
  Canvas c = NewCanvas(w, h);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, 0, w, 0);
  AddStop(plate, 0, Pal::NightDeep, 0);
  AddStop(plate, 0.15, Pal::NightDeep, 0.6);
  AddStop(plate, 0.85, Pal::NightDeep, 0.6);
  AddStop(plate, 1, Pal::NightDeep, 0);
  RoundedRect(c.cr, 0, 1, w, h - 2, (h - 2) / 2.0);
  cairo_set_source(c.cr, plate);
  cairo_fill(c.cr);
  cairo_pattern_destroy(plate);
  DrawTitleText(c.cr, text, face, size, w / 2.0, baseline, top, bottom, 2.0);
  SaveCanvas(c, path);
}

}  // namespace

void MakeStagePictures() {
  {
    Canvas c = NewCanvas(1600, 600, true);
    DrawLandscape(c.cr, 1600, 600, 0.8, 1601, true, 0.19);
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
  BossPortrait();
  LabelImage("img/inter_face/ch_name/orbaname.png", 104, 20, Jp("オルバ", "ORBA"), Face::Display,
             17, Pal::White, {0.86, 0.78, 1.0}, 16);
  LabelImage("img/inter_face/stage/stage1.png", 220, 30,
             Jp("STAGE 1  黄昏の城下", "STAGE 1  DUSK TOWN"), Face::Display, 19, Pal::Glow,
             Pal::Sunset, 22);
}

// The player's gauge shares the boss bar's frame style, in the hero's cyan.
void MakePlayerHud() {
  BarPictures("img/inter_face/hp/ch/hp.png", "img/inter_face/hp/ch/hp_back.png",
              "img/inter_face/hp/ch/hp_bar.png", {0.30, 0.85, 0.70}, Pal::Brass);
}
