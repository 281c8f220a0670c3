// The platform layer: window, drawing, text, sound, input, files and the
// random generator. Nothing outside src/platform/ sees SDL.
//
// Handles are int32. Valid handles start at 1; 0 and -1 both mean "none",
// and every operation on "none" (or on a released handle) does nothing.
// Every operation is safe to call before PlatformInit and after PlatformEnd.
#pragma once

#include <cstddef>
#include <cstdint>

// The game's picture, whatever the window's size.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// ---- window and frame ------------------------------------------------------

void SetWindowed(int windowed);
void SetWindowTitle(const char* text);
void SetScreenMode(int width, int height, int depth, int rate);
int PlatformInit();        // 0, or -1 on failure (for example no display)
void PlatformEnd();
int SetDrawTargetBack(int target);  // nonzero on failure
int PumpMessages();        // nonzero once the window was closed
int ClearScreen();         // nonzero on failure
void PresentFrame();       // shows the frame, paced to 60 frames per second
// Calls frame once a frame until it returns nonzero, then finish. In the
// browser the page owns the loop: this hands it frame and never returns.
void RunFrameLoop(int (*frame)(), void (*finish)());

// Yes/No question box with the question icon. 1 yes, 0 no, -1 when no box
// could be shown.
int ShowQuestionBox(const char* text, const char* caption);
// The question box's buttons, in the game's language: 1 yes, 0 no.
const char* QuestionButtonLabel(int answer);
// Error box with an OK button; headless, the text goes to stderr instead.
void ShowErrorBox(const char* text, const char* caption);

// ---- images ------------------------------------------------------------

int32_t LoadImageFile(const char* path, int flag);
// Decodes these pictures on a loader thread, ahead of the LoadImageFile or
// LoadImageCells that will name them (once each per mention), which then
// take them ready. Replaces what an earlier call prepared and was not taken.
// Pictures and handles come out the same as without it.
void PrepareImageFiles(const char* const* paths, int count);
// Cuts total cells of width x height, left to right then top to bottom,
// into cells[0..total-1]. 0, or -1 on failure (cells left untouched).
int LoadImageCells(const char* path, int total, int across, int down, int width,
                   int height, int32_t* cells, int flag);
// Releases one image (a cell releases its picture with the last cell cut
// from it); the handle then names nothing. 0, or -1 for no image.
int DeleteImage(int32_t image);
int CountLiveImages();  // images loaded or made and not yet released
int GetImageSize(int32_t image, int* width, int* height);  // 0, or -1
int32_t CreateOffscreenImage(int width, int height, int alpha);
int CaptureScreen(int x1, int y1, int x2, int y2, int32_t image, int flag);

// transparent: 1 uses the picture's alpha, 0 draws it opaque.
// mirror: 1 flips the picture horizontally.
int DrawImage(int x, int y, int32_t image, int transparent);
int DrawImageRotated(int x, int y, double scale, double angle, int32_t image,
                     int transparent, int mirror);
int DrawImageRotatedF(float x, float y, double scale, double angle, int32_t image,
                      int transparent, int mirror);
// Corners clockwise from the picture's top-left; two textured triangles.
int DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                  float x4, float y4, int32_t image, int transparent);
int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height,
                  int32_t image, int transparent, int mirror);
int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled);
uint32_t MakeColor(int r, int g, int b);

// Lasting draw state, applied to every later draw until changed.
void SetBlend(int mode, int value);  // 0 none, 1 alpha, 2 additive; value clamped 0..255
void SetBrightness(int r, int g, int b);  // each clamped 0..255
void SetFiltering(int mode);         // 0 nearest, 1 bilinear
// On the software screen (headless, or a window without a GPU) scaled,
// turned and mirrored pictures are drawn by the game's own code; 0 hands
// every draw to SDL's renderer instead, the reference the tests compare with.
void SetOwnDrawing(int on);

// ---- text --------------------------------------------------------------

// Formats are always the game's own constants.
int CreateFontFace(const char* face, int size, int thickness, int type, int charset,
                   int edgeSize, int italic, int handle);
int DrawTextAt(int x, int y, uint32_t color, const char* format, ...);
int DrawTextFont(int x, int y, uint32_t color, int font, const char* format, ...);
int MeasureTextFont(int font, const char* format, ...);
void DebugPrint(const char* text);

// ---- random ------------------------------------------------------------

int RandomInt(int max);  // uniform 0..max inclusive
void SeedRandom(uint32_t seed);

// ---- sound -------------------------------------------------------------

constexpr int SoundPlayOnce = 1, SoundPlayLooping = 3;
constexpr int SoundBufferCount = 3;

int32_t LoadSoundFile(const char* path, int buffers, int unused);
int PlaySoundHandle(int32_t sound, int mode, int fromStart);  // mode 1 once, 3 loop
int StopSoundHandle(int32_t sound);
int IsSoundPlaying(int32_t sound);  // 1 playing, 0 not
int DeleteSoundHandle(int32_t sound, int flag);
int SetSoundVolume(int volume, int32_t sound);  // 0..255
int SetSoundLoopStart(int milliseconds, int32_t sound);

// The sound operations as the game reaches them; tests swap in recording
// fakes here.
struct SoundOperations {
  int32_t (*load)(const char* path, int buffers, int unused);
  int (*play)(int32_t sound, int mode, int fromStart);
  int (*stop)(int32_t sound);
  int (*isPlaying)(int32_t sound);
  int (*release)(int32_t sound, int flag);
  int (*setVolume)(int volume, int32_t sound);
  int (*setLoopStart)(int milliseconds, int32_t sound);
};
extern SoundOperations SoundOps;
extern const SoundOperations PlatformSoundOps;

// ---- input -------------------------------------------------------------

// Key codes: Escape 1, Z 44, X 45, C 46, left Shift 42, arrows up 200,
// left 203, right 205, down 208, the rest of the keyboard numbered alike.
// A byte is 1 while the key is down, 0 while it is up.
int ReadKeyboard(uint8_t keys[256]);
// Pad 1's bits: 0 down, 1 left, 2 right, 3 up, 4 + i button i + 1.
int ReadPadBits(int pad);
int GetPadCount();

// ---- files (read-only) -------------------------------------------------

int FileOpen(const char* path, int mode);  // 0 on failure, errno telling why
const char* FileName(int file);            // the path it was opened with
int FileGetChar(int file);                 // next byte, -1 at the end
int FileAtEnd(int file);                   // nonzero once nothing is left
int FileReadLine(char* buffer, int size, int file);  // 0, or -1 at the end
int FileClose(int file);

// The game names its files "dat/...". Looks for the folder those stand for:
// only chosen when given, else dat/ beside the executable, then the
// installed ../share/milfent/dat from it. A folder counts when the file
// needed is inside it. 0 when found: from then on the file, picture and
// sound functions read "dat/..." from there, whatever the working directory.
// -1 when none counts; report then gets one line per folder tried, with why
// it was passed over.
int FindDataFolder(const char* chosen, const char* needed, char* report, int reportSize);

// ---- the window's drawing path ------------------------------------------

// auto: the GPU when OpenGL runs on one; where it is a software rasterizer
// or there is none, SDL's software renderer straight into the window's own
// surface. gpu and software force a path.
constexpr int RendererAuto = 0, RendererGpu = 1, RendererSoftware = 2;
void SetRenderer(int choice);  // before PlatformInit
// The path a choice takes where OpenGL's renderer is named glName (nullptr:
// no OpenGL).
int ChooseRenderer(int choice, const char* glName);
// PlatformInit prints its choice and why on stderr, for example
// "game: drawing with software (no GPU found)".
void SetVerbose(int on);

// ---- memory ------------------------------------------------------------

// Maps the pages of a large table that were never written, all in one go
// and for reading only: a read then costs no page fault per page (12 MB of
// enemy shots took thousands), and nothing is allocated until written.
void MapTablePages(const void* table, size_t bytes);

// ---- running without a display ---------------------------------------

// Before PlatformInit: no window, no sound device, no waiting; every frame
// is drawn into an 800 x 600 software target, so pictures are exact.
void SetHeadless(int headless);
int IsHeadless();
// Scripted input: while on, ReadKeyboard and ReadPadBits report only what
// FeedScriptedInput last gave, never the devices, and GetPadCount what
// SetScriptedPadCount gave.
void SetScriptedInput(int on);
void FeedScriptedInput(const uint8_t keys[256], uint32_t padBits);
// The pads GetPadCount reports while scripted (0 until set).
void SetScriptedPadCount(int count);
// While on, every draw checks its image and returns as it would, but no
// pixel is touched: for runs that only read the trace.
void SetDrawingSkipped(int on);
// The picture drawn so far this frame.
int SaveScreenPng(const char* path);
int ReadScreenPixels(uint32_t* argb);  // 800 * 600 values, 0xAARRGGBB
