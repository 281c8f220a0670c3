// The desktop icon: the hero's anchor and chain against the game's dusk sky,
// framed like the menus' panels. Drawn once on a 256-unit square and scaled,
// so every size is the same picture.
#include "toolkit.h"

namespace {

constexpr double Side = 256;
constexpr int Sizes[] = {48, 128, 256};

// A wide stroke with a narrow one down its middle: the chain's links stay
// readable at 48 pixels, and the frame matches the menus' brass-on-ink trim.
void TwoToneStroke(cairo_t* cr, double under, Rgb underColour, double over, Rgb overColour) {
  SetColor(cr, underColour);
  cairo_set_line_width(cr, under);
  cairo_stroke_preserve(cr);
  Stroke(cr, over, overColour);
}

void DrawIcon(cairo_t* cr) {
  // the tile: dusk over the ridges, as on the stage and the title
  RoundedRect(cr, 10, 10, Side - 20, Side - 20, 46);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  FillVerticalGradient(cr, 0, 0, Side, Side,
                       {{0, Pal::NightDeep, 1}, {0.45, Pal::Dusk, 1}, {0.8, Pal::Rose, 1},
                        {1, Pal::Sunset, 1}});
  RadialGlow(cr, 196, 62, 56, Pal::Glow, 0.25, 0.3);
  cairo_arc(cr, 196, 62, 18, 0, 2 * Pi);
  SetColor(cr, Pal::White, 0.95);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 206);
  cairo_curve_to(cr, 60, 176, 100, 196, 140, 186);
  cairo_curve_to(cr, 180, 176, 220, 190, Side, 178);
  cairo_line_to(cr, Side, Side);
  cairo_line_to(cr, 0, Side);
  cairo_close_path(cr);
  SetColor(cr, Pal::NightDeep, 0.9);
  cairo_fill(cr);
  // the hero's cyan light behind the anchor
  RadialGlow(cr, 128, 132, 104, Pal::Cyan, 0.45, 0.1);
  // its chain, running from the ring out of the tile
  for (int link = 0; link < 5; ++link) {
    cairo_save(cr);
    cairo_translate(cr, 80 - link * 8.0, 45 - link * 13.9);
    cairo_rotate(cr, Deg(60));
    cairo_scale(cr, 9, link % 2 ? 2.5 : 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    TwoToneStroke(cr, 6, Pal::Ink, 3, Pal::Steel);
  }
  cairo_restore(cr);
  TwoToneStroke(cr, 5, Pal::Brass, 2, Pal::Ink);

  cairo_save(cr);
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, Deg(-30));
  cairo_translate(cr, 0, -92);
  DrawAnchorShape(cr, 188, Pal::Brass);
  cairo_restore(cr);
}

}  // namespace

void MakeIcons() {
  for (int size : Sizes) {
    Canvas c = NewCanvas(size, size);
    cairo_scale(c.cr, size / Side, size / Side);
    DrawIcon(c.cr);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    SaveCanvas(c, "hicolor/" + name + "/apps/milfent.png");
  }
}
