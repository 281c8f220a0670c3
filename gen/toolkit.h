// Shared drawing toolkit of the content generator: the palette, canvases that
// save themselves as PNG under the output folder, outlined gradient shapes,
// soft glows, text with the Japanese face, and a repeatable random source.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

// ---- colours ------------------------------------------------------------

struct Rgb {
  double r, g, b;
};

// The whole game draws from this one palette: dusk indigo and violet for the
// world's shadows, warm sunset gold for its light, a single ink for outlines.
namespace Pal {
constexpr Rgb Ink{0.10, 0.08, 0.15};          // every outline
constexpr Rgb NightDeep{0.09, 0.09, 0.20};
constexpr Rgb Night{0.16, 0.16, 0.33};
constexpr Rgb Dusk{0.36, 0.27, 0.52};
constexpr Rgb Rose{0.80, 0.45, 0.52};
constexpr Rgb Sunset{0.96, 0.62, 0.34};
constexpr Rgb Glow{1.00, 0.86, 0.55};
constexpr Rgb White{1.00, 0.98, 0.94};
constexpr Rgb Grass{0.40, 0.70, 0.32};
constexpr Rgb Moss{0.22, 0.45, 0.27};
constexpr Rgb Stone{0.50, 0.49, 0.58};
constexpr Rgb StoneDark{0.31, 0.30, 0.40};
constexpr Rgb Earth{0.47, 0.33, 0.23};
constexpr Rgb EarthDark{0.30, 0.20, 0.16};
constexpr Rgb Wood{0.58, 0.40, 0.24};
constexpr Rgb Brass{0.90, 0.70, 0.30};
constexpr Rgb BrassDark{0.58, 0.40, 0.16};
constexpr Rgb Steel{0.80, 0.86, 0.93};
constexpr Rgb SteelDark{0.42, 0.47, 0.58};
constexpr Rgb Iron{0.36, 0.38, 0.46};
// The swordsman.
constexpr Rgb Skin{0.97, 0.80, 0.65};
constexpr Rgb Hair{0.26, 0.19, 0.22};
constexpr Rgb Tunic{0.20, 0.33, 0.62};
constexpr Rgb TunicLight{0.36, 0.52, 0.84};
constexpr Rgb Scarf{0.86, 0.20, 0.24};
constexpr Rgb Trousers{0.28, 0.27, 0.36};
constexpr Rgb Boot{0.36, 0.24, 0.18};
constexpr Rgb Leather{0.52, 0.34, 0.20};
// Magic light: the hero's is cyan, the enemies' is magenta.
constexpr Rgb Cyan{0.50, 0.91, 1.00};
constexpr Rgb Magenta{1.00, 0.31, 0.63};
constexpr Rgb Fire{1.00, 0.50, 0.18};
constexpr Rgb Leaf{0.45, 0.82, 0.40};
constexpr Rgb Ice{0.62, 0.86, 1.00};
constexpr Rgb Violet{0.66, 0.42, 0.95};
}  // namespace Pal

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards ink
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

struct Stop {
  double offset;
  Rgb color;
  double alpha;
};
// A linear gradient from (x0, y0) to (x1, y1); the caller destroys it.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops);
// Fills the rectangle with a gradient running from its top to its bottom.
void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                          std::initializer_list<Stop> stops);
// A horizontal band of colour, shaped by the stops across, fading out to
// transparent above and below its middle (from y0 to y1, peak alpha in the middle).
void SoftBar(cairo_t* cr, double width, std::initializer_list<Stop> across, double y0,
             double y1, double peak);

// ---- canvases -------------------------------------------------------------

struct Canvas {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0, height = 0;
};

// Transparent ARGB canvas, or an opaque RGB one for pictures drawn without
// transparency.
Canvas NewCanvas(int width, int height, bool opaque = false);
// Writes the canvas to <output folder>/<path> and frees it.
void SaveCanvas(Canvas& canvas, const std::string& path);
void FreeCanvas(Canvas& canvas);

// The folder every Save* writes under; set once by main().
void SetOutputFolder(const std::string& folder);
std::string OutputPath(const std::string& path);  // creates the parent folders
int CountWrittenFiles();
void CountWrittenFile();

// A light line one pixel wide round the solid parts of a cell, under their
// ink: a figure then reads on the darkest ground as its ink makes it read on
// the lightest. Faint trails and glows cast none.
struct Halo {
  Rgb colour;
  double alpha;
};

// A one-row sheet of n cells of w x h; draw() gets the context translated to
// the cell's top-left corner and clipped to it.
void DrawSheet(const std::string& path, int cells, int w, int h,
               const std::function<void(cairo_t*, int cell)>& draw, const Halo* halo = nullptr);
// The same for glows the game adds to the screen (see MakeAdditive).
void DrawAdditiveSheet(const std::string& path, int cells, int w, int h,
                       const std::function<void(cairo_t*, int cell)>& draw);
// Draws with draw() and fades the result out towards the edges of the sheet
// cell being drawn, for trails and speed lines that must not end in a cut.
void FadeNearCellEdges(cairo_t* cr, const std::function<void()>& draw);

// Turns a drawn glow into one fit for additive blending: the colour falls off
// with the coverage, so the picture adds light the same way whether the
// blender weights it by alpha or not, and black adds nothing.
void MakeAdditive(Canvas& canvas);

// ---- shapes ---------------------------------------------------------------

// Strokes the current path (kept) with the ink outline of the given width on
// each side, then fills it with the current source.
void FillOutlined(cairo_t* cr, double outline);
// The same with the pattern as the fill, which it then destroys.
void FillOutlined(cairo_t* cr, cairo_pattern_t* fill, double outline);
// Strokes the current path `width` wide in the colour.
void Stroke(cairo_t* cr, double width, Rgb color, double alpha = 1.0);
// A limb or rod: a round-capped thick line with an ink outline and a lit
// gradient across it (light from the upper left of the final picture).
void Capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double width,
             Rgb color, double outline = 1.2);
// A vertical light gradient (top lighter) over the path's extents, as source.
void SetLitGradient(cairo_t* cr, double y0, double y1, Rgb color, double light = 0.35,
                    double shade = 0.3);
// Soft radial glow, white-hot at the centre, colour towards the rim.
void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb color,
                double alpha = 1.0, double core = 0.25);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Five- or more-pointed star path.
void StarPath(cairo_t* cr, double x, double y, int points, double outer, double inner,
              double rotation);

// ---- text -----------------------------------------------------------------

enum class Face { Gothic, Display };

// Picks the installed Japanese face once, warning clearly when none is found
// (the labels then fall back to their romanised text).
bool HaveJapaneseFont();
void SelectFace(cairo_t* cr, Face face, double size, bool bold = false);
// Japanese label, or its fallback when no Japanese face is installed.
const char* Jp(const char* japanese, const char* fallback);
double TextWidth(cairo_t* cr, const char* text);
// Text centred on (cx, baseline y), with an ink outline and a vertical
// gradient fill from top to bottom.
void DrawTitleText(cairo_t* cr, const char* text, Face face, double size, double cx,
                   double y, Rgb top, Rgb bottom, double outline, Rgb outlineColor = Pal::Ink);
// HUD text on a dark plate (stage.cpp): the boss names and stage titles.
void LabelImage(const char* path, int w, int h, const char* text, Face face, double size,
                Rgb top, Rgb bottom, double baseline);
// A boss's 64 x 60 portrait for the hit-point display (stage.cpp): the
// plate filled with the background, which it releases, and clipped to its
// inside for the face drawn next; the finish draws the rim and saves it.
Canvas StartPortrait(cairo_pattern_t* background);
void FinishPortrait(Canvas& c, Rgb rim, const char* path);
// The caption over a defeated boss (goals.cpp): the name, Japanese or its
// fallback, over a word of victory.
void VictoryCaption(const char* path, const char* name, const char* fallback);

// ---- randomness ----------------------------------------------------------

// Repeatable generator: every picture, sound and track seeds its own.
struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next();
  double Uniform();                       // 0..1
  double Range(double lo, double hi);     // lo..hi
};

// Draws f at x, and again one width to either side, so shapes that cross
// an edge come back in on the other side.
template <class F>
void Wrapped(double width, F f) {
  for (double off : {-width, 0.0, width}) f(off);
}

// Periodic height profile: a sum of sines whose periods divide the width,
// so the far right joins the far left without a seam.
struct Ridge {
  double base, amp;
  int k[4];
  double w[4], phase[4];
};
double RidgeHeight(const Ridge& r, double x, double width);
// The land under a ridge, filled with a vertical gradient down to height;
// jag roughens its edge by up to that many pixels, the same across the seam.
void FillRidge(cairo_t* cr, const Ridge& r, double width, double height, Rgb top, Rgb bottom,
               double jag = 0, uint64_t seed = 1);
// A band of haze, strongest at y and gone h above and below it.
void MistBand(cairo_t* cr, double width, double y, double h, Rgb c, double alpha);
// A pine in silhouette, four tiers of boughs over a short trunk, its tip h
// above the ground; spread is its width against its height and notch how deep
// the tiers cut in. The defaults are the first stage's; the moonlit forest's
// are slimmer and more ragged.
void Pine(cairo_t* cr, double x, double ground, double h, Rgb c, double spread = 0.36,
          double notch = 0.04);

constexpr double Pi = 3.14159265358979323846;
inline double Deg(double degrees) { return degrees * Pi / 180.0; }

// ---- geometry for the puppets ----------------------------------------------

struct Vec {
  double x, y;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
// Puppet angles are degrees from straight down, growing towards the front.
Vec Dir(double degrees);
double AngleOf(Vec v);

// The anchor: ring at the origin, shank along +y (player.cpp).
void DrawAnchorShape(cairo_t* cr, double size, Rgb metal);
// The swordsman facing right with the body centre at the origin: 0 standing,
// 1 mid-cleave, 2 whirling the anchor (player.cpp).
void DrawHeroPose(cairo_t* cr, int which);

// The game's dusk landscape, warmth 0..1 (stage.cpp); used again by the
// title and ending pictures so they share the stage's sky; with town, the castle
// town stands in front instead of the near ridges.
void DrawLandscape(cairo_t* cr, int width, int height, double warmth, uint64_t seed,
                   bool castle, double moonX, bool town = false, double moonY = 0.2);
void MakePlayerHud();

// ---- the families ----------------------------------------------------------

void MakePlayerPictures();
void MakeEnemyPictures();
void MakeEffectPictures();
void MakeScreenPictures();
void MakeStagePictures();
void MakeLaterStagePictures();  // stages.cpp
void MakeGoalPictures();        // goals.cpp: area-end markers
void MakeHazardPictures();      // hazards.cpp
void MakeIcons();
