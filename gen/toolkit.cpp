/*
 * Drawing toolkit over cairo for generated images. Colour and gradient helpers feed the shape,
 * text and landscape painters. Canvases are drawn, optionally post-processed per pixel, then
 * written as PNG under a settable output folder with a shared success count. DrawCells lays out
 * sheet cells side by side and publishes the active cell in CurrentCell, which FadeNearCellEdges
 * reads while a cell callback runs. Font families are chosen once from the fontconfig list and
 * cached. A xorshift Rng drives seeded jag in the terrain.
 */
#include "toolkit.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

// ---- colours ------------------------------------------------------------

Rgb Mix(Rgb a, Rgb b, double t) {
  // Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0..1
  // extrapolate.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Pal::White, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Pal::Ink, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const Stop& s : stops) AddStop(p, s.offset, s.color, s.alpha);
  return p;
}

void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                          std::initializer_list<Stop> stops) {
  // The pattern spans only y to y + h, so the colour changes top to bottom and is constant across
  // x.
  cairo_pattern_t* g = LinearGradient(0, y, 0, y + h, stops);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void SoftBar(cairo_t* cr, double width, std::initializer_list<Stop> across, double y0,
             double y1, double peak) {
  // The colour runs across the full width, and a vertical mask peaking at alpha peak midway
  // between y0 and y1 limits where it shows. The mask covers the whole clip, so nothing outside
  // y0..y1 is painted.
  cairo_pattern_t* colour = LinearGradient(0, 0, width, 0, across);
  cairo_pattern_t* fade = LinearGradient(
      0, y0, 0, y1, {{0, Pal::White, 0}, {0.5, Pal::White, peak}, {1, Pal::White, 0}});
  cairo_set_source(cr, colour);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(colour);
  cairo_pattern_destroy(fade);
}

// ---- canvases -------------------------------------------------------------

namespace {
std::string Folder = "dat";
// Count of files written successfully, incremented from SaveCanvas.
std::atomic<int> Written{0};
// Serialises directory creation in OutputPath.
std::mutex FolderLock;
}  // namespace

void SetOutputFolder(const std::string& folder) { Folder = folder; }

// Creates the parent directories on demand: "a/b.png" with the default folder yields "dat/a/b.png"
// and creates dat/a.
std::string OutputPath(const std::string& path) {
  std::string full = Folder + "/" + path;
  std::lock_guard<std::mutex> hold(FolderLock);
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  return full;
}

int CountWrittenFiles() { return Written.load(); }
void CountWrittenFile() { ++Written; }

Canvas NewCanvas(int width, int height, bool opaque) {
  Canvas c;
  c.width = width;
  c.height = height;
  // Opaque canvases use RGB24 and have no alpha channel, so AddHalo and MakeAdditive, which read
  // the top byte as alpha, need the ARGB32 form.
  c.surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                         width, height);
  c.cr = cairo_create(c.surface);
  cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  return c;
}

// Nulls both pointers, so a second call does nothing.
void FreeCanvas(Canvas& canvas) {
  if (canvas.cr) cairo_destroy(canvas.cr);
  if (canvas.surface) cairo_surface_destroy(canvas.surface);
  canvas.cr = nullptr;
  canvas.surface = nullptr;
}

// The surface is flushed before the PNG is read from it. The canvas is freed whether or not the
// write succeeded, so it cannot be used afterwards.
void SaveCanvas(Canvas& canvas, const std::string& path) {
  cairo_surface_flush(canvas.surface);
  std::string full = OutputPath(path);
  cairo_status_t status = cairo_surface_write_to_png(canvas.surface, full.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "datagen: cannot write %s: %s\n", full.c_str(),
                 cairo_status_to_string(status));
  } else {
    CountWrittenFile();
  }
  FreeCanvas(canvas);
}

namespace {
// The cell DrawSheet is drawing, in device pixels, for FadeNearCellEdges.
struct {
  // The cell's device x offset, width and height. on is true only while a DrawCells callback runs.
  double x = 0, w = 0, h = 0;
  bool on = false;
} CurrentCell;
}  // namespace

namespace {
// Cells sit side by side in one row: 4 cells of width 64 give a 256-pixel sheet, with cell 2
// starting at x = 128. Each callback sees its cell's origin at 0,0 and is clipped to it.
// save/restore undo the translation and the clip.
Canvas DrawCells(int cells, int w, int h, const std::function<void(cairo_t*, int cell)>& draw) {
  Canvas c = NewCanvas(cells * w, h);
  for (int i = 0; i < cells; ++i) {
    cairo_save(c.cr);
    cairo_translate(c.cr, i * w, 0);
    cairo_rectangle(c.cr, 0, 0, w, h);
    cairo_clip(c.cr);
    CurrentCell = {static_cast<double>(i * w), static_cast<double>(w), static_cast<double>(h), true};
    draw(c.cr, i);
    CurrentCell.on = false;
    cairo_restore(c.cr);
  }
  return c;
}

void AddHalo(Canvas& canvas, int cellW, const Halo& halo) {
  cairo_surface_flush(canvas.surface);
  unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  int stride = cairo_image_surface_get_stride(canvas.surface);
  int w = canvas.width, h = canvas.height;
  std::vector<double> alpha(static_cast<size_t>(w * h));
  // Snapshot of every alpha before any pixel changes, so halo written into one pixel never feeds
  // its neighbours.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      alpha[y * w + x] = (reinterpret_cast<uint32_t*>(data + y * stride)[x] >> 24) / 255.0;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // the cell's border stays clear, as the figures keep off it
      int cx = x % cellW;
      if (cx < 2 || cx >= cellW - 2 || y < 2 || y >= h - 2) continue;
      // the strongest solid neighbour in the same cell, diagonals a little weaker
      double near = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || ny >= h || nx / cellW != x / cellW)
            continue;
          // A solid orthogonal neighbour counts 1.0, and a diagonal one only 0.7.
          near = std::max(near, alpha[ny * w + nx] * (dx && dy ? 0.7 : 1.0));
        }
      }
      // Neighbour coverage below 0.5 adds nothing. 1.0 gives full halo.alpha, while a lone
      // diagonal gives (0.7 - 0.5) * 2 = 0.4. The (1 - own alpha) factor keeps solid pixels
      // untouched.
      double a = std::clamp((near - 0.5) * 2, 0.0, 1.0) * halo.alpha * (1 - alpha[y * w + x]);
      if (a <= 0) continue;
      // under the pixel: premultiplied, so the halo only fills what it leaves
      uint32_t p = row[x];
      // Adds the halo colour times a onto each premultiplied channel, rounding and capping at 255.
      auto add = [&](int shift, double c) {
        return static_cast<uint32_t>(std::min(255.0, (p >> shift & 255) + 255 * c * a + 0.5))
               << shift;
      };
      row[x] = add(24, 1) | add(16, halo.colour.r) | add(8, halo.colour.g) | add(0, halo.colour.b);
    }
  }
  // Tells cairo the pixels changed behind its back.
  cairo_surface_mark_dirty(canvas.surface);
}
}  // namespace

void DrawSheet(const std::string& path, int cells, int w, int h,
               const std::function<void(cairo_t*, int cell)>& draw, const Halo* halo) {
  Canvas c = DrawCells(cells, w, h, draw);
  // halo may be null for a sheet without outline glow.
  if (halo) AddHalo(c, w, *halo);
  SaveCanvas(c, path);
}

void DrawAdditiveSheet(const std::string& path, int cells, int w, int h,
                       const std::function<void(cairo_t*, int cell)>& draw) {
  Canvas c = DrawCells(cells, w, h, draw);
  MakeAdditive(c);
  SaveCanvas(c, path);
}

void FadeNearCellEdges(cairo_t* cr, const std::function<void()>& draw) {
  // Outside a DrawCells callback there is no cell to fade against, so it draws plainly.
  if (!CurrentCell.on) {
    draw();
    return;
  }
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  // a mask that is clear on the border and opaque from FadeWidth inside it
  constexpr double FadeWidth = 8;
  int w = static_cast<int>(CurrentCell.w), h = static_cast<int>(CurrentCell.h);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance to the nearest cell edge minus 1.5. The outermost pixels stay fully clear and
      // full opacity starts 9.5 pixels in. x = 5 in a 64-pixel cell gives 3.5 / 8, stored as 111.
      double d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) - 1.5;
      data[y * stride + x] = static_cast<unsigned char>(255 * std::clamp(d / FadeWidth, 0.0, 1.0));
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  // The mask is in device pixels, so the identity matrix cancels the cell translation and any
  // caller transform before placing it at the cell's x.
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask, CurrentCell.x, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void MakeAdditive(Canvas& canvas) {
  cairo_surface_flush(canvas.surface);
  unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  int stride = cairo_image_surface_get_stride(canvas.surface);
  for (int y = 0; y < canvas.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < canvas.width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // Premultiplied storage: scaling the colour by alpha once more makes
      // the unpremultiplied colour itself fade with the coverage.
      uint32_t r = ((p >> 16) & 255) * a / 255;
      uint32_t g = ((p >> 8) & 255) * a / 255;
      uint32_t b = (p & 255) * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(canvas.surface);
}

// ---- shapes ---------------------------------------------------------------

void FillOutlined(cairo_t* cr, double outline) {
  cairo_pattern_t* fill = cairo_get_source(cr);
  // Holds an extra reference, since cairo_restore and set_source may release the current source
  // while it is still needed for the fill.
  cairo_pattern_reference(fill);
  if (outline > 0) {
    cairo_save(cr);
    SetColor(cr, Pal::Ink);
    // Twice the width because half the stroke lies inside the path and the fill then covers that
    // half. The visible outline is outline pixels wide.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

void FillOutlined(cairo_t* cr, cairo_pattern_t* fill, double outline) {
  cairo_set_source(cr, fill);
  FillOutlined(cr, outline);
  // Takes ownership of fill. cairo_set_source keeps its own reference, so the pattern lives until
  // the fill is done.
  cairo_pattern_destroy(fill);
}

void Stroke(cairo_t* cr, double width, Rgb color, double alpha) {
  SetColor(cr, color, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double width,
             Rgb color, double outline) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  if (outline > 0) {
    SetColor(cr, Pal::Ink);
    // The ink stroke is wider than the body by outline on each side, and the body stroke then
    // covers its middle.
    cairo_set_line_width(cr, width + outline * 2);
    cairo_stroke_preserve(cr);
  }
  // Gradient across the limb: its lit edge faces up.
  double dx = x2 - x1, dy = y2 - y1;
  double len = std::max(1e-6, std::hypot(dx, dy));
  double nx = -dy / len, ny = dx / len;
  // Flips the normal so it points up on screen (ny ≤ 0). Vertical limbs keep nx = -1, so they are
  // lit on the left. A limb from (0,0) to (10,0) has normal (0,-1), and its gradient starts above
  // the line.
  if (ny > 0 || (ny == 0 && nx > 0)) {
    nx = -nx;
    ny = -ny;
  }
  double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  cairo_pattern_t* g = cairo_pattern_create_linear(mx + nx * width / 2, my + ny * width / 2,
                                                   mx - nx * width / 2, my - ny * width / 2);
  AddStop(g, 0.0, Lighter(color, 0.35));
  AddStop(g, 0.45, color);
  AddStop(g, 1.0, Darker(color, 0.35));
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void SetLitGradient(cairo_t* cr, double y0, double y1, Rgb color, double light, double shade) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0.0, Lighter(color, light));
  AddStop(g, 0.5, color);
  AddStop(g, 1.0, Darker(color, shade));
  cairo_set_source(cr, g);
  // The context keeps its own reference, so releasing this one leaves the source in place.
  cairo_pattern_destroy(g);
}

void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha,
                double core) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  AddStop(g, 0.0, Pal::White, alpha);
  AddStop(g, core, Lighter(color, 0.4), alpha * 0.9);
  // Capped at 0.95 so this stop stays before the transparent edge stop. core 0.2 puts it at 0.5.
  AddStop(g, std::min(0.95, core + 0.3), color, alpha * 0.45);
  AddStop(g, 1.0, color, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, radius, 0, 2 * Pi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Begins a fresh sub-path so no line joins it to the current point. The corners go clockwise
  // from top-right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
  cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double x, double y, int points, double outer, double inner,
              double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between outer and inner radius, pi/points apart. Five points give ten
    // vertices 36° apart. Rotation 0 puts the first tip on +x.
    double a = rotation + i * Pi / points;
    double r = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// ---- text -----------------------------------------------------------------

namespace {

// True when fontconfig has this family and it covers kana.
bool HasFamilyWithKana(const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
  // Lists installed fonts matching the family and asks only for family and charset. The set may be
  // null.
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  bool found = false;
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    FcCharSet* chars = nullptr;
    // The family qualifies if any of its fonts holds both code points.
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x30A2))
      found = true;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

struct Faces {
  const char* gothic = nullptr;
  const char* display = nullptr;
};

const Faces& PickFaces() {
  // Runs on the first call only. The first listed family with kana wins for each role. display
  // falls back to the gothic choice, and both stay null when none is found.
  static Faces faces = [] {
    Faces f;
    FcInit();
    const char* gothics[] = {"IPAPGothic", "IPAGothic"};
    const char* displays[] = {"IPAPMincho", "IPAMincho"};
    for (const char* name : gothics)
      if (!f.gothic && HasFamilyWithKana(name)) f.gothic = name;
    for (const char* name : displays)
      if (!f.display && HasFamilyWithKana(name)) f.display = name;
    if (!f.display) f.display = f.gothic;
    if (!f.gothic) {
      std::fprintf(stderr,
                   "datagen: warning: no Japanese font found (install fonts-ipafont-gothic); "
                   "menu labels are drawn with romanised text instead\n");
    }
    return f;
  }();
  return faces;
}

}  // namespace

bool HaveJapaneseFont() { return PickFaces().gothic != nullptr; }

const char* Jp(const char* japanese, const char* fallback) {
  return HaveJapaneseFont() ? japanese : fallback;
}

void SelectFace(cairo_t* cr, Face face, double size, bool bold) {
  const Faces& f = PickFaces();
  const char* name = face == Face::Display ? f.display : f.gothic;
  // With no suitable family, cairo's generic sans-serif is used.
  if (!name) name = "sans-serif";
  cairo_select_font_face(cr, name, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing with hinting and metric hinting off: glyph outlines and advances are not
  // snapped to pixels, so widths scale with size.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const char* text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Returns the pen advance, not the inked extent, so trailing spaces count.
  return e.x_advance;
}

void DrawTitleText(cairo_t* cr, const char* text, Face face, double size, double cx,
                   double y, Rgb top, Rgb bottom, double outline, Rgb outlineColor) {
  cairo_save(cr);
  SelectFace(cr, face, size);
  double w = TextWidth(cr, text);
  cairo_new_path(cr);
  // Centres the advance width on cx, with y as the baseline.
  cairo_move_to(cr, cx - w / 2, y);
  cairo_text_path(cr, text);
  if (outline > 0) {
    SetColor(cr, outlineColor);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
  }
  // The gradient runs from 0.85 × size above the baseline to 0.1 × size below, so top and bottom
  // land near the glyph tops and the baseline.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.85, 0, y + size * 0.1);
  AddStop(g, 0.0, top);
  AddStop(g, 1.0, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// ---- geometry -------------------------------------------------------------

Vec Dir(double degrees) { return {std::sin(Deg(degrees)), std::cos(Deg(degrees))}; }
// atan2 takes x first, so (0,1) gives 0 and (1,0) gives 90 degrees.
double AngleOf(Vec v) { return std::atan2(v.x, v.y) * 180.0 / Pi; }

// ---- randomness ----------------------------------------------------------

uint32_t Rng::Next() {
  // xorshift64*: small, fast and the same on every machine.
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  // Multiplies the scrambled state and keeps the high 32 bits.
  return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

// Divides by 2^32, so the result lies in [0, 1).
double Rng::Uniform() { return Next() / 4294967296.0; }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

double RidgeHeight(const Ridge& r, double x, double width) {
  double h = 0;
  // With whole-number k[i] each term completes whole cycles over width, giving the same height at
  // x = 0 and x = width.
  for (int i = 0; i < 4; ++i) h += r.w[i] * std::sin(2 * Pi * r.k[i] * x / width + r.phase[i]);
  // Subtracted because y grows downward, so a larger sum raises the ridge.
  return r.base - r.amp * h;
}

void FillRidge(cairo_t* cr, const Ridge& r, double width, double height, Rgb top, Rgb bottom,
               double jag, uint64_t seed) {
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, height);
  // One noise value per 8 pixels, linearly interpolated at every 4-pixel path step. The same seed
  // gives the same jag.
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
  // The gradient starts at base - 2 × amp, above the ridge's reach, and ends at height.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, r.base - r.amp * 2, 0, height);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void MistBand(cairo_t* cr, double width, double y, double h, Rgb c, double alpha) {
  // Alpha peaks at y and fades to zero at y ± h, across the full width.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h, 0, y + h);
  AddStop(g, 0, c, 0);
  AddStop(g, 0.5, c, alpha);
  AddStop(g, 1, c, 0);
  cairo_rectangle(cr, 0, y - h, width, 2 * h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Pine(cairo_t* cr, double x, double ground, double h, Rgb c, double spread, double notch) {
  const double w = h * spread;
  cairo_new_path(cr);
  cairo_move_to(cr, x, ground - h);
  for (int tier = 0; tier < 4; ++tier) {
    // Four tiers, each a quarter of h lower, with half-widths 0.45, 0.65, 0.85 and 1.05 × w. With
    // h = 100 and spread 0.5, tier 0 reaches x + 22.5 at ground - 75.
    const double y = ground - h + h * 0.25 * (tier + 1);
    const double tw = w * (0.45 + tier * 0.2);
    cairo_line_to(cr, x + tw, y);
    // Steps back in to 0.45 of the tier width and up by h × notch, forming the notch before the
    // next tier.
    cairo_line_to(cr, x + tw * 0.45, y - h * notch);
  }
  // The trunk is ±0.08 × w at the ground. The second loop mirrors the tiers on the left, bottom to
  // top.
  cairo_line_to(cr, x + w * 0.08, ground);
  cairo_line_to(cr, x - w * 0.08, ground);
  for (int tier = 3; tier >= 0; --tier) {
    const double y = ground - h + h * 0.25 * (tier + 1);
    const double tw = w * (0.45 + tier * 0.2);
    cairo_line_to(cr, x - tw * 0.45, y - h * notch);
    cairo_line_to(cr, x - tw, y);
  }
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill(cr);
}
