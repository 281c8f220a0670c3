// How well each enemy, shot and hazard stands out from each stage as it is
// played: the picture's first cell laid over frames of the stage (dumped by
// the game, FRAMES/stageN-1.png to stageN-8.png) at a grid of places, and at each the mean difference between the luminance of each
// pixel of its rim (opaque pixels within RimWidth of its edge, as laid over)
// and the mean luminance of the background just outside it (within
// RimWidth). Prints, per stage and picture, the mean of
// that difference over the places and its tenth percentile (the worst tenth
// of places), in luminance steps of 0..255. Pictures the game adds to the
// screen are added here too. Each boss is laid over its own stage.
//   contrast DATDIR FRAMES
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int RimWidth = 3;
constexpr int StageCount = 5;

struct Picture {
  const char* name;
  const char* path;
  int cellWidth, cellHeight;  // 0: the whole picture
  int stageOnly;              // 0 every stage, else that stage alone
  bool additive = false;      // the game adds it to the screen
};

const Picture Pictures[] = {
    {"player", "img/char/m00.png", 80, 80, 0},
    {"fairy 1", "img/enemy/yousei1.png", 64, 64, 0},
    {"fairy 2", "img/enemy/yousei2.png", 64, 64, 0},
    {"fairy 3", "img/enemy/yousei3.png", 64, 64, 0},
    {"armour", "img/enemy/yoroi.png", 180, 160, 0},
    {"enemy shot", "img/enemy/eb01.png", 0, 0, 0},
    {"knife", "img/stage2/naifu.png", 0, 0, 2},
    {"iron ball", "img/stage4/tekkyuu.png", 0, 0, 4},
    {"lava blob", "img/stage4/yougan.png", 0, 0, 4},
    {"light shot", "img/stage5/ub00.png", 0, 0, 5},
    {"rock", "img/stage5/iwa.png", 0, 0, 5},
    {"wind gust", "img/eff/wind.png", 0, 0, 3, true},
    {"boss 1", "img/stage1/k00.png", 80, 80, 1},
    {"boss 2", "img/stage2/teishi.png", 80, 80, 2},
    {"boss 3", "img/stage3/teishi.png", 80, 80, 3},
    {"boss 4", "img/stage4/teishi.png", 80, 80, 4},
    {"boss 5", "img/stage5/teishi.png", 100, 100, 5},
};

constexpr int FramesPerStage = 8;

struct Image {
  int width = 0, height = 0;
  std::vector<float> r, g, b, a;  // straight (not premultiplied), 0..1
};

bool Load(const std::string& path, Image& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "contrast: cannot read %s\n", path.c_str());
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  out.width = cairo_image_surface_get_width(s);
  out.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(s);
  const size_t n = static_cast<size_t>(out.width) * out.height;
  out.r.resize(n);
  out.g.resize(n);
  out.b.resize(n);
  out.a.resize(n);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const float a = alpha ? ((p >> 24) & 255) / 255.0f : 1.0f;
      const size_t i = static_cast<size_t>(y) * out.width + x;
      out.a[i] = a;
      const float k = a > 0 ? 1.0f / (255.0f * a) : 0.0f;
      out.r[i] = ((p >> 16) & 255) * k;
      out.g[i] = ((p >> 8) & 255) * k;
      out.b[i] = (p & 255) * k;
    }
  }
  cairo_surface_destroy(s);
  return true;
}

float Luma(float r, float g, float b) { return 255.0f * (0.2126f * r + 0.7152f * g + 0.0722f * b); }

// Distance (in 8-neighbour steps, up to RimWidth + 1) of each pixel to the
// nearest pixel on the other side of the picture's edge.
std::vector<int> EdgeDistance(const std::vector<char>& solid, int w, int h) {
  std::vector<int> d(solid.size(), RimWidth + 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const char mine = solid[y * w + x];
      for (int dy = -RimWidth; dy <= RimWidth; ++dy) {
        for (int dx = -RimWidth; dx <= RimWidth; ++dx) {
          const int nx = x + dx, ny = y + dy;
          const char other = nx < 0 || ny < 0 || nx >= w || ny >= h ? 0 : solid[ny * w + nx];
          if (other != mine) {
            const int k = std::max(std::abs(dx), std::abs(dy));
            d[y * w + x] = std::min(d[y * w + x], k);
          }
        }
      }
    }
  }
  return d;
}

struct Figures {
  double mean, worstTenth;
};

Figures Measure(const Image& pic, int cw, int ch, bool additive, const Image* backs) {
  // A margin of transparent pixels round the cell holds the outer rim.
  const int m = RimWidth + 1;
  const int w = cw + 2 * m, h = ch + 2 * m;
  std::vector<char> solid(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < ch; ++y) {
    for (int x = 0; x < cw; ++x) solid[(y + m) * w + x + m] = pic.a[y * pic.width + x] >= 0.5f;
  }
  const std::vector<int> dist = EdgeDistance(solid, w, h);
  std::vector<double> samples;
  std::vector<float> inLuma;
  for (int f = 0; f < FramesPerStage; ++f) {
  const Image& back = backs[f];
  for (int py = 0; py + h <= back.height; py += 37) {
    for (int px = 0; px + w <= back.width; px += 53) {
      double outSum = 0;
      int outCount = 0;
      inLuma.clear();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int i = y * w + x;
          if (dist[i] > RimWidth) continue;
          const size_t bi = static_cast<size_t>(py + y) * back.width + px + x;
          if (solid[i]) {
            const size_t pi = static_cast<size_t>(y - m) * pic.width + x - m;
            const float a = pic.a[pi];
            const float keep = additive ? 1 : 1 - a;
            inLuma.push_back(Luma(std::min(1.0f, pic.r[pi] * a + back.r[bi] * keep),
                                  std::min(1.0f, pic.g[pi] * a + back.g[bi] * keep),
                                  std::min(1.0f, pic.b[pi] * a + back.b[bi] * keep)));
          } else {
            outSum += Luma(back.r[bi], back.g[bi], back.b[bi]);
            outCount += 1;
          }
        }
      }
      if (inLuma.empty() || !outCount) continue;
      // Each rim pixel against the ground round it: a rim of two tones
      // counts the one that stands out, not their average.
      const double out = outSum / outCount;
      double sum = 0;
      for (float l : inLuma) sum += std::fabs(l - out);
      samples.push_back(sum / inLuma.size());
    }
  }
  }
  if (samples.empty()) return {0, 0};
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  return {sum / samples.size(), samples[samples.size() / 10]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contrast DATDIR FRAMES\n");
    return 2;
  }
  const std::string dat = std::string(argv[1]) + "/";
  static Image backs[StageCount][FramesPerStage];
  for (int s = 0; s < StageCount; ++s) {
    for (int f = 0; f < FramesPerStage; ++f) {
      const std::string frame = std::string(argv[2]) + "/stage" + std::to_string(s + 1) + "-" +
                                std::to_string(f + 1) + ".png";
      if (!Load(frame, backs[s][f])) return 1;
    }
  }
  std::printf("%-12s", "picture");
  for (int s = 0; s < StageCount; ++s) std::printf("  stage %d mean/p10", s + 1);
  std::printf("\n");
  for (const Picture& p : Pictures) {
    Image pic;
    if (!Load(dat + p.path, pic)) return 1;
    const int cw = p.cellWidth ? p.cellWidth : pic.width;
    const int ch = p.cellHeight ? p.cellHeight : pic.height;
    std::printf("%-12s", p.name);
    for (int s = 0; s < StageCount; ++s) {
      if (p.stageOnly && p.stageOnly != s + 1) {
        std::printf("  %15s", "-");
        continue;
      }
      const Figures f = Measure(pic, cw, ch, p.additive, backs[s]);
      std::printf("  %8.1f /%5.1f", f.mean, f.worstTenth);
    }
    std::printf("\n");
  }
  return 0;
}
