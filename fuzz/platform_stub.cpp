// The platform without SDL for the fuzz targets: nothing is drawn or played,
// every picture and sound fails to load, input comes only from the script.
// Files and the random generator are the game's own.
#include <cstdarg>
#include <cstring>

#include "platform/platform.h"

namespace {

// PlatformInit sets this and PlatformEnd clears it; SetDrawTargetBack and ClearScreen return -1
// while it is false.
bool Ready;
bool Headless;
// The last scripted input, written by FeedScriptedInput and handed back by ReadKeyboard and
// ReadPadBits.
uint8_t ScriptKeys[256];
uint32_t ScriptPad;

}  // namespace

void SetWindowed(int) {}
void SetWindowTitle(const char*) {}
void SetScreenMode(int, int, int, int) {}
int PlatformInit() {
  Ready = true;
  return 0;
}
void PlatformEnd() { Ready = false; }
int SetDrawTargetBack(int) { return Ready ? 0 : -1; }
int PumpMessages() { return 0; }
int ClearScreen() { return Ready ? 0 : -1; }
void PresentFrame() {}
int ShowQuestionBox(const char*, const char*) { return -1; }
void ShowErrorBox(const char*, const char*) {}
void SetRenderer(int) {}
void SetVerbose(int) {}

// Image loads return -1, so every picture the game asks for fails to load.
int32_t LoadImageFile(const char*, int) { return -1; }
void PrepareImageFiles(const char* const*, int) {}
void MapTablePages(const void*, size_t) {}
int LoadImageCells(const char*, int, int, int, int, int, int32_t*, int) { return -1; }
int DeleteImage(int32_t) { return -1; }
int CountLiveImages() { return 0; }
int GetImageSize(int32_t, int*, int*) { return -1; }
int32_t CreateOffscreenImage(int, int, int) { return -1; }
int CaptureScreen(int, int, int, int, int32_t, int) { return -1; }
int DrawImage(int, int, int32_t, int) { return -1; }
int DrawImageRotated(int, int, double, double, int32_t, int, int) { return -1; }
int DrawImageRotatedF(float, float, double, double, int32_t, int, int) { return -1; }
int DrawImageQuad(float, float, float, float, float, float, float, float, int32_t, int) {
  return -1;
}
int DrawImagePart(int, int, int, int, int, int, int32_t, int, int) { return -1; }
// Unlike the image calls, rectangles report success.
int DrawRect(int, int, int, int, uint32_t, int) { return 0; }
// Packs an opaque colour as 0xAARRGGBB, masking each channel to 8 bits: MakeColor(255, 128, 0)
// gives 0xFFFF8000.
uint32_t MakeColor(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 255) << 16) |
         (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}
void SetBlend(int, int) {}
void SetBrightness(int, int, int) {}
void SetFiltering(int) {}

int CreateFontFace(const char*, int, int, int, int, int, int, int) { return -1; }
int DrawTextAt(int, int, uint32_t, const char*, ...) { return 0; }
int DrawTextFont(int, int, uint32_t, int, const char*, ...) { return 0; }
int MeasureTextFont(int, const char*, ...) { return 0; }
void DebugPrint(const char*) {}

int32_t LoadSoundFile(const char*, int, int) { return -1; }
int PlaySoundHandle(int32_t, int, int) { return -1; }
int StopSoundHandle(int32_t) { return -1; }
int IsSoundPlaying(int32_t) { return 0; }
int DeleteSoundHandle(int32_t, int) { return -1; }
int SetSoundVolume(int, int32_t) { return -1; }
int SetSoundLoopStart(int, int32_t) { return -1; }
// The entries follow the field order of SoundOperations; SoundOps starts as a copy of this table.
const SoundOperations PlatformSoundOps = {
    LoadSoundFile,     PlaySoundHandle, StopSoundHandle,   IsSoundPlaying,
    DeleteSoundHandle, SetSoundVolume,  SetSoundLoopStart,
};
SoundOperations SoundOps = PlatformSoundOps;

int ReadKeyboard(uint8_t keys[256]) {
  std::memcpy(keys, ScriptKeys, 256);
  return 0;
}
// Only pad 1 has input, and only its low 16 bits: ScriptPad 0x12345 reads as 0x2345.
int ReadPadBits(int pad) { return pad == 1 ? static_cast<int>(ScriptPad & 0xFFFF) : 0; }
int GetPadCount() { return 0; }

void SetHeadless(int headless) { Headless = headless != 0; }
int IsHeadless() { return Headless ? 1 : 0; }
// These setters do nothing because input here always comes from the script.
void SetScriptedInput(int) {}
void SetScriptedPadCount(int) {}
// Copies all 256 key bytes, so the caller's array must hold that many.
void FeedScriptedInput(const uint8_t keys[256], uint32_t padBits) {
  std::memcpy(ScriptKeys, keys, 256);
  ScriptPad = padBits;
}
int SaveScreenPng(const char*) { return -1; }
int ReadScreenPixels(uint32_t*) { return -1; }
void SetDrawingSkipped(int) {}
