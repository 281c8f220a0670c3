// The software screen's own drawing of scaled, turned and mirrored pictures
// against SDL's renderer drawing the same calls, on the game's own
// pictures; and the choice of the window's drawing path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "screen_check.h"

namespace {

constexpr double QuarterTurn = 1.5707963267948966;

struct Scene {
  const char* what;
  const char* picture;
  int blend, value;   // SetBlend
  int r, g, b;        // SetBrightness
  int filter;         // SetFiltering
  std::function<void(int32_t)> draw;
  int tolerance;  // per channel
  int reach;      // pixels a match may lie away
  int stray;      // pixels that may match nothing: corners SDL cut short
};

// Upright draws land on the same pixels as SDL's; smoothing differs in
// rounding only, and SDL's stretch without smoothing takes its nearest
// pixel a step apart. A turned picture may sit a pixel or two off SDL's (SDL
// cuts its corners to whole pixels first), so each pixel must match one
// within two pixels of it.
const Scene Scenes[] = {
    {"mirrored at its size, cut out", "dat/img/enemy/eb01.png", 0, 0, 255, 255, 255, 0,
     [](int32_t p) { DrawImageRotated(200, 150, 1.0, 0.0, p, 1, 1); }, 2, 0, 0},
    {"mirrored part, dimmed", "dat/img/enemy/yoroi.png", 0, 0, 200, 160, 120, 0,
     [](int32_t p) { DrawImagePart(100, 100, 10, 5, 60, 50, p, 1, 1); }, 2, 0, 0},
    {"scaled up, additive, over the left and bottom edges", "dat/img/eff/baku_eff.png", 2, 150,
     255, 255, 255, 1,
     [](int32_t p) {
       DrawImageRotatedF(10.3f, 560.6f, 2.7, 0.0, p, 1, 0);
       DrawImageRotatedF(60.0f, 540.0f, 1.9, 0.0, p, 1, 1);
     },
     6, 0, 0},
    {"scaled down, alpha blended", "dat/img/eff/baku_eff.png", 1, 180, 255, 255, 255, 1,
     [](int32_t p) { DrawImageRotatedF(400.5f, 300.25f, 0.4, 0.0, p, 1, 0); }, 6, 0, 0},
    {"scaled up, additive, tinted, over the top and right edges", "dat/img/eff/baku_eff.png", 2,
     90, 255, 200, 120, 1,
     [](int32_t p) {
       DrawImageRotatedF(780.4f, 20.7f, 3.3, 0.0, p, 1, 0);
       DrawImageRotatedF(700.0f, 300.0f, 1.0, 0.0, p, 1, 1);
     },
     6, 0, 0},
    {"scaled up, alpha blended, mirrored over every edge", "dat/img/eff/ring_eff1.png", 1, 200,
     180, 255, 255, 1, [](int32_t p) { DrawImageRotatedF(400.0f, 300.0f, 9.0, 0.0, p, 1, 1); }, 6,
     0, 0},
    {"scaled, its alpha ignored, additive and copied", "dat/img/eff/baku_eff.png", 2, 120, 255,
     255, 255, 1,
     [](int32_t p) {
       DrawImageRotatedF(200.0f, 200.0f, 1.6, 0.0, p, 0, 0);
       SetBlend(0, 0);
       DrawImageRotatedF(600.0f, 420.0f, 1.3, 0.0, p, 0, 1);
     },
     6, 0, 0},
    {"at its size, laid over, at each edge", "dat/img/enemy/yoroi.png", 0, 0, 255, 255, 255, 0,
     [](int32_t p) {
       DrawImageRotated(400, 300, 1.0, 0.0, p, 1, 0);
       DrawImageRotated(5, 300, 1.0, 0.0, p, 1, 0);
       DrawImageRotated(795, 300, 1.0, 0.0, p, 1, 1);
       DrawImageRotated(400, 3, 1.0, 0.0, p, 1, 0);
       DrawImageRotated(400, 597, 1.0, 0.0, p, 1, 1);
     },
     2, 0, 0},
    // The knight's dark rim is one pixel wide between light ones, so where
    // SDL's nearest pick falls a step apart a pixel or two has no like within
    // reach.
    {"scaled without smoothing, mirrored", "dat/img/enemy/yoroi.png", 1, 220, 255, 255, 255, 0,
     [](int32_t p) { DrawImageRotatedF(300.0f, 250.0f, 2.5, 0.0, p, 1, 1); }, 2, 1, 2},
    // The shot's white core touches its dark ring, so a pixel of SDL's
    // rounding there has nothing alike within reach.
    {"a quarter turn, nearest", "dat/img/enemy/eb01.png", 0, 0, 255, 255, 255, 1,
     [](int32_t p) { DrawImageRotated(300, 300, 2.0, QuarterTurn, p, 1, 0); }, 8, 2, 24},
    {"turned, additive", "dat/img/enemy/eb01.png", 2, 200, 255, 255, 255, 1,
     [](int32_t p) {
       for (int i = 0; i < 8; ++i) DrawImageRotatedF(100.0f + 60 * i, 400.0f, 1.0, 0.4 * i, p, 1, 0);
     },
     8, 2, 40},
    {"turned, laid over, across the top and right edges", "dat/img/enemy/yoroi.png", 0, 0, 255,
     255, 255, 0,
     [](int32_t p) {
       DrawImageRotatedF(790.0f, 300.0f, 1.5, 0.7, p, 1, 0);
       DrawImageRotatedF(400.0f, 8.0f, 1.5, 2.2, p, 1, 1);
     },
     8, 2, 60},
    {"a beam quad, opaque, additive", "dat/img/eff/orba_issen4.png", 2, 255, 255, 255, 255, 1,
     [](int32_t p) {
       DrawImageQuad(100.0f, 100.0f, 700.0f, 180.0f, 690.0f, 255.0f, 90.0f, 175.0f, p, 0);
     },
     8, 2, 0},
    // A picture without alpha laid over at full strength is copied; the
    // same pixels as SDL's blend, to the last bit.
    {"a block without alpha, cut out and laid over, at the edges", "dat/img/stage1/block2.png", 1,
     255, 255, 255, 255, 0,
     [](int32_t p) {
       DrawImage(-30, -20, p, 1);
       DrawImage(300, 200, p, 1);
       SetBlend(0, 0);
       DrawImage(760, 570, p, 1);
     },
     0, 0, 0},
    {"a block without alpha, dimmed and half blended", "dat/img/stage1/block2.png", 1, 128, 200,
     180, 255, 0,
     [](int32_t p) {
       DrawImage(300, 200, p, 1);
       SetBlend(0, 0);
       DrawImage(500, 200, p, 1);
     },
     0, 0, 0},
};

std::vector<uint32_t> DrawScene(const Scene& scene, bool own) {
  SetOwnDrawing(own ? 1 : 0);
  std::vector<uint32_t> screen(800 * 600);
  const int32_t picture = LoadImageFile(scene.picture, 0);
  EXPECT_GT(picture, 0) << scene.picture;
  // A grey ramp underneath, so blends have something to mix with.
  for (int x = 0; x < 800; x += 8) DrawRect(x, 0, x + 8, 600, MakeColor(x / 4, 64, 255 - x / 4), 1);
  SetBlend(scene.blend, scene.value);
  SetBrightness(scene.r, scene.g, scene.b);
  SetFiltering(scene.filter);
  scene.draw(picture);
  SetBlend(0, 0);
  SetBrightness(255, 255, 255);
  SetFiltering(0);
  EXPECT_EQ(ReadScreenPixels(screen.data()), 0);
  SetOwnDrawing(1);
  return screen;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int s = 0; s <= 16; s += 8) most = std::max(most, std::abs(int(a >> s & 255) - int(b >> s & 255)));
  return most;
}

// Pixels of `got` with no pixel of `want` within reach and tolerance.
int Unmatched(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int reach,
              int tolerance) {
  int unmatched = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int wx = x + dx, wy = y + dy;
          found = wx >= 0 && wx < 800 && wy >= 0 && wy < 600 &&
                  ChannelDifference(got[y * 800 + x], want[wy * 800 + wx]) <= tolerance;
        }
      }
      unmatched += found ? 0 : 1;
    }
  }
  return unmatched;
}

TEST(OwnDrawing, MatchesSdlsRendererWithinRounding) {
  ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
  for (const Scene& scene : Scenes) {
    const std::vector<uint32_t> sdl = DrawScene(scene, false);
    const std::vector<uint32_t> own = DrawScene(scene, true);
    Scene empty = scene;
    empty.draw = [](int32_t) {};
    const std::vector<uint32_t> ground = DrawScene(empty, true);
    int drawn = 0;
    for (size_t i = 0; i < own.size(); ++i) drawn += own[i] != ground[i];
    EXPECT_GT(drawn, 100) << scene.what << ": the scene draws nothing";
    EXPECT_LE(Unmatched(own, sdl, scene.reach, scene.tolerance), scene.stray) << scene.what;
    EXPECT_LE(Unmatched(sdl, own, scene.reach, scene.tolerance), scene.stray) << scene.what;
  }
  PlatformEnd();
}

TEST(RendererChoice, SoftwareRasterizersAndMissingOpenGlTakeTheSoftwarePath) {
  struct Case {
    int asked;
    const char* gl;
    int want;
  };
  const Case cases[] = {
      {RendererAuto, nullptr, RendererSoftware},
      {RendererAuto, "llvmpipe (LLVM 15.0.7, 256 bits)", RendererSoftware},
      {RendererAuto, "softpipe", RendererSoftware},
      {RendererAuto, "Mesa OffScreen / Software Rasterizer", RendererSoftware},
      {RendererAuto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererGpu},
      {RendererAuto, "AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.7)", RendererGpu},
      {RendererAuto, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", RendererGpu},
      // An override wins either way.
      {RendererGpu, "llvmpipe (LLVM 15.0.7, 256 bits)", RendererGpu},
      {RendererGpu, nullptr, RendererGpu},
      {RendererSoftware, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", RendererSoftware},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseRenderer(c.asked, c.gl), c.want) << (c.gl ? c.gl : "no OpenGL");
  }
}

// The start-up question is asked in Japanese; its buttons must not answer
// in English.
TEST(StartUpQuestion, ButtonsAnswerInJapanese) {
  EXPECT_STREQ(QuestionButtonLabel(1), "はい");
  EXPECT_STREQ(QuestionButtonLabel(0), "いいえ");
}

}  // namespace
