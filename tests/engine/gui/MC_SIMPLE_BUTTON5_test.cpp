/*
 * Tests a five-cell image button that is driven by a test input driver and placed by a transform
 * it is given or that it owns. A scenario table feeds one input per frame. After each frame it
 * checks what the update returned, the state, and which strip cell the sprite shows. At the end it
 * checks the order in which the delegates fired, and that each one was called on its own object
 * with no argument. Two further tests cover how the hit shape and sprite are sized from the
 * texture, and how a reset returns the button to its idle state.
 */
#include "engine/gui/MC_SIMPLE_BUTTON5.h"

#include <gtest/gtest.h>

#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/engine/gui/StandaloneInput.h"

using namespace MRV;
using namespace gui2test;

namespace {

// The inside point is the button's own position, so it lies within its hit area. The outside point
// is far from any side of it.
const int IN_X = 300, IN_Y = 200, OUT_X = 20, OUT_Y = 20;

// Binds the shared feeder to this file's inside and outside points.
void fFeed(guitest::InputDriver& driver, Input input) {
  gui2test::fFeed(driver, input, IN_X, IN_Y, OUT_X, OUT_Y);
}

// Each frame holds an input, the expected update result, the expected state and the expected shown
// cell. The last field lists the delegates in the order they fire.
const StandaloneScenario kScenarios[] = {
    {"enter, press, release: one click",
     {{MOVE_IN, 1, 1, 0},  // the cell follows at the next call
      {LEFT_DOWN, 0, 2, 2},
      {LEFT_UP, MC_SIMPLE_BUTTON5::RESULT_RELEASED, 1, 1},
      {NOTHING, 0, 1, 1}},
     {"enter", "press", "click"}},
    {"entering and pressing in one frame",
     {{IN_AND_LEFT_DOWN, 2, 2, 0}, {LEFT_UP, MC_SIMPLE_BUTTON5::RESULT_RELEASED, 1, 1}},
     {"enter", "press", "click"}},
    {"the right button gives a right click",
     {{MOVE_IN, 1, 1, 0}, {RIGHT_DOWN, 0, 2, 2}, {RIGHT_UP, MC_SIMPLE_BUTTON5::RESULT_RELEASED, 1, 1}},
     {"enter", "press", "right click"}},
    {"both buttons: the first release ends the press without a delegate",
     {{MOVE_IN, 1, 1, 0},
      {BOTH_DOWN, 0, 2, 2},
      {LEFT_UP, MC_SIMPLE_BUTTON5::RESULT_RELEASED, 1, 1},
      {RIGHT_UP, 0, 1, 1}},
     {"enter", "press", "press"}},
    {"leaving while pressed cancels",
     {{MOVE_IN, 1, 1, 0}, {LEFT_DOWN, 0, 2, 2}, {MOVE_OUT, 0, 0, 0}, {LEFT_UP, 0, 0, 0}},
     {"enter", "press", "leave"}},
    {"a release with nothing pressed does nothing",
     {{MOVE_IN, 1, 1, 0}, {LEFT_UP, 0, 1, 1}, {MOVE_OUT, 0, 0, 0}},
     {"enter", "leave"}},
};

// Makes one recorder per delegate slot, each bound to this object, so a fired delegate can be
// traced back to it. The destructor deletes the recorders, which the delegate set holds as plain
// pointers.
struct Delegates {
  Delegates() {
    all.enter = fNewRecorder<kEnter>(this);
    all.leave = fNewRecorder<kLeave>(this);
    all.press = fNewRecorder<kPress>(this);
    all.click = fNewRecorder<kClick>(this);
    all.rightClick = fNewRecorder<kRightClick>(this);
  }
  ~Delegates() {
    for (MS_DELEGATE* d : {all.enter, all.leave, all.press, all.click, all.rightClick}) delete d;
  }
  MS_SIMPLE_DELEGATES all;
};

}  // namespace

// Each scenario starts from a fresh driver, strip, transform, button and recorder set, and the
// fired log is cleared, so no state carries over from one scenario to the next.
TEST(SimpleButton5, ResultsFollowThePointerAndBothButtons) {
  for (const StandaloneScenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    guitest::InputDriver driver;
    // A 500 by 60 strip cut into five cells makes a single cell 100 by 60.
    MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
    MS_TRANSFORM3 place;
    place.fSetPosition(IN_X, IN_Y, 0);
    MC_SIMPLE_BUTTON5 button(&strip, &place, HA_RECTANGLE, 0, 0);
    Delegates delegates;
    // Copies the recorder pointers into the button's delegate set.
    button.fGetDelegates() = delegates.all;
    fFiredLog().clear();
    for (std::size_t i = 0; i < scenario.frames.size(); ++i) {
      const StandaloneFrame& frame = scenario.frames[i];
      fFeed(driver, frame.input);
      EXPECT_EQ(button.fUpdate(), frame.result) << "frame " << i;
      EXPECT_EQ(button.fGetState(), frame.state) << "frame " << i;
      EXPECT_EQ(fShownCell(button.fGetSprite(), 5), frame.cell) << "frame " << i;
    }
    EXPECT_EQ(fFiredSlots(), scenario.fired);
    for (const Fired& f : fFiredLog()) {
      EXPECT_EQ(f.target, &delegates) << "called without argument: the delegate's own object";
      EXPECT_EQ(f.argument, nullptr);
    }
  }
}

// For a circle, the hit width is the radius: a width of 40 gives 20. A height of 0 falls back to
// the width for a circle and to the texture's height for a rectangle. A width of 0 means one cell.
// The sprite width drops the fraction, so 30.5 gives 30, while the hit width keeps it. The pivot
// always sits at half the sprite width.
TEST(SimpleButton5, HitShapeAndSpriteSize) {
  struct Case {
    const char* what;
    int hitType;
    float width, height;
    float hitWidth, hitHeight;
    float spriteWidth, spriteHeight;
  };
  const Case cases[] = {
      {"a circle without height is round", HA_CIRCLE, 40, 0, 20, 40, 40, 40},
      {"a rectangle of one cell", HA_RECTANGLE, 0, 0, 100, 60, 100, 60},
      {"a given width keeps the texture's height", HA_RECTANGLE, 30.5f, 0, 30.5f, 60, 30, 60},
      {"a circle with a height", HA_CIRCLE, 50, 10, 25, 10, 50, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
    MC_SIMPLE_BUTTON5 button(&strip, nullptr, c.hitType, c.width, c.height);
    EXPECT_EQ(button.fGetHitArea()->type, c.hitType);
    EXPECT_EQ(button.fGetHitArea()->width, c.hitWidth);
    EXPECT_EQ(button.fGetHitArea()->height, c.hitHeight);
    EXPECT_EQ(button.fGetSprite()->fGetWidth(), c.spriteWidth);
    EXPECT_EQ(button.fGetSprite()->fGetHeight(), c.spriteHeight);
    EXPECT_EQ(button.fGetTexture(), &strip);
    EXPECT_EQ(button.fGetTransform()->pivot.x, c.spriteWidth / 2);
  }
}

// Uses a circle of radius 20 centred on the position: 19 to the right is inside and 21 is outside.
// A reset while pressed returns the state and the shown cell to 0.
TEST(SimpleButton5, ResetAndAGivenTransform) {
  guitest::InputDriver driver;
  MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
  // Owned outside the button's scope, so the transform outlives the button and is freed by this
  // pointer.
  auto place = std::make_unique<MS_TRANSFORM3>();
  place->fSetPosition(IN_X, IN_Y, 0);
  {
    MC_SIMPLE_BUTTON5 button(&strip, place.get(), HA_CIRCLE, 40, 0);
    EXPECT_EQ(button.fGetTransform(), place.get());
    driver.fMoveTo(IN_X + 19, IN_Y);
    EXPECT_EQ(button.fUpdate(), 1) << "inside the circle of radius 20";
    driver.fMoveTo(IN_X + 21, IN_Y);
    button.fUpdate();
    EXPECT_EQ(button.fGetState(), 0);
    driver.fMoveTo(IN_X, IN_Y);
    button.fUpdate();
    driver.fPress(1);
    button.fUpdate();
    ASSERT_EQ(button.fGetState(), 2);
    button.fReset();
    EXPECT_EQ(button.fGetState(), 0);
    EXPECT_EQ(fShownCell(button.fGetSprite(), 5), 0);
  }
  // The given transform stays the caller's: it is freed here, once.
}
