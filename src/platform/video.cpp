// Images and drawing: loading, cells, off-screen images, every draw call and
// the lasting draw state (blend, brightness, filtering).
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/platform.h"

namespace backend {

DrawState Draw{0, 255, 255, 255, 255, 0};

void ResetDrawState() { Draw = DrawState{0, 255, 255, 255, 255, 0}; }

// The blend mode and alpha of the lasting blend state; with blending off a
// transparent draw still cuts out by the picture's alpha.
SDL_BlendMode BlendModeOf(bool transparent, Uint8* alpha) {
  *alpha = Draw.blend == 1 || Draw.blend == 2 ? Draw.value : 255;
  if (Draw.blend == 1) return SDL_BLENDMODE_BLEND;
  if (Draw.blend == 2) return SDL_BLENDMODE_ADD;
  return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
}

void ApplyDrawState(SDL_Texture* texture, bool transparent) {
  Uint8 alpha;
  const SDL_BlendMode mode = BlendModeOf(transparent, &alpha);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, Draw.r, Draw.g, Draw.b);
  SDL_SetTextureAlphaMod(texture, alpha);
}

}  // namespace backend

using namespace backend;

namespace {

// A picture may declare any size in a few bytes; decoding 60000 x 60000
// would stall start-up for minutes and take gigabytes.
constexpr int64_t MaxPictureSide = 8192;
constexpr int64_t MaxPictureBytes = 64 * 1024 * 1024;
constexpr int PngHeaderSize = 24;  // signature, then the IHDR chunk's size fields

uint32_t BigEndian32(const Uint8* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Decodes a PNG whose declared size is sane; anything else is no picture.
SDL_Surface* LoadPicture(const char* path) {
  SDL_RWops* in = SDL_RWFromFile(DataPath(path).c_str(), "rb");
  if (!in) {
    ReportLoadFailure("picture", path, std::strerror(errno));
    return nullptr;
  }
  static const Uint8 Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Uint8 head[PngHeaderSize];
  if (SDL_RWread(in, head, 1, PngHeaderSize) != PngHeaderSize ||
      SDL_memcmp(head, Signature, sizeof Signature) != 0 || SDL_memcmp(head + 12, "IHDR", 4) != 0 ||
      SDL_RWseek(in, 0, RW_SEEK_SET) != 0) {
    ReportLoadFailure("picture", path, "not a PNG picture");
    SDL_RWclose(in);
    return nullptr;
  }
  const int64_t width = BigEndian32(head + 16);
  const int64_t height = BigEndian32(head + 20);
  if (width > MaxPictureSide || height > MaxPictureSide || width * height * 4 > MaxPictureBytes) {
    std::fprintf(stderr,
                 "game: picture %s declares %lld x %lld pixels; refused (at most %lld a side "
                 "and %lld MB decoded)\n",
                 path, static_cast<long long>(width), static_cast<long long>(height),
                 static_cast<long long>(MaxPictureSide),
                 static_cast<long long>(MaxPictureBytes / (1024 * 1024)));
    SDL_RWclose(in);
    return nullptr;
  }
  SDL_Surface* picture = IMG_LoadTyped_RW(in, 1, "PNG");
  if (!picture) ReportLoadFailure("picture", path, IMG_GetError());
  return picture;
}

constexpr int MaxTextures = 1024;
constexpr int MaxImages = 8192;

// One loaded picture; the cells cut from it share it, and it goes with the
// last of them. A null texture is a free slot.
struct Texture {
  SDL_Texture* texture;
  SDL_Texture* opaque;  // made on first need: the picture with its alpha dropped
  int width, height;
  bool alpha;
  bool target;  // an off-screen image that CaptureScreen may write into
  int images;   // live images cut from it
};

// A texture of -1 is a free slot.
struct Image {
  int texture;
  SDL_Rect source;
};

Texture Textures[MaxTextures];
int TextureCount;
Image Images[MaxImages];
uint16_t ImageUses[MaxImages];
int ImageCount;

Image* ImageOf(int32_t handle) {
  if (!Ready) return nullptr;
  const int slot = SlotOfHandle(handle, ImageCount, ImageUses);
  return slot < 0 ? nullptr : &Images[slot];
}

// Released slots are taken again first, so a game that loads its stages
// again and again keeps the tables as small as one load made them.
int AddTexture(SDL_Texture* texture, bool target) {
  if (!texture) return -1;
  int slot = 0;
  while (slot < TextureCount && Textures[slot].texture) ++slot;
  if (slot >= MaxTextures) {
    SDL_DestroyTexture(texture);
    return -1;
  }
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  Textures[slot] = Texture{texture, nullptr, w, h, SDL_ISPIXELFORMAT_ALPHA(format) != 0, target, 0};
  if (slot == TextureCount) ++TextureCount;
  return slot;
}

void DropTexture(int slot) {
  Texture& t = Textures[slot];
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.opaque) SDL_DestroyTexture(t.opaque);
  t = Texture{};
}

int FreeImageSlots() {
  int free = MaxImages - ImageCount;
  for (int slot = 0; slot < ImageCount; ++slot) free += Images[slot].texture < 0 ? 1 : 0;
  return free;
}

int32_t AddImage(int texture, SDL_Rect source) {
  int slot = 0;
  while (slot < ImageCount && Images[slot].texture >= 0) ++slot;
  if (slot >= MaxImages) return -1;
  Images[slot] = Image{texture, source};
  Textures[texture].images += 1;
  if (slot == ImageCount) ++ImageCount;
  return MakeHandle(slot, ImageUses[slot]);
}

// Copies a whole texture into a target texture with nothing blended.
void CopyInto(SDL_Texture* target, SDL_Texture* source, const SDL_Rect* from, const SDL_Rect* to) {
  SDL_Texture* previous = SDL_GetRenderTarget(Renderer);
  SDL_SetRenderTarget(Renderer, target);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_RenderCopy(Renderer, source, from, to);
  SDL_SetRenderTarget(Renderer, previous);
}

// The texture to draw for one call, set up for the current draw state.
// Blending a picture whose alpha must be ignored needs a copy without alpha.
SDL_Texture* PrepareTexture(Texture& t, int transparent, bool scaled) {
  SDL_Texture* texture = t.texture;
  if (!transparent && t.alpha && Draw.blend != 0) {
    if (!t.opaque) {
      t.opaque = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   t.width, t.height);
      if (t.opaque) CopyInto(t.opaque, t.texture, nullptr, nullptr);
    }
    if (t.opaque) texture = t.opaque;
  }
  ApplyDrawState(texture, transparent != 0);
  if (scaled) {
    const SDL_ScaleMode wanted = Draw.filter == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &current);
    if (current != wanted) {
      // The mode belongs to the texture, not to the queued draw: draws
      // already queued must go out with the old one.
      SDL_RenderFlush(Renderer);
      SDL_SetTextureScaleMode(texture, wanted);
    }
  }
  return texture;
}

// The image stretched onto four corners, clockwise from its top-left, as
// two textured triangles: rotated and scaled draws all come here, so a
// headless picture is drawn the same way as a windowed one.
int DrawOnCorners(const Image& im, const SDL_Rect& source, int transparent,
                  const SDL_FPoint corners[4], bool mirror) {
  Texture& t = Textures[im.texture];
  SDL_Texture* texture = PrepareTexture(t, transparent, true);
  // Geometry takes its colour from the vertices, so the texture stays
  // neutral and the vertices carry brightness and blend value.
  Uint8 alpha = 255;
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Color color{Draw.r, Draw.g, Draw.b, alpha};
  float u0 = static_cast<float>(source.x) / t.width;
  float u1 = static_cast<float>(source.x + source.w) / t.width;
  const float v0 = static_cast<float>(source.y) / t.height;
  const float v1 = static_cast<float>(source.y + source.h) / t.height;
  if (mirror) std::swap(u0, u1);
  const SDL_Vertex vertices[4] = {
      {corners[0], color, {u0, v0}},
      {corners[1], color, {u1, v0}},
      {corners[2], color, {u1, v1}},
      {corners[3], color, {u0, v1}},
  };
  static const int triangles[6] = {0, 1, 2, 0, 2, 3};
  return SDL_RenderGeometry(Renderer, texture, vertices, 4, triangles, 6) == 0 ? 0 : -1;
}

int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

namespace backend {

void EndImages() {
  for (int i = 0; i < TextureCount; ++i) DropTexture(i);
  for (int i = 0; i < ImageCount; ++i) ImageUses[i] += 1;
  TextureCount = 0;
  ImageCount = 0;
}

}  // namespace backend

int32_t LoadImageFile(const char* path, int) {
  if (!Ready || !path) return -1;
  SDL_Surface* surface = LoadPicture(path);
  if (!surface) return -1;
  const int texture = AddTexture(SDL_CreateTextureFromSurface(Renderer, surface), false);
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture < 0) return -1;
  const int32_t handle = AddImage(texture, whole);
  if (handle < 0) DropTexture(texture);
  return handle;
}

int LoadImageCells(const char* path, int total, int across, int down, int width, int height,
                   int32_t* cells, int) {
  if (!Ready || !path || !cells || total <= 0 || across <= 0 || down <= 0 || width <= 0 ||
      height <= 0 || total > across * down || FreeImageSlots() < total) {
    return -1;
  }
  SDL_Surface* surface = LoadPicture(path);
  if (!surface) return -1;
  const bool fits = across * width <= surface->w && down * height <= surface->h;
  const int texture = fits ? AddTexture(SDL_CreateTextureFromSurface(Renderer, surface), false) : -1;
  SDL_FreeSurface(surface);
  if (texture < 0) return -1;
  for (int i = 0; i < total; ++i) {
    cells[i] = AddImage(texture, SDL_Rect{i % across * width, i / across * height, width, height});
  }
  return 0;
}

int DeleteImage(int32_t image) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  const int slot = static_cast<int>(im - Images);
  // The handle and any copy of it now name nothing.
  ImageUses[slot] += 1;
  Texture& t = Textures[im->texture];
  t.images -= 1;
  if (t.images <= 0) DropTexture(im->texture);
  im->texture = -1;
  return 0;
}

int CountLiveImages() {
  int live = 0;
  for (int slot = 0; slot < ImageCount; ++slot) live += Images[slot].texture >= 0 ? 1 : 0;
  return live;
}

int GetImageSize(int32_t image, int* width, int* height) {
  const Image* im = ImageOf(image);
  if (!im) return -1;
  if (width) *width = im->source.w;
  if (height) *height = im->source.h;
  return 0;
}

int32_t CreateOffscreenImage(int width, int height, int alpha) {
  if (!Ready || width <= 0 || height <= 0) return -1;
  SDL_Texture* made = SDL_CreateTexture(
      Renderer, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
      width, height);
  if (!made) return -1;
  SDL_Texture* previous = SDL_GetRenderTarget(Renderer);
  SDL_SetRenderTarget(Renderer, made);
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, alpha ? 0 : 255);
  SDL_RenderClear(Renderer);
  SDL_SetRenderTarget(Renderer, previous);
  const int texture = AddTexture(made, true);
  if (texture < 0) return -1;
  const int32_t handle = AddImage(texture, SDL_Rect{0, 0, width, height});
  if (handle < 0) DropTexture(texture);
  return handle;
}

int CaptureScreen(int x1, int y1, int x2, int y2, int32_t image, int) {
  const Image* im = ImageOf(image);
  if (!im || !Textures[im->texture].target) return -1;
  SDL_Rect from{x1, y1, x2 - x1, y2 - y1};
  const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
  SDL_Rect clipped;
  if (!SDL_IntersectRect(&from, &screen, &clipped)) return 0;
  // The rectangle lands at the image's top-left, cut to the image's size.
  SDL_Rect to{im->source.x + clipped.x - x1, im->source.y + clipped.y - y1, clipped.w, clipped.h};
  if (to.x - im->source.x + to.w > im->source.w) to.w = im->source.w - (to.x - im->source.x);
  if (to.y - im->source.y + to.h > im->source.h) to.h = im->source.h - (to.y - im->source.y);
  if (to.w <= 0 || to.h <= 0) return 0;
  clipped.w = to.w;
  clipped.h = to.h;
  CopyInto(Textures[im->texture].texture, Screen, &clipped, &to);
  return 0;
}

int DrawImage(int x, int y, int32_t image, int transparent) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  SDL_Texture* texture = PrepareTexture(Textures[im->texture], transparent, false);
  const SDL_Rect to{x, y, im->source.w, im->source.h};
  return SDL_RenderCopy(Renderer, texture, &im->source, &to) == 0 ? 0 : -1;
}

int DrawImageRotatedF(float x, float y, double scale, double angle, int32_t image, int transparent,
                      int mirror) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  const double c = std::cos(angle), s = std::sin(angle);
  const double halfW = im->source.w * scale / 2, halfH = im->source.h * scale / 2;
  const double dx[4] = {-halfW, halfW, halfW, -halfW};
  const double dy[4] = {-halfH, -halfH, halfH, halfH};
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = SDL_FPoint{static_cast<float>(x + dx[i] * c - dy[i] * s),
                            static_cast<float>(y + dx[i] * s + dy[i] * c)};
  }
  return DrawOnCorners(*im, im->source, transparent, corners, mirror != 0);
}

int DrawImageRotated(int x, int y, double scale, double angle, int32_t image, int transparent,
                     int mirror) {
  return DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, angle, image,
                           transparent, mirror);
}

int DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                  int32_t image, int transparent) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  SDL_FPoint corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  // An upright rectangle goes to the renderer as a copy whose position and
  // width are cut to whole pixels separately, which leaves gaps between
  // narrow neighbours (a gauge of one quad per hit point). Rounding every
  // edge first makes neighbours share their edge.
  if (y1 == y2 && y3 == y4 && x1 == x4 && x2 == x3) {
    for (SDL_FPoint& p : corners) {
      p.x = SDL_roundf(p.x);
      p.y = SDL_roundf(p.y);
    }
  }
  return DrawOnCorners(*im, im->source, transparent, corners, false);
}

int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int32_t image,
                  int transparent, int mirror) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  // Only the image (or cell) itself is drawn, never its neighbours.
  const int left = SDL_max(srcX, 0), right = SDL_min(srcX + width, im->source.w);
  const int top = SDL_max(srcY, 0), bottom = SDL_min(srcY + height, im->source.h);
  if (right <= left || bottom <= top) return 0;
  const SDL_Rect from{im->source.x + left, im->source.y + top, right - left, bottom - top};
  const int toX = mirror ? x + (srcX + width - right) : x + (left - srcX);
  const SDL_Rect to{toX, y + (top - srcY), from.w, from.h};
  if (mirror) {
    const float x1 = static_cast<float>(to.x), x2 = static_cast<float>(to.x + to.w);
    const float y1 = static_cast<float>(to.y), y2 = static_cast<float>(to.y + to.h);
    const SDL_FPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return DrawOnCorners(*im, from, transparent, corners, true);
  }
  SDL_Texture* texture = PrepareTexture(Textures[im->texture], transparent, false);
  return SDL_RenderCopy(Renderer, texture, &from, &to) == 0 ? 0 : -1;
}

int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!Ready) return -1;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return 0;
  const Uint8 r = static_cast<Uint8>((color >> 16 & 255) * Draw.r / 255);
  const Uint8 g = static_cast<Uint8>((color >> 8 & 255) * Draw.g / 255);
  const Uint8 b = static_cast<Uint8>((color & 255) * Draw.b / 255);
  Uint8 alpha;
  const SDL_BlendMode mode = BlendModeOf(false, &alpha);
  SDL_SetRenderDrawBlendMode(Renderer, mode);
  SDL_SetRenderDrawColor(Renderer, r, g, b, alpha);
  const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
  const int failed = filled ? SDL_RenderFillRect(Renderer, &rect) : SDL_RenderDrawRect(Renderer, &rect);
  return failed ? -1 : 0;
}

uint32_t MakeColor(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r & 255) << 16 | static_cast<uint32_t>(g & 255) << 8 |
         static_cast<uint32_t>(b & 255);
}

void SetBlend(int mode, int value) {
  Draw.blend = mode == 1 || mode == 2 ? mode : 0;
  Draw.value = static_cast<uint8_t>(ClampByte(value));
}

void SetBrightness(int r, int g, int b) {
  Draw.r = static_cast<uint8_t>(ClampByte(r));
  Draw.g = static_cast<uint8_t>(ClampByte(g));
  Draw.b = static_cast<uint8_t>(ClampByte(b));
}

void SetFiltering(int mode) { Draw.filter = mode == 1 ? 1 : 0; }
