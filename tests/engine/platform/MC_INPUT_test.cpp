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
// frame stays a release.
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
  EXPECT_TRUE(recorder.calls.empty()) << "letting go ran a handler";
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
