/*
 * Tests the sliding switch control: how far its knob may travel, how a value change places or
 * glides the knob, and how presses and setters behave while a move is running. The fixture puts
 * the switch on a root so that presses and per-frame passes arrive through the root, as they do in
 * the game. It also installs recording delegates so the tests can check that the switch fires none
 * of them. The last test builds the switch from texture names and counts the references it takes
 * and gives back.
 */
#include "engine/gui/MC_GUI_CHECKBOX_IOS.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

// A switch on a 100 by 40 panel with a 41 by 41 knob, centred on (500, 300):
// the knob travels between -29 and +29.
class SwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The per-frame pass advances a running move by this step, so every pass in the animation
    // tests moves the knob by a known amount.
    gFrameStep.store(0.125f);
    sw = new MC_GUI_CHECKBOX_IOS(9, &panel, &knob);
    root.fAddChild(sw);
    sw->fSetPosition(500.0f, 300.0f, 0.0f);
    sw->fSetEnterDelegate(fNewRecorder<kEnter>());
    sw->fSetLeaveDelegate(fNewRecorder<kLeave>());
    sw->fSetDownDelegate(fNewRecorder<kDown>());
    sw->fSetUpDelegate(fNewRecorder<kUp>());
    fFiredLog().clear();
  }
  // Resets the shared step to zero so that no later test inherits a moving clock.
  void TearDown() override { gFrameStep.store(0.0f); }

  // The knob's x is relative to the panel because the knob's transform has the panel's transform
  // as its parent.
  float fKnobX() const { return sw->fGetKnob()->fGetTransform()->position.x; }
  // A press over the switch as the pump and a window deliver it.
  int fPressAt(int x, int y) {
    driver.fMoveTo(x, y);
    driver.fPress(1);
    MS_GUI_EVENT* event = root.fButtonDown();
    driver.fRelease(1);
    root.fButtonUp();
    // The type is read after the release has also been dispatched, so it is whatever the record
    // holds by then, and zero when the press hit nothing.
    return event ? event->type : 0;
  }

  guitest::InputDriver driver;
  MC_TEXTURE panel{nullptr, MS_POINT2I(100, 40)};
  MC_TEXTURE knob{nullptr, MS_POINT2I(41, 41)};
  MC_GUI_ROOT root;
  MC_GUI_CHECKBOX_IOS* sw = nullptr;
};

}  // namespace

// The travel is half the spare width, truncated to a whole pixel: (100 - 41) / 2 = 29.5 gives 29,
// and (41 - 20) / 2 = 10.5 gives 10. A knob as wide as its panel gets no travel.
TEST(Switch, KnobTravelKeepsTheKnobInsideThePanel) {
  struct Case {
    int panel, knob, travel;
  };
  const Case cases[] = {{100, 41, 29}, {100, 40, 30}, {60, 60, 0}, {41, 20, 10}};
  for (const Case& c : cases) {
    MC_TEXTURE panel(nullptr, MS_POINT2I(c.panel, 30));
    MC_TEXTURE knob(nullptr, MS_POINT2I(c.knob, 30));
    MC_GUI_CHECKBOX_IOS sw(1, &panel, &knob);
    EXPECT_EQ(sw.fGetRightX(), c.travel) << c.panel << " / " << c.knob;
    EXPECT_EQ(sw.fGetLeftX(), -c.travel) << c.panel << " / " << c.knob;
  }
}

TEST_F(SwitchTest, StartsCheckedWithTheKnobAtTheLeftEnd) {
  EXPECT_EQ(sw->fGetKind(), GK_CHECKBOX_IOS);
  EXPECT_TRUE(sw->fIsChecked());
  EXPECT_TRUE(sw->fIsReady());
  EXPECT_EQ(fKnobX(), -29.0f);
  EXPECT_EQ(sw->fGetKnob()->fGetTransform()->parent, sw->fGetTransform()) << "the knob rides on the panel";
  EXPECT_EQ(sw->fGetWidth(), 100.0f);
  EXPECT_EQ(sw->fGetHeight(), 40.0f);

  MC_GUI_CHECKBOX_INTERFACE* value = sw;
  // The second argument asks for an immediate change: the knob jumps to the new end and no move is
  // queued.
  value->fSetChecked(false, true);
  EXPECT_FALSE(value->fIsChecked());
  EXPECT_EQ(fKnobX(), 29.0f) << "immediate: at the right end at once";
  EXPECT_EQ(sw->fGetMoveCount(), 0);
  // Setting the value the switch already holds queues nothing, even without the immediate flag.
  value->fSetChecked(false, false);
  EXPECT_EQ(sw->fGetMoveCount(), 0) << "the same value does nothing";
  value->fSetChecked(true, true);
  EXPECT_EQ(fKnobX(), -29.0f);
}

// The knob glides by the frame step: each per-frame pass first places it,
// then advances the time; it is ready again once the move has run its course.
TEST_F(SwitchTest, AnimatedChangeMovesTheKnobWithTheFrameStep) {
  // The span is the full travel, 29 - (-29). The divisor 0.3 is the glide time these expectations
  // assume.
  const float span = 58.0f;
  // The first pass places the knob before the clock moves, so it is still at -29. The fourth pass
  // has the clock at 0.375, past 0.3, so the knob is clamped to the right end.
  const std::vector<float> expected = {-29.0f, -29.0f + span * (0.125f / 0.3f),
                                       -29.0f + span * (0.25f / 0.3f), 29.0f};
  sw->fSetChecked(false, false);
  EXPECT_FALSE(sw->fIsChecked());
  EXPECT_FALSE(sw->fIsReady());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(root.fUpdate(), nullptr) << "the per-frame pass reports nothing";
    EXPECT_NEAR(fKnobX(), expected[i], 1e-3f) << "pass " << i;
    // The switch is ready only on the pass that ends the move.
    EXPECT_EQ(sw->fIsReady(), i + 1 == expected.size()) << "pass " << i;
  }
  EXPECT_EQ(sw->fGetMoveCount(), 0) << "the finished move is gone";
}

TEST_F(SwitchTest, APressWhileTheKnobMovesIsReportedButChangesNothing) {
  // A press inside the panel flips the value at once and starts the glide, so the switch reads
  // unchecked but not ready.
  EXPECT_EQ(fPressAt(510, 305), GE_UP) << "a press reports a click";
  EXPECT_FALSE(sw->fIsChecked());
  EXPECT_FALSE(sw->fIsReady());
  root.fUpdate();
  root.fUpdate();
  const float midway = fKnobX();
  EXPECT_EQ(fPressAt(510, 305), GE_UP);
  EXPECT_FALSE(sw->fIsChecked()) << "the second press within the move changes nothing";
  EXPECT_EQ(fKnobX(), midway);
  // Two passes ran earlier and three more run here. Four passes are enough to finish the move, so
  // the switch is ready by now.
  for (int i = 0; i < 3; ++i) root.fUpdate();
  ASSERT_TRUE(sw->fIsReady());
  EXPECT_EQ(fKnobX(), 29.0f);
  EXPECT_EQ(fPressAt(490, 295), GE_UP);
  EXPECT_TRUE(sw->fIsChecked()) << "once stopped, a press flips it back";
  // The panel is 100 wide and centred on x 500, so it spans 450 to 550 and x 700 misses it.
  EXPECT_EQ(fPressAt(700, 300), 0) << "outside the panel";
  EXPECT_TRUE(fFiredLog().empty()) << "the switch fires no event delegates";
  driver.fMoveTo(500, 300);
  EXPECT_EQ(root.fPointerMove(), nullptr) << "no enter or leave";
}

// The game sets the switch whenever a level loads; a change asked for while
// the knob still glides must not be lost.
TEST_F(SwitchTest, ASetterDuringAMoveIsApplied) {
  sw->fSetChecked(false, false);
  root.fUpdate();
  root.fUpdate();
  // An immediate setter during a glide ends the move and puts the knob straight at the asked end.
  sw->fSetChecked(true, true);
  EXPECT_TRUE(sw->fIsChecked());
  EXPECT_TRUE(sw->fIsReady());
  EXPECT_EQ(fKnobX(), -29.0f);
  EXPECT_EQ(sw->fGetMoveCount(), 0) << "the old move is dropped";
  root.fUpdate();
  EXPECT_EQ(fKnobX(), -29.0f) << "nothing drags the knob back";

  sw->fSetChecked(false, false);
  root.fUpdate();
  // A non-immediate setter during a glide replaces the running move with a single move towards the
  // new end, rather than adding a second one.
  sw->fSetChecked(true, false);
  EXPECT_TRUE(sw->fIsChecked());
  EXPECT_EQ(sw->fGetMoveCount(), 1) << "one move, to the new end";
  for (int i = 0; i < 4; ++i) root.fUpdate();
  EXPECT_TRUE(sw->fIsReady());
  EXPECT_EQ(fKnobX(), -29.0f);
}

TEST_F(SwitchTest, DestroyedWhileTheKnobMoves) {
  sw->fSetChecked(false, false);
  root.fUpdate();
  // Checks that removing the switch while its move is still queued leaves nothing behind under the
  // switch's id.
  root.fRemove(sw);  // the move still held goes with the switch
  EXPECT_EQ(root.fFindById(9), nullptr);
}

TEST(Switch, IgnoresTheSetterBeforeItIsBuilt) {
  guitest::TextureRepository files({{"panel.png", "TEX 80 30"}, {"knob.png", "TEX 30 30"}});
  // Built from texture names, the switch has no size or knob until fAcquireResources loads the
  // textures.
  MC_GUI_CHECKBOX_IOS sw(1, "panel.png", "knob.png");
  // Before the build the setter is ignored: the value stays checked and the width stays zero.
  sw.fSetChecked(false, true);
  EXPECT_TRUE(sw.fIsChecked());
  EXPECT_EQ(sw.fGetWidth(), 0.0f);
  sw.fAcquireResources();
  ASSERT_TRUE(sw.fIsBuilt());
  // The panel is 80 wide and the knob 30, so the travel is (80 - 30) / 2 = 25.
  EXPECT_EQ(sw.fGetRightX(), 25);
  EXPECT_EQ(files.fReferences("panel.png"), 1);
  EXPECT_EQ(files.fReferences("knob.png"), 1);
  sw.fReleaseResources();
  EXPECT_EQ(files.fReferences("panel.png"), 0);
  EXPECT_EQ(files.fReferences("knob.png"), 0);
  sw.fAcquireResources();
  EXPECT_EQ(sw.fGetKnob()->fGetTexture(), files.fTexture("knob.png"));
  EXPECT_EQ(sw.fGetPanel()->fGetTexture(), files.fTexture("panel.png"));
  sw.fReleaseResources();
  // After the textures have been released, the setter still takes effect and puts the knob at the
  // right end, 25.
  sw.fSetChecked(false, true);
  EXPECT_FALSE(sw.fIsChecked());
  EXPECT_EQ(sw.fGetKnob()->fGetTransform()->position.x, 25.0f);
}
