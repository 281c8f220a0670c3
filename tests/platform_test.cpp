// The SDL back end, headless: draws land in the software target and are read
// back pixel by pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keymap.h"
#include "platform/platform.h"
#include "stage_test_files.h"

namespace {

// Pixels are 0xAARRGGBB, as ReadScreenPixels returns them through At.
constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF,
                   Black = 0xFF000000;

// ---- tiny fixtures written by hand ---------------------------------------

uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  // The bitwise CRC-32 with the reflected polynomial 0xEDB88320 that PNG chunks use. The caller
  // inverts the result.
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc;
}

// PNG stores its lengths and sizes most significant byte first.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data only, but the CRC covers the four type bytes and the data, so both
// are gathered in typed before it is taken.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBig32(out, Crc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

// An RGBA PNG with stored (uncompressed) deflate blocks; pixels 0xAARRGGBB.
std::string WritePng(const std::string& name, int w, int h, const std::vector<uint32_t>& argb) {
  // Each scanline starts with filter byte 0 (no filter), then R, G, B, A for each pixel, taken
  // from the ARGB word.
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = argb[y * w + x];
      raw.insert(raw.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
    }
  }
  // zlib header, then stored deflate blocks of at most 65535 bytes. For example, 70000 raw bytes
  // become a block of 65535 marked not final and one of 4465 marked final (first byte 1). Each
  // block header also holds LEN and its complement NLEN, low byte first. The at == 0 test still
  // writes one final empty block when raw is empty.
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                       static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    if (at + n >= raw.size()) break;
  }
  // The zlib trailer is the Adler-32 of the uncompressed bytes, written as b then a.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, b << 16 | a);
  std::vector<uint8_t> header;
  PutBig32(header, w);
  PutBig32(header, h);
  // Bit depth 8, colour type 6 (RGBA), and zero for compression, filter and interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return WriteTemp(name, std::string(png.begin(), png.end()));
}

// A short 16-bit mono WAV of a saw wave.
std::string WriteWav(const std::string& name) {
  // RIFF size is 36 header bytes after it plus the data. The fmt chunk is PCM, one channel, 22050
  // Hz, 44100 bytes per second, block align 2 and 16 bits, so 2205 samples last a tenth of a
  // second.
  std::string b;
  auto put = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  const int samples = 2205;
  b += "RIFF";
  put(36 + samples * 2, 4);
  b += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
  b += "data";
  put(samples * 2, 4);
  // The ramp climbs 0, 500, ... 24500 and starts again every 50 samples.
  for (int i = 0; i < samples; ++i) put(static_cast<uint32_t>((i % 50) * 500), 2);
  return WriteTemp(name, b);
}

// Four 8 x 8 quadrants: red, green / blue, white.
std::vector<uint32_t> Quadrants() {
  // Quadrant colours: red at x < 8, y < 8; green at x >= 8, y < 8; blue at x < 8, y >= 8; white at
  // x >= 8, y >= 8.
  std::vector<uint32_t> p(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p[y * 16 + x] = y < 8 ? (x < 8 ? Red : Green) : (x < 8 ? Blue : White);
  return p;
}

// ---- the fixture ---------------------------------------------------------

struct Headless : ::testing::Test {
  std::vector<uint32_t> screen = std::vector<uint32_t>(800 * 600);
  // SetHeadless must come before PlatformInit. ClearScreen starts each test on black, which the
  // many Black expectations rely on.
  void SetUp() override {
    SetHeadless(1);
    ASSERT_EQ(PlatformInit(), 0);
    ASSERT_EQ(SetDrawTargetBack(-2), 0);
    ASSERT_EQ(ClearScreen(), 0);
  }
  void TearDown() override { PlatformEnd(); }
  // Reads the whole screen on every call, so it sees every draw made before it.
  uint32_t At(int x, int y) {
    EXPECT_EQ(ReadScreenPixels(screen.data()), 0);
    return screen[y * 800 + x];
  }
  int32_t Load(const std::string& name, int w, int h, const std::vector<uint32_t>& p) {
    return LoadImageFile(WritePng(name, w, h, p).c_str(), 0);
  }
  int32_t Solid(uint32_t argb, int w = 4, int h = 4) {
    return Load("solid.png", w, h, std::vector<uint32_t>(w * h, argb));
  }
};

::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 2) {
  for (int s = 0; s <= 16; s += 8) {
    const int g = static_cast<int>(got >> s & 255), w = static_cast<int>(want >> s & 255);
    if (std::abs(g - w) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got %08X, want %08X", got, want);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- safety without a target ---------------------------------------------

TEST(PlatformOff, EveryOperationIsSafeBeforeInitAndAfterEnd) {
  // Two rounds: the first runs before any PlatformInit, the second after an init and end. Failed
  // loads must also leave output arrays such as cells unchanged.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(LoadImageFile("dat/nothing.png", 0), -1);
    int32_t cells[2] = {7, 7};
    EXPECT_EQ(LoadImageCells("dat/nothing.png", 2, 2, 1, 4, 4, cells, 0), -1);
    EXPECT_EQ(cells[0], 7);
    EXPECT_NE(DrawImage(0, 0, 1, 1), 0);
    EXPECT_NE(DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, 1, 1), 0);
    EXPECT_NE(DrawRect(0, 0, 10, 10, White, 1), 0);
    EXPECT_NE(ClearScreen(), 0);
    EXPECT_EQ(CreateOffscreenImage(8, 8, 0), -1);
    EXPECT_EQ(CreateFontFace("ＭＳ Ｐゴシック", 20, 3, 3, -1, -1, 0, -1), -1);
    EXPECT_NE(DrawTextAt(0, 0, White, "%d", 1), 0);
    EXPECT_EQ(LoadSoundFile("dat/nothing.wav", 3, -1), -1);
    EXPECT_EQ(IsSoundPlaying(1), 0);
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetPadCount(), 0);
    std::vector<uint32_t> pixels(800 * 600);
    EXPECT_NE(ReadScreenPixels(pixels.data()), 0);
    PresentFrame();
    SetBlend(1, 10);
    SetBrightness(1, 2, 3);
    SetHeadless(1);
    ASSERT_EQ(PlatformInit(), 0);
    PlatformEnd();
  }
}

// Runs the game binary with every display variable unset and collects its stderr along with
// stdout. It must exit with a failure and name the cause.
TEST(PlatformOff, NoDisplayGivesAClearMessage) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                              GAME_BINARY + " --windowed --frames 1 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
  const int status = pclose(p);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("no display available: "), std::string::npos) << output;
}

// ---- pictures ------------------------------------------------------------

TEST_F(Headless, TransparencyCutsOutOnlyWhenAsked) {
  // Left half opaque red, right half fully transparent green.
  std::vector<uint32_t> p(8 * 4);
  // Columns 0 to 3 are opaque red; columns 4 to 7 are green with alpha 0.
  for (int i = 0; i < 32; ++i) p[i] = i % 8 < 4 ? Red : 0x0000FF00;
  const int32_t image = Load("half.png", 8, 4, p);
  ASSERT_GE(image, 1);
  // The blue backing shows through wherever a transparent pixel is cut out.
  DrawRect(0, 0, 100, 100, Blue, 1);
  DrawImage(10, 10, image, 1);
  DrawImage(10, 20, image, 0);
  EXPECT_EQ(At(10, 10), Red);
  EXPECT_EQ(At(15, 10), Blue);   // cut out
  EXPECT_EQ(At(15, 20), Green);  // alpha ignored
  // Blending with transparency off ignores the picture's alpha as well.
  SetBlend(1, 255);
  DrawImage(10, 30, image, 0);
  EXPECT_EQ(At(15, 30), Green);
}

// Worked case for mode 1 at value 128: red 200 * 128 / 255 is about 100 (0x64), green 100 * 128 /
// 255 is 50 (0x32), and blue 50 * 128 / 255 + 100 * 127 / 255 is about 75 (0x4B). Mode 2 adds
// instead: at 255 blue is 50 + 100 = 150 (0x96).
TEST_F(Headless, BlendModesAndClamping) {
  const uint32_t back = 0xFF000064;  // (0, 0, 100)
  const uint32_t half = 0x80C86432;  // (200, 100, 50) at alpha 128
  struct Case {
    int mode, value, transparent;
    uint32_t picture, want;
  } cases[] = {
      {0, 0, 1, 0xFFC86432, 0xFFC86432},    // none ignores the value
      {1, 128, 1, 0xFFC86432, 0xFF64324B},  // half of each
      {1, 300, 1, 0xFFC86432, 0xFFC86432},  // clamped to 255
      {1, -5, 1, 0xFFC86432, back},         // clamped to 0
      {2, 255, 1, 0xFFC86432, 0xFFC86496},  // added
      {2, 128, 1, 0xFFC86432, 0xFF64327D},  // half added
      {2, 999, 1, 0xFFC86432, 0xFFC86496},
      {0, 0, 1, half, 0xFF64324B},          // picture alpha blends
      {0, 0, 0, half, 0xFFC86432},          // transparency off: opaque
      {1, 255, 0, half, 0xFFC86432},
  };
  // Each case gets its own strip 10 pixels apart. The backing is drawn with blending off so the
  // previous case's mode does not tint it.
  int row = 0;
  for (const Case& c : cases) {
    const int32_t image = Solid(c.picture);
    const int y = 10 + 10 * row++;
    SetBlend(0, 0);
    DrawRect(0, y, 40, y + 8, back, 1);
    SetBlend(c.mode, c.value);
    DrawImage(2, y, image, c.transparent);
    DrawImageQuad(20, y, 24, y, 24, y + 4, 20, y + 4, image, c.transparent);  // triangles alike
    EXPECT_TRUE(Near(At(3, y + 1), c.want)) << "mode " << c.mode << " value " << c.value;
    EXPECT_TRUE(Near(At(21, y + 1), c.want)) << "quad, mode " << c.mode << " value " << c.value;
  }
  // Rectangles blend the same way.
  SetBlend(0, 0);
  DrawRect(100, 0, 120, 10, back, 1);
  SetBlend(1, 128);
  // A colour with no alpha byte is still blended by the set value, giving the same result as the
  // picture case.
  DrawRect(100, 0, 120, 10, 0xC86432, 1);
  EXPECT_TRUE(Near(At(105, 5), 0xFF64324B));
}

TEST_F(Headless, BrightnessClampsAndLasts) {
  // The values clamp to 128, 255 and 0, so white comes out as (128, 255, 0).
  SetBrightness(128, 300, -1);
  DrawRect(0, 0, 10, 10, White, 1);
  EXPECT_TRUE(Near(At(5, 5), 0xFF80FF00));
  const int32_t image = Solid(White);
  DrawImage(20, 0, image, 1);  // still in force for the next draw
  EXPECT_TRUE(Near(At(21, 1), 0xFF80FF00));
  DrawImageRotated(42, 2, 1.0, 0.0, image, 1, 0);
  EXPECT_TRUE(Near(At(42, 2), 0xFF80FF00));
  DrawImageQuad(60, 0, 64, 0, 64, 4, 60, 4, image, 1);
  EXPECT_TRUE(Near(At(62, 2), 0xFF80FF00));
  SetBrightness(-1, -1, -1);  // a fade's last step draws black
  DrawImage(80, 0, image, 0);
  EXPECT_EQ(At(81, 1), Black);
}

// At scale 1 the 16 x 16 picture centred at (100, 100) covers 92 to 107. Mirroring swaps left for
// right, so green lands at (94, 94).
TEST_F(Headless, MirrorRotationQuadAndPart) {
  const int32_t q = Load("quad.png", 16, 16, Quadrants());
  ASSERT_GE(q, 1);
  // Centred at (100, 100), mirrored: green comes to the left.
  DrawImageRotated(100, 100, 1.0, 0.0, q, 1, 1);
  EXPECT_EQ(At(94, 94), Green);
  EXPECT_EQ(At(105, 94), Red);
  // A quarter turn is clockwise on screen: red (top-left) goes top-right.
  DrawImageRotatedF(200.0f, 100.0f, 2.0, M_PI / 2, q, 1, 0);
  EXPECT_EQ(At(196, 90), Blue);
  EXPECT_EQ(At(210, 90), Red);
  EXPECT_EQ(At(196, 110), White);
  EXPECT_EQ(At(210, 110), Green);
  // Stretched onto corners clockwise from the top-left, and the same with the
  // corners swapped left for right.
  DrawImageQuad(300, 100, 400, 100, 400, 200, 300, 200, q, 1);
  EXPECT_EQ(At(325, 125), Red);
  EXPECT_EQ(At(375, 125), Green);
  EXPECT_EQ(At(325, 175), Blue);
  EXPECT_EQ(At(375, 175), White);
  DrawImageQuad(600, 100, 500, 100, 500, 200, 600, 200, q, 1);
  EXPECT_EQ(At(525, 125), Green);
  EXPECT_EQ(At(575, 175), Blue);
  // A sub-rectangle, plain and mirrored.
  DrawImagePart(10, 300, 4, 4, 8, 4, q, 1, 0);
  EXPECT_EQ(At(10, 300), Red);
  EXPECT_EQ(At(17, 300), Green);
  EXPECT_EQ(At(18, 300), Black);
  DrawImagePart(10, 310, 4, 4, 8, 4, q, 1, 1);
  EXPECT_EQ(At(10, 310), Green);
  EXPECT_EQ(At(17, 310), Red);
}

TEST_F(Headless, RectanglesStopShortOfTheSecondCorner) {
  // The second corner is excluded: this fills x 10 to 19 and y 10 to 14.
  DrawRect(10, 10, 20, 15, White, 1);
  EXPECT_EQ(At(10, 10), White);
  EXPECT_EQ(At(19, 14), White);
  EXPECT_EQ(At(20, 14), Black);
  EXPECT_EQ(At(19, 15), Black);
  // With the fill flag 0 only the outline is drawn, so the centre stays black.
  DrawRect(30, 10, 40, 20, White, 0);
  EXPECT_EQ(At(30, 10), White);
  EXPECT_EQ(At(39, 19), White);
  EXPECT_EQ(At(35, 15), Black);
  EXPECT_EQ(At(40, 19), Black);
}

TEST_F(Headless, InvalidHandlesDrawNothing) {
  const int32_t image = Solid(White);
  ASSERT_GE(image, 1);
  // The handles tried are zero, negative, just past the last one issued, far out, and the issued
  // one plus 0x10000. GetImageSize must leave w and h as they were.
  for (int32_t bad : {0, -1, image + 1, 12345, image + 0x10000}) {
    EXPECT_NE(DrawImage(0, 0, bad, 1), 0);
    EXPECT_NE(DrawImageRotated(10, 10, 1, 0, bad, 1, 0), 0);
    EXPECT_NE(DrawImageQuad(0, 0, 9, 0, 9, 9, 0, 9, bad, 1), 0);
    EXPECT_NE(DrawImagePart(0, 0, 0, 0, 4, 4, bad, 1, 0), 0);
    EXPECT_NE(CaptureScreen(0, 0, 8, 8, bad, 1), 0);
    int w = 5, h = 5;
    EXPECT_EQ(GetImageSize(bad, &w, &h), -1);
    EXPECT_EQ(w, 5);
  }
  EXPECT_EQ(At(1, 1), Black);
  // A handle from before PlatformEnd stays dead after a new start.
  PlatformEnd();
  ASSERT_EQ(PlatformInit(), 0);
  // A new picture is loaded after the restart. If the old handle reached it, red would show at (1,
  // 1).
  ASSERT_GE(Solid(Red), 1);
  EXPECT_NE(DrawImage(0, 0, image, 1), 0);
  EXPECT_EQ(At(1, 1), Black);
}

TEST_F(Headless, CellsAreCutAcrossThenDown) {
  // 3 x 2 cells of 4 x 2, each its own colour; the sheet is a bit larger.
  const uint32_t colours[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
  // 13 x 5 sheet: the 12 x 4 grid of cells sits in the top-left corner, with white in the extra
  // column and row.
  std::vector<uint32_t> p(13 * 5, White);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x) p[y * 13 + x] = colours[y / 2 * 3 + x / 4];
  const std::string path = WritePng("cells.png", 13, 5, p);
  int32_t cells[6] = {};
  // Five cells from a grid 3 across and 2 down, each 4 x 2. Cell i comes from column i % 3 and row
  // i / 3, so cell 3 is the first cell of the second row.
  ASSERT_EQ(LoadImageCells(path.c_str(), 5, 3, 2, 4, 2, cells, 0), 0);
  for (int i = 0; i < 5; ++i) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(cells[i], &w, &h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    DrawImage(10 * i, 0, cells[i], 1);
    EXPECT_EQ(At(10 * i, 0), colours[i]);
    EXPECT_EQ(At(10 * i + 3, 1), colours[i]);
    EXPECT_EQ(At(10 * i + 4, 1), Black);
  }
  EXPECT_EQ(cells[5], 0);  // only total cells are handed out
  // A part never reaches past its own cell.
  DrawImagePart(100, 10, 2, 0, 8, 2, cells[0], 1, 0);
  EXPECT_EQ(At(100, 10), colours[0]);
  EXPECT_EQ(At(102, 10), Black);
  // Mirrored within the 8-wide box, the two kept columns land at 106 and 107.
  DrawImagePart(100, 20, 2, 0, 8, 2, cells[0], 1, 1);  // mirrored: the kept part lands right
  EXPECT_EQ(At(105, 20), Black);
  EXPECT_EQ(At(106, 20), colours[0]);
  EXPECT_EQ(At(107, 21), colours[0]);

  int32_t untouched[4] = {9, 9, 9, 9};
  // 7 cells is more than 3 across by 2 down. 2 across at width 8 needs 16 columns, and the sheet
  // has 13.
  EXPECT_EQ(LoadImageCells(path.c_str(), 7, 3, 2, 4, 2, untouched, 0), -1);  // more than across x down
  EXPECT_EQ(LoadImageCells(path.c_str(), 4, 2, 2, 8, 2, untouched, 0), -1);  // sheet too narrow
  EXPECT_EQ(LoadImageCells("no/such.png", 1, 1, 1, 4, 2, untouched, 0), -1);
  EXPECT_EQ(untouched[0], 9);
  EXPECT_EQ(LoadImageFile(WriteTemp("bad.png", "not a picture").c_str(), 0), -1);
}

TEST_F(Headless, CaptureCopiesTheFrameSoFar) {
  DrawRect(0, 0, 400, 300, Red, 1);
  DrawRect(400, 300, 800, 600, Green, 1);
  const int32_t whole = CreateOffscreenImage(800, 600, 0);
  const int32_t part = CreateOffscreenImage(100, 100, 0);
  ASSERT_GE(whole, 1);
  ASSERT_EQ(CaptureScreen(0, 0, 800, 600, whole, 1), 0);
  // The 100 x 100 capture from (350, 250) holds the red and green corner meeting at (50, 50). Its
  // top-right part came from the screen area neither rectangle covered, so it is black.
  ASSERT_EQ(CaptureScreen(350, 250, 450, 350, part, 1), 0);
  ClearScreen();
  DrawImage(0, 0, whole, 0);
  EXPECT_EQ(At(10, 10), Red);
  EXPECT_EQ(At(790, 590), Green);
  EXPECT_EQ(At(790, 10), Black);
  ClearScreen();
  DrawImage(0, 0, part, 1);  // a capture has no holes, even drawn transparent
  EXPECT_EQ(At(49, 49), Red);
  EXPECT_EQ(At(50, 50), Green);
  EXPECT_EQ(At(99, 0), Black);
  // x 100 lies just past the 100-wide capture.
  EXPECT_EQ(At(100, 50), Black);
}

// A few bytes that declare a vast picture: a header and a scrap of data.
std::string WriteDeclaredPng(const std::string& name, uint32_t w, uint32_t h) {
  std::vector<uint8_t> header;
  PutBig32(header, w);
  PutBig32(header, h);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  std::vector<uint8_t> scrap = {0x78, 0xDA};
  scrap.resize(33, 0x63);
  PutChunk(png, "IDAT", scrap);
  PutChunk(png, "IEND", {});
  return WriteTemp(name, std::string(png.begin(), png.end()));
}

TEST_F(Headless, PicturesDeclaringAHugeSizeAreRefusedUnread) {
  struct {
    uint32_t w, h;
  } const cases[] = {{60000, 60000}, {16000, 16000}, {8193, 1}, {8192, 8192}, {0xFFFFFFFFu, 1}};
  for (const auto& c : cases) {
    const std::string path = WriteDeclaredPng("huge.png", c.w, c.h);
    // 8-byte signature, IHDR 25, IDAT 12 + 33, and IEND 12 make 90 bytes, whatever size is
    // declared.
    ASSERT_EQ(std::filesystem::file_size(path), 90u);
    testing::internal::CaptureStderr();
    // Both loaders must refuse, and the message must name the path and the declared size as "w x
    // h". 8192 x 8192 is refused although neither side is above 8192.
    EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1);
    int32_t cells[2] = {7, 7};
    EXPECT_EQ(LoadImageCells(path.c_str(), 2, 2, 1, 4, 4, cells, 0), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cells[0], 7);
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos) << said;
  }
  // Within the limits a picture still loads.
  const int32_t wide = Load("wide.png", 8192, 1, std::vector<uint32_t>(8192, Red));
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(wide, &w, &h), 0);
  EXPECT_EQ(w, 8192);
}

TEST_F(Headless, ScreenPngRoundTrips) {
  const int32_t q = Load("quad.png", 16, 16, Quadrants());
  DrawImage(5, 7, q, 1);
  // The file name includes the process id, so test processes running at once use different files.
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-screen.png";
  ASSERT_EQ(SaveScreenPng(path.c_str()), 0);
  ClearScreen();
  // The screen is cleared before the reload, so the pixels checked below can only come from the
  // saved file.
  const int32_t shot = LoadImageFile(path.c_str(), 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(shot, &w, &h), 0);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  DrawImage(0, 0, shot, 0);
  EXPECT_EQ(At(5, 7), Red);
  // The picture drawn at (5, 7) ends at (20, 22); the next pixel diagonally is black.
  EXPECT_EQ(At(20, 22), White);
  EXPECT_EQ(At(21, 23), Black);
}

// ---- text ----------------------------------------------------------------

TEST_F(Headless, GameFontDrawsWithEdgeAndMeasures) {
  const int32_t font = CreateFontFace("ＭＳ Ｐゴシック", 30, 3, 3, -1, -1, 0, -1);
  ASSERT_GE(font, 1);
  // At size 30 four characters must measure between 80 and 140 pixels. An empty string measures 0,
  // and handle 0 gives -1.
  const int w = MeasureTextFont(font, "%s", "一時停止");
  EXPECT_GT(w, 80);
  EXPECT_LT(w, 140);
  EXPECT_EQ(MeasureTextFont(font, "%s", ""), 0);
  EXPECT_EQ(MeasureTextFont(0, "%s", "x"), -1);
  DrawRect(0, 0, 300, 100, 0x808080, 1);
  ASSERT_EQ(DrawTextFont(20, 20, 0xFF0000, font, "%s", "一時停止"), 0);
  std::vector<uint32_t> first(800 * 600);
  ReadScreenPixels(first.data());
  // Counts exact matches in the 300 x 100 grey area: red from the fill, black from the edge.
  int red = 0, dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) {
      const uint32_t p = first[y * 800 + x];
      red += p == Red;
      dark += p == Black;
    }
  EXPECT_GT(red, 50);   // the fill in the asked colour
  EXPECT_GT(dark, 50);  // the edge
  // Drawn again from the cache: the very same pixels.
  DrawRect(0, 0, 300, 100, 0x808080, 1);
  DrawTextFont(20, 20, 0xFF0000, font, "%s", "一時停止");
  std::vector<uint32_t> second(800 * 600);
  ReadScreenPixels(second.data());
  // The whole screen is compared, so the second draw must touch no pixel differently from the
  // first.
  EXPECT_EQ(first, second);
  EXPECT_EQ(DrawTextAt(0, 200, White, "%d", 42), 0);
  // font + 1 was never issued, so the draw is refused.
  EXPECT_NE(DrawTextFont(0, 0, White, font + 1, "x"), 0);
}

// ---- sound without a device ----------------------------------------------

TEST_F(Headless, SoundHandlesWithoutADevice) {
  const std::string wav = WriteWav("saw.wav");
  // Loading the same file twice gives two separate handles.
  const int32_t a = LoadSoundFile(wav.c_str(), 3, -1);
  const int32_t b = LoadSoundFile(wav.c_str(), 3, -1);
  ASSERT_GE(a, 1);
  ASSERT_GE(b, 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(SetSoundVolume(100, a), 0);
  EXPECT_EQ(SetSoundLoopStart(10, a), 0);
  EXPECT_EQ(PlaySoundHandle(a, 3, 1), 0);
  EXPECT_EQ(IsSoundPlaying(a), 0);  // silent, never playing
  EXPECT_EQ(StopSoundHandle(a), 0);
  EXPECT_EQ(DeleteSoundHandle(a, 0), 0);
  // Each refusal is tried with the deleted handle, zero and a negative value.
  for (int32_t dead : {a, 0, -1}) {
    EXPECT_EQ(PlaySoundHandle(dead, 1, 1), -1);
    EXPECT_EQ(DeleteSoundHandle(dead, 0), -1);
    EXPECT_EQ(IsSoundPlaying(dead), 0);
  }
  // c must be a new handle, and a stays dead, as SetSoundVolume shows.
  const int32_t c = LoadSoundFile(wav.c_str(), 3, -1);  // takes a's slot, not its handle
  EXPECT_NE(c, a);
  EXPECT_EQ(SetSoundVolume(255, a), -1);
  EXPECT_EQ(LoadSoundFile("no/such.wav", 3, -1), -1);
  EXPECT_EQ(LoadSoundFile(WriteTemp("bad.wav", "RIFF junk").c_str(), 3, -1), -1);
}

// ---- files, random, keys --------------------------------------------------

TEST(PlatformFiles, BytesLinesAndTheEnd) {
  // The length is given because of the NUL byte. The bytes are "ab\r\n" (4), "second\n" (7) and
  // NUL and "z" (2), 13 in all.
  const std::string path = WriteTemp("lines.txt", std::string("ab\r\nsecond\n\x00z", 13));
  const int f = FileOpen(path.c_str(), 0);
  const int g = FileOpen(path.c_str(), 0);
  ASSERT_GE(f, 1);
  ASSERT_GE(g, 1);
  EXPECT_NE(f, g);
  for (int want : {'a', 'b', '\r', '\n'}) EXPECT_EQ(FileGetChar(f), want);  // no translation
  char line[16];
  // With size 4 only 3 bytes fit before the terminator, so the rest of the line is left for the
  // next read.
  ASSERT_EQ(FileReadLine(line, 4, f), 0);  // at most size - 1 bytes
  EXPECT_STREQ(line, "sec");
  ASSERT_EQ(FileReadLine(line, sizeof line, f), 0);
  // The line break is kept in the buffer.
  EXPECT_STREQ(line, "ond\n");
  EXPECT_EQ(FileAtEnd(f), 0);
  EXPECT_EQ(FileGetChar(f), 0);
  EXPECT_EQ(FileGetChar(f), 'z');
  // The end is reported as soon as the last byte has been read, before any read fails.
  EXPECT_NE(FileAtEnd(f), 0);
  EXPECT_EQ(FileGetChar(f), -1);
  EXPECT_EQ(FileReadLine(line, sizeof line, f), -1);
  ASSERT_EQ(FileReadLine(line, sizeof line, g), 0);  // the other file reads on its own
  EXPECT_STREQ(line, "ab\r\n");
  EXPECT_EQ(FileClose(f), 0);
  EXPECT_EQ(FileClose(g), 0);
  for (int dead : {f, 0, -1}) {
    EXPECT_EQ(FileGetChar(dead), -1);
    EXPECT_EQ(FileReadLine(line, sizeof line, dead), -1);
    EXPECT_NE(FileAtEnd(dead), 0);
    EXPECT_EQ(FileClose(dead), -1);
  }
  const int h = FileOpen(path.c_str(), 0);
  EXPECT_NE(h, f);  // a closed handle never comes back
  FileClose(h);
  // A failed open returns 0, not -1.
  EXPECT_EQ(FileOpen("no/such/file.txt", 0), 0);
}

TEST(PlatformRandom, RangeAndRepeatability) {
  SeedRandom(1234);
  bool seen[7] = {};
  for (int i = 0; i < 2000; ++i) {
    // RandomInt(6) returns 0 to 6 inclusive, so seen has seven entries. With 2000 draws every
    // value must appear.
    const int v = RandomInt(6);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomInt(-3), 0);
  // The same numbers for a seed everywhere: the standard mt19937 outputs for
  // 5489 (3499211612, 581869302, ...), each below the rejection limit.
  SeedRandom(5489);
  const int first[5] = {RandomInt(9999), RandomInt(9999), RandomInt(9999), RandomInt(9999),
                        RandomInt(9999)};
  // The outputs are taken modulo n + 1: 3499211612 % 10000 is 1612.
  const int want[5] = {1612, 9302, 6734, 4585, 4204};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], want[i]) << i;
}

TEST(PlatformKeys, ScanCodesMapToTheGameKeys) {
  const struct {
    int scancode, code;
  } keys[] = {
      {41, 1},    {30, 2},    {39, 11},   {20, 16},   {4, 30},    {29, 44},   {27, 45},
      {6, 46},    {225, 42},  {229, 54},  {40, 28},   {44, 57},   {82, 200},  {80, 203},
      {79, 205},  {81, 208},  {58, 59},   {69, 88},   {224, 29},  {228, 157}, {226, 56},
      {230, 184}, {88, 156},  {74, 199},  {77, 207},  {76, 211},  {0, 0},     {300, 0},
  };
  // Scancodes 0 and 300 both map to 0.
  for (const auto& k : keys) EXPECT_EQ(KeyCodeOfScancode(k.scancode), k.code) << k.scancode;
}

TEST(PlatformKeys, ScriptedInputIsAllThatIsRead) {
  uint8_t fed[256] = {};
  fed[44] = 1;
  SetScriptedInput(1);
  // Key 44 is pressed and pad 1 gets bits 0x31.
  FeedScriptedInput(fed, 0x31);
  uint8_t keys[256];
  std::memset(keys, 7, sizeof keys);
  // Keys is filled with 7 first, so the comparison shows all 256 bytes were overwritten by the fed
  // state, zeros included.
  ReadKeyboard(keys);
  EXPECT_EQ(std::memcmp(keys, fed, 256), 0);
  EXPECT_EQ(ReadPadBits(1), 0x31);
  EXPECT_EQ(ReadPadBits(2), 0);
  // Once scripting is off, the fed state no longer shows in either the keyboard or the pad.
  SetScriptedInput(0);
  ReadKeyboard(keys);
  EXPECT_EQ(keys[44], 0);
  EXPECT_EQ(ReadPadBits(1), 0);
}

}  // namespace
