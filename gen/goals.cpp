// The marker at each area's end, one per stage in its own style, and the
// caption drawn over a defeated boss (each boss's file names its own).
#include <cmath>

#include "toolkit.h"

namespace {

constexpr int MarkerWidth = 112;
constexpr int MarkerHeight = 160;
constexpr double Ground = MarkerHeight - 2;
constexpr double Mid = MarkerWidth / 2.0;

// A marker must be found from a screen away on any ground: a wide soft halo
// behind it, and a dark rim round every part so it reads on pale sky too.
void Beacon(cairo_t* cr, double y, Rgb c) {
  RadialGlow(cr, Mid, y, 54, c, 0.55, 0.12);
}

void Post(cairo_t* cr, double x, double top, double width, Rgb wood) {
  cairo_rectangle(cr, x - width / 2, top, width, Ground - top);
  SetLitGradient(cr, top, Ground, wood);
  FillOutlined(cr, 1.6);
}

void PaperLantern(cairo_t* cr, double x, double y, double rx, double ry, Rgb paper) {
  RadialGlow(cr, x, y, rx * 2.2, Pal::Fire, 0.6, 0.2);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(x - rx * 0.3, y - ry * 0.3, 1, x, y, rx * 1.2);
  AddStop(body, 0, Pal::Glow);
  AddStop(body, 0.6, paper);
  AddStop(body, 1, Darker(paper, 0.3));
  FillOutlined(cr, body, 1.6);
  SetColor(cr, Darker(paper, 0.45), 0.8);
  cairo_set_line_width(cr, 1);
  for (int i = -2; i <= 2; ++i) {
    const double k = i / 3.0;
    cairo_move_to(cr, x - rx * std::sqrt(1 - k * k), y + ry * k);
    cairo_line_to(cr, x + rx * std::sqrt(1 - k * k), y + ry * k);
  }
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_rectangle(cr, x - rx * 0.55, y + side * ry - (side < 0 ? 4 : 0), rx * 1.1, 4);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
  }
}

// Dusk town: the town's gate post, its great paper lantern lit.
void TownGate(cairo_t* cr) {
  Beacon(cr, 70, Pal::Sunset);
  Post(cr, 28, 18, 9, Pal::Wood);
  Post(cr, 84, 18, 9, Pal::Wood);
  RoundedRect(cr, 12, 12, 88, 10, 3);
  SetLitGradient(cr, 12, 22, Darker(Pal::Wood, 0.3));
  FillOutlined(cr, 1.6);
  cairo_move_to(cr, 8, 12);
  cairo_curve_to(cr, 30, 2, 82, 2, 104, 12);
  cairo_line_to(cr, 104, 16);
  cairo_line_to(cr, 8, 16);
  cairo_close_path(cr);
  SetLitGradient(cr, 2, 16, Pal::StoneDark);
  FillOutlined(cr, 1.6);
  Stroke(cr, 1.2, Pal::Ink);
  cairo_move_to(cr, Mid, 22);
  cairo_line_to(cr, Mid, 38);
  Stroke(cr, 1.5, Pal::Ink);
  PaperLantern(cr, Mid, 64, 19, 25, Mix(Pal::Scarf, Pal::Sunset, 0.35));
}

// The moonlit road: an iron lamp on a tall post, its light cold and white.
void RoadLamp(cairo_t* cr) {
  Beacon(cr, 40, Pal::Ice);
  cairo_move_to(cr, Mid - 4, Ground);
  cairo_line_to(cr, Mid - 3, 52);
  cairo_line_to(cr, Mid + 3, 52);
  cairo_line_to(cr, Mid + 4, Ground);
  cairo_close_path(cr);
  SetLitGradient(cr, 52, Ground, Pal::Iron);
  FillOutlined(cr, 1.6);
  RoundedRect(cr, Mid - 14, Ground - 10, 28, 10, 2);
  SetLitGradient(cr, Ground - 10, Ground, Pal::Iron);
  FillOutlined(cr, 1.6);
  RadialGlow(cr, Mid, 38, 30, Pal::Cyan, 0.9, 0.3);
  cairo_move_to(cr, Mid - 13, 52);
  cairo_line_to(cr, Mid - 9, 26);
  cairo_line_to(cr, Mid + 9, 26);
  cairo_line_to(cr, Mid + 13, 52);
  cairo_close_path(cr);
  cairo_pattern_t* glass = LinearGradient(0, 26, 0, 52, {{0, Pal::White, 1}, {1, Pal::Ice, 1}});
  FillOutlined(cr, glass, 1.6);
  cairo_move_to(cr, Mid, 26);
  cairo_line_to(cr, Mid, 52);
  Stroke(cr, 1.2, Pal::Iron);
  cairo_move_to(cr, Mid - 15, 27);
  cairo_line_to(cr, Mid, 12);
  cairo_line_to(cr, Mid + 15, 27);
  cairo_close_path(cr);
  SetLitGradient(cr, 12, 27, Pal::Iron);
  FillOutlined(cr, 1.6);
  cairo_arc(cr, Mid, 10, 3, 0, 2 * Pi);
  SetColor(cr, Pal::Brass);
  FillOutlined(cr, 1.2);
}

// The wind shrine: a small red gate with the shrine bell on its rope.
void ShrineBell(cairo_t* cr) {
  const Rgb vermilion{0.86, 0.24, 0.16};
  Beacon(cr, 80, Pal::Glow);
  Post(cr, 26, 24, 9, vermilion);
  Post(cr, 86, 24, 9, vermilion);
  cairo_rectangle(cr, 16, 36, 80, 7);
  SetLitGradient(cr, 36, 43, vermilion);
  FillOutlined(cr, 1.6);
  cairo_move_to(cr, 4, 20);
  cairo_curve_to(cr, 30, 26, 82, 26, 108, 20);
  cairo_line_to(cr, 106, 28);
  cairo_line_to(cr, 6, 28);
  cairo_close_path(cr);
  SetLitGradient(cr, 20, 28, Darker(vermilion, 0.3));
  FillOutlined(cr, 1.6);
  // The rope, red and white twisted, down past the bell.
  for (int i = 0; i < 9; ++i) {
    const double y = 43 + i * 9;
    cairo_move_to(cr, Mid - 2, y);
    cairo_line_to(cr, Mid + 2, y + 9);
    Stroke(cr, 4, i % 2 ? Pal::White : vermilion);
  }
  cairo_arc(cr, Mid, 62, 15, 0, 2 * Pi);
  cairo_pattern_t* brass = cairo_pattern_create_radial(Mid - 5, 56, 1, Mid, 62, 17);
  AddStop(brass, 0, Pal::Glow);
  AddStop(brass, 0.5, Pal::Brass);
  AddStop(brass, 1, Pal::BrassDark);
  FillOutlined(cr, brass, 1.6);
  cairo_move_to(cr, Mid - 15, 63);
  cairo_line_to(cr, Mid + 15, 63);
  Stroke(cr, 1.5, Pal::BrassDark);
  cairo_arc(cr, Mid, 68, 2.5, 0, 2 * Pi);
  SetColor(cr, Pal::Ink);
  cairo_fill(cr);
}

// The caldera: a cold stone with a cyan rune, the one cool light in the
// fire, so it stands out against the lava.
void RuneStone(cairo_t* cr) {
  Beacon(cr, 70, Pal::Cyan);
  cairo_move_to(cr, 30, Ground);
  cairo_line_to(cr, 34, 30);
  cairo_line_to(cr, Mid, 14);
  cairo_line_to(cr, 78, 30);
  cairo_line_to(cr, 82, Ground);
  cairo_close_path(cr);
  SetLitGradient(cr, 14, Ground, Pal::StoneDark, 0.4, 0.35);
  FillOutlined(cr, 2.0);
  RadialGlow(cr, Mid, 68, 26, Pal::Cyan, 0.7, 0.2);
  // The rune: a dark stroke under a lit one.
  const auto rune = [&] {
    cairo_move_to(cr, Mid, 44);
    cairo_line_to(cr, Mid, 96);
    cairo_move_to(cr, Mid - 12, 56);
    cairo_line_to(cr, Mid, 68);
    cairo_line_to(cr, Mid + 12, 56);
    cairo_move_to(cr, Mid - 10, 84);
    cairo_line_to(cr, Mid + 10, 84);
  };
  rune();
  Stroke(cr, 6, Pal::Ink, 0.6);
  rune();
  Stroke(cr, 3, Lighter(Pal::Cyan, 0.5));
}

// The sky fortress: the fortress banner on a gilded pole, deep blue so it
// reads against the white clouds.
void Banner(cairo_t* cr) {
  const Rgb blue{0.16, 0.26, 0.62};
  Beacon(cr, 56, Pal::Glow);
  Post(cr, 30, 12, 6, Pal::Brass);
  cairo_arc(cr, 30, 10, 5, 0, 2 * Pi);
  SetColor(cr, Pal::Glow);
  FillOutlined(cr, 1.4);
  cairo_move_to(cr, 33, 18);
  cairo_curve_to(cr, 60, 12, 80, 24, 104, 18);
  cairo_line_to(cr, 96, 44);
  cairo_line_to(cr, 104, 70);
  cairo_curve_to(cr, 80, 76, 60, 64, 33, 70);
  cairo_close_path(cr);
  SetLitGradient(cr, 12, 76, blue, 0.3, 0.3);
  FillOutlined(cr, 2.0);
  StarPath(cr, 62, 44, 5, 13, 5.5, -Pi / 2);
  SetColor(cr, Pal::Glow);
  FillOutlined(cr, 1.2);
  cairo_move_to(cr, 36, 22);
  cairo_curve_to(cr, 60, 17, 80, 28, 100, 22);
  Stroke(cr, 2, Pal::Brass);
}

void Marker(const char* path, void (*draw)(cairo_t*)) {
  Canvas c = NewCanvas(MarkerWidth, MarkerHeight);
  draw(c.cr);
  SaveCanvas(c, path);
}

}  // namespace

// The caption: the boss's name over a word of victory, on the dark plate of
// the game's labels, brass-rimmed.
void VictoryCaption(const char* path, const char* name, const char* fallback) {
  const int w = 440, h = 116;
  Canvas c = NewCanvas(w, h);
  cairo_pattern_t* plate = LinearGradient(0, 0, w, 0,
                                          {{0, Pal::NightDeep, 0},
                                           {0.12, Pal::NightDeep, 0.78},
                                           {0.88, Pal::NightDeep, 0.78},
                                           {1, Pal::NightDeep, 0}});
  RoundedRect(c.cr, 1, 6, w - 2, h - 12, 18);
  FillOutlined(c.cr, plate, 0);
  for (double y : {10.0, h - 10.0}) {
    cairo_pattern_t* line = LinearGradient(0, 0, w, 0,
                                           {{0, Pal::Brass, 0},
                                            {0.2, Pal::Brass, 0.9},
                                            {0.8, Pal::Brass, 0.9},
                                            {1, Pal::Brass, 0}});
    cairo_move_to(c.cr, 20, y);
    cairo_line_to(c.cr, w - 20, y);
    cairo_set_source(c.cr, line);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    cairo_pattern_destroy(line);
  }
  DrawTitleText(c.cr, Jp(name, fallback), Face::Display, 24, w / 2.0, 42, Pal::White,
                {0.86, 0.78, 1.0}, 2.5);
  DrawTitleText(c.cr, Jp("撃破", "DEFEATED"), Face::Display, 50, w / 2.0, 98, Pal::Glow,
                Pal::Sunset, 3.5);
  SaveCanvas(c, path);
}

void MakeGoalPictures() {
  Marker("img/stage1/goal.png", TownGate);
  Marker("img/stage2/goal.png", RoadLamp);
  Marker("img/stage3/goal.png", ShrineBell);
  Marker("img/stage4/goal.png", RuneStone);
  Marker("img/stage5/goal.png", Banner);
}
