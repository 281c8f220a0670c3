// Every picture the generator draws, decoded straight into the software
// screen's pixel order, against SDL_image's decode converted to it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/backend.h"

namespace {

TEST(PictureDecoding, StraightDecodeGivesSdlImagesPixels) {
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("dat/img")) {
    if (entry.path().extension() != ".png") continue;
    const std::string path = entry.path().string();
    SDL_Surface* direct = backend::DecodeScreenPicture(path.c_str(), true);
    SDL_Surface* reference = backend::DecodeScreenPicture(path.c_str(), false);
    ASSERT_NE(direct, nullptr) << path;
    ASSERT_NE(reference, nullptr) << path;
    EXPECT_EQ(direct->format->format, reference->format->format) << path;
    ASSERT_EQ(direct->w, reference->w) << path;
    ASSERT_EQ(direct->h, reference->h) << path;
    // Without alpha the top byte is never read.
    const uint32_t used = SDL_ISPIXELFORMAT_ALPHA(reference->format->format) ? 0xFFFFFFFFu : 0x00FFFFFFu;
    int differing = 0;
    for (int y = 0; y < direct->h; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(direct->pixels) + y * direct->pitch);
      const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(reference->pixels) + y * reference->pitch);
      for (int x = 0; x < direct->w; ++x) differing += (a[x] & used) != (b[x] & used);
    }
    EXPECT_EQ(differing, 0) << path;
    SDL_FreeSurface(direct);
    SDL_FreeSurface(reference);
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

TEST(PictureDecoding, DamagedPicturesAreNoPicture) {
  const char* damaged = "picture_decode_damaged.png";
  // A PNG header and the start of its IHDR chunk, then nothing.
  static const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                       'I', 'H', 'D', 'R', 0, 0, 0, 16, 0, 0, 0, 16, 8, 6};
  FILE* f = std::fopen(damaged, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(head, 1, sizeof head, f);
  std::fclose(f);
  EXPECT_EQ(backend::DecodeScreenPicture(damaged, true), nullptr);
  std::remove(damaged);
}

}  // namespace
