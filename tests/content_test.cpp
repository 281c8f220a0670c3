// The generated data: every picture, sound and track the game loads at start,
// and every played stage's and boss's as the stage rows name them, is in
// <build>/dat after the build, each sheet and full-screen picture at its
// exact size, the sounds valid 16-bit PCM WAV and the music Ogg Vorbis. Character cells keep clear of their
// edges, so nothing is drawn cut off, and the sound effects share one
// loudness, so none is lost at a low slot volume. What must be seen and
// heard stays so: a pit reads as a drop, a shot reads on any sky, and the
// effects that matter stand over the music.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "boss/boss.h"
#include "flow/flow.h"
#include "platform/platform.h"
#include "sound_fake.h"
#include "stage/stage.h"
#include "world/sound.h"

namespace {

struct Picture {
  const char* path;
  int width, height;  // 0 x 0: any size
};

// Sheets are one row of cells: cells * cell width by the cell height.
const Picture Pictures[] = {
    {"dat/img/char/m00.png", 320, 80},
    {"dat/img/char/m01.png", 640, 80},
    {"dat/img/char/m02.png", 320, 80},
    {"dat/img/char/m03.png", 320, 80},
    {"dat/img/char/m05-0.png", 720, 80},
    {"dat/img/char/m05-1.png", 720, 100},
    {"dat/img/char/m05-2.png", 720, 100},
    {"dat/img/char/m06-0.png", 720, 80},
    {"dat/img/char/m06-1.png", 720, 100},
    {"dat/img/char/m06-2.png", 720, 100},
    {"dat/img/char/m07-0.png", 1120, 110},
    {"dat/img/char/m07-1.png", 1120, 110},
    {"dat/img/char/m07-2.png", 1120, 110},
    {"dat/img/char/m08-0.png", 1120, 110},
    {"dat/img/char/m08-1.png", 1120, 110},
    {"dat/img/char/m08-2.png", 1120, 110},
    {"dat/img/char/m09.png", 720, 100},
    {"dat/img/char/m11.png", 320, 80},
    {"dat/img/char/m10.png", 840, 110},
    {"dat/img/char/chane.png", 0, 0},
    {"dat/img/char/anchor_head.png", 0, 0},
    {"dat/img/inter_face/hp/ch/hp.png", 0, 0},
    {"dat/img/inter_face/hp/ch/hp_back.png", 0, 0},
    {"dat/img/inter_face/hp/ch/hp_bar.png", 0, 0},
    {"dat/img/enemy/yousei1.png", 256, 64},
    {"dat/img/enemy/yousei2.png", 256, 64},
    {"dat/img/enemy/yousei3.png", 256, 64},
    {"dat/img/enemy/yoroi.png", 1080, 160},
    {"dat/img/enemy/eb01.png", 0, 0},
    {"dat/img/eff/baku_eff.png", 0, 0},
    {"dat/img/eff/ring_eff1.png", 0, 0},
    {"dat/img/eff/b_death_eff.png", 0, 0},
    {"dat/img/eff/ch_death.png", 0, 0},
    {"dat/img/eff/dam_eff.png", 0, 0},
    {"dat/img/eff/slash_eff2.png", 0, 0},
    {"dat/img/eff/orba_issen4.png", 0, 0},
    {"dat/img/eff/orba_tame1.png", 0, 0},
    {"dat/img/eff/white_out.png", 800, 600},
    {"dat/img/eff/power_up.png", 0, 0},
    {"dat/img/eff/gurd2_eff.png", 0, 0},
    {"dat/img/eff/hikari_eff.png", 0, 0},
    {"dat/img/eff/wind.png", 0, 0},
    {"dat/img/eff/maku.png", 800, 600},
    {"dat/img/eff/moji3.png", 0, 0},
    // the hazards' pictures, which the stage rows name without a size
    {"dat/img/stage4/yougan.png", 40, 40},
    {"dat/img/stage5/iwa.png", 64, 64},
    {"dat/img/stage5/kakuhou.png", 0, 0},
    {"dat/img/stage5/kakuhou2.png", 0, 0},
    {"dat/img/stage5/kakuhou3.png", 0, 0},
    {"dat/img/title/start_back.png", 800, 600},
    {"dat/img/title/start.png", 0, 0},
    {"dat/img/title/end.png", 0, 0},
    {"dat/img/title/config.png", 0, 0},
    {"dat/img/title/line.png", 0, 0},
    {"dat/img/option/config_back.png", 800, 600},
    {"dat/img/option/kougeki.png", 0, 0},
    {"dat/img/option/jump.png", 0, 0},
    {"dat/img/option/tokushu.png", 0, 0},
    {"dat/img/option/reset.png", 0, 0},
    {"dat/img/option/back.png", 0, 0},
    {"dat/img/option/yokobou.png", 0, 0},
    {"dat/img/title/narvologo.png", 800, 600},
    {"dat/img/back/gameover.png", 800, 600},
    {"dat/img/special/clearlevel1.png", 800, 600},
    {"dat/img/special/clearlevel2.png", 800, 600},
    {"dat/img/special/clearlevel3.png", 800, 600},
    {"dat/img/special/clearlevel4.png", 800, 600},
};

const char* const DigitFolders[] = {"dat/img/inter_face/life/", "dat/img/option/config_number/",
                                    "dat/img/inter_face/c_score/"};

// Slots 1 and 24 share cursor.wav; slot 15's file has no extension.
const char* const Sounds[] = {
    "decide.wav", "cursor.wav", "cancel1.wav", "jump_1.wav", "dash.wav", "ch_attack1.wav",
    "ch_attack2.wav", "ch_attack3.wav", "pyoro04.wav", "metal11.wav", "ch_damage.wav",
    "ch_death.wav", "e_shot.wav", "e_attack.wav", "e_damage.wav", "e_damage2", "e_death1.wav",
    "orbe_issen1.wav", "boss_tame.wav", "velna_knife.wav", "velna_time_stop.wav",
    "tesca_gurd2.wav", "tesca_dash_cut.wav", "lisse_shot1.wav", "decide2.wav", "bdash.wav",
    "orba_cut.wav", "bjump.wav", "orba_onryo.wav", "tesca_cut1.wav", "dorma_tekkyu_mawasi.wav",
    "dorma_tekkyu.wav", "dorma_tekkyu_nage.wav", "lisse_kakuhou.wav", "lisse_kakuhou1.wav",
    "lisse_wing.wav", "hp_up.wav", "wind.wav", "taiko.wav"};

// The title's track, then each played stage's and its boss's, as the rows
// name them.
std::vector<std::string> AllTracks() {
  std::vector<std::string> all = {"dat/bgm/ttl_0.ogg"};
  for (int stage = 0; stage < PlayedStageCount; ++stage) {
    for (const std::string& track : {"dat/bgm/stg_" + std::to_string(StageTrack(stage)) + ".ogg",
                                     "dat/bgm/boss_" + std::to_string(BossTrack(stage)) + ".ogg"}) {
      if (std::find(all.begin(), all.end(), track) == all.end()) all.push_back(track);
    }
  }
  return all;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Width and height from the IHDR chunk, or false when the file is no PNG.
bool PngSize(const std::string& path, int& w, int& h) {
  std::vector<unsigned char> d = ReadFile(path);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (d.size() < 33 || !std::equal(sig, sig + 8, d.begin())) return false;
  if (std::string(d.begin() + 12, d.begin() + 16) != "IHDR") return false;
  w = static_cast<int>(Be32(&d[16]));
  h = static_cast<int>(Be32(&d[20]));
  return true;
}

struct Expected {
  std::string path;
  int width, height;
};

// A background is drawn twice, its copies this far apart, the screen high.
constexpr int BackgroundWidth = 1600;

// The played stages' own pictures and their bosses', read off the stage
// rows: a tile is one block, a boss sheet one row of its cells.
void AddStagePictures(std::vector<Expected>& all) {
  auto anySize = [&all](const char* path) {
    if (path) all.push_back({path, 0, 0});
  };
  for (int stage = 0; stage < PlayedStageCount; ++stage) {
    const StageContent& c = Stages[stage].content;
    for (const char* back : {c.background, c.secondBackground}) {
      if (back) all.push_back({back, BackgroundWidth, ScreenHeight});
    }
    for (const char* tile : c.tiles) {
      if (tile) all.push_back({tile, BlockSize, BlockSize});
    }
    anySize(c.title);
    if (c.hp) {
      for (const char* path : {c.hp->frame, c.hp->back, c.hp->bar}) anySize(path);
    }
    const BossDefinition* boss = Stages[stage].boss;
    ASSERT_NE(boss, nullptr) << "stage " << stage;
    const BossPictures& b = boss->pictures;
    for (const BossSheetFile& sheet : b.sheets) {
      if (sheet.path) all.push_back({sheet.path, sheet.cells * sheet.width, sheet.height});
    }
    for (const char* path : {b.shot, b.props[0], b.props[1], b.portrait, b.name}) anySize(path);
  }
}

std::vector<Expected> AllPictures() {
  std::vector<Expected> all;
  for (const Picture& p : Pictures) all.push_back({p.path, p.width, p.height});
  AddStagePictures(all);
  for (const char* folder : DigitFolders)
    for (int i = 0; i <= 9; ++i) all.push_back({std::string(folder) + std::to_string(i) + ".png", 0, 0});
  return all;
}

TEST(Content, EveryPictureIsAPngOfItsSize) {
  for (const Expected& p : AllPictures()) {
    int w = 0, h = 0;
    if (!PngSize(p.path, w, h)) {
      ADD_FAILURE() << p.path << " is missing or not a PNG";
      continue;
    }
    EXPECT_GT(w, 0) << p.path;
    EXPECT_GT(h, 0) << p.path;
    if (p.width > 0) {
      EXPECT_EQ(w, p.width) << p.path;
      EXPECT_EQ(h, p.height) << p.path;
    }
  }
}

TEST(Content, EverySoundIsSixteenBitPcmWav) {
  for (const char* name : Sounds) {
    std::string path = std::string("dat/se/tavi/") + name;
    std::vector<unsigned char> d = ReadFile(path);
    if (d.size() < 44) {
      ADD_FAILURE() << path << " is missing or too short";
      continue;
    }
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF") << path;
    EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 12), "WAVE") << path;
    EXPECT_EQ(Le32(&d[4]), d.size() - 8) << path;
    // walk the chunks for fmt and data
    bool fmt = false, data = false;
    for (size_t at = 12; at + 8 <= d.size();) {
      std::string id(d.begin() + at, d.begin() + at + 4);
      uint32_t size = Le32(&d[at + 4]);
      ASSERT_LE(at + 8 + size, d.size()) << path << ": chunk " << id << " runs past the end";
      if (id == "fmt ") {
        fmt = true;
        EXPECT_EQ(Le16(&d[at + 8]), 1) << path << ": not PCM";
        uint16_t channels = Le16(&d[at + 10]);
        EXPECT_TRUE(channels == 1 || channels == 2) << path;
        EXPECT_EQ(Le32(&d[at + 12]), 44100u) << path;
        EXPECT_EQ(Le16(&d[at + 22]), 16) << path;
      } else if (id == "data") {
        data = true;
        EXPECT_GT(size, 0u) << path;
      }
      at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(fmt) << path << ": no fmt chunk";
    EXPECT_TRUE(data) << path << ": no data chunk";
  }
}

TEST(Content, EveryTrackIsOggVorbis) {
  for (const std::string& path : AllTracks()) {
    std::vector<unsigned char> d = ReadFile(path);
    if (d.size() < 64) {
      ADD_FAILURE() << path << " is missing or too short";
      continue;
    }
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "OggS") << path;
    // the first packet is the Vorbis identification header
    EXPECT_EQ(std::string(d.begin() + 29, d.begin() + 35), "vorbis") << path;
  }
}

// ---- character cells -------------------------------------------------------

struct CharacterSheet {
  const char* path;
  int cells, width, height;
};

// The player's and the enemies' sheets; the bosses' come from the stage rows.
const CharacterSheet CharacterSheets[] = {
    {"dat/img/char/m00.png", 4, 80, 80},     {"dat/img/char/m01.png", 8, 80, 80},
    {"dat/img/char/m02.png", 4, 80, 80},     {"dat/img/char/m03.png", 4, 80, 80},
    {"dat/img/char/m05-0.png", 6, 120, 80},  {"dat/img/char/m05-1.png", 6, 120, 100},
    {"dat/img/char/m05-2.png", 6, 120, 100}, {"dat/img/char/m06-0.png", 6, 120, 80},
    {"dat/img/char/m06-1.png", 6, 120, 100}, {"dat/img/char/m06-2.png", 6, 120, 100},
    {"dat/img/char/m07-0.png", 8, 140, 110}, {"dat/img/char/m07-1.png", 8, 140, 110},
    {"dat/img/char/m07-2.png", 8, 140, 110}, {"dat/img/char/m08-0.png", 8, 140, 110},
    {"dat/img/char/m08-1.png", 8, 140, 110}, {"dat/img/char/m08-2.png", 8, 140, 110},
    {"dat/img/char/m09.png", 6, 120, 100},   {"dat/img/char/m11.png", 4, 80, 80},
    {"dat/img/char/m10.png", 6, 140, 110},   {"dat/img/enemy/yousei1.png", 4, 64, 64},
    {"dat/img/enemy/yousei2.png", 4, 64, 64}, {"dat/img/enemy/yousei3.png", 4, 64, 64},
    {"dat/img/enemy/yoroi.png", 6, 180, 160},
};

constexpr int CellMargin = 2;        // pixels next to each edge that stay clear
constexpr int MostEdgeAlpha = 64;    // faint glow may reach them, nothing more
constexpr int OverBlackX = 0, OverWhiteX = ScreenWidth / 2;

// Draws the cell over black at the left and over white at the right of the
// headless screen; the difference gives back each pixel's coverage.
std::vector<int> CellAlpha(int32_t sheet, int cell, int w, int h) {
  ClearScreen();
  SetBlend(0, 0);
  DrawRect(OverWhiteX, 0, ScreenWidth, ScreenHeight, MakeColor(255, 255, 255), 1);
  DrawImagePart(OverBlackX, 0, cell * w, 0, w, h, sheet, 1, 0);
  DrawImagePart(OverWhiteX, 0, cell * w, 0, w, h, sheet, 1, 0);
  std::vector<uint32_t> screen(ScreenWidth * ScreenHeight);
  ReadScreenPixels(screen.data());
  std::vector<int> alpha(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t black = screen[y * ScreenWidth + OverBlackX + x];
      uint32_t white = screen[y * ScreenWidth + OverWhiteX + x];
      int lift = 0;
      for (int shift : {0, 8, 16})
        lift = std::max(lift, static_cast<int>((white >> shift & 255) - (black >> shift & 255)));
      alpha[y * w + x] = 255 - lift;
    }
  }
  return alpha;
}

std::vector<CharacterSheet> AllCharacterSheets() {
  std::vector<CharacterSheet> all(std::begin(CharacterSheets), std::end(CharacterSheets));
  for (int stage = 0; stage < PlayedStageCount; ++stage) {
    for (const BossSheetFile& s : Stages[stage].boss->pictures.sheets) {
      if (!s.path) continue;
      // A sheet some boss loads twice is checked once.
      auto same = [&s](const CharacterSheet& c) { return std::string(c.path) == s.path; };
      if (std::none_of(all.begin(), all.end(), same)) all.push_back({s.path, s.cells, s.width, s.height});
    }
  }
  return all;
}

TEST(Content, CharacterCellsKeepClearOfTheirEdges) {
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  for (const CharacterSheet& sheet : AllCharacterSheets()) {
    int32_t image = LoadImageFile(sheet.path, 0);
    if (image <= 0) {
      ADD_FAILURE() << sheet.path << " does not load";
      continue;
    }
    for (int cell = 0; cell < sheet.cells; ++cell) {
      std::vector<int> alpha = CellAlpha(image, cell, sheet.width, sheet.height);
      int worst = 0, worstX = 0, worstY = 0;
      for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
          bool edge = x < CellMargin || y < CellMargin || x >= sheet.width - CellMargin ||
                      y >= sheet.height - CellMargin;
          if (edge && alpha[y * sheet.width + x] > worst) {
            worst = alpha[y * sheet.width + x];
            worstX = x;
            worstY = y;
          }
        }
      }
      EXPECT_LE(worst, MostEdgeAlpha) << sheet.path << " cell " << cell << " is cut at (" << worstX
                                      << ", " << worstY << ")";
    }
  }
  PlatformEnd();
}

// The check sees what it should: a pixel drawn into the margin counts.
TEST(Content, CellAlphaReadsCoverageBackFromTheScreen) {
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  int32_t ball = LoadImageFile("dat/img/enemy/eb01.png", 0);
  ASSERT_GT(ball, 0);
  int w = 0, h = 0;
  GetImageSize(ball, &w, &h);
  std::vector<int> alpha = CellAlpha(ball, 0, w, h);
  EXPECT_LE(*std::min_element(alpha.begin(), alpha.end()), 2);     // clear corners
  EXPECT_GE(alpha[(h / 2) * w + 9], 250);                          // the opaque core
  PlatformEnd();
}

// ---- readability -------------------------------------------------------------

double Luminance(uint32_t pixel) {
  return 0.2126 * (pixel >> 16 & 255) + 0.7152 * (pixel >> 8 & 255) + 0.0722 * (pixel & 255);
}

std::vector<uint32_t> ScreenPixels() {
  std::vector<uint32_t> screen(800 * 600);
  ReadScreenPixels(screen.data());
  return screen;
}

// A pit shows the background's lowest rows wherever no ledge covers them:
// every row must hold light and dark (haze, lights, rock) and the rows must
// darken going down, so a gap never reads as one flat colour of floor.
TEST(Content, StageBackgroundFallsAwayUnderTheLedges) {
  constexpr int FirstPitRow = 505, LeastRowSpread = 16, LeastFall = 20;
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  int32_t back = LoadImageFile("dat/img/stage1/stage1.png", 0);
  ASSERT_GT(back, 0);
  std::vector<double> lo(600, 255), hi(600, 0), sum(600, 0);
  for (int half = 0; half < 2; ++half) {
    ClearScreen();
    DrawImage(-800 * half, 0, back, 0);
    std::vector<uint32_t> screen = ScreenPixels();
    for (int y = FirstPitRow; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        double l = Luminance(screen[y * 800 + x]);
        lo[y] = std::min(lo[y], l);
        hi[y] = std::max(hi[y], l);
        sum[y] += l / 1600;
      }
    }
  }
  for (int y = FirstPitRow; y < 600; ++y)
    EXPECT_GE(hi[y] - lo[y], LeastRowSpread) << "row " << y << " is flat";
  auto [darkest, lightest] = std::minmax_element(sum.begin() + FirstPitRow, sum.end());
  EXPECT_GE(*lightest - *darkest, LeastFall);
  EXPECT_LT(sum[599], sum[FirstPitRow + 10]) << "the drop does not darken going down";
  PlatformEnd();
}

// A shot seen on the pale sky and on the night: a dark ring that holds over
// white and a core that stays bright over black, all the way round.
struct ShotLook {
  const char* path;
  int centreX, centreY, ringRadius;
};
const ShotLook ShotLooks[] = {
    {"dat/img/enemy/eb01.png", 9, 9, 7},
};

TEST(Content, ShotsHaveADarkRingAndABrightCore) {
  constexpr double LeastCore = 230, MostRing = 80;
  SetHeadless(1);
  ASSERT_EQ(PlatformInit(), 0);
  for (const ShotLook& shot : ShotLooks) {
    int32_t image = LoadImageFile(shot.path, 0);
    if (image <= 0) {
      ADD_FAILURE() << shot.path << " does not load";
      continue;
    }
    ClearScreen();
    SetBlend(0, 0);
    DrawRect(OverWhiteX, 0, 800, 600, MakeColor(255, 255, 255), 1);
    DrawImage(OverBlackX, 0, image, 1);
    DrawImage(OverWhiteX, 0, image, 1);
    std::vector<uint32_t> screen = ScreenPixels();
    auto at = [&](int x0, double x, double y) {
      return Luminance(screen[std::lround(y) * 800 + x0 + std::lround(x)]);
    };
    EXPECT_GE(at(OverBlackX, shot.centreX, shot.centreY), LeastCore) << shot.path;
    for (int degrees = 0; degrees < 360; degrees += 15) {
      double a = degrees * 3.141592653589793 / 180;
      double x = shot.centreX + shot.ringRadius * std::cos(a);
      double y = shot.centreY + shot.ringRadius * std::sin(a);
      EXPECT_LE(at(OverWhiteX, x, y), MostRing) << shot.path << " at " << degrees << " degrees";
    }
  }
  PlatformEnd();
}

// ---- loudness ----------------------------------------------------------------

// Mono samples of a 16-bit PCM WAV (channels averaged), empty when unreadable.
std::vector<double> WavSamples(const std::string& path) {
  std::vector<unsigned char> d = ReadFile(path);
  std::vector<double> out;
  int channels = 1;
  for (size_t at = 12; d.size() >= 12 && at + 8 <= d.size();) {
    std::string id(d.begin() + at, d.begin() + at + 4);
    uint32_t size = Le32(&d[at + 4]);
    if (at + 8 + size > d.size()) break;
    if (id == "fmt ") channels = std::max<int>(1, Le16(&d[at + 10]));
    if (id == "data") {
      for (size_t i = at + 8; i + 2 * channels <= at + 8 + size; i += 2 * channels) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(Le16(&d[i + 2 * c])) / 32768.0;
        out.push_back(sum / channels);
      }
    }
    at += 8 + size + (size & 1);
  }
  return out;
}

// Short-term loudness: mean square after a 150 Hz one-pole high-pass (what
// small speakers give), over the loudest 200 ms (the whole sound when
// shorter), in dB of full scale.
double ShortLoudness(const std::vector<double>& s) {
  const double rc = 1 / (2 * 3.141592653589793 * 150), dt = 1.0 / 44100, a = rc / (rc + dt);
  std::vector<double> sum(s.size() + 1, 0.0);
  double y = 0, prev = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    y = a * (y + s[i] - prev);
    prev = s[i];
    sum[i + 1] = sum[i] + y * y;
  }
  const size_t win = std::min<size_t>(s.size(), 8820), step = 441;
  double best = 1e-20;
  for (size_t at = 0; win > 0 && at + win <= s.size(); at += step) {
    best = std::max(best, (sum[at + win] - sum[at]) / win);
    if (at + win == s.size()) break;
  }
  return 10 * std::log10(best);
}

TEST(Content, EverySoundEffectIsEquallyLoud) {
  constexpr double Band = 4.0;  // dB from the quietest to the loudest
  double quietest = 0, loudest = -200;
  std::string quiet, loud;
  for (const char* name : Sounds) {
    std::vector<double> s = WavSamples(std::string("dat/se/tavi/") + name);
    if (s.empty()) {
      ADD_FAILURE() << name << " has no samples";
      continue;
    }
    double l = ShortLoudness(s);
    if (l < quietest || quiet.empty()) quietest = l, quiet = name;
    if (l > loudest) loudest = l, loud = name;
  }
  EXPECT_LE(loudest - quietest, Band) << quiet << " at " << quietest << " dB, " << loud << " at "
                                      << loudest << " dB";
}

// ---- the mix -------------------------------------------------------------------

// Mean power of every 50 ms window (hop 25 ms) over all channels, of a 16-bit
// PCM WAV or an Ogg Vorbis file; empty when unreadable.
std::vector<double> WindowPowers(const std::string& path) {
  std::vector<double> square;  // per frame, the channels' mean
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) {
    OggVorbis_File f;
    if (ov_fopen(path.c_str(), &f) != 0) return {};
    const int channels = ov_info(&f, -1)->channels;
    char buffer[8192];
    int section = 0;
    for (long n; (n = ov_read(&f, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
      const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
      for (long i = 0; i + channels <= n / 2; i += channels) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += (s[i + c] / 32768.0) * (s[i + c] / 32768.0);
        square.push_back(sum / channels);
      }
    }
    ov_clear(&f);
  } else {
    for (double v : WavSamples(path)) square.push_back(v * v);
  }
  constexpr size_t Window = 2205, Hop = Window / 2;
  std::vector<double> powers;
  for (size_t at = 0; at + Window <= square.size(); at += Hop) {
    double sum = 0;
    for (size_t i = at; i < at + Window; ++i) sum += square[i];
    powers.push_back(sum / Window);
  }
  return powers;
}

double Db(double power) { return 10 * std::log10(std::max(power, 1e-20)); }

// A slot volume is a power ratio of full volume (255); none set plays full.
double VolumeDb(int volume) { return volume < 0 ? 0.0 : Db(volume / 255.0); }

// The effects a player must hear (hits, kills, the bosses' cuts, enemy
// shots) stand, at the volumes their slots give them, no more than 6 dB
// under the music's loud passages: the loudest tenth of its 50 ms windows,
// at the music's own volume, in the loudest of the game's tracks.
TEST(Content, EffectsAPlayerMustHearStandOverTheMusic) {
  constexpr double MostUnderMusic = 6.0;
  const int32_t mustHear[] = {SoundPlayerHurt,  SoundPlayerDeath,  SoundEnemyShot,
                              SoundEnemyDamage, SoundEnemyDamage2, SoundEnemyDeath,
                              SoundFlashCut,    SoundKnifeVolley,  SoundGuardStruck,
                              SoundDashCut,     SoundLightShot,    SoundBoss1DashCut,
                              SoundCounterCut};
  // the game's own slot files and volumes, and the music's, as it sets them
  SoundFakeScope fake;
  LoadSounds();
  BgmHandle = 0;
  LoadMusicTrack("stg", 0, 0);
  std::vector<int> volumeOf(Fake.next, -1);
  for (const std::string& call : Fake.calls) {
    int handle = 0, volume = 0;
    if (std::sscanf(call.c_str(), "volume(%d,%d)", &handle, &volume) == 2 && handle > 0 &&
        handle < Fake.next)
      volumeOf[handle] = volume;
  }
  const double musicVolume = VolumeDb(volumeOf[BgmHandle]);
  double loud = -200;
  std::string loudest;
  for (const std::string& track : AllTracks()) {
    std::vector<double> w = WindowPowers(track);
    ASSERT_FALSE(w.empty()) << track;
    std::sort(w.begin(), w.end());
    const size_t top = w.size() - w.size() / 10;
    double sum = 0;
    for (size_t i = top; i < w.size(); ++i) sum += w[i];
    const double level = Db(sum / (w.size() - top)) + musicVolume;
    if (level > loud) loud = level, loudest = track;
  }
  for (int32_t slot : mustHear) {
    const std::string path = Fake.loadedPaths[slot];
    std::vector<double> w = WindowPowers(path);
    if (w.empty()) {
      ADD_FAILURE() << path << " has no samples";
      continue;
    }
    const double level =
        Db(*std::max_element(w.begin(), w.end())) + VolumeDb(volumeOf[SoundHandles[slot]]);
    EXPECT_GE(level, loud - MostUnderMusic)
        << "slot " << slot << " (" << path << ") at " << level << " dB against " << loudest
        << " at " << loud << " dB";
  }
  BgmHandle = 0;
  std::fill(std::begin(SoundHandles), std::end(SoundHandles), 0);
}

}  // namespace
