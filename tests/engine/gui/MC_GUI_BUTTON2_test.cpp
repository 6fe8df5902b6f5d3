/*
 * Drives the two-cell button through a root and checks two things. The pointer, press and release
 * passes return nothing. Only the per-frame update reports down and up events and switches the
 * sprite between cell 0, normal, and cell 1, pressed. Each scenario builds a fresh driver, button
 * and root, records the fired delegates, and compares their order with the scenario's list; each
 * delegate must receive the button as its argument. Further tests check the geometry, half the
 * strip wide, and the build that waits for the first resource acquisition.
 */
#include "engine/gui/MC_GUI_BUTTON2.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

enum Action { MOVE, PRESS, RELEASE };

// One input step and what the update must leave after it: the event type, the button state and the
// shown cell of the two.
struct Step {
  Action action;
  int a = 0, b = 0;  // pointer position, or the key
  int reported;      // what the per-frame pass returned
  int state;
  int cell;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> fired;
};

// A 200 by 50 strip: one cell 100 by 50 centred on (400, 300).
const int IN_X = 400, IN_Y = 300, OUT_X = 600, OUT_Y = 300;
// Cell 0 goes with NORMAL and cell 1 with PRESSED in every row below.
const int NORMAL = MC_GUI_BUTTON2::STATE_NORMAL, PRESSED = MC_GUI_BUTTON2::STATE_PRESSED;

// Key 1 is the button that presses; key 2 neither presses it nor ends a press held by key 1. Once
// the pointer leaves during a held press, the up is reported at once, and the later release
// reports nothing.
const Scenario kScenarios[] = {
    {"press and release over it",
     {{MOVE, IN_X, IN_Y, 0, NORMAL, 0},
      {PRESS, 1, 0, GE_DOWN, PRESSED, 1},
      {RELEASE, 1, 0, GE_UP, NORMAL, 0}},
     {"down", "up"}},
    {"sliding off with the button held clicks at once",
     {{MOVE, IN_X, IN_Y, 0, NORMAL, 0},
      {PRESS, 1, 0, GE_DOWN, PRESSED, 1},
      {MOVE, OUT_X, OUT_Y, GE_UP, NORMAL, 0},
      {MOVE, IN_X, IN_Y, 0, NORMAL, 0},  // back while still held: no new press
      {RELEASE, 1, 0, 0, NORMAL, 0}},
     {"down", "up"}},
    {"arriving with the button held starts nothing",
     {{MOVE, OUT_X, OUT_Y, 0, NORMAL, 0},
      {PRESS, 1, 0, 0, NORMAL, 0},
      {MOVE, IN_X, IN_Y, 0, NORMAL, 0},
      {RELEASE, 1, 0, 0, NORMAL, 0}},
     {}},
    {"only the left button presses it",
     {{MOVE, IN_X, IN_Y, 0, NORMAL, 0}, {PRESS, 2, 0, 0, NORMAL, 0}, {RELEASE, 2, 0, 0, NORMAL, 0}},
     {}},
    {"a right release does not end a left press",
     {{MOVE, IN_X, IN_Y, 0, NORMAL, 0},
      {PRESS, 1, 0, GE_DOWN, PRESSED, 1},
      {PRESS, 2, 0, 0, PRESSED, 1},
      {RELEASE, 2, 0, 0, PRESSED, 1},
      {RELEASE, 1, 0, GE_UP, NORMAL, 0}},
     {"down", "up"}},
};

}  // namespace

TEST(Button2, PressesAndReleasesInItsPerFramePass) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    guitest::InputDriver driver;
    MC_TEXTURE strip(nullptr, MS_POINT2I(200, 50));
    auto* button = new MC_GUI_BUTTON2(5, &strip);
    MC_GUI_ROOT root;
    root.fAddChild(button);
    button->fSetPosition(IN_X, IN_Y, 0);
    button->fSetDownDelegate(fNewRecorder<kDown>());
    button->fSetUpDelegate(fNewRecorder<kUp>());
    button->fSetEnterDelegate(fNewRecorder<kEnter>());
    // The log is shared across scenarios, so it is emptied after the delegates are set and before
    // the first step.
    fFiredLog().clear();
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      if (step.action == MOVE) {
        driver.fMoveTo(step.a, step.b);
        EXPECT_EQ(root.fPointerMove(), nullptr) << "the pointer pass does nothing; step " << i;
      } else if (step.action == PRESS) {
        driver.fPress(step.a);
        EXPECT_EQ(root.fButtonDown(), nullptr) << "the press pass does nothing; step " << i;
      } else {
        driver.fRelease(step.a);
        EXPECT_EQ(root.fButtonUp(), nullptr) << "the release pass does nothing; step " << i;
      }
      // A null event counts as type 0, which is what a step expecting no report holds.
      MS_GUI_EVENT* event = root.fUpdate();
      EXPECT_EQ(event ? event->type : 0, step.reported) << "step " << i;
      EXPECT_EQ(button->fGetState(), step.state) << "step " << i;
      EXPECT_EQ(fShownCell(button->fGetSprite(), 2), step.cell) << "step " << i;
    }
    EXPECT_EQ(fFiredSlots(), scenario.fired);
    for (const Fired& f : fFiredLog()) EXPECT_EQ(f.argument, button);
  }
}

TEST(Button2, OneCellOfWholePixelsCentredOnItsPosition) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(101, 31));
  MC_GUI_BUTTON2 button(1, &strip);
  EXPECT_EQ(button.fGetKind(), GK_BUTTON);
  EXPECT_EQ(button.fGetWidth(), 50.0f) << "101 divided as an integer";
  EXPECT_EQ(button.fGetHeight(), 31.0f);
  EXPECT_EQ(button.fGetHitArea()->width, 50.0f);
  EXPECT_EQ(button.fGetHitArea()->height, 31.0f);
  // The pivot is half of the 50 by 31 cell: 25 across and 15.5 down, so the odd height gives a
  // half pixel.
  EXPECT_EQ(button.fGetTransform()->pivot.x, 25.0f);
  EXPECT_EQ(button.fGetTransform()->pivot.y, 15.5f);
  button.fSetSize(10, 10);
  EXPECT_EQ(button.fGetWidth(), 50.0f) << "its size is not settable";
}

TEST(Button2, BuiltByTheFirstAcquisition) {
  // The repository serves b2.png so that the built width, half the picture, is 60.
  guitest::TextureRepository files({{"b2.png", "TEX 120 40"}});
  guitest::InputDriver driver;
  MC_GUI_BUTTON2 button(1, "b2.png");
  EXPECT_EQ(button.fGetWidth(), 0.0f);
  driver.fMoveTo(0, 0);
  driver.fPress(1);
  // Unbuilt, the button has no size, and the update finds nothing to press even with the pointer
  // down.
  EXPECT_EQ(button.fUpdate(), nullptr) << "nothing to press before the build";
  // Drawing before the build is exercised as well and must return normally.
  button.fDraw();
  button.fAcquireResources();
  ASSERT_TRUE(button.fIsBuilt());
  EXPECT_EQ(button.fGetWidth(), 60.0f);
  EXPECT_EQ(files.fReferences("b2.png"), 1);
  // Releasing drops the repository reference but keeps the built sprite. The next acquisition
  // binds the same file's texture to that sprite again.
  button.fReleaseResources();
  EXPECT_EQ(files.fReferences("b2.png"), 0);
  EXPECT_EQ(button.fGetWidth(), 60.0f) << "the sprite stays";
  button.fAcquireResources();
  EXPECT_EQ(button.fGetSprite()->fGetTexture(), files.fTexture("b2.png"));
  button.fReleaseResources();
}
