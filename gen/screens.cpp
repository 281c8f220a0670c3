// Full-screen pictures and menu items: the maker's logo, the title and its
// items, the key configuration, game over, the area-clear curtain and
// caption, the ending ranks, the three digit sets and the player's HUD.
#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit.h"

namespace {

// This project's own studio.
constexpr const char* StudioName = "TIDELAMP WORKS";
constexpr const char* StudioNameJp = "潮灯工房";

void Vignette(cairo_t* cr, int w, int h, double strength) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0,
                                                   h / 2.0, w * 0.7);
  AddStop(g, 0, Pal::Ink, 0);
  AddStop(g, 1, Pal::Ink, strength);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A thin gold rule with a diamond in the middle.
void Ornament(cairo_t* cr, double cx, double y, double half) {
  // The rule leaves a 20 px gap around cx for the 12 px diamond. Both halves are stroked before
  // the diamond path is built, since a cairo stroke consumes the current path.
  cairo_move_to(cr, cx - half, y);
  cairo_line_to(cr, cx - 10, y);
  cairo_move_to(cr, cx + 10, y);
  cairo_line_to(cr, cx + half, y);
  SetColor(cr, Pal::Brass, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, y - 6);
  cairo_line_to(cr, cx + 6, y);
  cairo_line_to(cr, cx, y + 6);
  cairo_line_to(cr, cx - 6, y);
  cairo_close_path(cr);
  SetColor(cr, Pal::Glow);
  FillOutlined(cr, 1.0);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double alpha) {
  // The fill keeps the path so the same rounded outline then takes the brass stroke. The alpha
  // applies only to the two gradient stops, so the outline stays at 0.8 however transparent the
  // panel is.
  RoundedRect(cr, x, y, w, h, 10);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(g, 0, Pal::Night, alpha);
  AddStop(g, 1, Pal::NightDeep, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Pal::Brass, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ---- logo --------------------------------------------------------------------

void Logo() {
  Canvas c = NewCanvas(800, 600, true);
  cairo_t* cr = c.cr;
  cairo_pattern_t* bg = cairo_pattern_create_radial(400, 260, 20, 400, 300, 520);
  AddStop(bg, 0, Pal::Night);
  AddStop(bg, 1, {0.02, 0.02, 0.06});
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // the emblem: a lamp hanging from an anchor's ring, its light on the sea
  RadialGlow(cr, 400, 215, 150, Pal::Sunset, 0.35, 0.05);
  // Five strokes of light on the water. Each is 9 px lower, 22 px shorter at each end and dimmer:
  // i = 0 spans x 260 to 540 at alpha 0.45, and i = 4 spans 348 to 452 at 0.13.
  for (int i = 0; i < 5; ++i) {
    double y = 340 + i * 9;
    cairo_move_to(cr, 400 - 140 + i * 22, y);
    cairo_curve_to(cr, 380, y - 4, 420, y + 4, 400 + 140 - i * 22, y);
    SetColor(cr, Pal::Glow, 0.45 - i * 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // The anchor is drawn about its own origin; translate places it at (400, 120), and restore
  // undoes this before the lantern, which uses canvas coordinates.
  cairo_save(cr);
  cairo_translate(cr, 400, 120);
  DrawAnchorShape(cr, 190, Pal::Brass);
  cairo_restore(cr);
  // lantern in the crook of the anchor
  RadialGlow(cr, 400, 236, 52, Pal::Glow, 0.95, 0.2);
  // The lantern body is 28x38, centred on x 400, from y 214 to 252; the two caps below are stroked
  // wider along those same two lines.
  RoundedRect(cr, 386, 214, 28, 38, 6);
  SetColor(cr, Pal::Glow, 0.5);
  cairo_fill_preserve(cr);
  SetColor(cr, Pal::Ink);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 382, 214);
  cairo_line_to(cr, 418, 214);
  cairo_move_to(cr, 384, 252);
  cairo_line_to(cr, 416, 252);
  SetColor(cr, Pal::BrassDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  DrawTitleText(cr, StudioName, Face::Display, 52, 400, 440, Pal::Glow, Pal::Sunset, 2.5);
  Ornament(cr, 400, 466, 190);
  DrawTitleText(cr, Jp(StudioNameJp, "TIDELAMP"), Face::Display, 26, 400, 508, Pal::White,
                {0.8, 0.8, 0.9}, 1.5);
  SaveCanvas(c, "img/title/narvologo.png");
}

// ---- title -------------------------------------------------------------------

// The controls, as a strip of key caps and pad buttons under the menu.
struct Control {
  const char* label;
  const char* fallback;
  const char* keys[2];  // key caps, the second may be empty
  int pad;              // pad button number, 0 the d-pad cross, -1 none
};

// Six entries, laid out by ControlsStrip as two rows of three in array order.
const Control Controls[6] = {
    {"移動", "MOVE", {"←", "→"}, 0},     {"ジャンプ", "JUMP", {"C", ""}, 3},
    {"攻撃", "ATTACK", {"Z", ""}, 1},     {"アンカー", "ANCHOR", {"X", ""}, 2},
    {"ダッシュ", "DASH", {"→", "→"}, -1}, {"ポーズ", "PAUSE", {"Esc", ""}, 7},
};

// A key cap from x, centred on the line y; returns its width.
double KeyCap(cairo_t* cr, double x, double y, const char* key) {
  // Caps are at least 22 px wide, otherwise the text width plus 6 px each side, so short keys get
  // a square cap and "Esc" a wider one. The cap spans y-11 to y+11, with the baseline at y+5.
  SelectFace(cr, Face::Gothic, 14, true);
  double w = std::max(22.0, TextWidth(cr, key) + 12);
  // Clears any path and current point so the rounded outline starts fresh.
  cairo_new_path(cr);
  RoundedRect(cr, x, y - 11, w, 22, 4);
  SetColor(cr, Pal::NightDeep);
  cairo_fill_preserve(cr);
  Stroke(cr, 1.3, Pal::Glow, 0.9);
  cairo_move_to(cr, x + (w - TextWidth(cr, key)) / 2, y + 5);
  SetColor(cr, Pal::White);
  cairo_show_text(cr, key);
  return w;
}

// Pad button n as a numbered disc, or the d-pad cross for 0.
void PadButton(cairo_t* cr, double x, double y, int n) {
  cairo_new_path(cr);
  // The cross's arms, 18x8 and 8x18, both centre on x+12, next to the disc's x+11 centre, so
  // either shape fills about the same slot after the slash.
  if (n == 0) {
    cairo_rectangle(cr, x + 3, y - 4, 18, 8);
    cairo_rectangle(cr, x + 8, y - 9, 8, 18);
    SetColor(cr, Pal::Steel);
    FillOutlined(cr, 1.2);
    return;
  }
  cairo_arc(cr, x + 11, y, 10, 0, 2 * Pi);
  SetColor(cr, Pal::NightDeep);
  cairo_fill_preserve(cr);
  Stroke(cr, 1.3, Pal::Cyan, 0.9);
  SelectFace(cr, Face::Gothic, 13, true);
  std::string text = std::to_string(n);
  cairo_move_to(cr, x + 11 - TextWidth(cr, text.c_str()) / 2, y + 4.5);
  SetColor(cr, Pal::White);
  cairo_show_text(cr, text.c_str());
}

void ControlsStrip(cairo_t* cr) {
  // The panel spans x 24 to 776 and y 492 to 572, enclosing both rows at y 516 and 548.
  Panel(cr, 24, 492, 752, 80, 0.72);
  for (int i = 0; i < 6; ++i) {
    const Control& c = Controls[i];
    // The column comes from i % 3 and the row from i / 3: DASH (i = 4) lands at x 292, y 548.
    double x = 44 + (i % 3) * 248, y = 516 + (i / 3) * 32;
    SelectFace(cr, Face::Gothic, 15, true);
    cairo_move_to(cr, x, y + 5);
    SetColor(cr, Pal::Glow);
    cairo_show_text(cr, Jp(c.label, c.fallback));
    // Key caps start 84 px right of the label; each one advances kx by its width plus a 4 px gap,
    // and empty second keys are skipped.
    double kx = x + 84;
    for (const char* key : c.keys)
      if (*key) kx += KeyCap(cr, kx, y, key) + 4;
    // A pad value of -1 leaves only the keys, with no slash or button.
    if (c.pad < 0) continue;
    SelectFace(cr, Face::Gothic, 14);
    cairo_move_to(cr, kx + 2, y + 5);
    SetColor(cr, Pal::White, 0.6);
    cairo_show_text(cr, "/");
    PadButton(cr, kx + 12, y, c.pad);
  }
}

void TitleBack() {
  Canvas c = NewCanvas(800, 600, true);
  cairo_t* cr = c.cr;
  DrawLandscape(cr, 800, 600, 0.9, 57, true, 0.9);
  // the hero on a crag to the right, anchor whirling, looking over the land
  cairo_new_path(cr);
  // The crag rises from the bottom edge at x 470 to a ledge near y 460 and runs off the right
  // edge; its gradient starts at 460 to match.
  cairo_move_to(cr, 470, 600);
  cairo_curve_to(cr, 520, 520, 560, 470, 640, 462);
  cairo_curve_to(cr, 700, 456, 760, 470, 800, 480);
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 460, 0, 600);
  AddStop(g, 0, Darker(Pal::Dusk, 0.35));
  AddStop(g, 1, Pal::NightDeep);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RadialGlow(cr, 650, 330, 140, Pal::Rose, 0.3, 0.05);
  cairo_save(cr);
  cairo_translate(cr, 650, 353);
  cairo_scale(cr, -3.1, 3.1);  // the hero faces left, towards the menu
  DrawHeroPose(cr, 0);
  cairo_restore(cr);
  // darken under the menu so the items read
  cairo_pattern_t* shade = cairo_pattern_create_radial(200, 400, 40, 200, 400, 300);
  AddStop(shade, 0, Pal::NightDeep, 0.55);
  AddStop(shade, 1, Pal::NightDeep, 0.0);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // the game's name
  RadialGlow(cr, 400, 120, 230, Pal::Sunset, 0.18, 0.05);
  DrawTitleText(cr, Jp("ミルフェント", "MILFENT"), Face::Display, 92, 400, 150, Pal::White,
                Pal::Glow, 4.0);
  Ornament(cr, 400, 180, 230);
  DrawTitleText(cr, "MILFENT", Face::Display, 26, 400, 216, Pal::Glow, Pal::Sunset, 1.5);
  // Drawn after the shade and the title, so the strip's panel sits on top of the finished
  // background.
  ControlsStrip(cr);
  SelectFace(cr, Face::Gothic, 12);
  cairo_move_to(cr, 630, 588);
  SetColor(cr, Pal::White, 0.6);
  cairo_show_text(cr, "(C) TIDELAMP WORKS");
  SaveCanvas(c, "img/title/start_back.png");
}

void MenuItem(const char* path, const char* text, int width, double size) {
  // A transparent canvas sized per item, with text centred at width/2 at y 38 of 50, so items of
  // different widths share one line height.
  Canvas c = NewCanvas(width, 50);
  DrawTitleText(c.cr, text, Face::Gothic, size, width / 2.0, 38, Pal::White, Pal::Glow, 3.0);
  SaveCanvas(c, path);
}

// Highlight bar behind the chosen item, left-anchored, its centre line 45
// px down (20 or 25 px above the item's top plus half the item).
void MenuLine() {
  // The highlight lines at y 22 and 68 sit 23 px either side of 45, the centre line named above.
  Canvas c = NewCanvas(460, 90);
  cairo_t* cr = c.cr;
  SoftBar(cr, 460,
          {{0, Pal::Cyan, 0.0}, {0.12, Pal::Cyan, 0.55}, {0.6, Pal::Cyan, 0.35}, {1, Pal::Cyan, 0.0}},
          15, 75, 1);
  for (double y : {22.0, 68.0}) {
    cairo_move_to(cr, 40, y);
    cairo_line_to(cr, 400, y);
    // The gradient is made for each line and destroyed after its stroke; it peaks 30% along,
    // toward the anchor end.
    cairo_pattern_t* l = cairo_pattern_create_linear(40, 0, 400, 0);
    AddStop(l, 0, Pal::Glow, 0);
    AddStop(l, 0.3, Pal::Glow, 0.9);
    AddStop(l, 1, Pal::Glow, 0);
    cairo_set_source(cr, l);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(l);
  }
  // a small anchor marks the choice
  cairo_save(cr);
  // After rotating by -90 degrees, the shift of -13 along the new y axis moves the origin 13 px
  // left on the canvas, to (45, 45).
  cairo_translate(cr, 58, 45);
  cairo_rotate(cr, -Pi / 2);
  cairo_translate(cr, 0, -13);
  DrawAnchorShape(cr, 26, Pal::Brass);
  cairo_restore(cr);
  SaveCanvas(c, "img/title/line.png");
}

// ---- key configuration ------------------------------------------------------------

void ConfigBack() {
  Canvas c = NewCanvas(800, 600, true);
  cairo_t* cr = c.cr;
  DrawLandscape(cr, 800, 600, 0.5, 77, false, 0.12);
  // A 0.55 NightDeep layer over the whole landscape keeps the panels and text above it readable.
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetColor(cr, Pal::NightDeep, 0.55);
  cairo_fill(cr);
  // Three panels: the heading at y 40 to 110, the main one at 138 to 400 and a smaller one at 404
  // to 536. The hint sits outside them at y 570.
  Panel(cr, 150, 40, 500, 70, 0.85);
  DrawTitleText(cr, Jp("キーコンフィグ", "KEY CONFIG"), Face::Display, 40, 400, 90, Pal::White,
                Pal::Glow, 2.5);
  Panel(cr, 180, 138, 470, 262, 0.6);
  Panel(cr, 250, 404, 300, 132, 0.6);
  SelectFace(cr, Face::Gothic, 16);
  const char* hint = Jp("ボタンを押して割り当て", "Hold a pad button to assign");
  // Measured after SelectFace, since the width depends on the selected face and size.
  double w = TextWidth(cr, hint);
  cairo_move_to(cr, 400 - w / 2, 570);
  SetColor(cr, Pal::White, 0.8);
  cairo_show_text(cr, hint);
  SelectFace(cr, Face::Gothic, 14);
  cairo_move_to(cr, 505, 152);
  SetColor(cr, Pal::Glow, 0.85);
  cairo_show_text(cr, Jp("ボタン", "BUTTON"));
  SaveCanvas(c, "img/option/config_back.png");
}

// Sized to the text: the last two rows are centred by the picture's width.
void ConfigLabel(const char* path, const char* text) {
  // A 1x1 canvas exists only to measure the text with the same face and size used for drawing; it
  // is freed before the real canvas is made.
  Canvas probe = NewCanvas(1, 1);
  SelectFace(probe.cr, Face::Gothic, 36);
  // The width is the rounded-up text width plus 8 px each side: text 100.3 px wide gives 117.
  int w = static_cast<int>(std::ceil(TextWidth(probe.cr, text))) + 16;
  FreeCanvas(probe);
  Canvas c = NewCanvas(w, 54);
  DrawTitleText(c.cr, text, Face::Gothic, 36, w / 2.0, 40, Pal::White, Pal::Ice, 3.0);
  SaveCanvas(c, path);
}

void ConfigBar() {
  // added onto the chosen row at 150: light on nothing
  Canvas c = NewCanvas(800, 54);
  cairo_t* cr = c.cr;
  SoftBar(cr, 800,
          {{0, Pal::Cyan, 0}, {0.25, Pal::Cyan, 0.8}, {0.75, Pal::Cyan, 0.8}, {1, Pal::Cyan, 0}}, 0,
          54, 0.8);
  MakeAdditive(c);
  SaveCanvas(c, "img/option/yokobou.png");
}

// ---- digits ----------------------------------------------------------------------

enum class DigitStyle { Button, Score, Life };

void Digit(const std::string& path, int d, DigitStyle style) {
  // DigitSet passes only 0 to 9, so '0' + d is a single digit character, followed by a terminating
  // zero for the text calls.
  char text[2] = {static_cast<char>('0' + d), 0};
  if (style == DigitStyle::Button) {
    Canvas c = NewCanvas(64, 64);
    cairo_t* cr = c.cr;
    // The outer disc has radius 26 and a gradient lit from its upper left at (26, 24); the brass
    // ring at radius 24 sits just inside its edge.
    cairo_arc(cr, 32, 32, 26, 0, 2 * Pi);
    cairo_pattern_t* g = cairo_pattern_create_radial(26, 24, 2, 32, 32, 28);
    AddStop(g, 0, Pal::Dusk);
    AddStop(g, 1, Pal::NightDeep);
    cairo_set_source(cr, g);
    FillOutlined(cr, 1.5);
    cairo_pattern_destroy(g);
    cairo_arc(cr, 32, 32, 24, 0, 2 * Pi);
    SetColor(cr, Pal::Brass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawTitleText(cr, text, Face::Gothic, 36, 32, 45, Pal::White, Pal::Cyan, 2.0);
    SaveCanvas(c, path);
  } else if (style == DigitStyle::Score) {
    Canvas c = NewCanvas(70, 96);
    DrawTitleText(c.cr, text, Face::Display, 96, 35, 82, Pal::White, Pal::Brass, 4.0);
    SaveCanvas(c, path);
  } else {
    // on a soft dark plate, so it reads over pale stone and grass alike
    Canvas c = NewCanvas(34, 24);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 1, 1, 32, 22, 8);
    cairo_pattern_t* plate = cairo_pattern_create_radial(17, 12, 4, 17, 12, 18);
    AddStop(plate, 0, Pal::NightDeep, 0.6);
    AddStop(plate, 1, Pal::NightDeep, 0.2);
    cairo_set_source(cr, plate);
    cairo_fill(cr);
    cairo_pattern_destroy(plate);
    // A small x at the left and the digit at the right, both inside the 34 px plate.
    DrawTitleText(cr, "x", Face::Gothic, 14, 8, 19, Pal::White, Pal::Ice, 2.0);
    DrawTitleText(cr, text, Face::Gothic, 22, 22, 21, Pal::White, Pal::Glow, 2.5);
    SaveCanvas(c, path);
  }
}

void DigitSet(const std::string& folder, DigitStyle style) {
  // Writes folder + digit + ".png" for 0 to 9; every folder passed in ends in '/', so the digit
  // becomes the file name.
  for (int d = 0; d <= 9; ++d) Digit(folder + std::to_string(d) + ".png", d, style);
}

// ---- game over, area clear, ending ----------------------------------------------

void GameOver() {
  Canvas c = NewCanvas(800, 600, true);
  cairo_t* cr = c.cr;
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, 600);
  AddStop(bg, 0, {0.05, 0.03, 0.08});
  AddStop(bg, 0.6, {0.22, 0.06, 0.12});
  AddStop(bg, 1, {0.08, 0.03, 0.06});
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // the sword left standing in the ground, its scarf stirring
  RadialGlow(cr, 400, 420, 160, Pal::Scarf, 0.25, 0.05);
  cairo_new_path(cr);
  // The ground is a low hill, at y 470 at both edges and about 447 at the centre, filled down to
  // the bottom.
  cairo_move_to(cr, 0, 470);
  cairo_curve_to(cr, 250, 440, 550, 440, 800, 470);
  cairo_line_to(cr, 800, 600);
  cairo_line_to(cr, 0, 600);
  cairo_close_path(cr);
  SetColor(cr, {0.06, 0.03, 0.06});
  cairo_fill(cr);
  cairo_save(cr);
  // The sword is drawn around (400, 350): the grip is above, the guard is at y 8 across 44 px, and
  // the blade tapers from 14 px wide at y 12 to 12 px at y 110.
  cairo_translate(cr, 400, 350);
  Capsule(cr, 0, -20, 0, 6, 8, Pal::Leather, 2);
  Capsule(cr, -22, 8, 22, 8, 7, Pal::Brass, 2);
  cairo_move_to(cr, -7, 12);
  cairo_line_to(cr, 7, 12);
  cairo_line_to(cr, 6, 110);
  cairo_line_to(cr, -6, 110);
  cairo_close_path(cr);
  cairo_pattern_t* blade = cairo_pattern_create_linear(-7, 0, 7, 0);
  AddStop(blade, 0, Pal::White);
  AddStop(blade, 0.5, Pal::Steel);
  AddStop(blade, 1, Pal::SteelDark);
  cairo_set_source(cr, blade);
  FillOutlined(cr, 2);
  cairo_pattern_destroy(blade);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 30, 4, 60, -6, 96, 10);
  cairo_curve_to(cr, 64, 6, 34, 16, 4, 8);
  cairo_close_path(cr);
  SetColor(cr, Pal::Scarf);
  FillOutlined(cr, 1.5);
  cairo_restore(cr);
  DrawTitleText(cr, "GAME OVER", Face::Display, 84, 400, 190, {1.0, 0.85, 0.85}, Pal::Scarf, 3.5);
  Ornament(cr, 400, 220, 220);
  DrawTitleText(cr, Jp("ゲームオーバー", "- GAME OVER -"), Face::Display, 28, 400, 262,
                Pal::White, {0.9, 0.75, 0.8}, 2.0);
  // The vignette comes last, so it also darkens over the title text.
  Vignette(cr, 800, 600, 0.6);
  SaveCanvas(c, "img/back/gameover.png");
}

void Curtain() {
  // laid over the frozen stage at alpha 150, with a band for the caption
  Canvas c = NewCanvas(800, 600);
  cairo_t* cr = c.cr;
  FillVerticalGradient(cr, 0, 0, 800, 600,
                       {{0, Pal::NightDeep, 0.85}, {0.75, Pal::Night, 0.6}, {1, Pal::NightDeep, 0.95}});
  cairo_rectangle(cr, 0, 500, 800, 90);
  SetColor(cr, Pal::Ink, 0.9);
  cairo_fill(cr);
  for (double y : {500.0, 590.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 800, y);
    SetColor(cr, Pal::Brass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  SaveCanvas(c, "img/eff/maku.png");
}

void ClearCaption() {
  Canvas c = NewCanvas(440, 80);
  cairo_t* cr = c.cr;
  DrawTitleText(cr, "AREA CLEAR", Face::Display, 50, 220, 50, Pal::White, Pal::Glow, 3.0);
  DrawTitleText(cr, Jp("エリアクリア", "WELL DONE"), Face::Gothic, 18, 220, 74, Pal::Glow,
                Pal::Sunset, 1.5);
  SaveCanvas(c, "img/eff/moji3.png");
}

// warmth is passed to DrawLandscape and hero to DrawHeroPose; letter and title are drawn on the
// rank panel.
struct Rank {
  const char* letter;
  const char* title;
  const char* fallback;
  double warmth;
  int hero;
};

void ClearLevel(int level, const Rank& r) {
  Canvas c = NewCanvas(800, 600, true);
  cairo_t* cr = c.cr;
  // the moon rises in the open sky under the panels, clear of both
  DrawLandscape(cr, 800, 600, r.warmth, 300 + level, true, 0.3, false, 0.47);
  // the hero on the near ridge
  cairo_save(cr);
  cairo_translate(cr, 600, 420);
  cairo_scale(cr, -2.6, 2.6);
  DrawHeroPose(cr, r.hero);
  cairo_restore(cr);
  // the kill count is drawn by the game at x 20..315, y 110..206
  Panel(cr, 10, 50, 320, 170, 0.75);
  DrawTitleText(cr, Jp("たおした敵の数", "ENEMIES DEFEATED"), Face::Gothic, 22, 170, 88,
                Pal::White, Pal::Ice, 2.0);
  // the rank
  Panel(cr, 400, 40, 380, 200, 0.75);
  DrawTitleText(cr, Jp("ランク", "RANK"), Face::Gothic, 24, 475, 110, Pal::White, Pal::Ice, 2.0);
  DrawTitleText(cr, r.letter, Face::Display, 104, 640, 160, Pal::White, Pal::Glow, 4.0);
  DrawTitleText(cr, Jp(r.title, r.fallback), Face::Display, 28, 590, 218, Pal::Glow,
                Pal::Sunset, 2.0);
  DrawTitleText(cr, Jp("クリアおめでとう！", "CONGRATULATIONS!"), Face::Display, 40, 400, 560,
                Pal::White, Pal::Glow, 3.0);
  Vignette(cr, 800, 600, 0.35);
  SaveCanvas(c, "img/special/clearlevel" + std::to_string(level) + ".png");
}

}  // namespace

void MakeScreenPictures() {
  Logo();
  TitleBack();
  MenuItem("img/title/start.png", Jp("はじめる", "START"), 220, 34);
  MenuItem("img/title/config.png", Jp("キーコンフィグ", "KEY CONFIG"), 260, 34);
  MenuItem("img/title/end.png", Jp("おわる", "QUIT"), 220, 34);
  MenuLine();
  ConfigBack();
  ConfigLabel("img/option/kougeki.png", Jp("こうげき", "ATTACK"));
  ConfigLabel("img/option/jump.png", Jp("ジャンプ", "JUMP"));
  ConfigLabel("img/option/tokushu.png", Jp("とくしゅ", "SPECIAL"));
  ConfigLabel("img/option/reset.png", Jp("リセット", "RESET"));
  ConfigLabel("img/option/back.png", Jp("もどる", "BACK"));
  ConfigBar();
  DigitSet("img/option/config_number/", DigitStyle::Button);
  DigitSet("img/inter_face/c_score/", DigitStyle::Score);
  DigitSet("img/inter_face/life/", DigitStyle::Life);
  GameOver();
  Curtain();
  ClearCaption();
  // Ranks run C, B, A, S, so level 1 is C and level 4 is S; only A and S pass a hero value other
  // than 0.
  static const Rank ranks[4] = {
      {"C", "見習い剣士", "APPRENTICE", 0.35, 0},
      {"B", "旅の剣士", "WANDERER", 0.6, 0},
      {"A", "錨の騎士", "ANCHOR KNIGHT", 0.85, 2},
      {"S", "伝説の剣士", "LEGEND", 1.0, 1},
  };
  for (int i = 0; i < 4; ++i) ClearLevel(i + 1, ranks[i]);
  MakePlayerHud();
}
