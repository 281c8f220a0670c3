// The stage hazards' pictures: the lava blob of the fourth stage and the
// rock of the fifth. The game draws one picture for all four frames and
// turns it as it flies or rolls, so each is drawn lopsided on purpose: a
// bulge, a crust plate, a chipped face that show the turning.
#include <cmath>
#include <vector>

#include "toolkit.h"

namespace {

// The lava blob: 32 x 32 hit box, drawn a little larger for its glow.
constexpr int LavaSize = 40;
// The rock: its 64 x 64 hit box.
constexpr int RockSize = 64;

namespace Molten {
constexpr Rgb Core{1.00, 0.95, 0.70};
constexpr Rgb Hot{1.00, 0.78, 0.28};
constexpr Rgb Lava{1.00, 0.45, 0.10};
constexpr Rgb Deep{0.72, 0.14, 0.06};
constexpr Rgb Crust{0.20, 0.09, 0.08};
constexpr Rgb CrustLit{0.36, 0.18, 0.14};
}  // namespace Molten

namespace Boulder {
constexpr Rgb Face{0.58, 0.53, 0.50};
constexpr Rgb Lit{0.80, 0.76, 0.70};
constexpr Rgb Shade{0.30, 0.27, 0.30};
constexpr Rgb Crack{0.16, 0.13, 0.17};
constexpr Rgb Lichen{0.55, 0.62, 0.34};
}  // namespace Boulder

// A closed wobbly loop round (cx, cy): radius r times 1 + the given bumps.
void BlobPath(cairo_t* cr, double cx, double cy, double r, const std::vector<double>& bumps) {
  const int n = static_cast<int>(bumps.size());
  std::vector<Vec> p(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * Pi * i / n;
    p[i] = {cx + r * (1 + bumps[i]) * std::cos(a), cy + r * (1 + bumps[i]) * std::sin(a)};
  }
  // Smooth through the points: each curve runs between two midpoints.
  auto mid = [&](int i) { return (p[i % n] + p[(i + 1) % n]) * 0.5; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, mid(0).x, mid(0).y);
  for (int i = 1; i <= n; ++i) {
    const Vec c = p[i % n], e = mid(i);
    cairo_curve_to(cr, c.x, c.y, c.x, c.y, e.x, e.y);
  }
  cairo_close_path(cr);
}

void DrawLavaBlob(cairo_t* cr) {
  using namespace Molten;
  const double c = LavaSize / 2.0;
  RadialGlow(cr, c, c, 19.5, Lava, 0.55, 0.2);

  // The body, swelling out on one side into a tail that trails as it spins.
  const std::vector<double> bumps = {0.04, 0.16, 0.36, 0.14, -0.06, -0.1, 0.04, -0.08, -0.12, 0.0};
  BlobPath(cr, c, c, 12, bumps);
  cairo_pattern_t* body = cairo_pattern_create_radial(c - 3, c - 3, 1, c, c, 16);
  AddStop(body, 0.0, Core);
  AddStop(body, 0.35, Hot);
  AddStop(body, 0.7, Lava);
  AddStop(body, 1.0, Deep);
  FillOutlined(cr, body, 0.8);

  // Cooling crust plates, all on the far side, with glowing seams between.
  cairo_save(cr);
  BlobPath(cr, c, c, 12, bumps);
  cairo_clip(cr);
  struct Plate {
    double x, y, r, seed;
  };
  const Plate plates[] = {{c + 6, c + 7, 5.5, 0.3}, {c - 4, c + 9, 4.5, 1.1}, {c + 10, c - 1, 3.5, 2.0}};
  for (const Plate& pl : plates) {
    std::vector<double> jag(7);
    for (int i = 0; i < 7; ++i) jag[i] = 0.25 * std::sin(pl.seed * 5 + i * 2.3);
    BlobPath(cr, pl.x, pl.y, pl.r, jag);
    cairo_pattern_t* g = cairo_pattern_create_linear(pl.x - pl.r, pl.y - pl.r, pl.x + pl.r, pl.y + pl.r);
    AddStop(g, 0, CrustLit);
    AddStop(g, 1, Crust);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, Hot, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // A white-hot highlight, and sparks shed from the tail.
  RadialGlow(cr, c - 4, c - 4, 5, Core, 0.9, 0.3);
  const Vec sparks[] = {{c + 2, c + 16}, {c - 3, c + 15.5}, {c + 7, c + 14.5}};
  for (const Vec& s : sparks) RadialGlow(cr, s.x, s.y, 2.2, Hot, 0.9, 0.4);
}

void DrawRock(cairo_t* cr) {
  using namespace Boulder;
  const double c = RockSize / 2.0;
  // A craggy outline: straight facets between jittered corners, one corner
  // knocked flat so the turning shows.
  const double radii[] = {27, 29, 25, 28, 29.5, 26, 24, 28, 29, 27, 22, 26, 28};
  const int n = sizeof radii / sizeof radii[0];
  std::vector<Vec> p(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * Pi * i / n + 0.1 * std::sin(i * 1.9);
    p[i] = {c + radii[i] * std::cos(a), c + radii[i] * std::sin(a)};
  }
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
  };
  outline();
  cairo_pattern_t* body = cairo_pattern_create_radial(c - 9, c - 10, 4, c, c, 32);
  AddStop(body, 0.0, Lit);
  AddStop(body, 0.45, Face);
  AddStop(body, 1.0, Shade);
  FillOutlined(cr, body, 1.4);

  cairo_save(cr);
  outline();
  cairo_clip(cr);
  // Facets: lit planes towards the upper left, a shadowed one below right.
  struct Facet {
    Vec a, b, c;
    Rgb colour;
    double alpha;
  };
  const Facet facets[] = {
      {{c - 20, c - 14}, {c - 4, c - 24}, {c - 6, c - 6}, Lit, 0.55},
      {{c - 6, c - 6}, {c + 14, c - 18}, {c + 10, c + 2}, Lit, 0.25},
      {{c + 10, c + 2}, {c + 28, c + 6}, {c + 12, c + 28}, Shade, 0.6},
      {{c - 6, c - 6}, {c + 10, c + 2}, {c - 4, c + 18}, Face, 0.35},
      {{c - 26, c + 8}, {c - 4, c + 18}, {c - 8, c + 30}, Shade, 0.45},
  };
  for (const Facet& f : facets) {
    cairo_move_to(cr, f.a.x, f.a.y);
    cairo_line_to(cr, f.b.x, f.b.y);
    cairo_line_to(cr, f.c.x, f.c.y);
    cairo_close_path(cr);
    SetColor(cr, f.colour, f.alpha);
    cairo_fill_preserve(cr);
    SetColor(cr, Crack, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // A deep crack across one face, and a patch of lichen on the other.
  cairo_move_to(cr, c + 4, c - 27);
  cairo_line_to(cr, c + 1, c - 14);
  cairo_line_to(cr, c + 6, c - 5);
  cairo_line_to(cr, c + 2, c + 6);
  cairo_move_to(cr, c + 1, c - 14);
  cairo_line_to(cr, c - 7, c - 10);
  Stroke(cr, 1.6, Crack);
  for (int i = 0; i < 7; ++i) {
    cairo_arc(cr, c - 14 + 3.2 * std::cos(i * 2.4) * (1 + i * 0.2), c + 14 + 2.6 * std::sin(i * 2.4) * (1 + i * 0.2),
              1.8 + 0.3 * (i % 3), 0, 2 * Pi);
    SetColor(cr, Lichen, 0.75);
    cairo_fill(cr);
  }
  // Pits and chips.
  const Vec pits[] = {{c + 14, c + 12}, {c - 16, c - 4}, {c + 18, c - 8}, {c - 2, c + 22}};
  for (const Vec& pit : pits) {
    cairo_arc(cr, pit.x, pit.y, 1.6, 0, 2 * Pi);
    SetColor(cr, Crack, 0.7);
    cairo_fill(cr);
    cairo_arc(cr, pit.x - 0.8, pit.y - 0.8, 0.8, 0, 2 * Pi);
    SetColor(cr, Lit, 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void MakeHazardPictures() {
  Canvas lava = NewCanvas(LavaSize, LavaSize);
  DrawLavaBlob(lava.cr);
  SaveCanvas(lava, "img/stage4/yougan.png");
  Canvas rock = NewCanvas(RockSize, RockSize);
  DrawRock(rock.cr);
  SaveCanvas(rock, "img/stage5/iwa.png");
}
