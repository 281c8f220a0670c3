// Temporary bottom layer: files, random and scripted input work; drawing,
// sound and windows do nothing. Replaced by the SDL back end.
#include "platform/platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace {
// Only when set does PlatformInit succeed and DebugPrint write to stderr.
bool gHeadless = false;
bool gScripted = false;
uint8_t gScriptKeys[256];
uint32_t gScriptPad = 0;
// Seeded from the clock, so runs differ until SeedRandom gives a fixed seed.
std::mt19937 gRandom(static_cast<uint32_t>(std::time(nullptr)));
constexpr int kMaxFiles = 16;
// Indexed by handle, 1 to kMaxFiles; slot 0 is never used, so 0 can mean failure.
FILE* gFiles[kMaxFiles + 1];
// Any handle out of range, or one whose slot was closed, gives null, so file calls on it fail
// quietly.
FILE* FileOf(int file) { return file >= 1 && file <= kMaxFiles ? gFiles[file] : nullptr; }
}  // namespace

void SetWindowed(int) {}
void SetWindowTitle(const char*) {}
void SetScreenMode(int, int, int, int) {}
int PlatformInit() { return gHeadless ? 0 : -1; }
void PlatformEnd() {}
int SetDrawTargetBack(int) { return 0; }
int PumpMessages() { return 0; }
int ClearScreen() { return 0; }
void PresentFrame() {}
int ShowQuestionBox(const char*, const char*) { return -1; }
void ShowErrorBox(const char* text, const char* caption) { std::fprintf(stderr, "%s: %s\n", caption, text); }

int32_t LoadImageFile(const char*, int) { return -1; }
int LoadImageCells(const char*, int, int, int, int, int, int32_t*, int) { return -1; }
int GetImageSize(int32_t, int*, int*) { return -1; }
int32_t CreateOffscreenImage(int, int, int) { return -1; }
int CaptureScreen(int, int, int, int, int32_t, int) { return -1; }
int DrawImage(int, int, int32_t, int) { return 0; }
int DrawImageRotated(int, int, double, double, int32_t, int, int) { return 0; }
int DrawImageRotatedF(float, float, double, double, int32_t, int, int) { return 0; }
int DrawImageQuad(float, float, float, float, float, float, float, float, int32_t, int) { return 0; }
int DrawImagePart(int, int, int, int, int, int, int32_t, int, int) { return 0; }
int DrawRect(int, int, int, int, uint32_t, int) { return 0; }
// Always opaque; each part keeps only its low 8 bits, so MakeColor(255, 128, 0) is 0xFFFF8000 and
// 256 wraps to 0.
uint32_t MakeColor(int r, int g, int b) { return 0xFF000000u | (r & 255) << 16 | (g & 255) << 8 | (b & 255); }
void SetBlend(int, int) {}
void SetBrightness(int, int, int) {}
void SetFiltering(int) {}

int CreateFontFace(const char*, int, int, int, int, int, int, int) { return -1; }
int DrawTextAt(int, int, uint32_t, const char*, ...) { return 0; }
int DrawTextFont(int, int, uint32_t, int, const char*, ...) { return 0; }
int MeasureTextFont(int, const char*, ...) { return 0; }
void DebugPrint(const char* text) { if (gHeadless) std::fputs(text, stderr); }

// max of 0 or below gives 0.
int RandomInt(int max) {
  if (max <= 0) return 0;
  const uint32_t range = static_cast<uint32_t>(max) + 1;
  // Largest multiple of range not above UINT32_MAX; draws at or past it are redrawn so every
  // remainder is equally likely. For max 5: range 6, UINT32_MAX % 6 is 3, limit 4294967292, and
  // the top four values are rejected.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
  uint32_t v;
  do v = gRandom(); while (v >= limit);
  return static_cast<int>(v % range);
}
void SeedRandom(uint32_t seed) { gRandom.seed(seed); }

int32_t LoadSoundFile(const char*, int, int) { return -1; }
int PlaySoundHandle(int32_t, int, int) { return 0; }
int StopSoundHandle(int32_t) { return 0; }
int IsSoundPlaying(int32_t) { return 0; }
int DeleteSoundHandle(int32_t, int) { return 0; }
int SetSoundVolume(int, int32_t) { return 0; }
int SetSoundLoopStart(int, int32_t) { return 0; }

// Unscripted, every key reads as up.
int ReadKeyboard(uint8_t keys[256]) {
  if (gScripted) std::memcpy(keys, gScriptKeys, 256);
  else std::memset(keys, 0, 256);
  return 0;
}
// The pad number is ignored and only the low 16 bits of the fed pad bits come back.
int ReadPadBits(int) { return gScripted ? static_cast<int>(gScriptPad & 0xFFFF) : 0; }
int GetPadCount() { return 0; }

// Takes the lowest free slot and always reads binary, whatever mode says; 0 when all 16 slots are
// in use or fopen fails.
int FileOpen(const char* path, int) {
  for (int i = 1; i <= kMaxFiles; ++i) {
    if (!gFiles[i]) {
      gFiles[i] = std::fopen(path, "rb");
      return gFiles[i] ? i : 0;
    }
  }
  return 0;
}
int FileGetChar(int file) { FILE* f = FileOf(file); return f ? std::fgetc(f) : -1; }
// Peeks one byte and pushes it back, so the end shows before a read fails; a bad handle counts as
// at the end.
int FileAtEnd(int file) {
  FILE* f = FileOf(file);
  if (!f) return 1;
  int c = std::fgetc(f);
  if (c == EOF) return 1;
  std::ungetc(c, f);
  return 0;
}
int FileReadLine(char* buffer, int size, int file) {
  FILE* f = FileOf(file);
  // fgets keeps the newline and cuts long lines at size - 1 bytes.
  if (!f || size <= 0 || !std::fgets(buffer, size, f)) return -1;
  return 0;
}
int FileClose(int file) {
  FILE* f = FileOf(file);
  if (!f) return -1;
  std::fclose(f);
  // Frees the slot for the next FileOpen.
  gFiles[file] = nullptr;
  return 0;
}

void SetHeadless(int headless) { gHeadless = headless != 0; }
int IsHeadless() { return gHeadless; }
void SetScriptedInput(int on) { gScripted = on != 0; }
void FeedScriptedInput(const uint8_t keys[256], uint32_t padBits) {
  // Copied, so the caller may reuse its buffer at once.
  std::memcpy(gScriptKeys, keys, 256);
  gScriptPad = padBits;
}
int SaveScreenPng(const char*) { return -1; }
int ReadScreenPixels(uint32_t*) { return -1; }
