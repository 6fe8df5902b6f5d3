/*
 * Tests the checkbox's states off, hovered, pressed and on, shown as cells 0 to 3 of a five-cell
 * strip, along with its enter, leave, down and up events and delegates. FollowsTheStateTable runs
 * each scenario on a new box inside a root and performs each step through the driver and the box's
 * passes. After each step it checks the reported event and id, the state, that the box is checked
 * exactly when the state is on, and the shown cell. Further tests check the geometry cut from the
 * strip, the two quads an on box draws, and building from a named texture.
 */
#include "engine/gui/MC_GUI_CHECKBOX5.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

// SLIP moves the pointer without a move pass (the pass went elsewhere, as
// while a window covers the control); CANCEL ends a held press as a window
// coming up over the control does; LET_GO releases a key without a pass, as
// when the release goes elsewhere, and the game's let-go then tells the box
// its press is lost.
enum Action { MOVE, SLIP, PRESS, RELEASE, DROP_FOCUS, CHECK, UNCHECK, CANCEL, LET_GO };

// One step and the outcome it must leave: the event type, the state and the shown cell.
struct Step {
  Action action;
  int a = 0, b = 0;  // pointer position, or the key for PRESS/RELEASE
  int reported;      // event type the pass returned, 0 for none
  int state;
  int cell;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> fired;
};

// A 100 by 40 strip: one cell 20 by 40 centred on (200, 100).
const int IN_X = 200, IN_Y = 100, OUT_X = 300, OUT_Y = 100;

// In these rows an on box keeps the state CS_ON and cell 3 through presses, moves and cancels.
// Only a release over it turns it to hovered, and unchecked. An off box pressed and left shows
// CS_OFF, and pressed and back shows cell 2.
const Scenario kScenarios[] = {
    {"enter, press, release turns it on",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},  // the cell follows at the next move
      {RELEASE, 1, 0, GE_UP, CS_ON, 3},
      {MOVE, IN_X + 1, IN_Y, 0, CS_ON, 3}},
     {"enter", "down", "up"}},
    {"pressed, left and released away: the press ends, and neither it nor a return turns it on",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, CS_OFF, 0},
      {RELEASE, 1, 0, 0, CS_OFF, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {RELEASE, 1, 0, 0, CS_HOVERED, 1}},
     {"enter", "down", "leave", "enter"}},
    {"pressed, left and back: pressed again, and the release turns it on once",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, CS_OFF, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, CS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3}},
     {"enter", "down", "leave", "enter", "up"}},
    {"released away from it without a move first, an off box stays off",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {SLIP, OUT_X, OUT_Y, 0, CS_PRESSED, 1},
      {RELEASE, 1, 0, 0, CS_OFF, 0},
      {SLIP, IN_X, IN_Y, 0, CS_OFF, 0},
      {RELEASE, 1, 0, 0, CS_OFF, 0}},
     {"enter", "down", "leave"}},
    {"released away from it without a move first, an on box stays on",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {SLIP, OUT_X, OUT_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3},
      {SLIP, IN_X, IN_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3}},
     {"down"}},
    {"a press cancelled under a cover is never completed, and the next click counts",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {CANCEL, 0, 0, 0, CS_OFF, 0},
      {RELEASE, 1, 0, 0, CS_OFF, 0},
      {MOVE, IN_X + 1, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {RELEASE, 1, 0, GE_UP, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {CANCEL, 0, 0, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3}},
     {"enter", "down", "leave", "enter", "down", "up", "down"}},
    {"a press whose release went elsewhere while the pointer was away is lost: back, it only hovers",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, CS_OFF, 0},
      {LET_GO, 1, 0, 0, CS_OFF, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {RELEASE, 1, 0, 0, CS_HOVERED, 1}},
     {"enter", "down", "leave", "enter"}},
    {"an on box whose press was lost away from it stays on, and back it only hovers",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {MOVE, OUT_X, OUT_Y, 0, CS_ON, 3},
      {LET_GO, 1, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3}},
     {"down"}},
    {"a hovered box holding no press keeps its hover when a lost press is made up for",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {CANCEL, 0, 0, 0, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {RELEASE, 1, 0, GE_UP, CS_ON, 3},
      {CANCEL, 0, 0, 0, CS_ON, 3}},
     {"enter", "down", "up"}},
    {"a press without a hover first does nothing",
     {{PRESS, 1, 0, 0, CS_OFF, 0}, {RELEASE, 1, 0, 0, CS_OFF, 0}},
     {}},
    {"a hovered box whose focus was cleared ignores the press",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {DROP_FOCUS, 0, 0, 0, CS_HOVERED, 1},
      {PRESS, 1, 0, 0, CS_HOVERED, 1},
      {RELEASE, 1, 0, 0, CS_HOVERED, 1}},
     {"enter"}},
    {"pressing an on box while over it turns it off",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {RELEASE, 1, 0, GE_UP, CS_HOVERED, 1},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, CS_OFF, 0}},
     {"down", "up", "leave"}},
    {"an on box clicked twice where the pointer rests is on again",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {RELEASE, 1, 0, GE_UP, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {RELEASE, 1, 0, GE_UP, CS_ON, 3}},
     {"down", "up", "down", "up"}},
    {"pressing an on box while the pointer is away does nothing",
     {{CHECK, 0, 0, 0, CS_ON, 3}, {MOVE, OUT_X, OUT_Y, 0, CS_ON, 3}, {PRESS, 1, 0, 0, CS_ON, 3}},
     {}},
    {"an on box pressed, left and released away stays on",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {MOVE, OUT_X, OUT_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, 0, CS_ON, 3}},
     {"down"}},
    {"an on box pressed, left and back turns off at the release",
     {{CHECK, 0, 0, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {PRESS, 1, 0, GE_DOWN, CS_ON, 3},
      {MOVE, OUT_X, OUT_Y, 0, CS_ON, 3},
      {MOVE, IN_X, IN_Y, 0, CS_ON, 3},
      {RELEASE, 1, 0, GE_UP, CS_HOVERED, 1}},
     {"down", "up"}},
    {"the passes do not ask which button or key: a key over it clicks too",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 32, 0, GE_DOWN, CS_PRESSED, 1},
      {RELEASE, 32, 0, GE_UP, CS_ON, 3}},
     {"enter", "down", "up"}},
    {"setting the value is silent and jumps from any state",
     {{MOVE, IN_X, IN_Y, GE_ENTER, CS_HOVERED, 1},
      {PRESS, 1, 0, GE_DOWN, CS_PRESSED, 1},
      {CHECK, 0, 0, 0, CS_ON, 3},
      {UNCHECK, 0, 0, 0, CS_OFF, 0},
      {RELEASE, 1, 0, 0, CS_OFF, 0}},  // the release ends the press without a change
     {"enter", "down"}},
};

}  // namespace

TEST(CheckBox5, FollowsTheStateTable) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    guitest::InputDriver driver;
    MC_TEXTURE strip(nullptr, MS_POINT2I(100, 40));
    auto* box = new MC_GUI_CHECKBOX5(12, &strip);
    MC_GUI_ROOT root;
    root.fAddChild(box);
    box->fSetPosition(IN_X, IN_Y, 0);
    box->fSetEnterDelegate(fNewRecorder<kEnter>());
    box->fSetLeaveDelegate(fNewRecorder<kLeave>());
    box->fSetDownDelegate(fNewRecorder<kDown>());
    box->fSetUpDelegate(fNewRecorder<kUp>());
    // The log is shared, so it is cleared once the delegates are set.
    fFiredLog().clear();
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      MS_GUI_EVENT* event = nullptr;
      // MOVE, PRESS and RELEASE run the box's passes and capture their event. The other actions
      // leave the event null, so their rows must expect 0.
      switch (step.action) {
        case MOVE:
          driver.fMoveTo(step.a, step.b);
          event = box->fPointerMove();
          break;
        // SLIP moves the driver's pointer but runs no pass, so the box keeps whatever hover state
        // its last pass gave it.
        case SLIP:
          driver.fMoveTo(step.a, step.b);
          break;
        case CANCEL:
          box->fCancelPress();
          break;
        case LET_GO:
          driver.fRelease(step.a);
          box->fCancelPress();
          break;
        case PRESS:
          driver.fPress(step.a);
          event = box->fButtonDown();
          break;
        case RELEASE:
          driver.fRelease(step.a);
          event = box->fButtonUp();
          break;
        // Clearing the focus tree fires no leave. The box stays hovered but, per the table,
        // ignores the next press.
        case DROP_FOCUS:
          box->fSetFocusTree(false);
          break;
        // Neither call fires a delegate, as the fired lists show. The second argument differs
        // between CHECK and UNCHECK, and in both cases the value changes silently.
        case CHECK:
          box->fSetChecked(true, false);
          break;
        case UNCHECK:
          box->fSetChecked(false, true);
          break;
      }
      EXPECT_EQ(event ? event->type : 0, step.reported) << "step " << i;
      if (event) {
        EXPECT_EQ(event->id, 12) << "step " << i;
      }
      EXPECT_EQ(box->fGetState(), step.state) << "step " << i;
      // The value must follow the state exactly, so a hovered or pressed box is always unchecked
      // here.
      EXPECT_EQ(box->fIsChecked(), step.state == CS_ON) << "step " << i;
      EXPECT_EQ(fShownCell(box->fGetSprite(), 5), step.cell) << "step " << i;
    }
    EXPECT_EQ(fFiredSlots(), scenario.fired);
    for (const Fired& f : fFiredLog()) EXPECT_EQ(f.argument, box);
  }
}

TEST(CheckBox5, OneCellOfTheStripCentredOnItsPosition) {
  // A cell is 503 / 5 = 100.6 wide. The pivot x of 50 is half the cut width, not half of 100.6.
  MC_TEXTURE strip(nullptr, MS_POINT2I(503, 30));
  MC_GUI_CHECKBOX5 box(1, &strip);
  EXPECT_EQ(box.fGetKind(), GK_CHECKBOX);
  EXPECT_EQ(box.fGetWidth(), 100.0f) << "100.6 cut to whole pixels";
  EXPECT_EQ(box.fGetHeight(), 30.0f);
  EXPECT_FLOAT_EQ(box.fGetHitArea()->width, 100.6f) << "the hit rectangle is not cut";
  EXPECT_EQ(box.fGetTransform()->pivot.x, 50.0f);
  // A set size replaces both the sprite size and the hit rectangle, and the pivot follows it: 20
  // high gives 10.
  box.fSetSize(60, 20);
  EXPECT_EQ(box.fGetWidth(), 60.0f);
  EXPECT_EQ(box.fGetHitArea()->width, 60.0f);
  EXPECT_EQ(box.fGetHitArea()->height, 20.0f);
  EXPECT_EQ(box.fGetTransform()->pivot.y, 10.0f);

  // Made from a name and never acquired, this box has no sprite. Its size and value can still be
  // set, and drawing it must return normally.
  MC_GUI_CHECKBOX5 unbuilt(2, std::string("box.png"));
  unbuilt.fSetSize(60, 20);
  unbuilt.fSetChecked(true, false);
  EXPECT_EQ(unbuilt.fGetWidth(), 0.0f);
  EXPECT_TRUE(unbuilt.fIsChecked()) << "the value is kept without a sprite";
  unbuilt.fDraw();
}

// Drawn in state 3 the box puts the on-look over the background cell that
// the hover and press choose.
TEST(CheckBox5, OnBoxDrawsItsBackgroundUnderTheOnCell) {
  struct Case {
    const char* what;
    bool hover, press;
    std::vector<int> thenAt;  // the pointer's x at each move after the press
    int background;
  };
  // background is the cell drawn under the on-look: 0 with no hover, 1 when hovered, and 2 while
  // pressed over the box. Leaving during the press drops it to 0, and coming back brings back 2.
  const Case cases[] = {{"not hovered", false, false, {}, 0},
                        {"hovered", true, false, {}, 1},
                        {"hovered and pressed", true, true, {}, 2},
                        {"pressed, then the pointer away", true, true, {OUT_X}, 0},
                        {"pressed, the pointer away and back", true, true, {OUT_X, IN_X}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The renderer records each drawn vertex, so the cells that went out can be read back in
    // order.
    RecordingRenderer rendering;
    ASSERT_TRUE(rendering.ok);
    guitest::InputDriver driver;
    MC_GUI_CHECKBOX5 box(1, rendering.renderer->fCreateTexture(100, 40));
    box.fSetPosition(IN_X, IN_Y, 0);
    box.fSetChecked(true, false);
    box.fSetFocused(true);
    if (c.hover) {
      driver.fMoveTo(IN_X, IN_Y);
      box.fPointerMove();
    }
    if (c.press) {
      driver.fPress(1);
      box.fButtonDown();
    }
    for (const int x : c.thenAt) {
      driver.fMoveTo(x, IN_Y);
      box.fPointerMove();
    }
    box.fDraw();
    const std::vector<MS_VERTEX> drawn = rendering.fDrawn();
    // Eight vertices are two quads: the background first, then the on-look drawn over it.
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(fShownCell(drawn[0], 5), c.background);
    EXPECT_EQ(fShownCell(drawn[4], 5), 3) << "the on-look on top";
    EXPECT_FLOAT_EQ(drawn[4].x, drawn[0].x) << "both on the same place";
    EXPECT_EQ(fShownCell(box.fGetSprite(), 5), 3) << "the sprite keeps showing the on-look";
  }
}

TEST(CheckBox5, OffBoxDrawsOneCell) {
  RecordingRenderer rendering;
  ASSERT_TRUE(rendering.ok);
  MC_GUI_CHECKBOX5 box(1, rendering.renderer->fCreateTexture(100, 40));
  box.fDraw();
  const std::vector<MS_VERTEX> drawn = rendering.fDrawn();
  // An off box draws only its own quad, four vertices, showing cell 0.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(fShownCell(drawn[0], 5), 0);
}

TEST(CheckBox5, ResourcesByName) {
  guitest::TextureRepository files({{"box.png", "TEX 100 40"}});
  MC_GUI_CHECKBOX5 box(1, std::string("box.png"));
  EXPECT_FALSE(box.fIsBuilt());
  box.fAcquireResources();
  ASSERT_TRUE(box.fIsBuilt());
  // 20 is a fifth of the 100 pixel picture.
  EXPECT_EQ(box.fGetWidth(), 20.0f);
  EXPECT_EQ(files.fReferences("box.png"), 1);
  box.fReleaseResources();
  EXPECT_EQ(files.fReferences("box.png"), 0);
  // Acquiring after a release takes the reference again and binds the same file's texture to the
  // sprite.
  box.fAcquireResources();
  EXPECT_EQ(files.fReferences("box.png"), 1);
  EXPECT_EQ(box.fGetSprite()->fGetTexture(), files.fTexture("box.png"));
  box.fReleaseResources();
}
