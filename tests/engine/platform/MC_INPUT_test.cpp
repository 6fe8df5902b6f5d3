#include "engine/platform/MC_INPUT.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "support/DelegateRecorder.h"

using namespace MRV;

namespace {

class InputTest : public ::testing::Test {
 protected:
  MC_INPUT input;
};

TEST_F(InputTest, ConstructionPublishesTheStateAndItsPointer) {
  EXPECT_EQ(gCurrentInput, &input);
  EXPECT_EQ(gMousePosition, &input.fGetPointer());
  {
    MC_INPUT other;
    EXPECT_EQ(gCurrentInput, &other);
  }
  EXPECT_EQ(gCurrentInput, nullptr);
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdgesThenUp) {
  DelegateRecorder recorder;
  input.fOnKeyDown(VK_A);
  EXPECT_TRUE(input.fIsKeyPressed(VK_A));
  input.fOnKeyUp(VK_A);
  EXPECT_TRUE(input.fIsKeyReleased(VK_A));
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"key_down", "key_up"}));
  input.fEndFrame();
  EXPECT_EQ(input.fGetKeyState(VK_A), MC_INPUT::KEY_UP);
}

TEST_F(InputTest, ReleaseThenPressInOneFrameReadsAsUp) {
  input.fOnKeyDown(VK_SPACE);
  input.fEndFrame();
  input.fOnKeyUp(VK_SPACE);
  input.fOnKeyDown(VK_SPACE);
  EXPECT_EQ(input.fGetKeyState(VK_SPACE), MC_INPUT::KEY_UP);
  input.fOnKeyDown(VK_SPACE);  // the next auto-repeat
  EXPECT_TRUE(input.fIsKeyPressed(VK_SPACE));
}

TEST_F(InputTest, HeldKeyCountsFramesAndWrapsToTwo) {
  input.fOnKeyDown(VK_RETURN);
  std::vector<int> seen;
  for (int frame = 0; frame < 400; ++frame) {
    input.fEndFrame();
    seen.push_back(input.fGetKeyState(VK_RETURN));
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[123], 125);
  EXPECT_EQ(seen[124], 2);
  for (int state : seen) {
    EXPECT_GE(state, 2);
    EXPECT_LE(state, 125);
  }
}

TEST_F(InputTest, RepeatsAdvanceTheCounterAndRestartNearTheTop) {
  input.fOnKeyDown(VK_LEFT);
  input.fOnKeyDown(VK_LEFT);  // a repeat in the frame of the press hides the press edge
  EXPECT_EQ(input.fGetKeyState(VK_LEFT), 2);
  for (int frame = 0; frame < 118; ++frame) {
    input.fEndFrame();
  }
  EXPECT_EQ(input.fGetKeyState(VK_LEFT), 120);
  input.fOnKeyDown(VK_LEFT);
  EXPECT_EQ(input.fGetKeyState(VK_LEFT), 121);
  input.fOnKeyDown(VK_LEFT);
  EXPECT_EQ(input.fGetKeyState(VK_LEFT), 2);
}

TEST_F(InputTest, ShiftDrivesTheCapsIndexWhichDoesNotAge) {
  input.fOnKeyDown(VK_SHIFT);
  EXPECT_EQ(input.fGetKeyState(VK_SHIFT), 1);
  EXPECT_EQ(input.fGetKeyState(MC_INPUT::KEY_CAPS), 1);
  input.fEndFrame();
  input.fEndFrame();
  EXPECT_EQ(input.fGetKeyState(VK_SHIFT), 3);
  EXPECT_EQ(input.fGetKeyState(MC_INPUT::KEY_CAPS), 1);
  input.fOnKeyDown(VK_SHIFT);  // auto-repeat sets Shift again instead of counting
  EXPECT_EQ(input.fGetKeyState(VK_SHIFT), 1);
  input.fOnKeyUp(VK_SHIFT);
  EXPECT_EQ(input.fGetKeyState(VK_SHIFT), 255);
  EXPECT_EQ(input.fGetKeyState(MC_INPUT::KEY_CAPS), 255);
  input.fEndFrame();
  EXPECT_EQ(input.fGetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(input.fGetKeyState(MC_INPUT::KEY_CAPS), 0);
}

TEST_F(InputTest, KeyHandlersReceiveTheKeyCodeAsTargetAndArgument) {
  DelegateRecorder recorder;
  input.fOnKeyDown(VK_RBUTTON);
  input.fOnKeyUp(VK_MBUTTON);
  input.fOnMouseMove(5, 6);
  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(recorder.calls[0].argument, VK_RBUTTON);
  EXPECT_EQ(recorder.calls[0].target, VK_RBUTTON);
  EXPECT_EQ(recorder.calls[1].argument, VK_MBUTTON);
  EXPECT_EQ(recorder.calls[2].slot, "mouse_move");
  EXPECT_EQ(recorder.calls[2].argument, 0);
}

TEST_F(InputTest, EndOfFrameForgetsLastKeyAndKeepsThePreviousPointer) {
  input.fOnMouseMove(10, 20);
  input.fOnKeyDown(VK_A);
  EXPECT_EQ(input.fGetLastKey(), VK_A);
  input.fEndFrame();
  EXPECT_EQ(input.fGetLastKey(), 0);
  EXPECT_EQ(input.fGetText()[0], L'\0');
  input.fOnMouseMove(30, 40);
  EXPECT_EQ(input.fGetPreviousPointer(), MS_POINT2I(10, 20));
  EXPECT_EQ(*gMousePosition, MS_POINT2I(30, 40));
}

// Whatever is held when the window loses the focus is released elsewhere:
// every held key and button reads as up at once, without a release edge or a
// release handler, and the next press is a fresh one. A release seen in this
// frame stays a release. The game hears of it once, through the let-go handler.
TEST_F(InputTest, LettingGoOfHeldKeysLeavesThemUpWithoutAReleaseAndTheNextPressIsFresh) {
  input.fOnKeyDown(VK_LBUTTON);
  input.fOnKeyDown(VK_SHIFT);
  input.fEndFrame();
  input.fEndFrame();
  input.fOnKeyDown(VK_RBUTTON);  // pressed in this very frame
  input.fOnKeyDown(VK_A);
  input.fOnKeyUp(VK_A);  // released in this frame
  ASSERT_EQ(input.fGetKeyState(VK_LBUTTON), 3);
  DelegateRecorder recorder;
  input.fLetGoOfHeldKeys();
  EXPECT_EQ(recorder.fSlots(), std::vector<std::string>{"let_go"});
  for (const int key : {VK_LBUTTON, VK_RBUTTON, VK_SHIFT, MC_INPUT::KEY_CAPS}) {
    EXPECT_EQ(input.fGetKeyState(key), MC_INPUT::KEY_UP) << key;
  }
  EXPECT_TRUE(input.fIsKeyReleased(VK_A));
  input.fEndFrame();
  for (int key = 0; key < MC_INPUT::KEY_COUNT; ++key) {
    EXPECT_EQ(input.fGetKeyState(key), MC_INPUT::KEY_UP) << key;
  }
  input.fOnKeyDown(VK_LBUTTON);
  EXPECT_TRUE(input.fIsKeyPressed(VK_LBUTTON)) << "the press after the focus came back is no press edge";
}

// The let-go handler runs exactly when the input stops holding any mouse
// button, after the release handler of the last one: a press a control still
// holds then has lost its release. Keys alone do not call it; letting go
// calls it only when something was held.
TEST_F(InputTest, TheLetGoHandlerRunsWhenNoMouseButtonIsHeldAnyMore) {
  enum Step { DOWN, UP, LET_GO };
  struct CASE {
    const char* what;
    std::vector<std::pair<Step, int>> steps;
    std::vector<std::string> slots;
  };
  const CASE cases[] = {
      {"a click", {{DOWN, VK_LBUTTON}, {UP, VK_LBUTTON}}, {"key_down", "key_up", "let_go"}},
      {"the right button's click while the left is held, then the left's release",
       {{DOWN, VK_LBUTTON}, {DOWN, VK_RBUTTON}, {UP, VK_RBUTTON}, {UP, VK_LBUTTON}},
       {"key_down", "key_down", "key_up", "key_up", "let_go"}},
      {"a key typed", {{DOWN, VK_A}, {UP, VK_A}}, {"key_down", "key_up"}},
      {"a key typed while the middle button is held",
       {{DOWN, VK_MBUTTON}, {DOWN, VK_A}, {UP, VK_A}, {UP, VK_MBUTTON}},
       {"key_down", "key_down", "key_up", "key_up", "let_go"}},
      {"a button held when the input lets go", {{DOWN, VK_RBUTTON}, {LET_GO, 0}}, {"key_down", "let_go"}},
      {"a key held when the input lets go", {{DOWN, VK_A}, {LET_GO, 0}}, {"key_down", "let_go"}},
      {"nothing held when the input lets go, twice", {{LET_GO, 0}, {LET_GO, 0}}, {}},
      {"a click, then the input lets go",
       {{DOWN, VK_LBUTTON}, {UP, VK_LBUTTON}, {LET_GO, 0}},
       {"key_down", "key_up", "let_go"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MC_INPUT fresh;
    DelegateRecorder recorder;
    for (const auto& [step, key] : c.steps) {
      fresh.fEndFrame();
      if (step == DOWN) fresh.fOnKeyDown(key);
      if (step == UP) fresh.fOnKeyUp(key);
      if (step == LET_GO) fresh.fLetGoOfHeldKeys();
    }
    EXPECT_EQ(recorder.fSlots(), c.slots);
  }
}

// One going away may come as several messages, and the game hears of it
// once: the held keys let go of first, then the deactivation. It hears of the
// return once too: the focus back, or a press in the window, which then
// follows the activation.
TEST_F(InputTest, GoingAwayAndComingBackAreToldOncePerChange) {
  enum Step { AWAY, BACK, PRESS };
  struct CASE {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> slots;
  };
  const CASE cases[] = {
      {"away twice", {AWAY, AWAY}, {"let_go", "deactivate"}},
      {"back without having gone", {BACK}, {}},
      {"away, back twice", {AWAY, BACK, BACK}, {"let_go", "deactivate", "activate"}},
      {"away and back, twice over",
       {AWAY, BACK, AWAY, BACK},
       {"let_go", "deactivate", "activate", "deactivate", "activate"}},
      {"away, then a press in the window", {AWAY, PRESS}, {"let_go", "deactivate", "activate", "key_down"}},
      {"a press, away, a press, away",
       {PRESS, AWAY, PRESS, AWAY},
       {"key_down", "let_go", "deactivate", "activate", "key_down", "let_go", "deactivate"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MC_INPUT fresh;
    fresh.fOnKeyDown(VK_LBUTTON);  // held when the case starts
    DelegateRecorder recorder;
    for (const Step step : c.steps) {
      if (step == AWAY) fresh.fGoAway();
      if (step == BACK) fresh.fComeBack();
      if (step == PRESS) fresh.fOnKeyDown(VK_LBUTTON);
    }
    EXPECT_EQ(recorder.fSlots(), c.slots);
    EXPECT_EQ(fresh.fIsAway(), c.steps.back() == AWAY);
  }
}

TEST_F(InputTest, OnlyPointerZeroHasAPosition) {
  input.fOnMouseMove(7, 9);
  float x = -5.0f;
  float y = -6.0f;
  EXPECT_EQ(input.fGetMousePosition(x, y, 1), -1);
  EXPECT_EQ(x, -5.0f);
  EXPECT_EQ(y, -6.0f);
  EXPECT_EQ(input.fGetMousePosition(x, y, 0), 1);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 9.0f);
}

TEST(InputControlKeys, TableCoversTheKeysThatTypeNothing) {
  const int control[] = {8, 13, 16, 17, 27, 35, 36, 37, 38, 39, 40, 45, 46};
  for (int key = -1; key < 300; ++key) {
    const bool expected = std::find(std::begin(control), std::end(control), key) != std::end(control);
    EXPECT_EQ(MC_INPUT::fIsControlKey(key), expected) << key;
  }
}

TEST(InputTouch, TheDesktopHasNoTouches) {
  MC_INPUT input;
  EXPECT_EQ(input.fFindTouch(0), nullptr);
  EXPECT_FALSE(MC_INPUT::fIsTouchActive(nullptr));
  MS_TOUCH lifted;
  EXPECT_FALSE(MC_INPUT::fIsTouchActive(&lifted));
  MS_TOUCH down{3, {}};
  EXPECT_TRUE(MC_INPUT::fIsTouchActive(&down));
}

}  // namespace
