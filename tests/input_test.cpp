/*
 * Tests that scripted key bytes and pad bits, fed once per frame, become per-key and per-button
 * held-frame counters, and that CheckStatePad reports those counters for the pad bit an action is
 * bound to. The fixture zeroes every counter and restores the default bindings, so each test
 * starts from no history. Each frame must be fed before the keyboard is read, and the keyboard is
 * read before the pad. The checks cover a counter growing by one per held frame, a key and a
 * button on one action sharing a single count, bindings that share a bit, and out-of-range bits.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "input/input.h"
#include "platform/platform.h"

namespace {

struct InputFixture : ::testing::Test {
  uint8_t keys[256] = {};
  uint32_t pad = 0;
  void SetUp() override {
    // Reads come from FeedScriptedInput from here on; TearDown turns this off so suites that run
    // later do not inherit it.
    SetScriptedInput(1);
    std::memset(KeyHeldFrames, 0, sizeof KeyHeldFrames);
    std::memset(PadHeldFrames, 0, sizeof PadHeldFrames);
    SetDefaultBindings();
  }
  void TearDown() override { SetScriptedInput(0); }
  void Frame() {
    FeedScriptedInput(keys, pad);
    ReadKeyboardState();
    ReadPadState();
  }
  // An action has no counter of its own: its binding names a pad bit, and that bit's count is the
  // answer.
  int32_t Action(int32_t a) { return CheckStatePad(ActionBindings[a]); }
};

TEST_F(InputFixture, TapAndHoldCount) {
  keys[KeyZ] = 1;
  for (int i = 1; i <= 10; ++i) {
    Frame();
    EXPECT_EQ(Action(ActionAttack), i);
  }
  keys[KeyZ] = 0;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 0);
}

TEST_F(InputFixture, KeyAndButtonTogetherCountOnce) {
  keys[KeyZ] = 1;
  // Bit 4 is the default attack binding, the same bit KeyZ feeds, so five frames give 5 and not
  // 10.
  pad = 1u << 4;
  for (int i = 1; i <= 5; ++i) Frame();
  EXPECT_EQ(Action(ActionAttack), 5);
}

TEST_F(InputFixture, MergedCountCarriesOnAndRestarts) {
  // Key first, button joins: one continuing count.
  keys[KeyZ] = 1;
  Frame();
  Frame();
  pad = 1u << 4;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 3);
  // Button held first, then released while the key stays: the key's own count.
  keys[KeyZ] = 0;
  pad = 1u << 4;
  // Trace: the merged count was 3 after three frames, so one more frame with only the button held
  // gives 4.
  Frame();  // key up: button alone counts on from the merged 3
  EXPECT_EQ(Action(ActionAttack), 4);
  keys[KeyZ] = 1;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 5);
  // The key went up and came back, so its own count is 2; once the button lets go, the answer
  // falls from the merged 5 to that 2.
  pad = 0;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 2);
}

TEST_F(InputFixture, OnlyKeyByteOneCounts) {
  // A key byte of 0x80 is not 1, so the key does not count as held.
  keys[KeyZ] = 0x80;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 0);
}

TEST_F(InputFixture, SharedBitAnswersForBothActions) {
  ActionBindings[ActionJump] = 4;
  keys[KeyC] = 1;
  Frame();
  EXPECT_EQ(Action(ActionAttack), 1);
  EXPECT_EQ(Action(ActionJump), 1);
}

TEST_F(InputFixture, ReleasingEverythingZeroesEveryCounter) {
  for (int k = 0; k < 256; ++k) keys[k] = 1;
  pad = 0xFFFF;
  for (int i = 0; i < 7; ++i) Frame();
  std::memset(keys, 0, sizeof keys);
  pad = 0;
  Frame();
  for (int k = 0; k < 256; ++k) EXPECT_EQ(KeyHeldFrames[k], 0);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(PadHeldFrames[b], 0);
}

TEST_F(InputFixture, PadBitsAboveFifteenIgnored) {
  pad = 0xFFFF0000u;
  Frame();
  for (int b = 0; b < 16; ++b) EXPECT_EQ(PadHeldFrames[b], 0);
}

TEST_F(InputFixture, BadPadBitAnswersMinusOne) {
  // Bits outside 0..15 answer -1; bits in range with nothing held answer 0.
  for (int32_t bit : {-1, 16, 1000, INT32_MIN}) EXPECT_EQ(CheckStatePad(bit), -1) << bit;
  for (int32_t bit : {0, 15}) EXPECT_EQ(CheckStatePad(bit), 0) << bit;
}

TEST_F(InputFixture, BindingOutsidePadBitsIsSkipped) {
  // Keys bound to bits outside the pad range raise no pad counter.
  ActionBindings[ActionAttack] = 16;
  ActionBindings[ActionJump] = -3;
  keys[KeyZ] = 1;
  keys[KeyC] = 1;
  Frame();
  for (int b = 0; b < 16; ++b) EXPECT_EQ(PadHeldFrames[b], 0) << b;
}

TEST(Bindings, Defaults) {
  std::memset(ActionBindings, 0, sizeof ActionBindings);
  std::memset(PendingBindings, 0, sizeof PendingBindings);
  SetDefaultBindings();
  // Indexed by action. The five pending entries repeat the bindings of the actions from index 4
  // onwards.
  const int32_t expected[ActionCount] = {1, 3, 2, 0, 6, 4, 5, 10, 7};
  for (int a = 0; a < ActionCount; ++a) EXPECT_EQ(ActionBindings[a], expected[a]) << a;
  const int32_t pending[5] = {6, 4, 5, 10, 7};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PendingBindings[i], pending[i]) << i;
}

TEST(Bindings, EachFixedKeyFeedsItsAction) {
  SetScriptedInput(1);
  SetDefaultBindings();
  const struct {
    int32_t action, key;
  } cases[] = {{ActionLeft, KeyLeft},   {ActionUp, KeyUp},         {ActionRight, KeyRight},
               {ActionDown, KeyDown},   {ActionJump, KeyC},        {ActionAttack, KeyZ},
               {ActionSpecial, KeyX},   {ActionPause, KeyEscape},  {ActionSpare, KeyLeftShift}};
  for (const auto& c : cases) {
    // An empty frame first ends any count left by the previous case, so the key's frame is a fresh
    // press that reads 1.
    uint8_t keys[256] = {};
    FeedScriptedInput(keys, 0);
    ReadKeyboardState();
    ReadPadState();
    keys[c.key] = 1;
    FeedScriptedInput(keys, 0);
    ReadKeyboardState();
    ReadPadState();
    for (int a = 0; a < ActionCount; ++a) {
      EXPECT_EQ(CheckStatePad(ActionBindings[a]), a == c.action ? 1 : 0) << c.key << " " << a;
    }
  }
  SetScriptedInput(0);
}

}  // namespace
