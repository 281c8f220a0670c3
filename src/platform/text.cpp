// Fonts found through fontconfig (or in the data folder where there is
// none), text drawing with a cache of rendered lines, and the debug lines.
#include <SDL.h>
#include <SDL_ttf.h>
#ifndef MILFENT_FONT_FOLDER
#include <fontconfig/fontconfig.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"

using namespace backend;

namespace {

constexpr int MaxFonts = 32;
// The one element of Fonts past the handle range, so no handle from CreateFontFace can reach it;
// as a cache key it also keeps the default font's lines apart from those of every created font.
constexpr int DefaultFontSlot = MaxFonts;  // DrawTextAt's font, made on first use
constexpr int DefaultFontSize = 16;
constexpr int DefaultThickness = 6;
// OpenFont draws a font bold when its thickness is this or more, so 7 and above are bold and 0 to
// 6 are regular.
constexpr int BoldThickness = 7;
constexpr int FontTypeEdge = 0x01;
constexpr int FontTypeSmooth = 0x02;
constexpr int TextBytes = 1024;
// Lines whose text is 256 bytes or longer are never cached, because the stored copy could not hold
// them for comparison.
constexpr int CachedLines = 128;
constexpr int CachedLineBytes = 256;
constexpr int MaxDebugLines = 8;
constexpr int DebugLineBytes = 256;

// Faces the game may name that Linux does not have, and what stands in.
struct FaceStandIn {
  const char* face;
  const char* family;
};
constexpr FaceStandIn FaceStandIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},     {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},         {"MS Mincho", "IPAMincho"},
};
constexpr const char* GameFace = "ＭＳ Ｐゴシック";

struct Font {
  TTF_Font* fill;
  TTF_Font* edge;  // the same face with an outline, drawn dark behind the fill
  int edgeSize;
  bool smooth;
};
Font Fonts[MaxFonts + 1];
// The count each slot's handles are made with through MakeHandle; EndText raises it for every used
// slot, so handles made before differ from those made after.
uint16_t FontUses[MaxFonts];
// Slots fill in order and are never freed one by one; only EndText starts them again from 0.
int FontCount;
// TTF_Init runs lazily, on the first font opened, and EndText undoes it.
bool TtfStarted;

// Lines are rendered white over a black edge once; colour and brightness
// are applied when drawing, so one entry serves every colour.
struct CachedLine {
  SDL_Texture* texture;
  int font;
  int width, height;
  // The CacheClock value at this entry's last hit or render; when the table is full, the lowest
  // value is evicted.
  uint64_t lastUse;
  char text[CachedLineBytes];
};
CachedLine Cache[CachedLines];
uint64_t CacheClock;

char DebugLines[MaxDebugLines][DebugLineBytes];
int DebugLineCount;
// The ring slot the next debug line is written into; DebugLineCount stops at MaxDebugLines, and
// after that each new line overwrites the oldest.
int DebugLineNext;

#ifdef MILFENT_FONT_FOLDER
// Where there is no fontconfig (the browser, Windows) the build puts the
// faces' files in the data folder; families map to them by name.
struct FaceFile {
  const char* family;
  const char* file;
};
constexpr FaceFile FaceFiles[] = {
    {"IPAPGothic", "ipagp.ttf"}, {"IPAGothic", "ipag.ttf"},
    {"IPAPMincho", "ipamp.ttf"}, {"IPAMincho", "ipam.ttf"},
};

bool Readable(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file) SDL_RWclose(file);
  return file != nullptr;
}

// The face's file, its stand-in's, or any face the build put there.
bool FindFontFile(const char* face, char* path, int pathSize, int* index) {
  const char* family = face;
  for (const FaceStandIn& s : FaceStandIns) {
    // A face not in the table is looked up as a family under its own name.
    if (std::strcmp(face, s.face) == 0) family = s.family;
  }
  const std::string folder = DataPath(MILFENT_FONT_FOLDER);
  for (int pass = 0; pass < 2; ++pass) {
    for (const FaceFile& f : FaceFiles) {
      if (pass == 0 && std::strcmp(f.family, family) != 0) continue;
      const std::string file = folder + "/" + f.file;
      if (!Readable(file)) continue;
      std::snprintf(path, pathSize, "%s", file.c_str());
      *index = 0;
      return true;
    }
  }
  return false;
}
#else
// A match can carry several family names, and any one of them equal to family, ignoring case,
// counts.
bool IsFamily(FcPattern* match, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

bool CoversJapanese(FcPattern* match) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// family: the match must be this family; japanese: it must cover Japanese.
bool MatchFont(const char* family, bool japanese, char* path, int pathSize, int* index) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  bool found = (!family || IsFamily(match, family)) && (!japanese || CoversJapanese(match)) &&
               FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    std::snprintf(path, pathSize, "%s", reinterpret_cast<const char*>(file));
    // A collection file holds several faces; FC_INDEX picks one, and when it is absent the first
    // face is used.
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

// The face itself, its stand-in, any face covering Japanese, any face.
bool FindFontFile(const char* face, char* path, int pathSize, int* index) {
  if (!FcInit()) return false;
  const char* family = face;
  for (const FaceStandIn& s : FaceStandIns) {
    if (std::strcmp(face, s.face) == 0) family = s.family;
  }
  return MatchFont(family, false, path, pathSize, index) ||
         MatchFont(nullptr, true, path, pathSize, index) ||
         MatchFont(nullptr, false, path, pathSize, index);
}

#endif

// A size of 0 or less becomes 16 and a negative thickness becomes 6. A negative type gives neither
// smoothing nor an edge, and type 3 gives both. If the outline copy cannot be opened, the font is
// kept with no edge and an edgeSize of 0.
bool OpenFont(Font& font, const char* face, int size, int thickness, int type, int edgeSize,
              int italic) {
  if (!TtfStarted) {
    if (TTF_Init() != 0) return false;
    TtfStarted = true;
  }
  char path[1024];
  int index = 0;
  if (!FindFontFile(face ? face : GameFace, path, sizeof path, &index)) return false;
  if (size <= 0) size = DefaultFontSize;
  if (thickness < 0) thickness = DefaultThickness;
  const int style = (thickness >= BoldThickness ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  // This clears any fields left from an earlier font; a failure before this line leaves the slot
  // untouched.
  font = Font{};
  font.fill = TTF_OpenFontIndex(path, size, index);
  if (!font.fill) return false;
  TTF_SetFontStyle(font.fill, style);
  font.smooth = type < 0 ? false : (type & FontTypeSmooth) != 0;
  if (type >= 0 && (type & FontTypeEdge)) {
    font.edgeSize = edgeSize > 0 ? edgeSize : 1;
    font.edge = TTF_OpenFontIndex(path, size, index);
    if (font.edge) {
      TTF_SetFontStyle(font.edge, style);
      TTF_SetFontOutline(font.edge, font.edgeSize);
    } else {
      font.edgeSize = 0;
    }
  }
  return true;
}

void CloseFont(Font& font) {
  if (font.fill) TTF_CloseFont(font.fill);
  if (font.edge) TTF_CloseFont(font.edge);
  font = Font{};
}

// The font of a handle and its slot, or nullptr.
Font* FontOf(int32_t handle, int* slot) {
  if (!Ready) return nullptr;
  *slot = SlotOfHandle(handle, FontCount, FontUses);
  // When not Ready, slot is left unset, which is why callers set it to -1 first.
  return *slot < 0 ? nullptr : &Fonts[*slot];
}

Font* DefaultFont() {
  Font& font = Fonts[DefaultFontSlot];
  if (!Ready) return nullptr;
  // A failed open leaves fill null, so the next call tries again.
  if (!font.fill &&
      !OpenFont(font, GameFace, DefaultFontSize, DefaultThickness, FontTypeSmooth, 0, 0)) {
    return nullptr;
  }
  return &font;
}

SDL_Surface* RenderLine(TTF_Font* font, bool smooth, const char* text, SDL_Color color) {
  // Blended output is anti-aliased with alpha, and Solid output is not.
  return smooth ? TTF_RenderUTF8_Blended(font, text, color) : TTF_RenderUTF8_Solid(font, text, color);
}

// The outline surface is larger than the fill by edgeSize on each side, so the fill is placed at
// (edgeSize, edgeSize). With an edgeSize of 2 it lands at (2, 2), centred on its outline. If the
// outline or the combined surface cannot be made, the fill alone is used.
SDL_Texture* RenderText(const Font& font, const char* text, int* width, int* height) {
  SDL_Surface* fill = RenderLine(font.fill, font.smooth, text, SDL_Color{255, 255, 255, 255});
  if (!fill) return nullptr;
  if (font.edge) {
    SDL_Surface* edge = RenderLine(font.edge, font.smooth, text, SDL_Color{0, 0, 0, 255});
    SDL_Surface* both =
        edge ? SDL_CreateRGBSurfaceWithFormat(0, edge->w, edge->h, 32, SDL_PIXELFORMAT_ARGB8888)
             : nullptr;
    if (both) {
      // With blending off, the outline's pixels, alpha included, replace those of the fresh
      // surface, and only then is the fill blended over them.
      SDL_SetSurfaceBlendMode(edge, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(edge, nullptr, both, nullptr);
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_Rect at{font.edgeSize, font.edgeSize, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, both, &at);
      SDL_FreeSurface(fill);
      fill = both;
    }
    if (edge) SDL_FreeSurface(edge);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(Renderer, fill);
  *width = fill->w;
  *height = fill->h;
  SDL_FreeSurface(fill);
  return texture;
}

// The cached rendering of one line, or nullptr (then the caller renders it
// for this draw alone).
CachedLine* CachedText(int fontSlot, const Font& font, const char* text) {
  if (std::strlen(text) >= CachedLineBytes) return nullptr;
  CachedLine* oldest = &Cache[0];
  for (CachedLine& line : Cache) {
    if (line.texture && line.font == fontSlot && std::strcmp(line.text, text) == 0) {
      line.lastUse = ++CacheClock;
      return &line;
    }
    // Empty slots are taken before any filled one. Among filled slots the least recently used is
    // chosen, and a filled line never displaces an empty candidate.
    if (!line.texture || (oldest->texture && line.lastUse < oldest->lastUse)) oldest = &line;
  }
  if (oldest->texture) SDL_DestroyTexture(oldest->texture);
  *oldest = CachedLine{};
  oldest->texture = RenderText(font, text, &oldest->width, &oldest->height);
  if (!oldest->texture) return nullptr;
  oldest->font = fontSlot;
  oldest->lastUse = ++CacheClock;
  std::snprintf(oldest->text, sizeof oldest->text, "%s", text);
  return oldest;
}

void DrawLine(int x, int y, uint32_t color, int fontSlot, const Font& font, const char* text) {
  if (!*text || DrawingSkipped) return;
  int width = 0, height = 0;
  SDL_Texture* texture = nullptr;
  CachedLine* cached = CachedText(fontSlot, font, text);
  if (cached) {
    texture = cached->texture;
    width = cached->width;
    height = cached->height;
  } else {
    texture = RenderText(font, text, &width, &height);
    if (!texture) return;
  }
  ApplyDrawState(texture, true);
  // The white fill takes the colour scaled by the brightness, while the black outline stays black.
  // For example, 0xFF8000 at brightness 128 gives 128, 64 and 0.
  SDL_SetTextureColorMod(texture, static_cast<Uint8>((color >> 16 & 255) * Draw.r / 255),
                         static_cast<Uint8>((color >> 8 & 255) * Draw.g / 255),
                         static_cast<Uint8>((color & 255) * Draw.b / 255));
  // Shifting up and left by edgeSize puts the fill's glyphs at (x, y) whether or not the font has
  // an outline.
  const SDL_Rect to{x - font.edgeSize, y - font.edgeSize, width, height};
  SDL_RenderCopy(Renderer, texture, nullptr, &to);
  // A texture rendered for this draw alone lives no longer than the draw.
  if (!cached) SDL_DestroyTexture(texture);
}

// Draws text line by line; a newline moves down by the font's line height.
int DrawTextLines(int x, int y, uint32_t color, const Font* font, int fontSlot, const char* format,
                  va_list args) {
  if (!font || !format) return -1;
  char text[TextBytes];
  // Output longer than 1023 bytes is cut off.
  std::vsnprintf(text, sizeof text, format, args);
  const int lineHeight = TTF_FontLineSkip(font->fill);
  char* line = text;
  while (true) {
    char* end = std::strchr(line, '\n');
    if (end) *end = '\0';
    DrawLine(x, y, color, fontSlot, *font, line);
    if (!end) break;
    line = end + 1;
    // An empty line draws nothing but still moves y down, so blank lines keep their place.
    y += lineHeight;
  }
  return 0;
}

}  // namespace

namespace backend {

void EndText() {
  for (CachedLine& line : Cache) {
    if (line.texture) SDL_DestroyTexture(line.texture);
    line = CachedLine{};
  }
  // Only the slots in use are raised, before every font is closed, the default one included.
  for (int i = 0; i < FontCount; ++i) FontUses[i] += 1;
  for (Font& font : Fonts) CloseFont(font);
  FontCount = 0;
  if (TtfStarted) TTF_Quit();
  TtfStarted = false;
}

void DrawDebugLines() {
  if (DebugLineCount == 0) return;
  // Brightness and blend are cleared so the game's state cannot tint the debug lines, and they are
  // restored afterwards.
  const DrawState kept = Draw;
  ResetDrawState();
  // This gives the oldest kept line. With Next at 2 and Count at 8 it is (2 - 8 + 8) % 8 = 2, and
  // with Next at 3 and Count at 3 it is 0.
  const int first = (DebugLineNext - DebugLineCount + MaxDebugLines) % MaxDebugLines;
  for (int i = 0; i < DebugLineCount; ++i) {
    const char* line = DebugLines[(first + i) % MaxDebugLines];
    // A black copy one pixel down and right, drawn under the white one, keeps the text readable on
    // any background; lines are spaced 16 pixels apart.
    DrawTextAt(1, i * DefaultFontSize + 1, 0x000000, "%s", line);
    DrawTextAt(0, i * DefaultFontSize, 0xFFFFFF, "%s", line);
  }
  Draw = kept;
}

}  // namespace backend

int CreateFontFace(const char* face, int size, int thickness, int type, int, int edgeSize, int italic,
                   int) {
  if (!Ready || FontCount >= MaxFonts) return -1;
  // A failed open does not take the slot, and at most 32 fonts exist until EndText.
  if (!OpenFont(Fonts[FontCount], face, size, thickness, type, edgeSize, italic)) return -1;
  const int slot = FontCount++;
  return MakeHandle(slot, FontUses[slot]);
}

int DrawTextAt(int x, int y, uint32_t color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = DrawTextLines(x, y, color, DefaultFont(), DefaultFontSlot, format, args);
  va_end(args);
  return result;
}

int DrawTextFont(int x, int y, uint32_t color, int font, const char* format, ...) {
  int slot = -1;
  // An unknown handle leaves face null, and DrawTextLines then returns -1.
  const Font* face = FontOf(font, &slot);
  va_list args;
  va_start(args, format);
  const int result = DrawTextLines(x, y, color, face, slot, format, args);
  va_end(args);
  return result;
}

// The width in pixels of the widest line, measured with the fill font and so without the outline;
// empty text gives 0.
int MeasureTextFont(int fontHandle, const char* format, ...) {
  int slot = -1;
  const Font* font = FontOf(fontHandle, &slot);
  if (!font || !format) return -1;
  char text[TextBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  int widest = 0;
  char* line = text;
  while (true) {
    char* end = std::strchr(line, '\n');
    if (end) *end = '\0';
    int w = 0;
    if (*line && TTF_SizeUTF8(font->fill, line, &w, nullptr) == 0 && w > widest) widest = w;
    if (!end) break;
    line = end + 1;
  }
  return widest;
}

void DebugPrint(const char* text) {
  if (!text) return;
  if (Headless || !Ready) {
    const size_t n = std::strlen(text);
    // A newline is added only when the text lacks one at its end.
    std::fprintf(stderr, n > 0 && text[n - 1] == '\n' ? "%s" : "%s\n", text);
  }
  // Each line of the text becomes one kept line; the oldest goes first.
  const char* line = text;
  // A trailing newline adds no empty line, because the loop stops at the terminator; "a\n\nb"
  // keeps three lines, the middle one empty. Lines longer than 255 bytes are cut off.
  while (*line) {
    const char* end = std::strchr(line, '\n');
    const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    std::snprintf(DebugLines[DebugLineNext], DebugLineBytes, "%.*s", static_cast<int>(length), line);
    DebugLineNext = (DebugLineNext + 1) % MaxDebugLines;
    if (DebugLineCount < MaxDebugLines) ++DebugLineCount;
    if (!end) break;
    line = end + 1;
  }
}
