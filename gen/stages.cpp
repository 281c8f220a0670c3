// The later stages: for each of stages 2 to 5 its background, its two block
// tiles and its title in the HUD; and the sixth stage's background and boss.
// Each background is one 1600 x 600 picture whose edges join, with depth
// within it: far landmarks, nearer layers, and a lower part that falls away
// into mist and darkness, so that a pit reads as a drop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit.h"

namespace {

// The backgrounds are 1600 x 600; the drawing code below places its far features, mist bands and
// Sink lines as fractions of these sizes, so changing them moves everything in proportion.
constexpr int BackWidth = 1600;
constexpr int BackHeight = 600;
// Each block tile is an 80 x 80 square. The ±80 shifts in EarthBody and the wave periods in
// GrassTop and CrustTop are chosen to divide or equal this size, so that neighbouring tiles meet
// without a seam.
constexpr int Tile = 80;

// Everything below y sinks into the colour, thicker towards the bottom.
void Sink(cairo_t* cr, double width, double y, double height, Rgb c, double alpha) {
  // The third argument is the bottom edge, not a height: the gradient runs from y down to
  // `height`, from fully clear to `alpha`. For example, Sink(cr, w, 480, 600, c, 0.9) fades over
  // the last 120 rows and reaches 0.9 at the bottom.
  FillVerticalGradient(cr, 0, y, width, height - y, {{0, c, 0}, {1, c, alpha}});
}

// Stars are scattered across the whole width and between `top` and `bottom`. Each star is handed
// to Wrapped at the position it was drawn at, so the same star set is used for every copy.
void Stars(cairo_t* cr, Rng& rng, double width, double top, double bottom, int count) {
  for (int i = 0; i < count; ++i) {
    // Raising the uniform draw to the power 1.6 crowds stars towards the top of the band. A draw
    // of 0.5 gives about 0.33, so that star sits a third of the way down rather than halfway.
    const double x = rng.Range(0, width), y = top + std::pow(rng.Uniform(), 1.6) * (bottom - top);
    const double r = rng.Range(0.4, 1.3);
    // Brightness falls linearly from the band's top to zero at its bottom, and is then scaled by a
    // random 0.3 to 1.0. This makes the stars thin out towards the horizon.
    const double a = (1 - (y - top) / (bottom - top)) * rng.Range(0.3, 1.0);
    Wrapped(width, [&](double off) {
      cairo_arc(cr, x + off, y, r, 0, 2 * Pi);
      SetColor(cr, Pal::White, a);
      cairo_fill(cr);
    });
  }
}

// A long cloud of a few flat puffs, lit from below.
void FlatCloud(cairo_t* cr, double cx, double cy, double length, double thickness, Rgb top, Rgb low,
               double alpha, double slant = 0) {
  // There are six puffs, centred at -2.5 to +2.5 sixths of `length` about cx. With length 240, the
  // puff centres run from cx-100 to cx+100 in steps of 40.
  for (int puff = 0; puff < 6; ++puff) {
    const double px = cx + (puff - 2.5) * length / 6;
    // The sine of the puff index gives a fixed up-and-down wobble of up to 0.3·thickness. `slant`
    // then raises or lowers each puff in proportion to its distance from the middle; a negative
    // value lifts the right-hand end.
    const double py = cy + std::sin(puff * 1.7) * thickness * 0.3 + (puff - 2.5) * slant;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    // The arc is built under this scale, so each puff is an ellipse with a horizontal radius of
    // length/5 and a vertical radius of thickness. Restoring before the fill keeps the ellipse
    // shape, but the gradient is then set in unscaled page coordinates.
    cairo_scale(cr, length / 5, thickness);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    cairo_pattern_t* g =
        LinearGradient(0, py - thickness, 0, py + thickness, {{0, top, alpha}, {1, low, alpha}});
    FillOutlined(cr, g, 0);
  }
}

// A round crown of leaves, dark, with the moon's light on its upper left.
void Crown(cairo_t* cr, double x, double y, double r, Rgb body, Rgb rim, double rimAlpha) {
  cairo_arc(cr, x, y, r, 0, 2 * Pi);
  SetColor(cr, body);
  cairo_fill(cr);
  // With no rim requested, the crown is a flat disc. Skipping the clip avoids spending a
  // save/restore on a rim that would be invisible.
  if (rimAlpha <= 0) return;
  cairo_save(cr);
  cairo_arc(cr, x, y, r, 0, 2 * Pi);
  // Clipping to the crown keeps the rim inside its outline.
  cairo_clip(cr);
  // The rim is the part of the crown not covered by a copy of it shifted down and right by 0.35·r.
  // The even-odd fill of the disc plus a surrounding square paints everything outside the shifted
  // disc, which leaves a crescent on the upper left.
  cairo_arc(cr, x + r * 0.35, y + r * 0.35, r, 0, 2 * Pi);
  cairo_rectangle(cr, x - 2 * r, y - 2 * r, 4 * r, 4 * r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, rim, rimAlpha);
  cairo_fill(cr);
  // The restore also resets the even-odd fill rule, so later fills in the caller use the default
  // rule again.
  cairo_restore(cr);
}

// Small glowing dots: fireflies, embers, spray.
void Motes(cairo_t* cr, Rng& rng, double width, double top, double bottom, int count, Rgb c,
           double size) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, width), y = rng.Range(top, bottom);
    // `size` scales the core radius. The halo drawn around each mote has four times that radius,
    // so motes of size 1.4 glow over about 4 to 6 pixels.
    const double r = rng.Range(0.6, 1.0) * size;
    const double a = rng.Range(0.4, 0.9);
    Wrapped(width, [&](double off) {
      RadialGlow(cr, x + off, y, r * 4, c, a * 0.5, 0.1);
      cairo_arc(cr, x + off, y, r, 0, 2 * Pi);
      // A lightened core is painted over its dimmer halo at the mote's own alpha, which makes the
      // centre read as the hottest point.
      SetColor(cr, Lighter(c, 0.5), a);
      cairo_fill(cr);
    });
  }
}

// Each block tile is a picture of its own, so a stage can swap one without the other.
template <class F>
void Block(const char* path, F draw) {
  // Each call makes a fresh Tile x Tile canvas and saves it straight to `path`, so the two tiles
  // of a stage share no drawing state.
  Canvas c = NewCanvas(Tile, Tile);
  draw(c.cr);
  SaveCanvas(c, path);
}

// ---- stage 2: the moonlit road through the forest to the clock tower ---------

namespace Moonlit {
// This is the palette for stage 2. The sky runs from SkyTop at the top through SkyMid to SkyLow,
// and the gorge bottoms out in Abyss.
constexpr Rgb SkyTop{0.03, 0.05, 0.14};
constexpr Rgb SkyMid{0.09, 0.15, 0.31};
constexpr Rgb SkyLow{0.22, 0.32, 0.48};
constexpr Rgb Moon{0.90, 0.94, 1.00};
constexpr Rgb Hill{0.15, 0.21, 0.34};
constexpr Rgb Leaves{0.06, 0.13, 0.18};
constexpr Rgb LeavesDeep{0.03, 0.07, 0.11};
constexpr Rgb Silver{0.70, 0.82, 0.95};
constexpr Rgb Haze{0.32, 0.42, 0.58};
constexpr Rgb Abyss{0.01, 0.02, 0.06};
constexpr Rgb Firefly{0.80, 1.00, 0.50};
constexpr Rgb Earth{0.24, 0.22, 0.26};
constexpr Rgb EarthDeep{0.13, 0.12, 0.17};
constexpr Rgb Grass{0.30, 0.52, 0.42};
}  // namespace Moonlit

// The clock tower on its hill: a tall shaft, a belfry, a spire, and the lit
// clock face that the road leads to.
void ClockTower(cairo_t* cr, double x, double ground, double s) {
  // The stone is the hill colour pushed 35% towards the night sky, so the tower sits back among
  // the far hills. `lit` adds a little of the moon's silver for the strip on the left side.
  const Rgb stone = Mix(Moonlit::Hill, Moonlit::SkyTop, 0.35);
  const Rgb lit = Mix(stone, Moonlit::Silver, 0.25);
  // All sizes are multiplied by `s`, and everything is measured upwards from `ground`. The shaft
  // is 44s wide and 150s tall, and the tower reaches 276s at the tip of the spire rod.
  cairo_rectangle(cr, x - 22 * s, ground - 150 * s, 44 * s, 150 * s);
  SetColor(cr, stone);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 22 * s, ground - 150 * s, 8 * s, 150 * s);  // its moonlit side
  SetColor(cr, lit);
  cairo_fill(cr);
  // belfry, a little wider, with two arched openings
  cairo_rectangle(cr, x - 26 * s, ground - 190 * s, 52 * s, 40 * s);
  SetColor(cr, stone);
  cairo_fill(cr);
  // `side` takes only -1 and 1, which puts one opening 11s left and one 11s right of the centre
  // line.
  for (int side = -1; side <= 1; side += 2) {
    const double ax = x + side * 11 * s;
    cairo_move_to(cr, ax - 6 * s, ground - 156 * s);
    cairo_line_to(cr, ax - 6 * s, ground - 176 * s);
    // This arc is the top half of a circle, running from π to 2π. It joins the two uprights into a
    // round-headed opening, which is filled with the sky colour so it looks open.
    cairo_arc(cr, ax, ground - 176 * s, 6 * s, Pi, 2 * Pi);
    cairo_line_to(cr, ax + 6 * s, ground - 156 * s);
    cairo_close_path(cr);
    SetColor(cr, Moonlit::SkyTop);
    cairo_fill(cr);
  }
  // spire
  cairo_move_to(cr, x - 30 * s, ground - 190 * s);
  cairo_line_to(cr, x, ground - 260 * s);
  cairo_line_to(cr, x + 30 * s, ground - 190 * s);
  cairo_close_path(cr);
  SetColor(cr, Darker(stone, 0.2));
  cairo_fill(cr);
  cairo_move_to(cr, x, ground - 260 * s);
  cairo_line_to(cr, x, ground - 276 * s);
  SetColor(cr, stone);
  cairo_set_line_width(cr, 2 * s);
  cairo_stroke(cr);
  // the clock face
  const double cy = ground - 122 * s;
  RadialGlow(cr, x, cy, 40 * s, Pal::Glow, 0.35, 0.1);
  cairo_arc(cr, x, cy, 15 * s, 0, 2 * Pi);
  SetColor(cr, Mix(Pal::Glow, Pal::White, 0.3));
  cairo_fill(cr);
  cairo_arc(cr, x, cy, 15 * s, 0, 2 * Pi);
  SetColor(cr, Darker(stone, 0.3));
  cairo_set_line_width(cr, 2 * s);
  cairo_stroke(cr);
  // Twelve ticks, 30 degrees apart, each running from radius 11s to 13s. They all go into one
  // path, and that path is stroked once after the loop.
  for (int mark = 0; mark < 12; ++mark) {
    const double a = mark * Pi / 6;
    cairo_move_to(cr, x + std::cos(a) * 11 * s, cy + std::sin(a) * 11 * s);
    cairo_line_to(cr, x + std::cos(a) * 13 * s, cy + std::sin(a) * 13 * s);
  }
  cairo_set_line_width(cr, 1 * s);
  cairo_stroke(cr);
  cairo_move_to(cr, x, cy);
  // Both hands share one path and are stroked together in ink. The longer hand goes to (−2s, −12s)
  // and the shorter one to (7s, −7s).
  cairo_line_to(cr, x + 7 * s, cy - 7 * s);  // a little before midnight
  cairo_move_to(cr, x, cy);
  cairo_line_to(cr, x - 2 * s, cy - 12 * s);
  SetColor(cr, Pal::Ink);
  cairo_set_line_width(cr, 1.6 * s);
  cairo_stroke(cr);
  // lit windows down the shaft
  for (int i = 0; i < 3; ++i) {
    // The three windows sit 90s, 62s and 34s above the ground, each 6s wide and 10s tall.
    cairo_rectangle(cr, x - 3 * s, ground - (90 - i * 28) * s, 6 * s, 10 * s);
    SetColor(cr, Pal::Glow, 0.85);
    cairo_fill(cr);
  }
}

void MoonlitBackground(const char* path, uint64_t seed, double moonX, double towerX) {
  using namespace Moonlit;
  const double w = BackWidth, h = BackHeight;
  // The `true` argument is passed only for the 1600 x 600 backgrounds; the tile and HUD canvases
  // are made without it.
  Canvas c = NewCanvas(BackWidth, BackHeight, true);
  cairo_t* cr = c.cr;
  FillVerticalGradient(cr, 0, 0, w, h,
                       {{0, SkyTop, 1}, {0.45, SkyMid, 1}, {0.66, SkyLow, 1}, {1, SkyLow, 1}});
  // Every random choice after this point comes from this one generator, seeded with the caller's
  // seed. Changing the number of draws made by any step therefore changes every later element.
  Rng rng(seed);
  Stars(cr, rng, w, 0, h * 0.55, 260);
  // the moon, cold and large
  const double mx = w * moonX, my = h * 0.2;
  RadialGlow(cr, mx, my, 150, Silver, 0.22, 0.05);
  cairo_arc(cr, mx, my, 40, 0, 2 * Pi);
  // The radial gradient's inner circle is offset 12 px up and left, so the disc is brightest
  // towards its upper left.
  cairo_pattern_t* disc = cairo_pattern_create_radial(mx - 12, my - 12, 5, mx, my, 40);
  AddStop(disc, 0, Pal::White);
  AddStop(disc, 1, Moon);
  FillOutlined(cr, disc, 0);
  for (int i = 0; i < 5; ++i) {
    // These are five faint blotches within about 20 px of the moon's centre. Some of them can
    // spill slightly past the 40 px disc.
    cairo_arc(cr, mx + rng.Range(-20, 16), my + rng.Range(-18, 18), rng.Range(3, 8), 0, 2 * Pi);
    SetColor(cr, Mix(Moon, Silver, 0.6), 0.5);
    cairo_fill(cr);
  }
  for (int i = 0; i < 7; ++i) {
    // Cloud positions are drawn once, outside the Wrapped lambda, so that every copy Wrapped makes
    // is the same cloud.
    const double cx = rng.Range(0, w), cy = rng.Range(h * 0.1, h * 0.42), len = rng.Range(140, 280);
    Wrapped(w, [&](double off) {
      FlatCloud(cr, cx + off, cy, len, 7, Mix(SkyMid, Silver, 0.35), SkyMid, 0.55);
    });
  }
  // far hills with the clock tower on the highest
  Ridge hills{h * 0.56, h * 0.05, {2, 3, 7, 13}, {0.6, 0.5, 0.25, 0.1}, {0.4, 1.7, 0.9, 2.0}};
  // The tower's ground is read from the same Ridge that is filled below. This keeps the tower
  // seated on the hill however towerX changes.
  const double groundAtTower = RidgeHeight(hills, towerX, w);
  // The tower is drawn before the hills and is sunk 6 px below the ridge line. FillRidge then
  // paints over its foot, so the join is hidden.
  Wrapped(w, [&](double off) { ClockTower(cr, towerX + off, groundAtTower + 6, 0.95); });
  FillRidge(cr, hills, w, h, Hill, Mix(Hill, SkyTop, 0.5));
  MistBand(cr, w, h * 0.58, h * 0.05, Haze, 0.45);
  // the forest's edge, crown after crown, and pines standing out of it
  Ridge edge{h * 0.63, h * 0.025, {4, 6, 11, 23}, {0.6, 0.5, 0.3, 0.2}, {1.1, 0.2, 2.4, 0.8}};
  // Row 0 is the farther row: its crowns are shrunk to 0.8, its bodies are lightened towards the
  // hills, and its rims are dimmer. Row 1 sits 0.035·h, or 21 px, lower.
  for (int row = 0; row < 2; ++row) {
    const Rgb body = row == 0 ? Mix(Leaves, Hill, 0.45) : Leaves;
    const double drop = row * h * 0.035;
    // The step between crowns is random, from 14 to 24 px, so the row is irregular but never has
    // gaps wider than a crown.
    for (double x = 0; x < w; x += rng.Range(14, 24)) {
      const double r = rng.Range(14, 24) * (row == 0 ? 0.8 : 1.0);
      const double y = RidgeHeight(edge, x, w) + drop + rng.Range(-4, 4);
      Wrapped(w,
              [&](double off) { Crown(cr, x + off, y, r, body, Silver, row == 0 ? 0.12 : 0.2); });
    }
    for (int i = 0; i < 22; ++i) {
      const double x = rng.Range(0, w), ph = rng.Range(40, 70) * (row == 0 ? 0.8 : 1.0);
      // Pines are rooted 10 px below the crown line, so their bases are hidden among the crowns.
      const double ground = RidgeHeight(edge, x, w) + drop + 10;
      Wrapped(w, [&](double off) { Pine(cr, x + off, ground, ph, body, 0.34, 0.05); });
    }
    // Both stops have the same colour, so this is a solid band of the row's leaf colour. Row 0
    // covers y 384 to 420 and row 1 covers y 405 to 441, closing the space under the crowns.
    FillVerticalGradient(cr, 0, h * 0.64 + drop, w, h * 0.06, {{0, body, 1}, {1, body, 1}});
  }
  // the gorge below the road: tree tops far down, ever smaller and darker,
  // sinking into the haze
  FillVerticalGradient(cr, 0, h * 0.7, w, h * 0.3, {{0, LeavesDeep, 1}, {1, Abyss, 1}});
  for (int layer = 0; layer < 5; ++layer) {
    // Each layer is lower, smaller and darker. The layer tops sit at y 426, 459, 492, 525 and 558,
    // with crown sizes of 14, 11.8, 9.6, 7.4 and 5.2.
    const double top = h * (0.71 + layer * 0.055);
    const double size = 14 - layer * 2.2;
    const Rgb body = Mix(Mix(LeavesDeep, Hill, 0.25), Abyss, layer * 0.2);
    // The crown count grows as the crowns shrink, which keeps each layer closed. Layer 0 has
    // 1600/14·1.3 ≈ 148 crowns and layer 4 has 400.
    for (int i = 0; i < static_cast<int>(w / size * 1.3); ++i) {
      const double x = rng.Range(0, w), y = top + rng.Range(-size, size * 1.5);
      const double r = size * rng.Range(0.7, 1.2);
      // The rim alpha drops by 0.018 per layer. It is 0.1 for layer 0 and 0.028 for layer 4, so
      // the rim is still drawn in every layer.
      Wrapped(w, [&](double off) { Crown(cr, x + off, y, r, body, Silver, 0.1 - layer * 0.018); });
    }
    // Mist is laid at each layer's lowest crowns. Its alpha falls from 0.28 to 0.1, so each
    // farther layer sits in haze.
    MistBand(cr, w, top + size * 1.5, h * 0.022, Haze, 0.28 - layer * 0.045);
  }
  // The lower fifth of the picture sinks to 90% Abyss at the bottom, which makes a pit read as a
  // drop.
  Sink(cr, w, h * 0.8, h, Abyss, 0.9);
  // Forty fireflies are drawn over the forest and gorge, between y 300 and y 570.
  Motes(cr, rng, w, h * 0.5, h * 0.95, 40, Firefly, 1.4);
  SaveCanvas(c, path);
}

// The road: packed earth with pebbles and roots in it, moonlit grass on
// top. Under a top the earth darkens downwards; inside a bank it is even, and
// what lies in it wraps round every edge, so banks join in all four ways.
void EarthBody(cairo_t* cr, double top, Rgb earth, Rgb deep, Rgb stone, uint64_t seed) {
  // A top of 0 marks an inner bank block. It gets even earth with no darkening, and its features
  // wrap vertically as well as horizontally.
  const bool inner = top == 0;
  FillVerticalGradient(cr, 0, top, Tile, Tile - top, {{0, earth, 1}, {1, inner ? earth : deep, 1}});
  Rng rng(seed);
  cairo_save(cr);
  // The clip starts 2 px below the top. This keeps roots and pebbles out of the grass lip that
  // GrassTop paints over this band.
  cairo_rectangle(cr, 0, top + 2, Tile, Tile - top - 2);
  cairo_clip(cr);
  // Each feature is drawn at ±80 px, which is one Tile, so whatever crosses an edge shows again on
  // the opposite edge. Vertical copies are made only for inner blocks; a top block repeats a
  // feature three times, while an inner block repeats it nine.
  auto everywhere = [&](double x, double y, auto draw) {
    for (double dx : {-80.0, 0.0, 80.0}) {
      for (double dy : {-80.0, 0.0, 80.0}) {
        if (dy != 0 && !inner) continue;
        draw(x + dx, y + dy);
      }
    }
  };
  // The roots are three gentle S-curves, 16 to 30 px long. Their bend flips sign between the first
  // and second control points.
  for (int i = 0; i < 3; ++i) {
    const double x = rng.Range(0, Tile), y = rng.Range(0, Tile), len = rng.Range(16, 30);
    const double bend = rng.Range(-6, 6);
    everywhere(x, y, [&](double px, double py) {
      cairo_move_to(cr, px, py);
      cairo_curve_to(cr, px + len * 0.3, py + bend, px + len * 0.6, py - bend, px + len,
                     py + bend * 0.5);
      SetColor(cr, Darker(earth, 0.45), 0.5);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    });
  }
  // Nine pebbles are drawn as ellipses flattened to 70% height. Each gets a colour between stone
  // and earth, lit from the upper left by a diagonal gradient.
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Range(0, Tile), y = rng.Range(0, Tile), r = rng.Range(2.5, 6);
    const Rgb f = Mix(stone, earth, rng.Range(0.3, 0.6));
    everywhere(x, y, [&](double px, double py) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, 1.0, 0.7);
      cairo_arc(cr, 0, 0, r, 0, 2 * Pi);
      cairo_restore(cr);
      // The gradient is given in page coordinates around (px, py) after the scale has been
      // restored, so it is not squashed with the ellipse.
      cairo_pattern_t* g = LinearGradient(px - r, py - r, px + r, py + r,
                                          {{0, Lighter(f, 0.2), 1}, {1, Darker(f, 0.3), 1}});
      FillOutlined(cr, g, 0);
    });
  }
  // Forty grit specks are drawn, with a coin toss choosing lighter or darker earth for each.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Range(0, Tile), y = rng.Range(0, Tile), r = rng.Range(0.6, 1.3);
    const Rgb grit = rng.Uniform() < 0.5 ? Lighter(earth, 0.2) : Darker(earth, 0.4);
    everywhere(x, y, [&](double px, double py) {
      cairo_arc(cr, px, py, r, 0, 2 * Pi);
      SetColor(cr, grit, 0.5);
      cairo_fill(cr);
    });
  }
  cairo_restore(cr);
}

void GrassTop(cairo_t* cr, Rgb grass, Rgb light, uint64_t seed) {
  Rng rng(seed);
  // the turf lip: a wave whose period divides the block, so it joins
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 4);
  // The wave has a period of 40 px, which divides the 80 px tile. Its value is 15 at both x = 0
  // and x = 80, so adjacent tiles meet at the same height.
  for (int x = 0; x <= Tile; x += 2) cairo_line_to(cr, x, 15 + 2.5 * std::sin(x * 2 * Pi / 40));
  cairo_line_to(cr, Tile, 4);
  cairo_close_path(cr);
  cairo_pattern_t* g =
      LinearGradient(0, 4, 0, 17, {{0, Lighter(grass, 0.2), 1}, {1, Darker(grass, 0.35), 1}});
  FillOutlined(cr, g, 0);
  for (int i = 0; i < 30; ++i) {
    // There are thirty blades at spacing 80/30 ≈ 2.67, starting at 1.3 with ±0.6 jitter. This
    // keeps every blade inside the tile, so the even spacing continues across the tile border.
    const double x = 1.3 + i * (Tile / 30.0) + rng.Range(-0.6, 0.6);
    const double hgt = rng.Range(4, 9), lean = rng.Range(-2, 2);
    cairo_move_to(cr, x - 1.2, 9);
    // Each blade rises from a base 2.4 px wide at y 9. It tapers to a tip 4 to 9 px higher that
    // leans up to 2 px to either side, and comes back down its other edge.
    cairo_curve_to(cr, x - 0.8, 9 - hgt * 0.4, x + lean * 0.5, 9 - hgt * 0.7, x + lean, 9 - hgt);
    cairo_curve_to(cr, x + lean * 0.5 + 0.3, 9 - hgt * 0.6, x + 0.9, 9 - hgt * 0.3, x + 1.2, 9);
    cairo_close_path(cr);
    // `i % 3` is zero for every third blade, which is drawn in the lighter colour.
    SetColor(cr, i % 3 ? grass : light);
    cairo_fill(cr);
  }
  // A thin highlight is drawn along y 6, the top of the earth, and over the blades.
  cairo_move_to(cr, 0, 6);
  cairo_line_to(cr, Tile, 6);
  SetColor(cr, light, 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void MoonlitTiles() {
  using namespace Moonlit;
  // The pebbles are given a silver tint so that they catch the moonlight like the rest of the
  // stage.
  const Rgb stone = Mix(Pal::Stone, Silver, 0.2);
  Block("img/stage2/block1.png", [&](cairo_t* cr) {
    // The top block starts its earth at y 6 and puts grass over it. The seeds are fixed, so the
    // two tiles keep the same look each time.
    EarthBody(cr, 6, Earth, EarthDeep, stone, 201);
    GrassTop(cr, Grass, Mix(Grass, Silver, 0.6), 202);
  });
  Block("img/stage2/block2.png", [&](cairo_t* cr) {
    // The inner block has top 0, so it gets even earth, features wrapped on all four sides, and no
    // grass. Its darker earth and stone set it apart from the top block's face.
    EarthBody(cr, 0, Darker(Earth, 0.15), EarthDeep, Darker(stone, 0.25), 203);
  });
}

// ---- stage 3: the windswept cliff-top shrine --------------------------------------

namespace Windswept {
// This is the palette for stage 3. A dawn sky lies over a sea that darkens to SeaDeep below the
// horizon, and the shrine is vermilion.
constexpr Rgb SkyTop{0.20, 0.25, 0.35};
constexpr Rgb SkyMid{0.50, 0.55, 0.63};
constexpr Rgb Dawn{0.95, 0.80, 0.60};
constexpr Rgb Cliff{0.36, 0.38, 0.45};
constexpr Rgb CliffLit{0.62, 0.60, 0.62};
constexpr Rgb Sea{0.22, 0.36, 0.44};
constexpr Rgb SeaDeep{0.04, 0.10, 0.15};
constexpr Rgb Foam{0.88, 0.94, 0.96};
constexpr Rgb Vermilion{0.82, 0.24, 0.16};
constexpr Rgb Straw{0.78, 0.70, 0.40};
constexpr Rgb Granite{0.56, 0.55, 0.56};
constexpr Rgb GraniteDeep{0.33, 0.33, 0.38};
}  // namespace Windswept

void Torii(cairo_t* cr, double x, double ground, double s) {
  using namespace Windswept;
  SetColor(cr, Vermilion);
  for (int side = -1; side <= 1; side += 2) {
    // The two pillars are each 3s wide, 12s either side of `x`, and 30s tall.
    cairo_rectangle(cr, x + side * 12 * s - 1.5 * s, ground - 30 * s, 3 * s, 30 * s);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x - 15 * s, ground - 24 * s, 30 * s, 2.5 * s);
  cairo_fill(cr);
  // The top lintel curves slightly between ±19s. Its lower edge is straight at 27.5s, and it is
  // filled darker than the pillars and tie beam.
  cairo_move_to(cr, x - 19 * s, ground - 31 * s);
  cairo_curve_to(cr, x - 8 * s, ground - 29 * s, x + 8 * s, ground - 29 * s, x + 19 * s,
                 ground - 31 * s);
  cairo_line_to(cr, x + 18 * s, ground - 27.5 * s);
  cairo_line_to(cr, x - 18 * s, ground - 27.5 * s);
  cairo_close_path(cr);
  SetColor(cr, Darker(Vermilion, 0.55));
  cairo_fill(cr);
}

// The shrine: a hall under a sweeping roof, two lanterns glowing before it.
void Shrine(cairo_t* cr, double x, double ground, double s) {
  using namespace Windswept;
  const Rgb wood = Darker(Vermilion, 0.35);
  // The hall is 40s by 18s. A 16s by 10s lit door is painted over it.
  cairo_rectangle(cr, x - 20 * s, ground - 18 * s, 40 * s, 18 * s);
  SetColor(cr, wood);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 8 * s, ground - 14 * s, 16 * s, 10 * s);
  SetColor(cr, Pal::Glow, 0.7);
  cairo_fill(cr);
  // The roof is symmetric. It flares out to ±30s at 16s above the ground and rises to a flat ridge
  // 12s wide at 34s.
  cairo_move_to(cr, x - 30 * s, ground - 16 * s);
  cairo_curve_to(cr, x - 20 * s, ground - 20 * s, x - 12 * s, ground - 30 * s, x - 6 * s,
                 ground - 34 * s);
  cairo_line_to(cr, x + 6 * s, ground - 34 * s);
  cairo_curve_to(cr, x + 12 * s, ground - 30 * s, x + 20 * s, ground - 20 * s, x + 30 * s,
                 ground - 16 * s);
  cairo_close_path(cr);
  SetColor(cr, Darker(Cliff, 0.5));
  cairo_fill(cr);
  // The two lantern glows stand 26s either side of the hall, just outside its roof.
  for (int side = -1; side <= 1; side += 2)
    RadialGlow(cr, x + side * 26 * s, ground - 6 * s, 6 * s, Pal::Sunset, 0.8, 0.3);
}

// A pine bent by the wind: its crown streams away to the right.
void WindPine(cairo_t* cr, double x, double ground, double s, Rgb c) {
  cairo_move_to(cr, x, ground);
  // The trunk bends right to end at (16s, −26s). The three foliage ellipses below are placed along
  // that curve.
  cairo_curve_to(cr, x + 2 * s, ground - 14 * s, x + 8 * s, ground - 22 * s, x + 16 * s,
                 ground - 26 * s);
  SetColor(cr, c);
  cairo_set_line_width(cr, 2.5 * s);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // The crown ellipses move right and up in steps of 8s and 4s and shrink from 12s to 8s wide.
    // This gives a crown that streams away to the right.
    const double px = x + (8 + i * 8) * s, py = ground - (20 + i * 4) * s;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, (12 - i * 2) * s, 3.5 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    // No colour is set here. The fill uses `c`, which was set for the trunk stroke and stays the
    // source after the stroke clears the path.
    cairo_fill(cr);
  }
}

// A sheer cliff standing out of the sea, lit on its left, flat-topped.
void SeaCliff(cairo_t* cr, double x, double top, double width, double foot, Rgb body, Rgb lit) {
  // The outline is a six-point polygon. Its left face leans in slightly, its right shoulder drops
  // 10 px, and its flat top runs from −0.38 to +0.40 of the width.
  cairo_move_to(cr, x - width * 0.5, foot);
  cairo_line_to(cr, x - width * 0.46, top + 6);
  cairo_line_to(cr, x - width * 0.38, top);
  cairo_line_to(cr, x + width * 0.40, top + 2);
  cairo_line_to(cr, x + width * 0.47, top + 10);
  cairo_line_to(cr, x + width * 0.52, foot);
  cairo_close_path(cr);
  // A horizontal gradient lights the left 30% of the cliff and darkens it towards the right edge.
  cairo_pattern_t* g = LinearGradient(x - width / 2, 0, x + width / 2, 0,
                                      {{0, lit, 1}, {0.3, body, 1}, {1, Darker(body, 0.3), 1}});
  FillOutlined(cr, g, 0);
  // strata and a grass cap
  for (int i = 1; i < 5; ++i) {
    const double y = top + (foot - top) * i / 5.0;
    cairo_move_to(cr, x - width * 0.45, y);
    cairo_line_to(cr, x + width * 0.48, y + 3);
  }
  SetColor(cr, Darker(body, 0.35), 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A 4 px straw band is laid over the flat top, matching its span.
  cairo_rectangle(cr, x - width * 0.38, top - 2, width * 0.78, 4);
  SetColor(cr, Windswept::Straw, 0.8);
  cairo_fill(cr);
}

void WindsweptBackground() {
  using namespace Windswept;
  const double w = BackWidth, h = BackHeight;
  Canvas c = NewCanvas(BackWidth, BackHeight, true);
  cairo_t* cr = c.cr;
  // The horizon is 60% down, at y 360. The sky fills the space above it and the sea the space
  // below.
  const double horizon = h * 0.60;
  FillVerticalGradient(cr, 0, 0, w, horizon, {{0, SkyTop, 1}, {0.55, SkyMid, 1}, {1, Dawn, 1}});
  Rng rng(301);
  // clouds drawn out by the wind, and the gusts themselves
  for (int i = 0; i < 12; ++i) {
    const double cx = rng.Range(0, w), cy = rng.Range(h * 0.06, h * 0.5), len = rng.Range(200, 380);
    // `t` runs from 0.12 to 1 as clouds sit lower. Lower clouds are thicker (5 + 4t) and more
    // dawn-coloured, while higher ones are whiter.
    const double t = cy / (h * 0.5);
    Wrapped(w, [&](double off) {
      FlatCloud(cr, cx + off, cy, len, 5 + t * 4, Mix(Pal::White, Dawn, t),
                Mix(SkyMid, SkyTop, 0.4), 0.5, -2);
    });
  }
  // Twenty-six faint white gust strokes are drawn, each a flattened S of 60 to 160 px, from near
  // the top to 85% down.
  for (int i = 0; i < 26; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(h * 0.05, h * 0.85), len = rng.Range(60, 160);
    Wrapped(w, [&](double off) {
      cairo_move_to(cr, x + off, y);
      cairo_curve_to(cr, x + off + len * 0.3, y - 6, x + off + len * 0.7, y + 4, x + off + len,
                     y - 3);
      SetColor(cr, Pal::White, 0.18);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    });
  }
  // the sea, out to the horizon
  FillVerticalGradient(cr, 0, horizon, w, h - horizon,
                       {{0, Mix(Sea, Dawn, 0.35), 1}, {0.35, Sea, 1}, {1, SeaDeep, 1}});
  // A pale 2 px line is drawn over the seam between sky and sea.
  cairo_rectangle(cr, 0, horizon - 1, w, 2);
  SetColor(cr, Mix(Dawn, Pal::White, 0.5), 0.8);
  cairo_fill(cr);
  // the far cliffs, the shrine on the tallest
  struct FarCliff {
    double x, top, width;
  } cliffs[] = {
      {160, 0.47, 150}, {470, 0.52, 110}, {900, 0.40, 200}, {1240, 0.50, 120}, {1450, 0.45, 140}};
  for (const FarCliff& f : cliffs) {
    const Rgb body = Mix(Cliff, SkyMid, 0.35), lit = Mix(CliffLit, Dawn, 0.3);
    Wrapped(w, [&](double off) {
      // Each cliff's foot is 6 px below the horizon, so the sea's edge never shows between cliff
      // and water.
      SeaCliff(cr, f.x + off, h * f.top, f.width, horizon + 6, body, lit);
      WindPine(cr, f.x + off + f.width * 0.3, h * f.top, 1.0, Darker(body, 0.45));
    });
  }
  Wrapped(w, [&](double off) {
    // The shrine and the torii use the same x and top values as the cliffs they stand on. They
    // must be moved together with the entries in `cliffs`.
    Shrine(cr, 900 + off, h * 0.40, 1.2);
    Torii(cr, 830 + off, h * 0.40, 1.0);
    Torii(cr, 1465 + off, h * 0.45, 0.8);
  });
  // A pale haze is laid along the horizon, over the cliff feet.
  MistBand(cr, w, horizon + 4, h * 0.03, Mix(Dawn, Pal::White, 0.4), 0.5);
  // looking down: the sea far below, combed by the wind, spray rising
  for (int row = 0; row < 26; ++row) {
    // The row y grows with the square of the row number: row 0 is at 380, row 10 at 416, and row
    // 24 at 587. Row 25 would be at 605, past the bottom, so it triggers the break. The widening
    // gaps make the nearer water look closer.
    const double y = horizon + 20 + row * row * 0.36;
    if (y > h) break;
    // Nearer rows have longer, thicker and fainter foam strokes. Row 0 strokes are 20 px long at
    // 0.25 alpha, and row 24 strokes are 116 px long at about 0.02.
    const double len = 20 + row * 4;
    for (int i = 0; i < 30; ++i) {
      const double x = rng.Range(0, w);
      Wrapped(w, [&](double off) {
        cairo_move_to(cr, x + off, y + rng.Range(-2, 2));
        cairo_line_to(cr, x + off + len, y);
        SetColor(cr, Foam, 0.25 * (1 - row / 26.0));
        cairo_set_line_width(cr, 1 + row * 0.05);
        cairo_stroke(cr);
      });
    }
  }
  // sea stacks far below, small and dark
  for (int i = 0; i < 9; ++i) {
    // Nine sea stacks are placed between 74% and 90% down, each 6 to 16 px in size.
    const double x = rng.Range(0, w), y = rng.Range(h * 0.74, h * 0.9), s = rng.Range(6, 16);
    Wrapped(w, [&](double off) {
      cairo_move_to(cr, x + off - s, y + s * 0.4);
      cairo_line_to(cr, x + off - s * 0.5, y - s);
      cairo_line_to(cr, x + off + s * 0.4, y - s * 1.2);
      cairo_line_to(cr, x + off + s, y + s * 0.4);
      cairo_close_path(cr);
      SetColor(cr, Darker(SeaDeep, 0.2), 0.9);
      cairo_fill(cr);
      cairo_move_to(cr, x + off - s * 1.3, y + s * 0.45);
      cairo_line_to(cr, x + off + s * 1.3, y + s * 0.45);
      SetColor(cr, Foam, 0.4);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    });
  }
  // Two mist bands are laid over the stacks, the lower one fainter.
  MistBand(cr, w, h * 0.72, h * 0.06, Mix(Foam, SkyMid, 0.4), 0.4);
  MistBand(cr, w, h * 0.86, h * 0.05, Mix(Foam, SkyMid, 0.6), 0.25);
  // The darkening starts at y 468 and reaches 85% of a darkened SeaDeep at the bottom.
  Sink(cr, w, h * 0.78, h, Darker(SeaDeep, 0.3), 0.85);
  SaveCanvas(c, "img/stage3/back.png");
}

// Granite in beds: the joints run at the same heights in every block, so a
// cliff reads as one rock; each block's cross joints stay inside it.
void GraniteBody(cairo_t* cr, double top, Rgb face, Rgb deep, uint64_t seed) {
  // darkening under a top; even inside, so stacked blocks show no bands
  FillVerticalGradient(cr, 0, top, Tile, Tile - top,
                       {{0, face, 1}, {1, top == 0 ? face : deep, 1}});
  Rng rng(seed);
  // The bed lines are at the same three heights in every granite tile, so the beds run unbroken
  // along a wall of blocks.
  const double beds[] = {22, 46, 66};
  for (double y : beds) {
    // A bed too close to the tile's top is skipped. This keeps it out of the grass band: with top
    // 8 a bed would need y < 11 to be dropped, so all three are drawn.
    if (y < top + 3) continue;
    cairo_rectangle(cr, 0, y, Tile, 2);
    SetColor(cr, Darker(deep, 0.45), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y + 2, Tile, 1.2);
    SetColor(cr, Lighter(face, 0.25), 0.35);
    cairo_fill(cr);
  }
  // Each joint is given as an x and a span from y0 to y1, and runs between two beds. They are
  // staggered so that no two are in line. The last joint spans the band above the first bed.
  const double joints[][3] = {{30, 22, 46}, {62, 46, 66}, {18, 66, 80}, {52, 0, 22}};
  for (const auto& j : joints) {
    // A joint's start is pushed down to 2 px below the top. If that point reaches the joint's end,
    // the joint is dropped; for example, the {52, 0, 22} joint starts at 10 on a top block.
    const double y0 = std::max(j[1], top + 2);
    if (y0 >= j[2]) continue;
    cairo_move_to(cr, j[0], y0);
    // The lower end wanders by up to 2 px, so the joints are not perfectly vertical.
    cairo_line_to(cr, j[0] + rng.Range(-2, 2), j[2]);
    SetColor(cr, Darker(deep, 0.45), 0.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // The specks are limited to the area below top + 2. They are repeated only across the tile's
  // width, so they join left to right.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Range(0, Tile), y = rng.Range(top + 2, Tile);
    Wrapped(Tile, [&](double off) {
      cairo_arc(cr, x + off, y, rng.Range(0.4, 1.0), 0, 2 * Pi);
      SetColor(cr, rng.Uniform() < 0.5 ? Lighter(face, 0.4) : Darker(face, 0.4), 0.45);
      cairo_fill(cr);
    });
  }
}

// Short straw-coloured grass, every blade combed the same way by the wind.
void CombedGrass(cairo_t* cr, Rgb grass, uint64_t seed) {
  Rng rng(seed);
  // A dark band of turf runs from y 6 to y 12, under the blades.
  cairo_rectangle(cr, 0, 6, Tile, 6);
  SetColor(cr, Darker(grass, 0.35));
  cairo_fill(cr);
  for (int i = 0; i < 36; ++i) {
    // There are thirty-six blades at 80/36 ≈ 2.2 px spacing, with ±0.5 jitter.
    const double x = i * (Tile / 36.0) + rng.Range(-0.5, 0.5);
    const double hgt = rng.Range(4, 8);
    cairo_move_to(cr, x - 1, 11);
    // Every blade is based at y 11. It bends right to a tip about 6 px over and 4 to 8 px up, so
    // the whole row leans the same way.
    cairo_curve_to(cr, x, 11 - hgt * 0.6, x + 3, 11 - hgt, x + 6, 11 - hgt * 0.9);
    cairo_curve_to(cr, x + 3, 11 - hgt * 0.6, x + 1.5, 11 - hgt * 0.3, x + 1, 11);
    cairo_close_path(cr);
    // Every fourth blade, where i % 4 is zero, is lighter.
    SetColor(cr, i % 4 ? grass : Lighter(grass, 0.35));
    cairo_fill(cr);
  }
}

void WindsweptTiles() {
  using namespace Windswept;
  Block("img/stage3/block1.png", [&](cairo_t* cr) {
    // The top block has granite from y 8 and the combed grass over it.
    GraniteBody(cr, 8, Granite, GraniteDeep, 311);
    cairo_save(cr);
    // Blades near x = 80 lean up to 6 px past the right edge. The clip holds the grass to the
    // tile's square while it is drawn.
    cairo_rectangle(cr, 0, 0, Tile, Tile);
    cairo_clip(cr);
    CombedGrass(cr, Straw, 312);
    cairo_restore(cr);
  });
  Block("img/stage3/block2.png", [&](cairo_t* cr) {
    // The inner block has top 0. Its face is mixed 45% towards the deep colour, so it reads as
    // rock behind the face.
    GraniteBody(cr, 0, Mix(Granite, GraniteDeep, 0.45), Darker(GraniteDeep, 0.15), 313);
  });
}

// ---- stage 4: the volcano's caldera --------------------------------------------

namespace Caldera {
// This is the palette for stage 4. The sky is red-black and glows towards Horizon, the rock is
// basalt, and the lava runs from Lava to LavaHot.
constexpr Rgb SkyTop{0.07, 0.03, 0.05};
constexpr Rgb SkyMid{0.28, 0.07, 0.06};
constexpr Rgb Horizon{0.72, 0.24, 0.08};
constexpr Rgb Ash{0.16, 0.09, 0.09};
constexpr Rgb Basalt{0.13, 0.10, 0.12};
constexpr Rgb BasaltLit{0.30, 0.20, 0.20};
constexpr Rgb Lava{1.00, 0.48, 0.12};
constexpr Rgb LavaHot{1.00, 0.85, 0.40};
constexpr Rgb Crust{0.18, 0.08, 0.07};
constexpr Rgb Smoke{0.35, 0.20, 0.18};
}  // namespace Caldera

// A thin glowing rivulet running down a slope from (x, y).
void Rivulet(cairo_t* cr, Rng& rng, double x, double y, double length) {
  using namespace Caldera;
  // The rivulet starts at (x, y). It is a chain of four curves, each dropping length/4 and
  // wandering up to 4 px sideways.
  cairo_move_to(cr, x, y);
  double px = x, py = y;
  for (int i = 0; i < 4; ++i) {
    // The sideways step is drawn from `rng`. A copy started from the same seed therefore draws the
    // same rivulet, and the background relies on this for its wrapped copies.
    const double nx = px + rng.Range(-4, 4), ny = py + length / 4;
    cairo_curve_to(cr, px, py + length / 12, nx, ny - length / 12, nx, ny);
    px = nx;
    py = ny;
  }
  SetColor(cr, Lava, 0.35);
  cairo_set_line_width(cr, 4);
  // The same path is stroked twice: first a 4 px dim glow, then a 1.3 px hot core over it. The
  // preserve call keeps the path for the second stroke.
  cairo_stroke_preserve(cr);
  SetColor(cr, LavaHot, 0.9);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

void CalderaBackground() {
  using namespace Caldera;
  const double w = BackWidth, h = BackHeight;
  Canvas c = NewCanvas(BackWidth, BackHeight, true);
  cairo_t* cr = c.cr;
  FillVerticalGradient(cr, 0, 0, w, h,
                       {{0, SkyTop, 1}, {0.42, SkyMid, 1}, {0.62, Horizon, 1}, {1, Horizon, 1}});
  Rng rng(401);
  // the cone far off, smoking, its mouth aglow
  const double vx = w * 0.3, vy = h * 0.36;
  Wrapped(w, [&](double off) {
    // Fourteen smoke puffs rise 180 px and drift 220 px to the right, swaying with a sine. They
    // grow from radius 18 to 58, fade towards the sky colour, and drop to half their alpha.
    for (int i = 0; i < 14; ++i) {
      const double t = i / 13.0;
      const double px = vx + off + t * 220 + std::sin(t * 5) * 20, py = vy - 10 - t * 180;
      cairo_arc(cr, px, py, 18 + t * 40, 0, 2 * Pi);
      SetColor(cr, Mix(Smoke, SkyTop, t * 0.6), 0.45 * (1 - t * 0.5));
      cairo_fill(cr);
    }
    RadialGlow(cr, vx + off, vy, 60, Lava, 0.5, 0.1);
    // The cone is drawn after the smoke, so it covers the plume's foot. Its base runs from 330 px
    // left to 340 px right of the mouth at y 396, and the mouth is 52 px wide.
    cairo_move_to(cr, vx + off - 330, h * 0.66);
    cairo_line_to(cr, vx + off - 26, vy);
    cairo_line_to(cr, vx + off + 26, vy + 2);
    cairo_line_to(cr, vx + off + 340, h * 0.66);
    cairo_close_path(cr);
    cairo_pattern_t* g = LinearGradient(
        0, vy, 0, h * 0.66, {{0, Mix(Basalt, SkyMid, 0.4), 1}, {1, Mix(Basalt, Horizon, 0.3), 1}});
    FillOutlined(cr, g, 0);
    // The generator is created inside the lambda with a fixed seed. This gives every wrapped copy
    // of the cone the same four rivulets, instead of each copy taking fresh numbers from `rng`.
    Rng streams(402);
    for (int i = 0; i < 4; ++i)
      Rivulet(cr, streams, vx + off + streams.Range(-14, 14), vy + 4, streams.Range(50, 110));
  });
  // ash clouds lit red from below
  for (int i = 0; i < 9; ++i) {
    const double cx = rng.Range(0, w), cy = rng.Range(h * 0.05, h * 0.3), len = rng.Range(160, 300);
    Wrapped(w, [&](double off) {
      FlatCloud(cr, cx + off, cy, len, 12, Ash, Mix(Ash, Lava, 0.35), 0.8);
    });
  }
  // the caldera's far wall, jagged, with lava running down it
  Ridge wall{h * 0.55, h * 0.05, {3, 5, 11, 29}, {0.5, 0.4, 0.3, 0.25}, {0.7, 2.2, 1.3, 0.4}};
  FillRidge(cr, wall, w, h, Mix(Basalt, Horizon, 0.15), Basalt);
  for (int i = 0; i < 16; ++i) {
    const double x = rng.Range(0, w);
    // Each rivulet starts 4 px below the wall's edge at its x, which keeps its head on the rock.
    const double y = RidgeHeight(wall, x, w) + 4;
    const double len = rng.Range(30, 80);
    // Only a seed is taken from the main generator. Each copy in the lambda starts its own Rng
    // from that seed, so the copies match, and the main sequence advances once per rivulet however
    // many copies are drawn.
    const uint64_t s = rng.Next();
    Wrapped(w, [&](double off) {
      Rng r(s);
      Rivulet(cr, r, x + off, y, len);
    });
  }
  MistBand(cr, w, h * 0.66, h * 0.05, Mix(Smoke, Lava, 0.3), 0.5);
  // the nearer rim, black against the glow
  Ridge rim{h * 0.70, h * 0.02, {4, 7, 13, 31}, {0.6, 0.4, 0.3, 0.2}, {2.0, 0.4, 1.1, 2.6}};
  // The nearer rim is filled with h·0.76 as its last size argument, while the others use h. The
  // pit gradient then starts at that same 0.76·h.
  FillRidge(cr, rim, w, h * 0.76, Darker(Basalt, 0.3), Darker(Basalt, 0.5));
  // down in the pit: dark walls falling away into smoke, lava glowing far
  // below, where no floor can be made out
  FillVerticalGradient(cr, 0, h * 0.76, w, h * 0.24,
                       {{0, Darker(Basalt, 0.4), 1}, {1, Mix(Crust, Lava, 0.3), 1}});
  // Forty faint lava drips run down 20 to 60 px from the top of the pit. Each has its own seed, so
  // every wrapped copy slants the same way.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(h * 0.77, h * 0.86), len = rng.Range(20, 60);
    const uint64_t s = rng.Next();
    Wrapped(w, [&](double off) {
      Rng r(s);
      cairo_move_to(cr, x + off, y);
      cairo_line_to(cr, x + off + r.Range(-3, 3), y + len);
      SetColor(cr, Lava, 0.25);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    });
  }
  // Sixty broad, faint smoke blobs hang between y 468 and the bottom. They veil the pit so that no
  // floor shows.
  for (int i = 0; i < 60; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(h * 0.78, h), r = rng.Range(20, 50);
    Wrapped(w, [&](double off) {
      cairo_arc(cr, x + off, y, r, 0, 2 * Pi);
      SetColor(cr, Mix(Smoke, Crust, 0.5), 0.18);
      cairo_fill(cr);
    });
  }
  // A glow rising from below spans the bottom 16%. It is clear at y 504 and reaches 0.6 lava alpha
  // at the bottom.
  cairo_pattern_t* glow = LinearGradient(0, h * 0.84, 0, h, {{0, Lava, 0}, {1, Lava, 0.6}});
  cairo_rectangle(cr, 0, h * 0.84, w, h * 0.16);
  FillOutlined(cr, glow, 0);
  MistBand(cr, w, h * 0.8, h * 0.04, Mix(Smoke, Lava, 0.3), 0.45);
  // Eighty embers are drawn from 30% down to the bottom, over the whole scene.
  Motes(cr, rng, w, h * 0.3, h, 80, Lava, 1.1);
  SaveCanvas(c, "img/stage4/back.png");
}

// Basalt in columns: joints at the same places in every block, so the
// columns run on through a whole cliff; the hot cracks stay inside.
void BasaltBody(cairo_t* cr, double top, Rgb face, Rgb deep, double heat, uint64_t seed) {
  using namespace Caldera;
  FillVerticalGradient(cr, 0, top, Tile, Tile - top,
                       {{0, face, 1}, {1, top == 0 ? face : deep, 1}});
  Rng rng(seed);
  // The four columns are each 20 px wide and start at the same x in every tile, so columns line up
  // across stacked blocks.
  const double columns[] = {0, 20, 40, 60};
  for (int i = 0; i < 4; ++i) {
    const double x = columns[i];
    cairo_pattern_t* g = LinearGradient(
        x, 0, x + 20, 0, {{0, Lighter(face, 0.12), 1}, {0.5, face, 1}, {1, Darker(face, 0.35), 1}});
    // Each column's face is 18 px wide, leaving 1 px on each side for the dark joints drawn later.
    cairo_rectangle(cr, x + 1, top, 18, Tile - top);
    FillOutlined(cr, g, 0);
    // a cross break in each column, staggered
    const double y = 18 + ((i * 29) % 50);
    if (y > top + 3) {
      cairo_move_to(cr, x + 1, y);
      cairo_line_to(cr, x + 19, y + 3);
      SetColor(cr, Darker(deep, 0.5), 0.7);
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
    }
  }
  for (int i = 0; i <= 4; ++i) {
    // The joints are 2 px wide and centred on x = 0, 20, 40, 60 and 80. The outer two are half off
    // the tile, so the halves from neighbouring tiles make a full-width joint.
    cairo_rectangle(cr, i * 20 - 1, top, 2, Tile - top);
    SetColor(cr, Darker(deep, 0.6), 0.8);
    cairo_fill(cr);
  }
  // The hot cracks lie along the inner joints at x = 20, 40 and 60, and their alpha scales with
  // `heat`. The random draws are made only in this branch, so with heat 0 the seed has no effect.
  if (heat > 0) {
    for (int i = 0; i < 3; ++i) {
      // Each crack starts 8 to 30 px below the top and runs straight down for 10 to 26 px.
      const double x = 20 * (i + 1), y0 = top + rng.Range(8, 30), len = rng.Range(10, 26);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y0 + len);
      SetColor(cr, Lava, 0.35 * heat);
      cairo_set_line_width(cr, 3);
      cairo_stroke_preserve(cr);
      SetColor(cr, LavaHot, 0.7 * heat);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
}

// The walkable crust: cooled black rock, glowing where it has cracked.
void CrustTop(cairo_t* cr, uint64_t seed) {
  using namespace Caldera;
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 14);
  for (int x = 0; x <= Tile; x += 2)
    cairo_line_to(cr, x, 8 + 1.8 * std::sin(x * 2 * Pi / 20) + 1.2 * std::sin(x * 2 * Pi / 80 + 1));
  // The closing edges take the crust down to y 18. This covers the top of the basalt, which starts
  // at 14 in the top block.
  cairo_line_to(cr, Tile, 14);
  cairo_line_to(cr, Tile, 18);
  cairo_line_to(cr, 0, 18);
  cairo_close_path(cr);
  cairo_pattern_t* g =
      LinearGradient(0, 6, 0, 18, {{0, BasaltLit, 1}, {1, Darker(Basalt, 0.2), 1}});
  FillOutlined(cr, g, 0);
  for (int i = 0; i < 4; ++i) {
    // Four glowing cracks are placed about 20 px apart, centred near x 10, 30, 50 and 70, each a
    // shallow V with a dim halo and a hot core.
    const double x = 10 + i * 20 + rng.Range(-4, 4);
    cairo_move_to(cr, x - 5, 10);
    cairo_line_to(cr, x, 13);
    cairo_line_to(cr, x + 4, 10.5);
    SetColor(cr, Lava, 0.6);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    SetColor(cr, LavaHot, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // ash settled on the top edge
  cairo_move_to(cr, 0, 8.5);
  for (int x = 0; x <= Tile; x += 2)
    cairo_line_to(cr, x,
                  7.5 + 1.8 * std::sin(x * 2 * Pi / 20) + 1.2 * std::sin(x * 2 * Pi / 80 + 1));
  SetColor(cr, Mix(Smoke, Pal::White, 0.3), 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void CalderaTiles() {
  using namespace Caldera;
  Block("img/stage4/block1.png", [&](cairo_t* cr) {
    // The top block's basalt begins at 14 and has no heat. CrustTop then covers everything down to
    // 18.
    BasaltBody(cr, 14, Mix(Basalt, BasaltLit, 0.4), Basalt, 0.0, 411);
    CrustTop(cr, 412);
  });
  Block("img/stage4/block2.png", [&](cairo_t* cr) {
    // The inner block has top 0 and heat 1.0, so its joints glow at full strength.
    BasaltBody(cr, 0, Mix(Basalt, BasaltLit, 0.2), Darker(Basalt, 0.2), 1.0, 413);
  });
}

// ---- stage 5: the fortress above the clouds ----------------------------------------

namespace Skyhold {
// This is the palette for stage 5. The sky turns gold at the sun's level and then falls through
// cloud shades to Depth below.
constexpr Rgb SkyTop{0.14, 0.28, 0.60};
constexpr Rgb SkyMid{0.44, 0.62, 0.86};
constexpr Rgb Gold{0.99, 0.86, 0.60};
constexpr Rgb CloudLit{1.00, 0.96, 0.88};
constexpr Rgb CloudShade{0.62, 0.62, 0.78};
constexpr Rgb CloudDeep{0.26, 0.29, 0.45};
constexpr Rgb Depth{0.08, 0.10, 0.20};
constexpr Rgb Limestone{0.86, 0.83, 0.76};
constexpr Rgb LimestoneShade{0.58, 0.58, 0.66};
constexpr Rgb Bronze{0.72, 0.50, 0.26};
constexpr Rgb Banner{0.20, 0.34, 0.70};
}  // namespace Skyhold

// A far tower on a cloud bank: a shaft with a crenellated top and a banner.
void SkyTower(cairo_t* cr, double x, double base, double hgt, double s, Rgb c) {
  // The shaft is 24s wide and rises `hgt` above `base`. Note that `hgt` is not scaled by `s`,
  // while the details on top are.
  cairo_rectangle(cr, x - 12 * s, base - hgt, 24 * s, hgt);
  SetColor(cr, c);
  cairo_fill(cr);
  // Four merlons 5s wide are placed 8s apart, rising 5s above the shaft top. A wider coping bar is
  // laid across their feet.
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, x - 14 * s + i * 8 * s, base - hgt - 5 * s, 5 * s, 6 * s);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x - 15 * s, base - hgt, 30 * s, 3 * s);
  cairo_fill(cr);
  // The flagpole is a 1.2s stroke from the crown to 22s above it. The banner flies from its top,
  // tinted from Banner towards the tower colour.
  cairo_move_to(cr, x, base - hgt - 5 * s);
  cairo_line_to(cr, x, base - hgt - 22 * s);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke(cr);
  cairo_move_to(cr, x, base - hgt - 22 * s);
  cairo_curve_to(cr, x + 6 * s, base - hgt - 24 * s, x + 10 * s, base - hgt - 18 * s, x + 16 * s,
                 base - hgt - 20 * s);
  cairo_line_to(cr, x + 14 * s, base - hgt - 15 * s);
  cairo_curve_to(cr, x + 8 * s, base - hgt - 13 * s, x + 5 * s, base - hgt - 17 * s, x,
                 base - hgt - 15 * s);
  cairo_close_path(cr);
  SetColor(cr, Mix(Skyhold::Banner, c, 0.4));
  cairo_fill(cr);
}

// A bank of cloud tops along y, lit gold from above, shaded below.
void CloudBank(cairo_t* cr, Rng& rng, double w, double y, double size, Rgb lit, Rgb shade,
               double alpha) {
  // The bank is made of overlapping puffs, each 0.6 to 1 size in radius, set 0.6 to 1.1 size
  // apart. The gaps are always smaller than a puff, so the bank has no breaks.
  for (double x = 0; x < w; x += rng.Range(size * 0.6, size * 1.1)) {
    const double r = rng.Range(size * 0.6, size);
    const double cy = y + rng.Range(-size * 0.25, size * 0.25);
    Wrapped(w, [&](double off) {
      cairo_arc(cr, x + off, cy, r, 0, 2 * Pi);
      // The vertical gradient spans the puff's diameter, lit at the top and shaded at the bottom,
      // all at the bank's alpha.
      cairo_pattern_t* g =
          LinearGradient(0, cy - r, 0, cy + r,
                         {{0, lit, alpha}, {0.55, Mix(lit, shade, 0.6), alpha}, {1, shade, alpha}});
      FillOutlined(cr, g, 0);
    });
  }
  // A solid band from 0.5 size below y down to 1.3 size fills the space under the puffs. This
  // gives the bank a closed underside.
  cairo_rectangle(cr, 0, y + size * 0.5, w, size * 0.8);
  SetColor(cr, shade, alpha);
  cairo_fill(cr);
}

// Separate cloud heads along y, each a heap of puffs lit from above whose
// foot fades out, so that between them one looks down into the depths.
void CloudHeads(cairo_t* cr, Rng& rng, double w, double y, double size, int count, Rgb lit,
                Rgb shade) {
  for (int i = 0; i < count; ++i) {
    // The heads are spread evenly, one in each 1/count slot of the width, and placed 10% to 60%
    // into their slot. They are therefore always apart, leaving gaps to the depths.
    const double cx = (i + rng.Range(0.1, 0.6)) * w / count,
                 cy = y + rng.Range(-size * 0.3, size * 0.3);
    const double spread = size * rng.Range(2.2, 3.4);
    // Each head keeps its own seed. The puffs are drawn from a fresh Rng inside the lambda, so
    // every wrapped copy of a head has the same shape.
    const uint64_t heap = rng.Next();
    Wrapped(w, [&](double off) {
      Rng puffs(heap);
      for (int k = 0; k < 9; ++k) {
        // `t` runs from −1 to 1 across the nine puffs. The end puffs are about 0.55 size in radius
        // and sit 0.35 size lower than the middle one, which gives each head a domed profile.
        const double t = (k - 4) / 4.0;
        const double px = cx + off + t * spread,
                     r = size * (1 - 0.45 * t * t) * puffs.Range(0.75, 1.05);
        const double py = cy + size * 0.35 * t * t + puffs.Range(-3, 3);
        cairo_arc(cr, px, py, r, 0, 2 * Pi);
        cairo_pattern_t* g =
            LinearGradient(0, py - r, 0, py + r * 1.2,
                           {{0, lit, 1}, {0.5, Mix(lit, shade, 0.7), 1}, {1, shade, 0}});
        FillOutlined(cr, g, 0);
      }
    });
  }
}

void SkyholdBackground() {
  using namespace Skyhold;
  const double w = BackWidth, h = BackHeight;
  Canvas c = NewCanvas(BackWidth, BackHeight, true);
  cairo_t* cr = c.cr;
  // The gold band sits between 58% and 62%, which is the level of the far cloud banks. The
  // gradient then darkens to Depth at the bottom.
  FillVerticalGradient(cr, 0, 0, w, h,
                       {{0, SkyTop, 1},
                        {0.36, SkyMid, 1},
                        {0.58, Gold, 1},
                        {0.62, CloudShade, 1},
                        {0.8, CloudDeep, 1},
                        {1, Depth, 1}});
  Rng rng(501);
  // the low sun
  const double sx = w * 0.76, sy = h * 0.5;
  RadialGlow(cr, sx, sy, 300, Gold, 0.45, 0.05);
  RadialGlow(cr, sx, sy, 60, Pal::White, 0.9, 0.4);
  for (int i = 0; i < 8; ++i) {
    const double cx = rng.Range(0, w), cy = rng.Range(h * 0.06, h * 0.35),
                 len = rng.Range(180, 320);
    Wrapped(w, [&](double off) { FlatCloud(cr, cx + off, cy, len, 4, Pal::White, SkyMid, 0.45); });
  }
  // far towers standing on the cloud banks
  const Rgb far = Mix(SkyMid, CloudShade, 0.5);
  struct FarTower {
    double x, base, hgt, s;
  } towers[] = {{120, 0.56, 120, 0.9}, {200, 0.56, 80, 0.8},   {620, 0.58, 150, 1.0},
                {700, 0.58, 95, 0.8},  {1040, 0.57, 110, 0.9}, {1330, 0.59, 70, 0.7}};
  for (const FarTower& t : towers) {
    Wrapped(w, [&](double off) { SkyTower(cr, t.x + off, h * t.base + 10, t.hgt, t.s, far); });
  }
  // The far bank is drawn after the towers, at 0.585·h, at 90% alpha.
  CloudBank(cr, rng, w, h * 0.585, 14, Mix(CloudLit, Gold, 0.4), Mix(CloudShade, SkyMid, 0.3), 0.9);
  // the sea of clouds: nearer, bigger heads with gaps between them that open
  // on the depths below
  CloudBank(cr, rng, w, h * 0.63, 22, CloudLit, CloudShade, 1.0);
  CloudHeads(cr, rng, w, h * 0.72, 34, 9, CloudLit, CloudShade);
  CloudHeads(cr, rng, w, h * 0.84, 48, 6, Mix(CloudLit, CloudShade, 0.3),
             Mix(CloudShade, CloudDeep, 0.5));
  // The darkening is drawn between the second and third rows of heads. It shades the gaps and the
  // heads behind, while the last, nearest row stays above it.
  Sink(cr, w, h * 0.78, h, Depth, 0.55);
  // The nearest heads sit at 0.98·h, so only their tops show at the bottom edge.
  CloudHeads(cr, rng, w, h * 0.98, 62, 5, Mix(CloudShade, CloudDeep, 0.3), Depth);
  SaveCanvas(c, "img/stage5/back.png");
}

// Dressed limestone: two courses of big blocks in every tile, their joints
// staggered and wholly inside it, so the walls join in all four ways.
void AshlarBody(cairo_t* cr, double top, Rgb face, Rgb shade, uint64_t seed) {
  Rng rng(seed);
  // The whole body is first filled with a dark mortar colour. It shows as the joints wherever the
  // blocks are inset.
  cairo_rectangle(cr, 0, top, Tile, Tile - top);
  SetColor(cr, Darker(shade, 0.3));
  cairo_fill(cr);
  struct Block {
    double x0, x1, y0, y1;
  } blocks[] = {{0, 48, 0, 40}, {48, 80, 0, 40}, {0, 22, 40, 80}, {22, 80, 40, 80}};
  for (const Block& b : blocks) {
    // Each block is clamped to start 1 px below `top` and ends 1.5 px above its course line. A
    // course that ends up with no height is skipped.
    const double y0 = std::max(b.y0, top) + 1, y1 = b.y1 - 1.5;
    if (y1 <= y0) continue;
    // Each block's brightness is nudged by up to 5% either way, so that the blocks are not all
    // identical.
    const double v = rng.Range(-0.05, 0.05);
    const Rgb f = v > 0 ? Lighter(face, v) : Darker(face, -v);
    // The block is inset 1 px at each side. Together with the inset in the neighbouring tile, this
    // makes a 2 px joint at the tile edge.
    cairo_rectangle(cr, b.x0 + 1, y0, b.x1 - b.x0 - 2, y1 - y0);
    cairo_pattern_t* g = LinearGradient(
        0, y0, 0, y1, {{0, Lighter(f, 0.15), 1}, {0.2, f, 1}, {1, Mix(f, shade, 0.45), 1}});
    FillOutlined(cr, g, 0);
    // Six small pits are drawn on each block, kept 2 to 3 px inside it.
    for (int k = 0; k < 6; ++k) {
      cairo_arc(cr, rng.Range(b.x0 + 3, b.x1 - 3), rng.Range(y0 + 2, y1 - 2), rng.Range(0.5, 1.2),
                0, 2 * Pi);
      SetColor(cr, Darker(f, 0.3), 0.3);
      cairo_fill(cr);
    }
  }
}

// The wall walk: a bronze-capped cornice over the blocks.
void CorniceTop(cairo_t* cr) {
  using namespace Skyhold;
  // The cornice band runs from y 4 to 12. The bronze cap covers its top 2.5 px, with a 1 px
  // highlight on top.
  cairo_rectangle(cr, 0, 4, Tile, 8);
  SetLitGradient(cr, 4, 12, Limestone, 0.3, 0.3);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 4, Tile, 2.5);
  SetColor(cr, Bronze);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 4, Tile, 1);
  SetColor(cr, Lighter(Bronze, 0.5));
  cairo_fill(cr);
  // A 3 px ink shadow is cast just below the cornice, over the top of the ashlar, which starts at
  // 12 in the top block.
  cairo_rectangle(cr, 0, 12, Tile, 3);
  SetColor(cr, Pal::Ink, 0.35);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Four bronze studs are placed at x 10, 30, 50 and 70. Their spacing divides the tile, so the
    // row stays even across tiles.
    cairo_arc(cr, 10 + i * 20, 8.5, 1.3, 0, 2 * Pi);
    SetColor(cr, Bronze);
    cairo_fill(cr);
  }
}

void SkyholdTiles() {
  using namespace Skyhold;
  Block("img/stage5/block1.png", [&](cairo_t* cr) {
    // The top block's ashlar starts at 12, which is where the cornice's lower edge sits.
    AshlarBody(cr, 12, Limestone, LimestoneShade, 511);
    CorniceTop(cr);
  });
  Block("img/stage5/block2.png", [&](cairo_t* cr) {
    // The inner block has top 0 and a face mixed 35% towards the shade, so it reads darker than
    // the face under the cornice.
    AshlarBody(cr, 0, Mix(Limestone, LimestoneShade, 0.35), Darker(LimestoneShade, 0.1), 512);
  });
}

// ---- the stage titles of the HUD -------------------------------------------------

// In the first stage's style: the text on a dark plate fading out at both
// ends, so it reads over bright walls; made smaller if it would not fit.
void StageTitle(const char* path, const char* japanese, const char* fallback, Rgb top, Rgb bottom) {
  // The title plate is 220 x 30.
  const int w = 220, h = 30;
  Canvas c = NewCanvas(w, h);
  // The plate's alpha ramps from clear at the ends to 0.6 over the first and last 15% of the
  // width. This lets it fade out into the HUD.
  cairo_pattern_t* plate = LinearGradient(0, 0, w, 0,
                                          {{0, Pal::NightDeep, 0},
                                           {0.15, Pal::NightDeep, 0.6},
                                           {0.85, Pal::NightDeep, 0.6},
                                           {1, Pal::NightDeep, 0}});
  // The plate is 28 px tall, and its corner radius of 14 px makes fully round ends.
  RoundedRect(c.cr, 0, 1, w, h - 2, (h - 2) / 2.0);
  FillOutlined(c.cr, plate, 0);
  // Jp is given both the Japanese form and the fallback form. Its result is the text that is then
  // measured and drawn.
  const char* text = Jp(japanese, fallback);
  double size = 19;
  SelectFace(c.cr, Face::Display, size);
  while (size > 12 && TextWidth(c.cr, text) > w - 14) SelectFace(c.cr, Face::Display, size -= 0.5);
  // The text is centred at x 110 and drawn at y 22, with a gradient from `top` to `bottom`.
  DrawTitleText(c.cr, text, Face::Display, size, w / 2.0, 22, top, bottom, 2.0);
  SaveCanvas(c, path);
}

// ---- the sixth stage: the first stage's town at midnight, and its boss -------------

namespace Wraith {
// This is the palette for the boss: a violet cloak, a pale mask, and violet fire.
constexpr Rgb Cloak{0.20, 0.12, 0.32};
constexpr Rgb CloakLit{0.42, 0.30, 0.62};
constexpr Rgb Mask{0.92, 0.90, 0.96};
constexpr Rgb Flame{0.70, 0.45, 1.00};
}  // namespace Wraith

// A hooded wraith with a pale mask and violet fire, centred in a 96 x 96
// cell; stretch draws it streaming back in a dash, flash whitens it.
void DrawWraith(cairo_t* cr, double bob, double stretch, double flash, double tilt) {
  using namespace Wraith;
  // All drawing is done in a space centred at (48, 50 + bob) within the 96 x 96 cell. The rotate
  // and scale apply to everything up to the final restore.
  cairo_save(cr);
  cairo_translate(cr, 48, 50 + bob);
  cairo_rotate(cr, tilt);
  // A stretch of 1 widens the figure by 35% and flattens it by 12%.
  cairo_scale(cr, 1 + stretch * 0.35, 1 - stretch * 0.12);
  // When stretched, three fading echoes trail to the right at 9·stretch px steps. Their alpha is
  // 0.18, 0.09 and 0.06.
  if (stretch > 0) {
    for (int i = 1; i <= 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, i * 9 * stretch, 0);
      cairo_arc(cr, 0, -4, 18, 0, 2 * Pi);
      SetColor(cr, Flame, 0.18 / i);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  RadialGlow(cr, 0, 0, 44, Flame, 0.35, 0.1);
  // the cloak, a hood narrowing to tattered ends
  cairo_move_to(cr, 0, -34);
  cairo_curve_to(cr, 20, -34, 24, -10, 22, 10);
  cairo_line_to(cr, 26, 30);
  cairo_line_to(cr, 14, 22);
  cairo_line_to(cr, 8, 34);
  cairo_line_to(cr, 0, 24);
  cairo_line_to(cr, -8, 34);
  cairo_line_to(cr, -14, 22);
  cairo_line_to(cr, -26, 30);
  cairo_line_to(cr, -22, 10);
  cairo_curve_to(cr, -24, -10, -20, -34, 0, -34);
  cairo_close_path(cr);
  // `flash` mixes the cloak up to 70% towards white, which is used for the hit frames.
  SetLitGradient(cr, -34, 34, Mix(Cloak, Pal::White, flash * 0.7), 0.3, 0.35);
  FillOutlined(cr, 1.4);
  // the mask in the hood, its eyes burning
  cairo_save(cr);
  cairo_translate(cr, -2, -14);
  // The mask is an ellipse 8.8 wide and 11 tall, set a little left of centre inside the hood.
  cairo_scale(cr, 0.8, 1.0);
  cairo_arc(cr, 0, 0, 11, 0, 2 * Pi);
  cairo_restore(cr);
  SetLitGradient(cr, -25, -3, Mask, 0.2, 0.2);
  FillOutlined(cr, 1.0);
  for (int e = -1; e <= 1; e += 2) {
    // The eyes are 4 px either side of x −2, at y −15. Each has a glow and a short slanted ink
    // slit.
    RadialGlow(cr, -2 + e * 4, -15, 5, Flame, 0.9, 0.4);
    cairo_move_to(cr, -2 + e * 4 - 2, -15);
    cairo_line_to(cr, -2 + e * 4 + 2, -16);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // a ring of small flames circling it
  for (int i = 0; i < 5; ++i) {
    // Five flames are spaced 72 degrees apart on a flattened ring, 30 wide and 12 tall, centred 14
    // below. `bob` turns the ring by 0.2 rad per unit, so the flames shift between bob frames.
    const double a = i * 2 * Pi / 5 + bob * 0.2;
    RadialGlow(cr, std::cos(a) * 30, std::sin(a) * 12 + 14, 5, Flame, 0.8, 0.3);
  }
  cairo_restore(cr);
}

void WraithPictures() {
  DrawSheet("img/stage1/loop1boss/b0.png", 2, 96, 96,
            [](cairo_t* cr, int cell) { DrawWraith(cr, cell * 3 - 1.5, 0, 0, 0); });
  DrawSheet("img/stage1/loop1boss/b1.png", 4, 96, 96, [](cairo_t* cr, int cell) {
    // Over cells 0 to 3, the stretch eases from 1.0 to 0.1 while the tilt eases from 0.15 to 0.
    DrawWraith(cr, 0, 0, 1.0 - cell * 0.3, 0.15 - cell * 0.05);
  });
  DrawSheet("img/stage1/loop1boss/b2.png", 4, 96, 96, [](cairo_t* cr, int cell) {
    // Over cells 0 to 3, the flash rises from 0.6 to 0.9 and the bob alternates between 0 and 2,
    // with the tilt held at −0.1.
    DrawWraith(cr, (cell % 2) * 2, 0.6 + cell * 0.1, 0, -0.1);
  });
  {
    Canvas c = NewCanvas(24, 24);
    // The flame shot is a single violet glow filling a 24 x 24 canvas.
    RadialGlow(c.cr, 12, 12, 12, Wraith::Flame, 1.0, 0.35);
    SaveCanvas(c, "img/stage1/loop1boss/bb0.png");
  }
  // its hit-point bar: a violet frame, a dark trough, a fill stretched per point
  {
    Canvas c = NewCanvas(184, 16);
    // The frame is stroked twice on one path: first a 2.4 px ink outline, then a 1.2 px violet
    // line over it.
    RoundedRect(c.cr, 1, 1, 182, 14, 3);
    SetColor(c.cr, Pal::Ink);
    cairo_set_line_width(c.cr, 2.4);
    cairo_stroke_preserve(c.cr);
    SetColor(c.cr, Wraith::CloakLit);
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    SaveCanvas(c, "img/stage1/loop1boss/hitpoint_waku.png");
  }
  {
    Canvas c = NewCanvas(184, 16);
    // The trough sits half a pixel inside the 184 x 16 canvas, and its corner radius is 0.5 px
    // larger than the frame's.
    RoundedRect(c.cr, 0.5, 0.5, 183, 15, 3.5);
    SetLitGradient(c.cr, 0, 16, Pal::NightDeep, 0.05, 0.3);
    cairo_fill(c.cr);
    SaveCanvas(c, "img/stage1/loop1boss/hitpoint_back.png");
  }
  {
    // The fill is one 8 x 13 slice with a vertical violet gradient.
    Canvas c = NewCanvas(8, 13);
    FillVerticalGradient(c.cr, 0, 0, 8, 13,
                         {{0, Lighter(Wraith::Flame, 0.6), 1},
                          {0.35, Wraith::Flame, 1},
                          {1, Darker(Wraith::Flame, 0.35), 1}});
    SaveCanvas(c, "img/stage1/loop1boss/hitpoint.png");
  }
}

}  // namespace

void MakeLaterStagePictures() {
  // Stage 2 has two backgrounds from the same routine. Their different seeds and moon and tower
  // positions give two distinct pictures.
  MoonlitBackground("img/stage2/back1.png", 211, 0.24, 1180);
  MoonlitBackground("img/stage2/back2.png", 212, 0.62, 380);
  MoonlitTiles();
  StageTitle("img/inter_face/stage/stage2.png", "STAGE 2  月下の時計塔", "STAGE 2  MOONLIT ROAD",
             Pal::White, Moonlit::Silver);
  WindsweptBackground();
  WindsweptTiles();
  StageTitle("img/inter_face/stage/stage3.png", "STAGE 3  風の岬の社", "STAGE 3  WIND SHRINE",
             Pal::White, Windswept::Dawn);
  CalderaBackground();
  CalderaTiles();
  StageTitle("img/inter_face/stage/stage4.png", "STAGE 4  灼熱の火口", "STAGE 4  CALDERA",
             Caldera::LavaHot, Caldera::Lava);
  SkyholdBackground();
  SkyholdTiles();
  StageTitle("img/inter_face/stage/stage5.png", "STAGE 5  雲上の城塞", "STAGE 5  SKY FORTRESS",
             Pal::White, Skyhold::Gold);
  {
    // The image saved to img/stage1/back.png is drawn here by DrawLandscape, with the arguments
    // listed.
    Canvas c = NewCanvas(BackWidth, BackHeight, true);
    DrawLandscape(c.cr, BackWidth, BackHeight, 0.12, 6161, true, 0.72, true, 0.16);
    SaveCanvas(c, "img/stage1/back.png");
  }
  // The boss pictures come last, after all the stage pictures.
  WraithPictures();
}
