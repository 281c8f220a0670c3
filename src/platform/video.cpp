// Images and drawing: loading, cells, off-screen images, every draw call and
// the lasting draw state (blend, brightness, filtering).
#include <SDL.h>
#include <SDL_image.h>
#ifdef GAME_HAVE_LIBPNG
#include <png.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/backend.h"
#include "platform/pixels.h"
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

// Fresh memory faults in a page at a time as it is first written, and on
// a virtual machine each fault costs microseconds: a picture's pages are
// mapped in one call instead.
void MapForWriting(void* memory, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(memory) + page - 1) & ~(page - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)memory;
  (void)bytes;
#endif
}

#ifdef GAME_HAVE_LIBPNG
// libpng's errors end the decode through here; its warnings say nothing.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, size_t size) {
  if (SDL_RWread(static_cast<SDL_RWops*>(png_get_io_ptr(png)), data, 1, size) != size) {
    png_error(png, "short read");
  }
}

// An 8-bit RGB or RGBA picture (every picture the generator draws) decoded
// straight into the software screen's pixel order: one pass over fresh
// memory, where SDL_image's surface had to be zeroed, filled, converted
// into a second zeroed one and freed. The very same pixels. Any other kind
// of PNG, or a damaged one, gives nullptr and is left to SDL_image.
SDL_Surface* DecodeInScreenOrder(SDL_RWops* in) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  // Touched after a long jump, hence volatile.
  SDL_Surface* volatile surface = nullptr;
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    SDL_free(rows);
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  png_set_read_fn(png, in, PngRead);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  const bool alpha = type == PNG_COLOR_TYPE_RGB_ALPHA;
  if (depth != 8 || (type != PNG_COLOR_TYPE_RGB && !alpha) ||
      png_get_valid(png, info, PNG_INFO_tRNS) || png_get_valid(png, info, PNG_INFO_gAMA)) {
    png_error(png, "left to SDL_image");
  }
  png_set_bgr(png);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Not zeroed: every byte is decoded into; SDL frees it with the surface.
  void* pixels = SDL_malloc(static_cast<size_t>(width) * height * 4);
  if (pixels) {
    MapForWriting(pixels, static_cast<size_t>(width) * height * 4);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, static_cast<int>(width), static_cast<int>(height), 32, static_cast<int>(width) * 4,
        alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (surface) {
      surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    } else {
      SDL_free(pixels);
    }
  }
  rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
  if (!surface || !rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  }
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  SDL_free(rows);
  return surface;
}
#else
// Without libpng every picture goes through SDL_image.
SDL_Surface* DecodeInScreenOrder(SDL_RWops*) { return nullptr; }
#endif

SDL_Surface* InScreenOrder(SDL_Surface* surface, bool alpha);
bool HasTransparency(const SDL_Surface* surface);

// Decodes a PNG whose declared size is sane; anything else is no picture,
// and said so on stderr unless quiet. screenOrder: in the software
// screen's pixel order, as AddSurface keeps it.
SDL_Surface* DecodePicture(const char* path, bool quiet, bool screenOrder, bool direct = true) {
  SDL_RWops* in = SDL_RWFromFile(DataPath(path).c_str(), "rb");
  if (!in) {
    if (!quiet) ReportLoadFailure("picture", path, std::strerror(errno));
    return nullptr;
  }
  static const Uint8 Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Uint8 head[PngHeaderSize];
  if (SDL_RWread(in, head, 1, PngHeaderSize) != PngHeaderSize ||
      SDL_memcmp(head, Signature, sizeof Signature) != 0 || SDL_memcmp(head + 12, "IHDR", 4) != 0 ||
      SDL_RWseek(in, 0, RW_SEEK_SET) != 0) {
    if (!quiet) ReportLoadFailure("picture", path, "not a PNG picture");
    SDL_RWclose(in);
    return nullptr;
  }
  const int64_t width = BigEndian32(head + 16);
  const int64_t height = BigEndian32(head + 20);
  if (width > MaxPictureSide || height > MaxPictureSide || width * height * 4 > MaxPictureBytes) {
    if (!quiet) {
      std::fprintf(stderr,
                 "game: picture %s declares %lld x %lld pixels; refused (at most %lld a side "
                 "and %lld MB decoded)\n",
                 path, static_cast<long long>(width), static_cast<long long>(height),
                 static_cast<long long>(MaxPictureSide),
                 static_cast<long long>(MaxPictureBytes / (1024 * 1024)));
    }
    SDL_RWclose(in);
    return nullptr;
  }
  if (screenOrder && direct) {
    if (SDL_Surface* picture = DecodeInScreenOrder(in)) {
      SDL_RWclose(in);
      return picture;
    }
    if (SDL_RWseek(in, 0, RW_SEEK_SET) != 0) {
      if (!quiet) ReportLoadFailure("picture", path, "cannot read it again");
      SDL_RWclose(in);
      return nullptr;
    }
  }
  SDL_Surface* picture = IMG_LoadTyped_RW(in, 1, "PNG");
  if (!picture && !quiet) ReportLoadFailure("picture", path, IMG_GetError());
  return picture && screenOrder ? InScreenOrder(picture, HasTransparency(picture)) : picture;
}

// Whether a decoded picture needs an alpha channel to show as drawn.
bool HasTransparency(const SDL_Surface* surface) {
  return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette ||
         SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

// The software screen's picture in the screen's pixel order, alpha kept
// where it shows; takes the surface.
SDL_Surface* InScreenOrder(SDL_Surface* surface, bool alpha) {
  if (!surface) return nullptr;
  const Uint32 format = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  if (surface->format->format == format) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// ---- pictures decoded ahead of need ----------------------------------------

// A loader thread decodes the pictures the game names ahead (a stage about
// to be entered), converted as they will be kept; loading one of them then
// takes it ready instead of reading the file. The game sees the very same
// pictures and handles either way: only when the work is done differs.
class PictureLoader {
 public:
  // Replaces what was asked before and not yet taken.
  void Prepare(const char* const* paths, int count, bool convert) {
    std::unique_lock<std::mutex> lock(mutex_);
    DropAll(lock);
    for (int i = 0; i < count && used_ < MaxPrepared; ++i) {
      if (paths[i]) entries_[used_++] = Entry{paths[i], nullptr, false, false, false};
    }
    convert_ = convert;
    if (!thread_.joinable() && used_ > 0) {
      try {
        thread_ = std::thread([this] { Work(); });
      } catch (const std::system_error&) {
        used_ = 0;  // the files are read when loaded, as without preparing
        return;
      }
    }
    wake_.notify_all();
  }

  // The picture prepared for path, once decoded; nullptr when none was
  // prepared, or it could not be decoded (the caller then reads the file
  // and reports why).
  SDL_Surface* Take(const char* path) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (int i = 0; i < used_; ++i) {
      Entry& e = entries_[i];
      if (e.taken || e.path != path) continue;
      e.taken = true;
      wake_.notify_all();  // wanted now: it goes before the rest
      done_.wait(lock, [&] { return e.done; });
      SDL_Surface* surface = e.surface;
      e.surface = nullptr;
      return surface;
    }
    return nullptr;
  }

  void End() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stop_ = true;
      DropAll(lock);
      wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    stop_ = false;
  }

 private:
  static constexpr int MaxPrepared = 128;
  struct Entry {
    std::string path;
    SDL_Surface* surface;
    bool done;
    bool taken;    // asked for by a load
    bool dropped;  // no longer wanted
  };

  // Waits out the picture being decoded, then frees every one not taken.
  void DropAll(std::unique_lock<std::mutex>& lock) {
    for (int i = 0; i < used_; ++i) entries_[i].dropped = true;
    done_.wait(lock, [&] { return !busy_; });
    for (int i = 0; i < used_; ++i) {
      if (entries_[i].surface) SDL_FreeSurface(entries_[i].surface);
    }
    used_ = 0;
  }

  // The next picture to decode: one a load waits for, else the first asked.
  Entry* Next() {
    Entry* first = nullptr;
    for (int i = 0; i < used_; ++i) {
      Entry& e = entries_[i];
      if (e.done || e.dropped) continue;
      if (e.taken) return &e;
      if (!first) first = &e;
    }
    return first;
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stop_) return;
      Entry* next = Next();
      if (!next) {
        wake_.wait(lock);
        continue;
      }
      const std::string path = next->path;
      const bool convert = convert_;
      busy_ = true;
      lock.unlock();
      SDL_Surface* surface = DecodePicture(path.c_str(), true, convert);
      lock.lock();
      busy_ = false;
      // The table changes only while nothing is being decoded, so next
      // still names the entry.
      next->surface = surface;
      next->done = true;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Entry entries_[MaxPrepared];
  int used_ = 0;
  bool convert_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Never destroyed: a game that exits without PlatformEnd leaves the loader
// asleep rather than ending the process.
PictureLoader& Loader() {
  static PictureLoader* loader = new PictureLoader;
  return *loader;
}

// A picture prepared ahead, or else the file decoded now.
SDL_Surface* LoadPicture(const char* path) {
  if (SDL_Surface* prepared = Loader().Take(path)) return prepared;
  return DecodePicture(path, false, Software);
}

constexpr int MaxTextures = 1024;
constexpr int MaxImages = 8192;

// One loaded picture; the cells cut from it share it, and it goes with the
// last of them. On the software screen the picture is a surface in the
// screen's pixel order, and the textures are made only when SDL is asked to
// draw it (SetOwnDrawing(0)). A slot with neither is free.
struct Texture {
  SDL_Texture* texture;
  SDL_Texture* opaque;  // made on first need: the picture with its alpha dropped
  SDL_Surface* surface;
  SDL_Surface* opaqueView;  // the surface's pixels read without their alpha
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

bool OwnDrawing = true;

Image* ImageOf(int32_t handle) {
  if (!Ready) return nullptr;
  const int slot = SlotOfHandle(handle, ImageCount, ImageUses);
  return slot < 0 ? nullptr : &Images[slot];
}

// Released slots are taken again first, so a game that loads its stages
// again and again keeps the tables as small as one load made them. -1 when
// the table is full.
int TakeTextureSlot() {
  int slot = 0;
  while (slot < TextureCount && (Textures[slot].texture || Textures[slot].surface)) ++slot;
  if (slot >= MaxTextures) return -1;
  if (slot == TextureCount) ++TextureCount;
  return slot;
}

int FreeImageSlots() { return MaxImages - CountLiveImages(); }

int AddTexture(SDL_Texture* texture, bool target) {
  if (!texture) return -1;
  const int slot = TakeTextureSlot();
  if (slot < 0) {
    SDL_DestroyTexture(texture);
    return -1;
  }
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  Textures[slot] = Texture{texture, nullptr, nullptr, nullptr, w, h,
                           SDL_ISPIXELFORMAT_ALPHA(format) != 0, target, 0};
  return slot;
}

// The software screen's picture: converted once to the screen's pixel
// order, so drawing it never converts a pixel. Takes the surface.
int AddSurface(SDL_Surface* surface, bool alpha, bool target) {
  if (!surface) return -1;
  SDL_Surface* converted = InScreenOrder(surface, alpha);
  SDL_Surface* opaqueView =
      converted && alpha ? SDL_CreateRGBSurfaceWithFormatFrom(converted->pixels, converted->w,
                                                              converted->h, 32, converted->pitch,
                                                              SDL_PIXELFORMAT_RGB888)
                         : nullptr;
  const int slot = converted && (!alpha || opaqueView) ? TakeTextureSlot() : -1;
  if (slot < 0) {
    SDL_FreeSurface(opaqueView);
    SDL_FreeSurface(converted);
    return -1;
  }
  Textures[slot] =
      Texture{nullptr, nullptr, converted, opaqueView, converted->w, converted->h, alpha, target, 0};
  return slot;
}

// The picture as a texture (or, on the software screen, a surface); takes
// the surface.
int AddPicture(SDL_Surface* surface) {
  if (Software) return AddSurface(surface, HasTransparency(surface), false);
  const int texture = AddTexture(SDL_CreateTextureFromSurface(Renderer, surface), false);
  SDL_FreeSurface(surface);
  return texture;
}

void ReleaseTexture(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.opaque) SDL_DestroyTexture(t.opaque);
  if (t.opaqueView) SDL_FreeSurface(t.opaqueView);
  if (t.surface) SDL_FreeSurface(t.surface);
  t = Texture{};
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
  if (!t.texture) t.texture = SDL_CreateTextureFromSurface(Renderer, t.surface);
  SDL_Texture* texture = t.texture;
  if (!transparent && t.alpha && Draw.blend != 0) {
    if (!t.opaque && t.opaqueView) {
      t.opaque = SDL_CreateTextureFromSurface(Renderer, t.opaqueView);
    } else if (!t.opaque) {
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
// two textured triangles through SDL's renderer: the GPU's path, and the
// reference our own drawing is tested against.
int DrawThroughSdl(const Image& im, const SDL_Rect& source, int transparent,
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

PixelBuffer PixelsOf(SDL_Surface* surface) {
  return PixelBuffer{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                     surface->pitch / 4};
}

// The lasting draw state as our own drawing takes it, matching the blend
// SDL is given in ApplyDrawState.
PixelPaint PaintFor(const Texture& t, int transparent, bool smooth) {
  PixelPaint paint{PixelBlend::Over, transparent && t.alpha, Draw.r, Draw.g, Draw.b, 255, smooth};
  if (Draw.blend == 2) paint.blend = PixelBlend::Add;
  if (Draw.blend != 0) paint.alpha = Draw.value;
  if (Draw.blend == 0 && !transparent) paint.blend = PixelBlend::Copy;
  return paint;
}

// SDL's software renderer draws an upright picture as a rectangle copy
// whose corner and size are cut to whole pixels (toward zero); ours does
// the same, so upright pictures land where they always did.
bool SnapUpright(SDL_FPoint corners[4]) {
  if (corners[0].y != corners[1].y || corners[2].y != corners[3].y ||
      corners[0].x != corners[3].x || corners[1].x != corners[2].x) {
    return false;
  }
  const float left = SDL_min(corners[0].x, corners[1].x);
  const float top = SDL_min(corners[0].y, corners[3].y);
  // Far off the screen whole pixels are no concern, and cutting would overflow.
  constexpr float Far = 1e7f;
  for (int i = 0; i < 4; ++i) {
    if (!(SDL_fabsf(corners[i].x) < Far && SDL_fabsf(corners[i].y) < Far)) return false;
  }
  const float x = static_cast<float>(static_cast<int>(left));
  const float y = static_cast<float>(static_cast<int>(top));
  const float w = static_cast<float>(static_cast<int>(SDL_fabsf(corners[1].x - corners[0].x)));
  const float h = static_cast<float>(static_cast<int>(SDL_fabsf(corners[3].y - corners[0].y)));
  for (int i = 0; i < 4; ++i) {
    corners[i].x = corners[i].x == left ? x : x + w;
    corners[i].y = corners[i].y == top ? y : y + h;
  }
  return true;
}

// The picture onto four corners, clockwise from its top-left, by our own
// drawing: upright pictures scaled with the lasting filtering, turned ones
// from the nearest pixel, as SDL's software renderer drew them.
int DrawOwn(const Image& im, const SDL_Rect& source, int transparent, const SDL_FPoint given[4],
            bool mirror) {
  Texture& t = Textures[im.texture];
  SDL_FPoint corners[4] = {given[0], given[1], given[2], given[3]};
  bool smooth = false;
  if (SnapUpright(corners)) {
    smooth = Draw.filter == 1 && (SDL_fabsf(corners[1].x - corners[0].x) != source.w ||
                                  SDL_fabsf(corners[3].y - corners[0].y) != source.h);
  }
  float u0 = static_cast<float>(source.x), u1 = static_cast<float>(source.x + source.w);
  const float v0 = static_cast<float>(source.y), v1 = static_cast<float>(source.y + source.h);
  if (mirror) std::swap(u0, u1);
  const PixelPoint at[4] = {{corners[0].x, corners[0].y},
                            {corners[1].x, corners[1].y},
                            {corners[2].x, corners[2].y},
                            {corners[3].x, corners[3].y}};
  const PixelPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const PixelArea area{source.x, source.y, source.x + source.w, source.y + source.h};
  const PixelPaint paint = PaintFor(t, transparent, smooth);
  const PixelBuffer target = PixelsOf(ScreenSurface);
  const PixelBuffer picture = PixelsOf(t.surface);
  SDL_RenderFlush(Renderer);  // text queued before this draw goes under it
  const bool parallelogram = SDL_fabsf(at[0].x + at[2].x - at[1].x - at[3].x) < 0.01f &&
                             SDL_fabsf(at[0].y + at[2].y - at[1].y - at[3].y) < 0.01f;
  if (parallelogram) {
    FillPolygon(target, picture, area, at, uv, 4, paint);
  } else {
    const PixelPoint at2[3] = {at[0], at[2], at[3]};
    const PixelPoint uv2[3] = {uv[0], uv[2], uv[3]};
    FillPolygon(target, picture, area, at, uv, 3, paint);
    FillPolygon(target, picture, area, at2, uv2, 3, paint);
  }
  return 0;
}

int DrawOnCorners(const Image& im, const SDL_Rect& source, int transparent,
                  const SDL_FPoint corners[4], bool mirror) {
  if (DrawingSkipped) return 0;
  if (Software && OwnDrawing) return DrawOwn(im, source, transparent, corners, mirror);
  return DrawThroughSdl(im, source, transparent, corners, mirror);
}

// A picture without alpha laid over at full strength and unmodulated lands
// exactly as a copy, which SDL does a hundred times faster than its blend
// (the blend of a picture without alpha takes its slowest path).
bool LaysOverAsCopy(const Texture& t, SDL_BlendMode mode, Uint8 alpha) {
  return !t.alpha && mode == SDL_BLENDMODE_BLEND && alpha == 255 &&
         (Draw.r & Draw.g & Draw.b) == 255;
}

// An upright picture at its own size, straight from its surface, as SDL's
// software renderer copies it.
int BlitUpright(Texture& t, const SDL_Rect& from, const SDL_Rect& to, int transparent) {
  SDL_Surface* surface = !transparent && t.alpha && Draw.blend != 0 ? t.opaqueView : t.surface;
  Uint8 alpha;
  SDL_BlendMode mode = BlendModeOf(transparent != 0, &alpha);
  if (LaysOverAsCopy(t, mode, alpha)) mode = SDL_BLENDMODE_NONE;
  SDL_SetSurfaceBlendMode(surface, mode);
  SDL_SetSurfaceColorMod(surface, Draw.r, Draw.g, Draw.b);
  SDL_SetSurfaceAlphaMod(surface, alpha);
  SDL_RenderFlush(Renderer);
  SDL_Rect source = from, placed = to;
  return SDL_BlitSurface(surface, &source, ScreenSurface, &placed) == 0 ? 0 : -1;
}

// A copy on the image (or cell) itself: through SDL, or ours.
int CopyUpright(Texture& t, const SDL_Rect& from, const SDL_Rect& to, int transparent) {
  if (DrawingSkipped) return 0;
  if (Software && OwnDrawing) return BlitUpright(t, from, to, transparent);
  SDL_Texture* texture = PrepareTexture(t, transparent, false);
  return SDL_RenderCopy(Renderer, texture, &from, &to) == 0 ? 0 : -1;
}

int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

namespace backend {

SDL_Surface* DecodeScreenPicture(const char* path, bool direct) {
  return DecodePicture(path, true, true, direct);
}

void EndImages() {
  Loader().End();
  for (int i = 0; i < TextureCount; ++i) ReleaseTexture(Textures[i]);
  for (int i = 0; i < ImageCount; ++i) ImageUses[i] += 1;
  TextureCount = 0;
  ImageCount = 0;
}

}  // namespace backend

int32_t LoadImageFile(const char* path, int) {
  if (!Ready || !path) return -1;
  SDL_Surface* surface = LoadPicture(path);
  if (!surface) return -1;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  const int texture = AddPicture(surface);
  if (texture < 0) return -1;
  const int32_t handle = AddImage(texture, whole);
  if (handle < 0) ReleaseTexture(Textures[texture]);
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
  if (across * width > surface->w || down * height > surface->h) {
    char reason[96];
    std::snprintf(reason, sizeof reason, "%d x %d pixels, too small for %d x %d cells of %d x %d",
                  surface->w, surface->h, across, down, width, height);
    ReportLoadFailure("picture", path, reason);
    SDL_FreeSurface(surface);
    return -1;
  }
  const int texture = AddPicture(surface);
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
  if (t.images <= 0) ReleaseTexture(t);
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
  if (Software) {
    // Cleared as made: transparent black, or black.
    const int texture = AddSurface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                       alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888),
        alpha != 0, true);
    if (texture < 0) return -1;
    const int32_t handle = AddImage(texture, SDL_Rect{0, 0, width, height});
    if (handle < 0) ReleaseTexture(Textures[texture]);
    return handle;
  }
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
  if (handle < 0) ReleaseTexture(Textures[texture]);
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
  Texture& t = Textures[im->texture];
  if (Software) {
    SDL_RenderFlush(Renderer);
    const PixelBuffer from = PixelsOf(ScreenSurface), into = PixelsOf(t.surface);
    for (int row = 0; row < clipped.h; ++row) {
      const uint32_t* in = from.pixels + (clipped.y + row) * from.stride + clipped.x;
      uint32_t* out = into.pixels + (to.y + row) * into.stride + to.x;
      // The screen has no alpha of its own: what is captured is opaque.
      for (int x = 0; x < clipped.w; ++x) out[x] = in[x] | 0xFF000000u;
    }
    // SDL's copies, if any, are stale now.
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.opaque) SDL_DestroyTexture(t.opaque);
    t.texture = t.opaque = nullptr;
    return 0;
  }
  CopyInto(t.texture, Screen, &clipped, &to);
  return 0;
}

int DrawImage(int x, int y, int32_t image, int transparent) {
  Image* im = ImageOf(image);
  if (!im) return -1;
  const SDL_Rect to{x, y, im->source.w, im->source.h};
  return CopyUpright(Textures[im->texture], im->source, to, transparent);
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
  return CopyUpright(Textures[im->texture], from, to, transparent);
}

int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!Ready) return -1;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1 || DrawingSkipped) return 0;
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

void SetOwnDrawing(int on) { OwnDrawing = on != 0; }

void PrepareImageFiles(const char* const* paths, int count) {
  if (!Ready || !paths || count <= 0) return;
  Loader().Prepare(paths, count, Software);
}
