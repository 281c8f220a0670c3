// For tests that check what the game draws: the headless platform drawing
// into its back screen, plain pictures made on it, and its pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// The headless platform up and drawing to the back screen at full
// brightness without blending; PlatformEnd() takes it down. Call it under
// ASSERT_NO_FATAL_FAILURE, so a failed start stops the test.
inline void StartHeadlessScreen() {
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  ASSERT_EQ(SetDrawTargetBack(-2), 0);
  SetBrightness(255, 255, 255);
  SetBlend(0, 0);
}

// A plain picture, drawn on the screen and copied; the screen is cleared.
inline int32_t Solid(uint32_t colour, int w, int h) {
  const int32_t image = CreateOffscreenImage(w, h, 1);
  DrawRect(0, 0, w, h, colour, 1);
  CaptureScreen(0, 0, w, h, image, 0);
  ClearScreen();
  return image;
}

// The back screen read back whole; `screen` keeps the last read.
struct ScreenReader {
  std::vector<uint32_t> screen = std::vector<uint32_t>(ScreenWidth * ScreenHeight);
  uint32_t ReadPixel(int x, int y) {
    EXPECT_EQ(ReadScreenPixels(screen.data()), 0);
    return screen[y * ScreenWidth + x];
  }
};
