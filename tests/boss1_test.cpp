// The first boss: its selector, its four moves frame by frame and its
// rising spirits.
#include <cstring>
#include <map>
#include <vector>

#include "assets/assets.h"
#include "boss_fixture.h"
#include "combat/combat.h"

namespace {

// Every test below uses the arena fixture built with argument 0, the same index these tests pass
// to SetUpBoss.
struct Boss1Fixture : ArenaFixture {
  Boss1Fixture() : ArenaFixture(0) {}
};

TEST_F(Boss1Fixture, SelectorMapsEachChoiceToItsMoveAndDuration) {
  // A seed for each choice the selector will draw.
  std::map<int32_t, uint32_t> seedOf;
  // Tries seeds 1, 2, 3 and so on until each value RandomInt(9) can draw has a seed; emplace keeps
  // the first seed found for a value. The loop ends at ten distinct keys, which the cases table
  // indexes as choices 0 to 9.
  for (uint32_t seed = 1; seedOf.size() < 10; ++seed) {
    SeedRandom(seed);
    seedOf.emplace(RandomInt(9), seed);
  }
  // Rows are indexed by choice: choices 0 to 2 share one move, 3 and 4 another, 5 and 6 the dash,
  // and 7 to 9 the stand. The duration counts SelectBossMove calls until BossMove.active drops.
  struct Case {
    int32_t duration;
    int32_t firstPose;     // after the move's first frame
    bool cutAt270, barrageAt270;  // the floor-wide cut, the spirits
  } const cases[10] = {
      {320, BossPoseJump, true, false},  {320, BossPoseJump, true, false},
      {320, BossPoseJump, true, false},  {570, BossPoseJump, false, true},
      {570, BossPoseJump, false, true},  {330, BossPoseDash, false, false},
      {330, BossPoseDash, false, false}, {80, BossPoseStand, false, false},
      {80, BossPoseStand, false, false}, {80, BossPoseStand, false, false},
  };
  // Each choice starts from a fresh boss at x 700 and is reseeded, so the selector's first call
  // draws that choice.
  for (int32_t choice = 0; choice < 10; ++choice) {
    SCOPED_TRACE(choice);
    SetUpBoss(0);
    StandBoss(700);
    SeedRandom(seedOf[choice]);
    int32_t frames = 0;
    bool cut = false, barrage = false;
    // The first call both picks the move and counts as a frame; the 1000 cap ends the loop if a
    // move never stops.
    do {
      SelectBossMove();
      ++frames;
      if (frames == 1) {
        EXPECT_EQ(Boss.pose, cases[choice].firstPose);
      }
      // Call 271 is move time 270, because the first call is time 0.
      if (frames == 271) {
        // Only the floor-wide cut is 700 wide: 50 to 750 in the flash-cut test.
        for (const BossShot& s : BossShots) cut = cut || (s.active && s.boxRight - s.boxLeft == 700);
        barrage = BossBarrage.active == 1;
      }
      // The choice is held for the whole move and is never redrawn.
      EXPECT_EQ(BossMove.choice, choice);
    } while (BossMove.active == 1 && frames < 1000);
    EXPECT_EQ(frames, cases[choice].duration);
    EXPECT_EQ(cut, cases[choice].cutAt270);
    EXPECT_EQ(barrage, cases[choice].barrageAt270);
    ClearBoss();
    ClearEffects();
  }
}

TEST_F(Boss1Fixture, TheHopsCarryTheBossToTheFarSide) {
  struct Case {
    double x;
    int facing;
    double end;
  } const cases[] = {{400, 1, 100}, {399.9, 0, 700}, {700, 1, 100}, {100, 0, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SetUpBoss(0);
    StandBoss(c.x);
    Running(0, 0);
    FightFrame();
    EXPECT_EQ(Boss.facing, c.facing);
    EXPECT_EQ(SoundRequests[SoundBossJump], 1);
    // The first frame plus 104 more bring the move to time 104, where the hop must have ended
    // exactly on the far side.
    for (int32_t t = 1; t < 105; ++t) FightFrame();
    EXPECT_NEAR(Boss.x, c.end, 1e-9);
    EXPECT_EQ(Boss.pose, BossPoseStand);
    // t = 105: the charge.
    FightFrame();
    EXPECT_EQ(Boss.pose, BossPoseCharge);
    EXPECT_EQ(Boss.drawOffsetY, -20);
    EXPECT_EQ(SoundRequests[SoundBossCharge], 1);
    EXPECT_EQ(CountLiveEmitters(), 1);
    ClearEffects();
  }
}

TEST_F(Boss1Fixture, TheFlashCutHitsTheWholeFloorAndTheBossRushesThroughTheMiddle) {
  for (double from : {700.0, 100.0}) {
    SCOPED_TRACE(from);
    SetUpBoss(0);
    ClearEffects();
    StandBoss(from);
    Running(0, 270);
    // The flashes are checked against the boss's height from before the cut.
    const double bossY = Boss.y;
    std::vector<double> xs;
    for (int32_t t = 270; t < 280; ++t) {
      FightFrame();
      xs.push_back(Boss.x);
      if (t == 270) {
        EXPECT_EQ(SoundRequests[SoundFlashCut], 1);
        EXPECT_EQ(Boss.pose, BossPoseDash);
        // Two flashes across the middle at the boss's height, and the white-out.
        ASSERT_EQ(CountKind(EffectBossFlash), 2);
        const double scales[2] = {1.5, 1.0};
        const int32_t lives[2] = {60, 120};
        for (int32_t i = 0; i < 2; ++i) {
          EXPECT_EQ(Effects[i].x, 400);
          EXPECT_EQ(Effects[i].y, bossY);
          EXPECT_EQ(Effects[i].scale, scales[i]);
          EXPECT_EQ(Effects[i].life, lives[i]);
          EXPECT_EQ(Effects[i].blend, EffectBlendAdd);
        }
        EXPECT_EQ(CountKind(EffectWhiteFlash), 1);
        const BossShot& s = BossShots[0];
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.life, 20);
        EXPECT_EQ(s.boxLeft, 50);
        EXPECT_EQ(s.boxTop, 470);
        EXPECT_EQ(s.boxRight, 750);
        EXPECT_EQ(s.boxBottom, 490);
      }
    }
    // The boss closes 60 a frame on the middle, for example 700, 640 and so on down to 400 by the
    // fifth frame. After that it alternates between 460 and 400.
    const std::vector<double> expected =
        from == 700 ? std::vector<double>{640, 580, 520, 460, 400, 460, 400, 460, 400, 460}
                    : std::vector<double>{160, 220, 280, 340, 400, 460, 400, 460, 400, 460};
    EXPECT_EQ(xs, expected);
    for (int32_t t = 280; t < 290; ++t) FightFrame();
    EXPECT_NEAR(Boss.x, 520, 0.1);
    // The cut lasts 20 frames: freed in its 20th update.
    EXPECT_EQ(BossShots[0].age, 19);
    FightFrame();
    EXPECT_EQ(BossShots[0].active, 0);
  }
}

TEST_F(Boss1Fixture, ADashCutHitsOnlyTheSideTheBossFaces) {
  struct Case {
    double bossX, playerX;
    int facing;
    double cutX, boxLeft;
  } const cases[] = {{100, 300, 1, 700, 700}, {700, 600, 0, 100, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bossX);
    SetUpBoss(0);
    ClearEffects();
    StandOn(c.playerX, 490);
    StandBoss(c.bossX);
    Running(5, 0);
    FightFrame();
    EXPECT_EQ(SoundRequests[SoundBossDash], 1);
    for (int32_t t = 1; t <= 60; ++t) FightFrame();
    EXPECT_EQ(Boss.x, c.cutX);
    EXPECT_EQ(Boss.facing, c.facing);
    EXPECT_EQ(Boss.pose, BossPoseAttack);
    EXPECT_EQ(SoundRequests[SoundBoss1DashCut], 1);
    const BossShot& s = BossShots[0];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.life, 40);
    EXPECT_EQ(s.boxLeft, c.boxLeft);
    EXPECT_EQ(s.boxRight, c.boxLeft + 80);
    EXPECT_EQ(s.boxBottom - s.boxTop, 120);
    // The glow two frames later lasts as long as the cut.
    FightFrame();
    FightFrame();
    ASSERT_EQ(CountKind(EffectBossGlow), 1);
    for (const Effect& e : Effects) {
      if (e.active && e.kind == EffectBossGlow) {
        EXPECT_EQ(e.life, 40);
        EXPECT_EQ(e.style, EffectStyleBossAnim);
      }
    }
    // The player the boss passed is behind the cut.
    Player.state = PlayerNormal;
    const int32_t hp = Player.hp;
    TakePlayerHits();
    EXPECT_EQ(Player.hp, hp);
  }
}

TEST_F(Boss1Fixture, TheLeapLandsBeyondThePlayer) {
  StandOn(600, 490);
  StandBoss(400);
  // The leap starts at move time 10. At 5 a frame over times 10 to 69, which is 60 frames, the
  // boss moves from 400 to 700, past the player at 600.
  Running(7, 10);
  FightFrame();
  EXPECT_EQ(Boss.vx, 5);
  EXPECT_EQ(Boss.jumping, 1);
  EXPECT_EQ(Boss.pose, BossPoseJump);
  EXPECT_EQ(SoundRequests[SoundBossJump], 1);
  for (int32_t t = 11; t < 70; ++t) FightFrame();
  EXPECT_NEAR(Boss.x, 700, 1e-9);
  // On the landing frame the jump flag, the pose and the sideways speed all reset.
  FightFrame();
  EXPECT_EQ(Boss.jumping, 0);
  EXPECT_EQ(Boss.pose, BossPoseStand);
  EXPECT_EQ(Boss.vx, 0);
}

TEST_F(Boss1Fixture, FortyRisingSpiritsInTenWaves) {
  StandBoss(700);
  Running(3, 270);
  int32_t spawned = 0;
  for (int32_t frame = 0; frame < 300; ++frame) {
    SCOPED_TRACE(frame);
    // Sounds are cleared every frame, so a request counts only the frame that made it.
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    UpdateBossShots();
    UpdateBossGroup();
    // A wave is the rise in live bullets over one StepBossBarrage call.
    const int32_t before = CountLiveBossBullets();
    StepBossBarrage();
    const int32_t wave = CountLiveBossBullets() - before;
    // A wave comes every 20 frames during the first 200 frames: ten waves of four.
    EXPECT_EQ(wave, frame % 20 == 0 && frame < 200 ? 4 : 0);
    spawned += wave;
    if (frame == 0) {
      EXPECT_EQ(SoundRequests[SoundRisingSpirits], 1);
      const BossBullet& u = BossBarrage.bullets[0];
      EXPECT_EQ(u.x, 20);
      EXPECT_EQ(u.y, 700);
      EXPECT_EQ(u.vx, 0);  // steered at once
      EXPECT_GE(u.alpha, 150);
      EXPECT_LE(u.alpha, 250);
      // The top of the box is 16 above the spirit's y of 700.
      EXPECT_EQ(u.boxTop, 684);
    }
    UpdateBossBullets();
    // The first spirit reaches the screen's bottom edge after 25 updates
    // and leaves past y -400 in its 276th.
    const BossBullet& first = BossBarrage.bullets[0];
    if (frame == 24) {
      // Rising 4 a frame, the spirit is 100 above its start after 25 updates.
      EXPECT_EQ(first.y, 600);
    }
    if (frame == 274 || frame == 275) {
      EXPECT_EQ(first.state, frame == 274 ? 1 : 0);
    }
  }
  // No spawn is missed or repeated: ten waves of four.
  EXPECT_EQ(spawned, 40);
  EXPECT_EQ(BossBarrage.active, 0);
  EXPECT_EQ(BossMove.active, 0);  // the move ends with its barrage
}

}  // namespace
