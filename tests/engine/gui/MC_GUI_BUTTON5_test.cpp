/*
 * Tests the five-cell button's state machine. Normal, hover, pressed, selected and disabled show
 * cells 0 to 4 of a strip, with enter, leave, down and up delegates and events. A table of
 * scenarios drives one button per scenario through fRun, which turns each step into driver input
 * followed by the matching dispatch, or into a direct call such as disable or cancel. After each
 * step the returned event, the state and the shown cell are checked, and at the end the order of
 * fired delegates. Other tests cover the cell geometry, building from a named texture on first
 * acquisition, reference counting, and routing through a root holding two buttons.
 */
#include "engine/gui/MC_GUI_BUTTON5.h"

#include <gtest/gtest.h>

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// Every fired delegate as "<slot>" plus whether it got the control as argument.
std::vector<std::string> gFired;
// The button under the current scenario, written before its steps run.
const void* gExpectedArgument = nullptr;

// Each slot name gets its own instantiation, so a plain function can serve as a delegate and still
// know which slot it records.
template <const char* Slot>
int fRecord(void* target, void* argument) {
  // A call is logged as wrong unless both the target and the argument are the button under test.
  gFired.push_back(std::string(Slot) +
                   (argument == gExpectedArgument && target == argument ? "" : "(wrong argument)"));
  return 0;
}
constexpr char kEnter[] = "enter", kLeave[] = "leave", kDown[] = "down", kUp[] = "up";

// Each cell spans a fifth of u, so dividing by 0.2 gives the cell index. The 0.5 rounds to the
// nearest index, so a u of 0.3999999 still reads as cell 2 rather than 1.
int fShownCell(const MC_QUAD* sprite) { return static_cast<int>(sprite->fGetVertex(0)->u / 0.2f + 0.5f); }

// CANCEL ends a held press as a window coming up over the button does;
// LET_GO releases a key without a pass, as when the release goes elsewhere,
// and the game's let-go then tells the button its press is lost.
enum Action { MOVE, PRESS, RELEASE, LET_GO, POINTER_ONLY, ENABLE, DISABLE, SELECT, DROP_FOCUS, CANCEL };

// One step and the outcome it must leave: the returned event type, the state and the shown cell.
struct Step {
  Action action;
  int a = 0, b = 0;  // pointer position, or the key for PRESS/RELEASE
  int reported;      // event type returned by the pass, 0 for none
  int state;
  int cell;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> fired;
};

// The button: a 500 by 60 strip centred on (200, 100), so one cell covers
// x 150..250 and y 70..130.
const int IN_X = 200, IN_Y = 100, OUT_X = 400, OUT_Y = 100;

// Most rows pair the normal state with cell 0, hover with 1, pressed with 2, selected with 3 and
// disabled with 4. While a held press is away from the button the state reads normal, and coming
// back over it shows pressed again. A press only starts on a down edge while hovered and focused.
const Scenario kScenarios[] = {
    {"enter, press and release inside is a click",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, BS_HOVER, 0},  // hover again, normal cell until a move
      {MOVE, IN_X + 1, IN_Y, 0, BS_HOVER, 1}},
     {"enter", "down", "up"}},
    {"press, leave, come back, release is one click; the press shows only over the button",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, BS_HOVER, 0},
      {RELEASE, 1, 0, 0, BS_HOVER, 0}},
     {"enter", "down", "leave", "enter", "up"}},
    {"press, leave, release away is no click, and coming back only hovers",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, BS_NORMAL, 0},
      {RELEASE, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {RELEASE, 1, 0, 0, BS_HOVER, 1}},
     {"enter", "down", "leave", "enter"}},
    {"a release after the pointer jumped out without a move is no click",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {POINTER_ONLY, OUT_X, OUT_Y, 0, BS_PRESSED, 2},
      {RELEASE, 1, 0, 0, BS_NORMAL, 0}},
     {"enter", "down", "leave"}},
    {"a press whose release went elsewhere is forgotten, and coming back only hovers",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, BS_NORMAL, 0},
      {LET_GO, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {RELEASE, 1, 0, 0, BS_HOVER, 1}},
     {"enter", "down", "leave", "enter"}},
    {"the right button's click while the left is held away leaves the press held",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, BS_NORMAL, 0},
      {PRESS, 2, 0, 0, BS_NORMAL, 0},
      {RELEASE, 2, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, BS_HOVER, 0}},
     {"enter", "down", "leave", "enter", "up"}},
    {"the right and middle buttons do nothing",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 2, 0, 0, BS_HOVER, 1},
      {RELEASE, 2, 0, 0, BS_HOVER, 1},
      {PRESS, 4, 0, 0, BS_HOVER, 1},
      {RELEASE, 4, 0, 0, BS_HOVER, 1}},
     {"enter"}},
    {"a press without hover does nothing",
     {{PRESS, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {RELEASE, 1, 0, 0, BS_HOVER, 1}},
     {"enter"}},
    {"the edge is needed: a held button pressed before entering does not press",
     {{POINTER_ONLY, IN_X, IN_Y, 0, BS_NORMAL, 0},
      {PRESS, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {MOVE, IN_X + 2, IN_Y, 0, BS_HOVER, 1}},
     {"enter"}},
    {"disabled while hovered: no leave, then enable and enter again",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {DISABLE, 0, 0, 0, BS_DISABLED, 4},
      {PRESS, 1, 0, 0, BS_DISABLED, 4},
      {MOVE, OUT_X, OUT_Y, 0, BS_DISABLED, 4},
      {ENABLE, 0, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1}},
     {"enter", "enter"}},
    {"selected ignores the pointer and the buttons",
     {{SELECT, 0, 0, 0, BS_SELECTED, 3},
      {MOVE, IN_X, IN_Y, 0, BS_SELECTED, 3},
      {PRESS, 1, 0, 0, BS_SELECTED, 3},
      {RELEASE, 1, 0, 0, BS_SELECTED, 3}},
     {}},
    {"focus taken away while hovered: presses are ignored until it enters again",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {DROP_FOCUS, 0, 0, 0, BS_HOVER, 1},
      {PRESS, 1, 0, 0, BS_HOVER, 1},
      {RELEASE, 1, 0, 0, BS_HOVER, 1},
      {MOVE, OUT_X, OUT_Y, GE_LEAVE, BS_NORMAL, 0},
      {MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2}},
     {"enter", "leave", "enter", "down"}},
    {"a press cancelled under a cover is no click, wherever its release falls; the next click is",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {CANCEL, 0, 0, 0, BS_NORMAL, 0},
      {RELEASE, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X + 1, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, BS_HOVER, 0}},
     {"enter", "down", "leave", "enter", "down", "up"}},
    {"a press lost over the button leaves it normal until the pointer moves",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {LET_GO, 1, 0, 0, BS_NORMAL, 0},
      {MOVE, IN_X + 1, IN_Y, GE_ENTER, BS_HOVER, 1}},
     {"enter", "down", "leave", "enter"}},
    {"a hovered button holding no press keeps its hover when a lost press is made up for",
     {{MOVE, IN_X, IN_Y, GE_ENTER, BS_HOVER, 1},
      {CANCEL, 0, 0, 0, BS_HOVER, 1},
      {PRESS, 1, 0, GE_DOWN, BS_PRESSED, 2},
      {RELEASE, 1, 0, GE_UP, BS_HOVER, 0},
      {CANCEL, 0, 0, 0, BS_HOVER, 0}},
     {"enter", "down", "up"}},
    {"edges of the hit rectangle are outside",
     {{MOVE, 250, 100, 0, BS_NORMAL, 0},
      {MOVE, 249, 129, GE_ENTER, BS_HOVER, 1},
      {MOVE, 200, 130, GE_LEAVE, BS_NORMAL, 0}},
     {"enter", "leave"}},
};

// The three pointer actions return the event from their dispatch; every other action returns null,
// and its effect is seen only through state and cell. POINTER_ONLY feeds the input object
// directly, so the position changes without any pass reaching the button. LET_GO releases the key
// and reports the lost press with fCancelPress instead of a release pass.
MS_GUI_EVENT* fRun(const Step& step, guitest::InputDriver& driver, MC_GUI_BUTTON5& button) {
  switch (step.action) {
    case MOVE:
      driver.fMoveTo(step.a, step.b);
      return button.fDispatchPointerMove();
    case PRESS:
      driver.fPress(step.a);
      return button.fDispatchPointerDown();
    case RELEASE:
      driver.fRelease(step.a);
      return button.fDispatchPointerUp();
    case LET_GO:
      driver.fRelease(step.a);
      button.fCancelPress();
      return nullptr;
    case POINTER_ONLY:
      driver.input.fOnMouseMove(step.a, step.b);
      return nullptr;
    case ENABLE:
      button.fEnable();
      return nullptr;
    case DISABLE:
      button.fDisable();
      return nullptr;
    case SELECT:
      button.fSelect();
      return nullptr;
    case DROP_FOCUS:
      button.fSetFocused(false);
      return nullptr;
    case CANCEL:
      button.fCancelPress();
      return nullptr;
  }
  // Every enumerator returns inside the switch; this covers any other value.
  return nullptr;
}

TEST(Button5Test, TransitionTable) {
  guitest::InputDriver driver;
  MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    // A fresh button per scenario shares the one strip, so no state carries over between
    // scenarios.
    MC_GUI_BUTTON5 button(42, &strip);
    button.fSetPosition(200, 100);
    button.fSetEnterDelegate(fNewDelegate(&fRecord<kEnter>));
    button.fSetLeaveDelegate(fNewDelegate(&fRecord<kLeave>));
    button.fSetDownDelegate(fNewDelegate(&fRecord<kDown>));
    button.fSetUpDelegate(fNewDelegate(&fRecord<kUp>));
    gExpectedArgument = &button;
    gFired.clear();
    // The driver lives across scenarios. The pointer is parked at (0, 0), outside the button, and
    // key 1 is released, so no hover or held key leaks from the previous scenario.
    driver.fMoveTo(0, 0);
    driver.fRelease(1);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      MS_GUI_EVENT* record = fRun(step, driver, button);
      // A 0 in the table means no event may come back. Otherwise the event must carry the button's
      // id 42 and the listed type.
      if (step.reported == 0) {
        EXPECT_EQ(record, nullptr);
      } else {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, 42);
        EXPECT_EQ(record->type, step.reported);
      }
      EXPECT_EQ(button.fGetState(), step.state);
      EXPECT_EQ(fShownCell(button.fGetSprite()), step.cell);
    }
    EXPECT_EQ(gFired, scenario.fired);
  }
}

TEST(Button5Test, FocusFollowsHoverAndArmingFollowsThePress) {
  guitest::InputDriver driver;
  MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
  MC_GUI_BUTTON5 button(1, &strip);
  button.fSetPosition(200, 100);
  driver.fMoveTo(200, 100);
  // Hovering gives the focus, which the scenarios show a press needs.
  button.fPointerMove();
  EXPECT_TRUE(button.fIsFocused());
  driver.fPress();
  button.fButtonDown();
  EXPECT_TRUE(button.fIsArmed());
  driver.fMoveTo(0, 0);
  button.fPointerMove();
  EXPECT_TRUE(button.fIsArmed()) << "the press is held while the pointer is away";
  EXPECT_FALSE(button.fIsFocused());
  driver.fRelease();
  button.fButtonUp();
  EXPECT_FALSE(button.fIsArmed()) << "its release away ends it";
}

struct GeometryCase {
  int textureWidth, textureHeight;
  float spriteWidth, spriteHeight, hitWidth;
};

TEST(Button5Test, OneCellCentredOnThePosition) {
  guitest::InputDriver driver;
  // For 503 wide, a fifth is 100.6: the sprite is cut to 100 while the hit rectangle keeps 100.6.
  // For 4 wide, a fifth is 0.8: the sprite has zero width but a 0.8 wide hit rectangle. Vertex 1's
  // u is 0.2 in every case.
  const GeometryCase cases[] = {{500, 60, 100, 60, 100.0f}, {503, 60, 100, 60, 100.6f}, {4, 3, 0, 3, 0.8f}};
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.textureWidth);
    MC_TEXTURE strip(nullptr, MS_POINT2I(c.textureWidth, c.textureHeight));
    MC_GUI_BUTTON5 button(1, &strip);
    EXPECT_EQ(button.fGetKind(), GK_BUTTON);
    EXPECT_FLOAT_EQ(button.fGetWidth(), c.spriteWidth);
    EXPECT_FLOAT_EQ(button.fGetHeight(), c.spriteHeight);
    EXPECT_NEAR(button.fGetHitArea()->width, c.hitWidth, 1e-4);
    EXPECT_FLOAT_EQ(button.fGetHitArea()->height, static_cast<float>(c.textureHeight));
    // The hit rectangle belongs to the button's own transform, so it follows the button's
    // position.
    EXPECT_EQ(button.fGetHitArea()->owner, button.fGetTransform());
    EXPECT_FLOAT_EQ(button.fGetTransform()->pivot.x, c.spriteWidth / 2);
    EXPECT_FLOAT_EQ(button.fGetTransform()->pivot.y, c.spriteHeight / 2);
    EXPECT_EQ(button.fGetSprite()->fGetTransform(), button.fGetTransform());
    EXPECT_FLOAT_EQ(button.fGetSprite()->fGetVertex(1)->u, 0.2f);
  }
}

TEST(Button5Test, BuiltByTheFirstAcquisitionAndReboundLater) {
  guitest::InputDriver driver;
  guitest::TextureRepository repository({{"play.tex", "TEX 500 60"}});
  MC_GUI_BUTTON5 button(3, "play.tex");
  // Made from a name, the button has no sprite until resources are acquired, so its width reads 0.
  EXPECT_FLOAT_EQ(button.fGetWidth(), 0.0f);
  EXPECT_FALSE(button.fIsBuilt());
  driver.fMoveTo(0, 0);
  EXPECT_EQ(button.fPointerMove(), nullptr);  // no hit area yet
  button.fDisable();                          // the state is kept for the build
  button.fAcquireResources();
  ASSERT_TRUE(button.fIsBuilt());
  EXPECT_FLOAT_EQ(button.fGetWidth(), 100.0f);
  // 100 is a fifth of the 500 pixel picture, and cell 4 is the disabled look.
  EXPECT_EQ(fShownCell(button.fGetSprite()), 4);
  EXPECT_EQ(repository.fReferences("play.tex"), 1);
  EXPECT_EQ(button.fGetSprite()->fGetTexture(), repository.fTexture("play.tex"));

  // Kept to check that the next acquisition binds the texture to this same sprite.
  MC_QUAD* sprite = button.fGetSprite();
  button.fReleaseResources();
  EXPECT_EQ(repository.fReferences("play.tex"), 0);
  EXPECT_EQ(button.fGetSprite()->fGetTexture(), nullptr);  // no renderer: its default is null
  button.fReleaseResources();                              // nothing left to give back
  EXPECT_EQ(repository.fReferences("play.tex"), 0);
  button.fAcquireResources();
  EXPECT_EQ(button.fGetSprite(), sprite);  // not rebuilt
  EXPECT_EQ(repository.fReferences("play.tex"), 1);
}

TEST(Button5Test, AnUnknownPictureBuildsFromTheDefaultTexture) {
  guitest::InputDriver driver;
  guitest::TextureRepository repository({});
  MC_GUI_BUTTON5 button(3, "missing.tex");
  button.fAcquireResources();
  // For an unknown name the repository hands back its fallback texture, and the button builds on
  // that.
  EXPECT_EQ(button.fGetSprite()->fGetTexture(), &repository.maker.fallback);
  EXPECT_FLOAT_EQ(button.fGetWidth(), 1.0f);  // a fifth of the 8 pixel fallback, cut
}

TEST(Button5Test, AButtonMadeFromATextureNeverGivesItBack) {
  guitest::InputDriver driver;
  guitest::TextureRepository repository({{"shared.tex", "TEX 100 20"}});
  // This call makes the count 1. The button given the texture directly neither takes nor drops a
  // reference, so the count is still 1 after the button is destroyed.
  MC_TEXTURE* shared = mcREPOSITORY->fGetTexture("shared.tex");
  {
    MC_GUI_BUTTON5 button(3, shared);
    button.fAcquireResources();
    button.fReleaseResources();
    EXPECT_EQ(button.fGetSprite()->fGetTexture(), shared);
  }
  EXPECT_EQ(repository.fReferences("shared.tex"), 1);
}

TEST(Button5Test, AClickThroughAWindowTree) {
  guitest::InputDriver driver;
  MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
  MC_GUI_ROOT gui;
  auto* ok = new MC_GUI_BUTTON5(7, &strip);
  auto* cancel = new MC_GUI_BUTTON5(8, &strip);
  gui.fAddChild(ok);
  gui.fAddChild(cancel);
  // With the root moved 100 to the right, ok at (100, 100) is centred on (200, 100) and cancel on
  // (200, 200), as the hits below show.
  gui.fSetPosition(100, 0);
  ok->fSetPosition(100, 100);
  cancel->fSetPosition(100, 200);
  driver.fMoveTo(200, 100);
  ASSERT_NE(gui.fPointerMove(), nullptr);
  EXPECT_EQ(gui.fGetLastEventId(), 7);
  driver.fPress();
  ASSERT_NE(gui.fButtonDown(), nullptr);
  driver.fRelease();
  ASSERT_NE(gui.fButtonUp(), nullptr);
  EXPECT_EQ(gui.fGetLastEventId(), 7);
  EXPECT_EQ(gui.fGetLastEventType(), GE_UP);
  // On the move onto cancel, ok reports its leave, and the pass returns with that event.
  driver.fMoveTo(200, 200);
  gui.fPointerMove();
  EXPECT_EQ(gui.fGetLastEventType(), GE_LEAVE);
  EXPECT_EQ(gui.fGetLastEventId(), 7);
  // The leave ended that pass before the second button had its turn.
  EXPECT_EQ(cancel->fGetState(), BS_NORMAL);
  // A second move, one pixel down, lets cancel see the pointer and report its enter.
  driver.fMoveTo(200, 201);
  gui.fPointerMove();
  EXPECT_EQ(gui.fGetLastEventId(), 8);
  EXPECT_EQ(gui.fGetLastEventType(), GE_ENTER);
}

}  // namespace
