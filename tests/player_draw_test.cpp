// The player's animation choice, its cells and offsets, and the pictures
// DrawPlayer, DrawLifeHud and DrawAnchorChain leave on the screen.
#include <vector>

#include "assets/assets.h"
#include "player_fixture.h"
#include "screen_check.h"

namespace {

// ---- animation choice and cells ---------------------------------------------

TEST(PlayerAnimChoice, FirstRuleThatApplies) {
  // before is the previous anim, which some rules keep. Hurt wins over everything. Anchor states 4
  // and 5 hang (anim 20), but 3 does not. Ground slashes 0 to 2 map to 5 to 7, and in the air they
  // add 3. Without an attack, airborne gives 3 and grounded picks stand, walk or dash from vx,
  // where slow speeds keep the walk or dash already shown.
  struct Case {
    const char* name;
    int32_t state, anchorState, active, kind;
    uint8_t grounded;
    double vx;
    int32_t before, anim;
  };
  const Case cases[] = {
      {"hurt beats everything", PlayerHurt, 5, 1, 0, 1, 0, 0, 19},
      {"hanging from a pull", PlayerNormal, 4, 1, 20, 0, 0, 0, 20},
      {"hanging in a diagonal swing", PlayerRecovering, 5, 0, 0, 0, 0, 0, 20},
      {"forward swing is no hanging", PlayerNormal, 3, 0, 0, 0, 0, 7, 3},
      {"slash 1 ground", PlayerNormal, 0, 1, 0, 1, 0, 0, 5},
      {"slash 2 ground", PlayerNormal, 0, 2, 1, 1, 0, 0, 6},
      {"slash 3 ground", PlayerNormal, 0, 1, 2, 1, 0, 0, 7},
      {"slash 1 air", PlayerNormal, 0, 1, 0, 0, 0, 0, 8},
      {"slash 3 air", PlayerNormal, 0, 1, 2, 0, 0, 0, 10},
      {"forward throw ground", PlayerNormal, 0, 1, 3, 1, 0, 0, 11},
      {"diagonal throw ground", PlayerNormal, 0, 1, 5, 1, 0, 0, 13},
      {"up throw air", PlayerNormal, 0, 1, 4, 0, 0, 0, 15},
      {"dash attack ground", PlayerNormal, 0, 1, 6, 1, 30, 0, 18},
      {"dash attack air keeps the last", PlayerNormal, 0, 1, 6, 0, 30, 2, 2},
      {"kind 9 in the air", PlayerNormal, 0, 1, 9, 0, 0, 0, 18},
      {"hooked throw keeps the last", PlayerNormal, 3, 1, 20, 0, 0, 14, 14},
      {"in the air", PlayerNormal, 0, 0, 0, 0, 3, 0, 3},
      {"standing", PlayerNormal, 0, 0, 0, 1, 0, 1, 0},
      {"walking", PlayerRecovering, 0, 0, 0, 1, -3, 0, 1},
      {"dashing", PlayerNormal, 0, 0, 0, 1, 9, 0, 2},
      {"dash running down keeps dashing", PlayerNormal, 0, 0, 0, 1, 4, 2, 1},
      {"slow keeps the walk", PlayerNormal, 0, 0, 0, 1, 2.5, 1, 1},
      {"slow keeps the dash", PlayerNormal, 0, 0, 0, 1, -0.5, 2, 2},
  };
  for (const Case& c : cases) {
    // All three globals are cleared per case so no field from the previous case steers the rules.
    std::memset(&Player, 0, sizeof Player);
    std::memset(&PlayerAttack, 0, sizeof PlayerAttack);
    std::memset(&Anchor, 0, sizeof Anchor);
    Player.state = c.state;
    Anchor.state = c.anchorState;
    PlayerAttack.active = c.active;
    PlayerAttack.kind = c.kind;
    Player.grounded = c.grounded;
    Player.vx = c.vx;
    Player.anim = c.before;
    ChoosePlayerAnim();
    EXPECT_EQ(Player.anim, c.anim) << c.name;
  }
}

// The cells are consistent with countdowns. Anim 0 is 3 - t/10 over a 40-frame cycle (t 40 wraps
// to 3), anim 1 is 7 - t/5, and anim 2 is 3 - t/5. Attack anims read PlayerAttack.frame instead.
// ox flips sign with facing (+20 right, -20 left), oy is fixed per anim, and mirror always equals
// facing.
TEST(PlayerSprite, CellsAndOffsets) {
  struct Case {
    int32_t anim, t, a;
    uint8_t facing;
    int32_t cell;
    double ox, oy;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 3, 0, 0},     {0, 10, 0, 1, 2, 0, 0},    {0, 39, 0, 1, 0, 0, 0},
      {0, 40, 0, 1, 3, 0, 0},    {1, 0, 0, 0, 7, 0, 0},     {1, 39, 0, 0, 0, 0, 0},
      {1, 12, 0, 0, 5, 0, 0},    {2, 19, 0, 1, 0, 0, 0},    {2, 5, 0, 1, 2, 0, 0},
      {3, 20, 0, 0, 3, 0, 0},    {5, 0, 0, 1, 5, 20, 0},    {5, 0, 17, 0, 0, -20, 0},
      {5, 0, 18, 1, 0, 20, 0},   {6, 0, 3, 1, 4, 20, -10},  {6, 0, 3, 0, 4, -20, -10},
      {7, 0, 4, 1, 4, 20, -10},  {7, 0, 23, 1, 0, 20, -10}, {7, 0, 24, 0, 0, -20, -10},
      {8, 0, 0, 1, 5, 0, 5},     {9, 0, 6, 0, 3, 0, 5},     {10, 0, 19, 1, 1, 0, 5},
      {11, 0, 0, 1, 7, 20, -10}, {11, 0, 15, 1, 0, 20, -10}, {11, 0, 16, 1, 0, 20, -10},
      {12, 0, 2, 0, 6, -20, -7}, {13, 0, 5, 1, 5, 20, -12}, {14, 0, 8, 0, 3, -20, -12},
      {15, 0, 9, 1, 3, 20, -12}, {16, 0, 14, 1, 0, 20, -12}, {18, 0, 0, 1, 5, 0, 5},
      {18, 0, 9, 0, 2, 0, 5},    {18, 0, 20, 1, 5, 0, 5},   {19, 7, 0, 1, 2, 0, 5},
      {20, 55, 30, 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    std::memset(&Player, 0, sizeof Player);
    std::memset(&PlayerAttack, 0, sizeof PlayerAttack);
    Player.state = PlayerNormal;
    Player.anim = c.anim;
    Player.stateTimer = c.t;
    Player.facing = c.facing;
    PlayerAttack.frame = c.a;
    PlayerSprite sprite{};
    ASSERT_TRUE(ChoosePlayerSprite(&sprite)) << "anim " << c.anim;
    EXPECT_EQ(sprite.anim, c.anim);
    EXPECT_EQ(sprite.cell, c.cell) << "anim " << c.anim << " T " << c.t << " A " << c.a;
    EXPECT_EQ(sprite.ox, c.ox) << "anim " << c.anim;
    EXPECT_EQ(sprite.oy, c.oy) << "anim " << c.anim;
    EXPECT_EQ(sprite.mirror, c.facing) << "anim " << c.anim;
  }
}

// There is no sprite when dead, in state 0, or recovering on an even timer, which makes the blink.
// Anims 4, 17, 21, 22 and -1 draw nothing, while frozen and anim 20 are drawn.
TEST(PlayerSprite, WhenNothingIsDrawn) {
  struct Case {
    const char* name;
    int32_t state, timer, anim;
    bool drawn;
  };
  const Case cases[] = {
      {"dead", PlayerDead, 3, 0, false},
      {"state 0", 0, 3, 0, false},
      {"recovering, even", PlayerRecovering, 40, 0, false},
      {"recovering, odd", PlayerRecovering, 41, 0, true},
      {"frozen is drawn", PlayerFrozen, 40, 0, true},
      {"anim 4", PlayerNormal, 0, 4, false},
      {"anim 17", PlayerNormal, 0, 17, false},
      {"anim 21", PlayerNormal, 0, 21, false},
      {"anim 22", PlayerNormal, 0, 22, false},
      {"anim -1", PlayerNormal, 0, -1, false},
      {"anim 20", PlayerNormal, 0, 20, true},
  };
  for (const Case& c : cases) {
    std::memset(&Player, 0, sizeof Player);
    Player.state = c.state;
    Player.stateTimer = c.timer;
    Player.anim = c.anim;
    PlayerSprite sprite{};
    EXPECT_EQ(ChoosePlayerSprite(&sprite), c.drawn) << c.name;
  }
}

// Each hit point gets 181 / hpMax pixels starting at x 75, and the last quad ends at 256 = 75 +
// 181. With hpMax 181 the step is 1, so quad 10 spans 85 to 86. With hpMax 1 one quad fills 75 to
// 256.
TEST(PlayerHud, GaugeQuadSpans) {
  struct Case {
    int32_t hpMax, i;
    float x1, x2;
  };
  const float step = 181.0f / 120.0f;
  const Case cases[] = {
      {120, 0, 75, 75 + step},
      {120, 1, 75 + step, 75 + 2 * step},
      {120, 119, 75 + 119 * step, 256},
      {1, 0, 75, 256},
      {181, 10, 85, 86},
  };
  for (const Case& c : cases) {
    Player.hpMax = c.hpMax;
    float x1, x2;
    GetHpQuadSpan(c.i, &x1, &x2);
    EXPECT_FLOAT_EQ(x1, c.x1) << c.hpMax << " " << c.i;
    EXPECT_FLOAT_EQ(x2, c.x2) << c.hpMax << " " << c.i;
  }
  Player.hpMax = 120;
  float x1, x2;
  GetHpQuadSpan(0, &x1, &x2);
  EXPECT_NEAR(x2, 76.5083333, 1e-5);
}

// ---- pictures ------------------------------------------------------------------

constexpr uint32_t Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF,
                   White = 0xFFFFFFFF;

// The headless screen starts cleared, and every image handle is zeroed so each draw call sees only
// the images a test sets. TearDown ends the platform before the base resets.
struct PictureFixture : PlayerFixture, ScreenReader {
  void SetUp() override {
    PlayerFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartHeadlessScreen());
    ASSERT_EQ(ClearScreen(), 0);
    HpBackImage = HpFrameImage = HpBarImage = StageTitleImage = 0;
    for (int32_t& d : LifeDigits) d = 0;
    for (auto& sheet : PlayerAnimCells) {
      for (int32_t& cell : sheet) cell = 0;
    }
    ChainImage = AnchorHeadImage = 0;
  }
  void TearDown() override {
    PlatformEnd();
    PlayerFixture::TearDown();
  }
  // A picture of two halves, left and right, made on the screen and copied.
  static int32_t Halves(uint32_t left, uint32_t right, int w, int h) {
    // The halves are drawn on the screen, captured into the offscreen image, and the screen is
    // cleared again so the helper leaves no pixels behind.
    const int32_t image = CreateOffscreenImage(w, h, 1);
    DrawRect(0, 0, w / 2, h, left, 1);
    DrawRect(w / 2, 0, w, h, right, 1);
    CaptureScreen(0, 0, w, h, image, 0);
    ClearScreen();
    return image;
  }
  // Alpha is forced to opaque so comparisons against the colour constants look only at RGB.
  uint32_t At(int x, int y) { return ReadPixel(x, y) | 0xFF000000; }
};

// Row 573 is scanned. 60 hp reaches 75 + 60 × 181/120 = 165.5, so the last red column is 165. hp
// 0, negative hp and hpMax 0 all draw no gauge. The gauge is red from row 567 to row 579.
TEST_F(PictureFixture, HudGaugeOneQuadPerHitPoint) {
  HpBarImage = Solid(Red, 4, 4);
  struct Case {
    int32_t hp, hpMax;
    int lastRed;  // last column the gauge reaches, or -1 for no gauge
  };
  const Case cases[] = {
      {120, 120, 255}, {60, 120, 165}, {1, 120, 76}, {0, 120, -1}, {-5, 120, -1}, {50, 0, -1},
  };
  for (const Case& c : cases) {
    ClearScreen();
    Player.hp = c.hp;
    Player.hpMax = c.hpMax;
    DrawLifeHud();
    int first = -1, last = -1;
    At(0, 0);  // reads the screen
    for (int x = 0; x < 800; ++x) {
      // This reads the screen buffer directly, which the At call above has just filled.
      if ((screen[573 * 800 + x] | 0xFF000000) != Red) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (c.lastRed < 0) {
      EXPECT_EQ(first, -1) << c.hp << "/" << c.hpMax;
      continue;
    }
    EXPECT_EQ(first, 75) << c.hp;
    EXPECT_EQ(last, c.lastRed) << c.hp;
    for (int x = first; x <= last; ++x) {
      EXPECT_EQ(screen[573 * 800 + x] | 0xFF000000, Red) << "gap at " << x << ", hp " << c.hp;
    }
    EXPECT_EQ(At(75, 566), Black) << c.hp;
    EXPECT_EQ(At(75, 567), Red) << c.hp;
    EXPECT_EQ(At(75, 579), Red) << c.hp;
    EXPECT_EQ(At(75, 580), Black) << c.hp;
  }
}

// The digit index is clamped to 0 through 9, so -1 shows digit 0 and 12 shows digit 9. Column 157
// lies just left of the digit.
TEST_F(PictureFixture, HudLivesDigitIsClamped) {
  for (int d = 0; d < 10; ++d) LifeDigits[d] = 0;
  LifeDigits[0] = Solid(Blue, 8, 8);
  LifeDigits[3] = Solid(Green, 8, 8);
  LifeDigits[9] = Solid(White, 8, 8);
  struct Case {
    int32_t lives;
    uint32_t colour;
  };
  const Case cases[] = {{3, Green}, {0, Blue}, {-1, Blue}, {9, White}, {12, White}};
  for (const Case& c : cases) {
    ClearScreen();
    Player.lives = c.lives;
    Player.hpMax = 120;
    DrawLifeHud();
    EXPECT_EQ(At(160, 546), c.colour) << c.lives;
    EXPECT_EQ(At(157, 546), Black) << c.lives;
  }
}

TEST_F(PictureFixture, CharacterIsMirroredFacingRightAndLeadsWithTheSword) {
  // Sheets face left: the blade side (red) on the left.
  for (int cell = 0; cell < 6; ++cell) PlayerAnimCells[5][cell] = Halves(Red, Blue, 40, 20);
  // The camera offset puts the player at screen (400, 300). The ±20 offset of anim 5 moves the
  // 40-pixel image centre to 420 when facing right and 380 when facing left, so ±15 lands inside
  // the image and ±25 outside it.
  CameraX = 1000;
  CameraY = 200;
  Player.x = 1400;
  Player.y = 500;
  Player.anim = 5;
  Player.state = PlayerNormal;
  struct Case {
    uint8_t facing;
    int centreX;
    uint32_t leftColour, rightColour;
  };
  const Case cases[] = {{1, 420, Blue, Red}, {0, 380, Red, Blue}};
  for (const Case& c : cases) {
    ClearScreen();
    Player.facing = c.facing;
    DrawPlayer();
    EXPECT_EQ(At(c.centreX - 15, 300), c.leftColour) << int(c.facing);
    EXPECT_EQ(At(c.centreX + 15, 300), c.rightColour) << int(c.facing);
    EXPECT_EQ(At(c.centreX - 25, 300), Black) << int(c.facing);
    EXPECT_EQ(At(c.centreX + 25, 300), Black) << int(c.facing);
  }
  // Blinking while recovering: nothing on even frames, the HUD still drawn.
  HpBarImage = Solid(Red, 4, 4);
  // Timer 40 is even, so the player blinks off while the gauge still draws at row 573.
  Player.hp = Player.hpMax = 120;
  Player.state = PlayerRecovering;
  Player.stateTimer = 40;
  ClearScreen();
  DrawPlayer();
  EXPECT_EQ(At(415, 300), Black);
  EXPECT_EQ(At(100, 573), Red);
}

// The base is at screen (100, 100) and the head is 100 pixels away. Links sit at 8 + 16k pixels
// while they stay under 100, which gives six of them: 8 through 88. Phase 0 draws no chain at all.
TEST_F(PictureFixture, ChainLinksEvery16PixelsFromTheBase) {
  AnchorHeadImage = Solid(Green, 8, 8);
  ChainImage = Solid(Red, 4, 4);
  CameraX = 100;
  CameraY = 50;
  Anchor.phase = 1;
  Anchor.baseX = 200;
  Anchor.baseY = 150;
  Anchor.headX = 300;  // 100 away: six links, at 8, 24, ..., 88
  Anchor.headY = 150;
  Anchor.angle = 0;
  DrawAnchorChain();
  for (int k = 0; k < 6; ++k) EXPECT_EQ(At(100 + 8 + 16 * k, 100), Red) << k;
  EXPECT_EQ(At(201, 100), Green);  // the head, drawn first, where no link lies
  EXPECT_EQ(At(100 + 16, 100), Black);          // between two links
  ClearScreen();
  Anchor.phase = 0;
  DrawAnchorChain();
  EXPECT_EQ(At(108, 100), Black);
}

}  // namespace
