/*
 * Tests a five-cell toggle that owns its transform and turns on or off at each release made over
 * it. A scenario table feeds inputs per frame and checks the update result, the state, whether it
 * is on, and the shown cell, with state 3 meaning on. It then checks the order of the fired
 * delegates. Other tests check that the sprite and hit rectangle come from one strip cell and
 * share the toggle's transform. They also check that an on toggle draws a background cell, chosen
 * by hover and press, under its on cell.
 */
#include "engine/gui/MC_SIMPLE_CHECKBOX5.h"

#include <gtest/gtest.h>

#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/engine/gui/StandaloneInput.h"

using namespace MRV;
using namespace gui2test;

namespace {

// The toggle's transform is its own, at the origin: one 20 by 40 cell
// around (0, 0).
const int IN_X = 5, IN_Y = 5, OUT_X = 100, OUT_Y = 100;

// Binds the shared feeder to this file's inside and outside points.
void fFeed(guitest::InputDriver& driver, Input input) {
  gui2test::fFeed(driver, input, IN_X, IN_Y, OUT_X, OUT_Y);
}

// Short name for the result a completed release over the toggle returns.
const int RELEASED = MC_SIMPLE_CHECKBOX5::RESULT_RELEASED;

// While on, the toggle stays at state 3 and cell 3, even while hovered or pressed. When it is off,
// leaving while pressed falls back to state 0.
const StandaloneScenario kScenarios[] = {
    {"a click turns it on, a second click off",
     {{MOVE_IN, 0, 1, 1},
      {LEFT_DOWN, 0, 2, 2},
      {LEFT_UP, RELEASED, 3, 3},
      {LEFT_DOWN, 0, 3, 3},
      {LEFT_UP, RELEASED, 1, 1}},
     {"enter", "press", "click", "press", "click"}},
    {"the right button toggles with a right click",
     {{MOVE_IN, 0, 1, 1},
      {RIGHT_DOWN, 0, 2, 2},
      {RIGHT_UP, RELEASED, 3, 3},
      {RIGHT_DOWN, 0, 3, 3},
      {RIGHT_UP, RELEASED, 1, 1}},
     {"enter", "press", "right click", "press", "right click"}},
    {"leaving while pressed cancels",
     {{MOVE_IN, 0, 1, 1}, {LEFT_DOWN, 0, 2, 2}, {MOVE_OUT, 0, 0, 0}, {LEFT_UP, 0, 0, 0}},
     {"enter", "press", "leave"}},
    {"both buttons: on at the first release, off at the second",
     {{MOVE_IN, 0, 1, 1}, {BOTH_DOWN, 0, 2, 2}, {LEFT_UP, RELEASED, 3, 3}, {RIGHT_UP, RELEASED, 1, 1}},
     {"enter", "press", "press", "right click"}},
    {"on, both pressed: the first release keeps it on",
     {{MOVE_IN, 0, 1, 1},
      {LEFT_DOWN, 0, 2, 2},
      {LEFT_UP, RELEASED, 3, 3},
      {BOTH_DOWN, 0, 3, 3},
      {RIGHT_UP, RELEASED, 3, 3},
      {LEFT_UP, RELEASED, 1, 1}},
     {"enter", "press", "click", "press", "press", "click"}},
    {"an on toggle left while pressed stays on",
     {{MOVE_IN, 0, 1, 1},
      {LEFT_DOWN, 0, 2, 2},
      {LEFT_UP, RELEASED, 3, 3},
      {LEFT_DOWN, 0, 3, 3},
      {MOVE_OUT, 0, 3, 3},
      {LEFT_UP, 0, 3, 3}},
     {"enter", "press", "click", "press"}},
};

}  // namespace

// Each scenario builds a fresh toggle and puts new recorders straight into its own delegate set.
// They are deleted at the end of the scenario.
TEST(SimpleCheckBox5, TogglesOnReleasesMadeOverIt) {
  for (const StandaloneScenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    guitest::InputDriver driver;
    MC_TEXTURE strip(nullptr, MS_POINT2I(100, 40));
    MC_SIMPLE_CHECKBOX5 toggle(&strip);
    MS_SIMPLE_DELEGATES& delegates = toggle.fGetDelegates();
    delegates.enter = fNewRecorder<kEnter>();
    delegates.leave = fNewRecorder<kLeave>();
    delegates.press = fNewRecorder<kPress>();
    delegates.click = fNewRecorder<kClick>();
    delegates.rightClick = fNewRecorder<kRightClick>();
    fFiredLog().clear();
    for (std::size_t i = 0; i < scenario.frames.size(); ++i) {
      const StandaloneFrame& frame = scenario.frames[i];
      fFeed(driver, frame.input);
      EXPECT_EQ(toggle.fUpdate(), frame.result) << "frame " << i;
      EXPECT_EQ(toggle.fGetState(), frame.state) << "frame " << i;
      // The toggle counts as on exactly when its state is 3.
      EXPECT_EQ(toggle.fIsOn(), frame.state == 3) << "frame " << i;
      EXPECT_EQ(fShownCell(toggle.fGetSprite(), 5), frame.cell) << "frame " << i;
    }
    EXPECT_EQ(fFiredSlots(), scenario.fired);
    for (MS_DELEGATE* d :
         {delegates.enter, delegates.leave, delegates.press, delegates.click, delegates.rightClick}) {
      delete d;
    }
  }
}

// A strip 503 wide gives a sprite 100 wide, because the width is cut to a whole number. The hit
// width keeps the full fifth, 100.6.
TEST(SimpleCheckBox5, OneCellWithAHitRectangleOfTheCell) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(503, 30));
  MC_SIMPLE_CHECKBOX5 toggle(&strip);
  EXPECT_EQ(toggle.fGetSprite()->fGetWidth(), 100.0f);
  EXPECT_FLOAT_EQ(toggle.fGetHitArea()->width, 100.6f);
  EXPECT_EQ(toggle.fGetHitArea()->height, 30.0f);
  EXPECT_EQ(toggle.fGetHitArea()->owner, toggle.fGetTransform());
  EXPECT_EQ(toggle.fGetSprite()->fGetTransform(), toggle.fGetTransform());
}

// Turns the toggle on with a move in, a press and a release, then moves in again. Each case then
// applies its own extra inputs before drawing.
TEST(SimpleCheckBox5, OnToggleDrawsItsBackgroundUnderTheOnCell) {
  struct Case {
    const char* what;
    std::vector<Input> after;  // following the click that turned it on
    int background;
  };
  const Case cases[] = {
      {"hovered", {}, 1}, {"hovered and held", {LEFT_DOWN}, 2}, {"not hovered", {MOVE_OUT}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingRenderer rendering;
    ASSERT_TRUE(rendering.ok);
    guitest::InputDriver driver;
    // The texture comes from the recording renderer, so the draw is captured as vertices.
    MC_SIMPLE_CHECKBOX5 toggle(rendering.renderer->fCreateTexture(100, 40));
    for (Input input : {MOVE_IN, LEFT_DOWN, LEFT_UP, MOVE_IN}) {
      fFeed(driver, input);
      toggle.fUpdate();
    }
    for (Input input : c.after) {
      fFeed(driver, input);
      toggle.fUpdate();
    }
    ASSERT_TRUE(toggle.fIsOn());
    toggle.fDraw();
    const std::vector<MS_VERTEX> drawn = rendering.fDrawn();
    // Two quads of four vertices each: the background cell first, then the on cell on top of it.
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(fShownCell(drawn[0], 5), c.background);
    EXPECT_EQ(fShownCell(drawn[4], 5), 3);
  }
}
