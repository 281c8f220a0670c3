// Large fills drawn on two threads against the same fills drawn on one:
// the screen must come out identical to the byte, whichever thread drew
// which rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pixels.h"

namespace {

using namespace backend;

// Noise that differs from pixel to pixel, alpha included, so a row drawn
// from the wrong picture row or onto the wrong screen row shows.
std::vector<uint32_t> Noise(int count, uint32_t seed, uint32_t alphaMask) {
  std::vector<uint32_t> pixels(static_cast<size_t>(count));
  for (uint32_t& p : pixels) {
    seed = seed * 1664525u + 1013904223u;
    p = seed & (0x00FFFFFFu | alphaMask);
  }
  return pixels;
}

struct Fill {
  const char* what;
  PixelPoint corners[4];
  int count;
  PixelPaint paint;
};

TEST(SharedFills, DrawTheScreenOfOneThread) {
  constexpr int Width = 800, Height = 600, PictureSide = 96;
  std::vector<uint32_t> picture = Noise(PictureSide * PictureSide, 7, 0xFF000000u);
  // A third of the picture wholly transparent: the skipped groups too.
  for (int i = 0; i < PictureSide * PictureSide / 3; ++i) picture[static_cast<size_t>(i)] &= 0x00FFFFFFu;
  const PixelBuffer source{picture.data(), PictureSide, PictureSide, PictureSide};
  const PixelArea area{4, 2, 90, 94};
  const PixelPoint uv[4] = {{4, 2}, {90, 2}, {90, 94}, {4, 94}};
  const Fill fills[] = {
      {"scaled up, smoothed, added", {{-30.5f, 10.25f}, {700.5f, 10.25f}, {700.5f, 590.75f}, {-30.5f, 590.75f}},
       4, {PixelBlend::Add, true, 255, 200, 120, 150, true}},
      {"scaled up, smoothed, laid over", {{50, -40}, {850, -40}, {850, 640}, {50, 640}},
       4, {PixelBlend::Over, true, 255, 255, 255, 255, true}},
      {"mirrored, nearest, laid over, dimmed", {{780, 20}, {100, 20}, {100, 580}, {780, 580}},
       4, {PixelBlend::Over, true, 200, 160, 120, 255, false}},
      {"copied, alpha ignored", {{0, 0}, {800, 0}, {800, 600}, {0, 600}},
       4, {PixelBlend::Copy, false, 255, 255, 255, 255, false}},
      {"turned, over every edge", {{400, -200}, {1000, 300}, {400, 800}, {-200, 300}},
       4, {PixelBlend::Over, true, 255, 255, 255, 180, false}},
      {"a triangle, added", {{10, 590}, {400, 5}, {790, 590}, {}}, 3,
       {PixelBlend::Add, true, 255, 255, 255, 100, false}},
  };
  const std::vector<uint32_t> screen = Noise(Width * Height, 3, 0);
  for (const Fill& fill : fills) {
    std::vector<uint32_t> alone = screen, shared = screen;
    SetSharedFills(false);
    FillPolygon(PixelBuffer{alone.data(), Width, Height, Width}, source, area, fill.corners, uv,
                fill.count, fill.paint);
    SetSharedFills(true);
    // Several times over: which thread takes which rows varies from run to run.
    for (int round = 0; round < 4; ++round) {
      shared = screen;
      FillPolygon(PixelBuffer{shared.data(), Width, Height, Width}, source, area, fill.corners, uv,
                  fill.count, fill.paint);
      ASSERT_EQ(alone, shared) << fill.what << ", round " << round;
    }
    EXPECT_NE(alone, screen) << fill.what << " drew nothing";
  }
}

}  // namespace
