// Effect pictures: soft glows, sparks, rings and beams. The game adds every
// one of them to the screen, so each is drawn as light on nothing and then
// turned additive (colour fading with coverage; black adds nothing).
#include <cmath>

#include "toolkit.h"

namespace {

void SaveAdditive(Canvas& c, const char* path) {
  MakeAdditive(c);
  SaveCanvas(c, path);
}

// A tapered ray from the centre outwards, light at the root.
void Ray(cairo_t* cr, double cx, double cy, double angle, double length, double width, Rgb color,
         double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -width / 2);
  cairo_curve_to(cr, length * 0.4, -width * 0.35, length * 0.8, -width * 0.1, length, 0);
  cairo_curve_to(cr, length * 0.8, width * 0.1, length * 0.4, width * 0.35, 0, width / 2);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, length, 0);
  AddStop(g, 0, Pal::White, alpha);
  AddStop(g, 0.35, Lighter(color, 0.3), alpha * 0.9);
  AddStop(g, 1, color, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void GlowRing(cairo_t* cr, double cx, double cy, double r, double width, Rgb color) {
  for (int i = 5; i >= 0; --i) {
    double w = width * (1 + i * 0.9);
    double a = i == 0 ? 0.95 : 0.16;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    SetColor(cr, i == 0 ? Lighter(color, 0.7) : color, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
}

// Horizontal streak: bright core line with a glow, tapering at both ends.
void Streak(cairo_t* cr, double x0, double x1, double y, double thick, Rgb color, double headAt) {
  for (int layer = 0; layer < 3; ++layer) {
    double h = thick * (layer == 0 ? 1.0 : layer == 1 ? 0.45 : 0.16);
    Rgb c = layer == 0 ? color : layer == 1 ? Lighter(color, 0.5) : Pal::White;
    double a = layer == 0 ? 0.45 : 0.9;
    cairo_new_path(cr);
    double xh = x0 + (x1 - x0) * headAt;
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, (x0 + xh) / 2, y - h / 2, xh, y - h / 2, xh, y - h / 2);
    cairo_curve_to(cr, xh + (x1 - xh) * 0.5, y - h / 2, x1, y - h * 0.1, x1, y);
    cairo_curve_to(cr, x1, y + h * 0.1, xh + (x1 - xh) * 0.5, y + h / 2, xh, y + h / 2);
    cairo_curve_to(cr, xh, y + h / 2, (x0 + xh) / 2, y + h / 2, x0, y);
    cairo_close_path(cr);
    SetColor(cr, c, a);
    cairo_fill(cr);
  }
}

void Explosion() {
  Canvas c = NewCanvas(128, 128);
  cairo_t* cr = c.cr;
  Rng rng(11);
  // lobes of fire around a white-hot heart
  for (int i = 0; i < 9; ++i) {
    double a = i * 2 * Pi / 9 + rng.Range(-0.2, 0.2);
    double d = rng.Range(16, 30);
    RadialGlow(cr, 64 + std::cos(a) * d, 64 + std::sin(a) * d, rng.Range(20, 30), Pal::Fire,
               0.55, 0.05);
  }
  RadialGlow(cr, 64, 64, 46, Pal::Sunset, 0.9, 0.25);
  for (int i = 0; i < 14; ++i) {
    double a = rng.Range(0, 2 * Pi);
    Ray(cr, 64, 64, a, rng.Range(40, 62), rng.Range(3, 6), Pal::Fire, 0.8);
  }
  RadialGlow(cr, 64, 64, 20, Pal::Glow, 1.0, 0.5);
  SaveAdditive(c, "img/eff/baku_eff.png");
}

void Ring() {
  Canvas c = NewCanvas(96, 96);
  GlowRing(c.cr, 48, 48, 36, 3.0, Pal::Glow);
  SaveAdditive(c, "img/eff/ring_eff1.png");
}

// A shard of the defeated boss: the game flings dozens of them, growing to
// over twice this size, so each is a full, hot burst of light rather than
// a thin star, bright enough to carry the moment over the dusk sky.
void BossFragment() {
  Canvas c = NewCanvas(64, 64);
  cairo_t* cr = c.cr;
  RadialGlow(cr, 32, 32, 31, Pal::Magenta, 0.9, 0.15);
  RadialGlow(cr, 32, 32, 24, Pal::Violet, 0.9, 0.3);
  for (int layer = 0; layer < 2; ++layer) {
    StarPath(cr, 32, 32, 4, layer ? 20 : 30, layer ? 6 : 8, layer ? 0.3 + Pi / 4 : 0.3);
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 2, 32, 32, layer ? 20 : 30);
    AddStop(g, 0, Pal::White, 1);
    AddStop(g, 0.45, Pal::Glow, 1);
    AddStop(g, 1, Pal::Violet, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  RadialGlow(cr, 32, 32, 12, Pal::White, 1.0, 0.6);
  SaveAdditive(c, "img/eff/b_death_eff.png");
}

void PlayerDeathFlash() {
  Canvas c = NewCanvas(160, 160);
  cairo_t* cr = c.cr;
  RadialGlow(cr, 80, 80, 78, Pal::Cyan, 0.7, 0.15);
  for (int i = 0; i < 8; ++i)
    Ray(cr, 80, 80, i * Pi / 4 + Pi / 8, 78, i % 2 ? 7 : 12, Pal::Cyan, 0.9);
  RadialGlow(cr, 80, 80, 30, Pal::White, 1.0, 0.6);
  SaveAdditive(c, "img/eff/ch_death.png");
}

void HitSpark() {
  Canvas c = NewCanvas(128, 128);
  cairo_t* cr = c.cr;
  RadialGlow(cr, 64, 64, 40, Pal::Sunset, 0.55, 0.1);
  for (int i = 0; i < 8; ++i) {
    double a = i * Pi / 4 + (i % 2 ? 0.1 : 0);
    Ray(cr, 64, 64, a, i % 2 ? 38 : 62, i % 2 ? 6 : 10, Pal::Glow, 1.0);
  }
  RadialGlow(cr, 64, 64, 16, Pal::White, 1.0, 0.5);
  SaveAdditive(c, "img/eff/dam_eff.png");
}

void SlashSpoke() {
  // flies along its angle: drawn pointing right
  Canvas c = NewCanvas(96, 20);
  Streak(c.cr, 2, 94, 10, 14, Pal::Cyan, 0.7);
  SaveAdditive(c, "img/eff/slash_eff2.png");
}

void FlashCut() {
  // the stage 1 boss's flash cut across the screen; also stretched as a beam
  Canvas c = NewCanvas(512, 64);
  cairo_t* cr = c.cr;
  FillVerticalGradient(cr, 0, 0, 512, 64,
                       {{0, Pal::Violet, 0}, {0.5, Pal::Violet, 0.45}, {1, Pal::Violet, 0}});
  Streak(cr, 0, 512, 32, 40, Pal::Violet, 0.5);
  Streak(cr, 30, 480, 32, 10, Pal::White, 0.5);
  // fade both ends
  cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, 512, 0);
  AddStop(ends, 0, Pal::White, 0);
  AddStop(ends, 0.12, Pal::White, 1);
  AddStop(ends, 0.88, Pal::White, 1);
  AddStop(ends, 1, Pal::White, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source(cr, ends);
  cairo_paint(cr);
  cairo_pattern_destroy(ends);
  SaveAdditive(c, "img/eff/orba_issen4.png");
}

void ChargeMote() {
  // flies at the boss along its angle: head on the right
  Canvas c = NewCanvas(48, 16);
  Streak(c.cr, 2, 44, 8, 10, Pal::Violet, 0.85);
  RadialGlow(c.cr, 40, 8, 7, Pal::Violet, 0.9, 0.3);
  SaveAdditive(c, "img/eff/orba_tame1.png");
}

void WhiteOut() {
  Canvas c = NewCanvas(800, 600);
  SetColor(c.cr, Pal::White);
  cairo_paint(c.cr);
  SaveCanvas(c, "img/eff/white_out.png");
}

void PowerOrb() {
  Canvas c = NewCanvas(48, 48);
  RadialGlow(c.cr, 24, 24, 23, Pal::Cyan, 0.9, 0.3);
  GlowRing(c.cr, 24, 24, 12, 1.2, Pal::Cyan);
  SaveAdditive(c, "img/eff/power_up.png");
}

void GuardSpark() {
  // a shield of light bulging towards the left, where the blow lands
  Canvas c = NewCanvas(96, 96);
  cairo_t* cr = c.cr;
  for (int i = 4; i >= 0; --i) {
    cairo_new_path(cr);
    cairo_arc(cr, 62, 48, 34, Pi * 0.62, Pi * 1.38);
    SetColor(cr, i == 0 ? Pal::White : Pal::Cyan, i == 0 ? 0.95 : 0.18);
    cairo_set_line_width(cr, 3 + i * 4);
    cairo_stroke(cr);
  }
  Rng rng(7);
  for (int i = 0; i < 7; ++i) {
    double a = Pi + rng.Range(-0.9, 0.9);
    Ray(cr, 30, 48 + rng.Range(-14, 14), a, rng.Range(14, 26), 3, Pal::Glow, 1.0);
  }
  RadialGlow(cr, 30, 48, 14, Pal::White, 0.9, 0.4);
  SaveAdditive(c, "img/eff/gurd2_eff.png");
}

void LightBurst() {
  Canvas c = NewCanvas(64, 64);
  cairo_t* cr = c.cr;
  RadialGlow(cr, 32, 32, 30, Pal::Glow, 0.7, 0.2);
  for (int i = 0; i < 12; ++i) Ray(cr, 32, 32, i * Pi / 6, i % 2 ? 22 : 31, 4, Pal::Glow, 1.0);
  RadialGlow(cr, 32, 32, 10, Pal::White, 1.0, 0.6);
  SaveAdditive(c, "img/eff/hikari_eff.png");
}

void WindGust() {
  // streaks of wind blowing across, with a curl or two
  Canvas c = NewCanvas(256, 480);
  cairo_t* cr = c.cr;
  Rng rng(38);
  for (int i = 0; i < 12; ++i) {
    double y = 30 + i * 38 + rng.Range(-10, 10);
    double x0 = rng.Range(0, 60), x1 = x0 + rng.Range(120, 190);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y - 8, x0 + (x1 - x0) * 0.6, y + 8, x1, y);
    if (i % 4 == 1) {
      // a curl at the head of the gust
      cairo_curve_to(cr, x1 + 18, y - 4, x1 + 14, y - 22, x1 + 2, y - 18);
      cairo_curve_to(cr, x1 - 6, y - 14, x1 - 2, y - 6, x1 + 6, y - 9);
    }
    for (int layer = 0; layer < 2; ++layer) {
      SetColor(cr, layer ? Pal::White : Pal::Ice, layer ? 0.85 : 0.35);
      cairo_set_line_width(cr, layer ? 2.2 : 8);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
  SaveAdditive(c, "img/eff/wind.png");
}

// The stage 5 boss's cannon: three layers stretched into a column of light
// (a wide violet haze, a pink body with streaks, a white core).
void CannonLayer(const char* path, double width, Rgb color, double streaks, uint64_t seed) {
  Canvas c = NewCanvas(128, 256);
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 128, 0);
  for (int i = 0; i <= 16; ++i) {
    double x = i / 16.0;
    double d = (x - 0.5) / width;
    double a = std::exp(-d * d * 2.0);
    AddStop(g, x, Mix(color, Pal::White, a * a * 0.8), a);
  }
  cairo_rectangle(cr, 0, 0, 128, 256);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Rng rng(seed);
  for (int i = 0; i < static_cast<int>(streaks); ++i) {
    double x = 64 + rng.Range(-1, 1) * 64 * width;
    double y0 = rng.Range(-60, 200), len = rng.Range(50, 160);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, y0, 0, y0 + len);
    AddStop(s, 0, Pal::White, 0);
    AddStop(s, 0.5, Pal::White, 0.55);
    AddStop(s, 1, Pal::White, 0);
    cairo_rectangle(cr, x - 1, y0, 2, len);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
  }
  SaveAdditive(c, path);
}

// The column the cannon is about to strike, laid over the sky (not added to
// it, so it darkens pale cloud too): dark crimson edges, a red band and a hot
// core, all across; stretched down the whole screen.
void CannonWarning() {
  Canvas c = NewCanvas(44, 16);
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = LinearGradient(0, 0, 44, 0,
                                      {{0.0, Pal::Ink, 0.0},
                                       {0.06, Pal::Ink, 0.75},
                                       {0.16, {0.45, 0.04, 0.12}, 0.7},
                                       {0.36, {0.92, 0.16, 0.26}, 0.45},
                                       {0.45, Pal::Ink, 0.85},
                                       {0.47, {1.0, 0.55, 0.60}, 1.0},
                                       {0.5, Pal::White, 1.0},
                                       {0.53, {1.0, 0.55, 0.60}, 1.0},
                                       {0.55, Pal::Ink, 0.85},
                                       {0.64, {0.92, 0.16, 0.26}, 0.45},
                                       {0.84, {0.45, 0.04, 0.12}, 0.7},
                                       {0.94, Pal::Ink, 0.75},
                                       {1.0, Pal::Ink, 0.0}});
  cairo_rectangle(cr, 0, 0, 44, 16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SaveCanvas(c, "img/stage5/kakuhou_warn.png");
}

}  // namespace

void MakeEffectPictures() {
  Explosion();
  Ring();
  BossFragment();
  PlayerDeathFlash();
  HitSpark();
  SlashSpoke();
  FlashCut();
  ChargeMote();
  WhiteOut();
  PowerOrb();
  GuardSpark();
  LightBurst();
  WindGust();
  CannonLayer("img/stage5/kakuhou.png", 0.45, Pal::Violet, 0, 51);
  CannonLayer("img/stage5/kakuhou2.png", 0.25, Pal::Magenta, 10, 52);
  CannonLayer("img/stage5/kakuhou3.png", 0.1, Pal::Glow, 6, 53);
  CannonWarning();
}
