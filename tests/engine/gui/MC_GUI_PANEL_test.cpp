/*
 * Tests MC_GUI_PANEL: the kinds its three constructors give, sizing from its picture, and its
 * pointer handling (hover, press, click, dragging and letting go). fWire attaches one delegate per
 * event, and each delegate appends its name to gFired, so every test can compare the exact order
 * in which delegates fired. The panel's picture is 200 by 100 and centred on its position, so at
 * 400, 300 it covers x 300..500 and y 250..350. The final test replays table-driven scenarios in
 * which fCancelPressesInTree cuts a press short.
 */
#include "engine/gui/MC_GUI_PANEL.h"

#include <gtest/gtest.h>

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// A global vector, because each delegate is a plain function without context. fRecord is
// instantiated once per slot name, and the constexpr char arrays can serve as template arguments
// because they have static storage.
std::vector<std::string> gFired;
template <const char* Slot>
int fRecord(void*, void*) {
  gFired.push_back(Slot);
  return 0;
}
constexpr char kEnter[] = "enter", kLeave[] = "leave", kDown[] = "down", kUp[] = "up", kGrab[] = "grab";

void fWire(MC_GUI_PANEL_BASE& panel) {
  panel.fSetEnterDelegate(fNewDelegate(&fRecord<kEnter>));
  panel.fSetLeaveDelegate(fNewDelegate(&fRecord<kLeave>));
  panel.fSetDownDelegate(fNewDelegate(&fRecord<kDown>));
  panel.fSetUpDelegate(fNewDelegate(&fRecord<kUp>));
  panel.fSetGrabDelegate(fNewDelegate(&fRecord<kGrab>));
  // The vector is cleared after wiring so each test sees only the delegates its own steps fire.
  gFired.clear();
}

class PanelTest : public ::testing::Test {
 protected:
  guitest::InputDriver driver;
  MC_TEXTURE picture{nullptr, MS_POINT2I(200, 100)};
};

// Only the name constructor gives GK_PANEL. The id-only and texture constructors give GK_OBJECT,
// and a panel is movable unless told otherwise.
TEST_F(PanelTest, KindsOfTheThreeConstructors) {
  EXPECT_EQ(MC_GUI_PANEL(1, "p.tex").fGetKind(), GK_PANEL);
  EXPECT_EQ(MC_GUI_PANEL(1).fGetKind(), GK_OBJECT);
  EXPECT_EQ(MC_GUI_PANEL(1, &picture).fGetKind(), GK_OBJECT);
  EXPECT_TRUE(MC_GUI_PANEL(1).fIsMovable());
}

// A size set before the build is discarded: the width stays 0 until the build, which then takes
// the picture's 200 by 100 and puts the pivot at the centre.
TEST_F(PanelTest, TheBuildTakesThePicturesSizeAndLaterResizingWorks) {
  guitest::TextureRepository repository({{"back.tex", "TEX 200 100"}});
  MC_GUI_PANEL panel(1, "back.tex");
  panel.fSetSize(300, 50);  // replaced by the build
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 0.0f);
  panel.fAcquireResources();
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 200.0f);
  EXPECT_FLOAT_EQ(panel.fGetHeight(), 100.0f);
  EXPECT_FLOAT_EQ(panel.fGetHitArea()->width, 200.0f);
  EXPECT_FLOAT_EQ(panel.fGetTransform()->pivot.x, 100.0f);
  EXPECT_EQ(repository.fReferences("back.tex"), 1);

  panel.fSetPosition(400, 300);
  // After the build, resizing works and re-centres the pivot. At 400, 300 the 300 by 50 hit area
  // spans x 250..550 and y 275..325, so 549, 324 is inside and 400, 326 is outside.
  panel.fSetSize(300, 50);
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 300.0f);
  EXPECT_FLOAT_EQ(panel.fGetHeight(), 50.0f);
  EXPECT_FLOAT_EQ(panel.fGetTransform()->pivot.x, 150.0f);
  EXPECT_TRUE(panel.fGetHitArea()->fIsInside(549, 324));
  EXPECT_FALSE(panel.fGetHitArea()->fIsInside(400, 326));

  panel.fReleaseResources();
  EXPECT_EQ(repository.fReferences("back.tex"), 0);
  EXPECT_EQ(panel.fGetSprite()->fGetTexture(), nullptr);
}

// Fitting replaces the sprite's texture and resizes both the panel and its hit area to the new
// picture.
TEST_F(PanelTest, SetTextureAndFitTakesTheNewPicturesSize) {
  MC_TEXTURE small(nullptr, MS_POINT2I(40, 20));
  MC_GUI_PANEL panel(1, &picture);
  panel.fSetTextureAndFit(&small);
  EXPECT_EQ(panel.fGetSprite()->fGetTexture(), &small);
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 40.0f);
  EXPECT_FLOAT_EQ(panel.fGetHitArea()->height, 20.0f);
}

// Only the move that crosses into the panel reports. Button 2 is ignored, and the left press
// reports GE_DOWN, takes the focus and enters the drag state. Because the panel is not movable,
// the later move neither reports nor shifts it, and no grab delegate fires.
TEST_F(PanelTest, HoverPressAndClick) {
  MC_GUI_PANEL panel(5, &picture);
  panel.fSetPosition(400, 300);  // x 300..500, y 250..350
  panel.fSetMovable(false);
  fWire(panel);
  driver.fMoveTo(0, 0);
  EXPECT_EQ(panel.fDispatchPointerMove(), nullptr);
  driver.fMoveTo(410, 300);
  ASSERT_NE(panel.fDispatchPointerMove(), nullptr);
  EXPECT_EQ(panel.fGetEventType(), GE_ENTER);
  EXPECT_EQ(panel.fDispatchPointerMove(), nullptr);  // still inside: nothing new
  driver.fPress(2);
  EXPECT_EQ(panel.fDispatchPointerDown(), nullptr);  // right button
  driver.fPress();
  ASSERT_NE(panel.fDispatchPointerDown(), nullptr);
  EXPECT_EQ(panel.fGetEventType(), GE_DOWN);
  EXPECT_TRUE(panel.fIsFocused());
  EXPECT_TRUE(panel.fIsDragging());  // a press starts the drag state even here
  driver.fMoveTo(450, 320);
  EXPECT_EQ(panel.fDispatchPointerMove(), nullptr);
  EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, 400.0f);  // not movable
  driver.fRelease();
  ASSERT_NE(panel.fDispatchPointerUp(), nullptr);
  EXPECT_EQ(panel.fGetEventType(), GE_UP);
  EXPECT_FALSE(panel.fIsDragging());
  driver.fMoveTo(0, 0);
  ASSERT_NE(panel.fDispatchPointerMove(), nullptr);
  EXPECT_EQ(panel.fGetEventType(), GE_LEAVE);
  driver.fPress();
  EXPECT_EQ(panel.fDispatchPointerDown(), nullptr);
  // A left press while the pointer is outside reports nothing but clears the focus.
  EXPECT_FALSE(panel.fIsFocused());  // a press elsewhere takes the focus away
  EXPECT_EQ(gFired, (std::vector<std::string>{"enter", "down", "up", "leave"}));
}

// The panel was grabbed at 10, 5 from its position, so after each move its position is the pointer
// minus 10, 5.
TEST_F(PanelTest, AMovablePanelFollowsThePointerFromWhereItWasGrabbed) {
  MC_GUI_PANEL panel(5, &picture);
  panel.fSetPosition(400, 300);
  fWire(panel);
  driver.fMoveTo(410, 305);
  panel.fDispatchPointerMove();
  driver.fPress();
  panel.fDispatchPointerDown();
  // Jumps outside the panel end the hover (the test uses the panel's place
  // before the move drags it), the next move re-enters; dragging goes on.
  const int path[][2] = {{420, 305}, {600, 100}, {601, 99}, {100, 700}, {101, 701}};
  for (const auto& p : path) {
    driver.fMoveTo(p[0], p[1]);
    MS_GUI_EVENT* record = panel.fDispatchPointerMove();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, GE_GRAB);
    // At 600, 100 the hover test uses the old span, x 310..510, so leave fires before grab. At
    // 601, 99 the panel already sits at 590, 95, so enter fires.
    EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, p[0] - 10.0f);
    EXPECT_FLOAT_EQ(panel.fGetTransform()->position.y, p[1] - 5.0f);
  }
  driver.fRelease();
  ASSERT_NE(panel.fDispatchPointerUp(), nullptr);
  driver.fMoveTo(130, 720);
  EXPECT_EQ(panel.fDispatchPointerMove(), nullptr);
  // After the release the drag has ended, so a move stays within the hit area and the panel keeps
  // its last place, 101 - 10 = 91.
  EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, 91.0f);
  EXPECT_EQ(gFired, (std::vector<std::string>{"enter", "down", "grab", "leave", "grab", "enter", "grab",
                                              "leave", "grab", "enter", "grab", "up"}));
}

// The press happens at the panel's position, so the grab offset is 0 and the panel follows the
// pointer exactly.
TEST_F(PanelTest, AReleaseAwayFromThePanelDoesNotEndTheDrag) {
  MC_GUI_PANEL panel(5, &picture);
  panel.fSetPosition(400, 300);
  driver.fMoveTo(400, 300);
  panel.fDispatchPointerMove();
  driver.fPress();
  panel.fDispatchPointerDown();
  // The pointer jumps away without a move pass, then the button goes up there.
  driver.input.fOnMouseMove(900, 700);
  panel.fDispatchPointerMove();  // hover ends; the drag brings the panel along
  EXPECT_FALSE(panel.fIsHovered());
  EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, 900.0f);
  driver.input.fOnMouseMove(10, 10);
  driver.fRelease();
  // A release while the pointer is outside the panel gives no up event and does not end the drag,
  // so the next move still carries the panel to 20.
  EXPECT_EQ(panel.fDispatchPointerUp(), nullptr);
  EXPECT_TRUE(panel.fIsDragging());
  driver.fMoveTo(20, 20);
  panel.fDispatchPointerMove();
  EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, 20.0f);
}

// LET_GO lets the left button go where the panel never hears it and runs the
// game's let-go over the panel's tree, as the game does whenever the last
// mouse button is up. The panel has an image child at its right end
// (x 430..470), which reports presses and releases over it.
enum LetGoAction { L_MOVE, L_PRESS, L_RELEASE, L_LET_GO };

// One step of a scenario. reported is compared against the record's type, with no record counting
// as GE_NONE, so 0 expects nothing reported. hovered, dragging and panelX are checked after the
// step.
struct LetGoStep {
  LetGoAction action;
  int x = 0, y = 0;  // where a move goes
  int reported;      // the event type the tree reports, 0 for none
  bool hovered, dragging;
  float panelX;
};

struct LetGoScenario {
  const char* what;
  bool movable;
  std::vector<LetGoStep> steps;
  std::vector<std::string> fired;
};

// The image sits 50 to the right of the panel's centre, at world x 450, covering 430..470. In the
// third scenario the press lands on the image, so the image reports GE_DOWN while the panel fires
// no down delegate and never starts dragging.
const LetGoScenario kLetGoScenarios[] = {
    {"a press lost over the panel clicks nothing at its late release; later clicks do",
     false,
     {{L_MOVE, 410, 300, GE_ENTER, true, false, 400},
      {L_PRESS, 0, 0, GE_DOWN, true, true, 400},
      {L_LET_GO, 0, 0, 0, false, false, 400},
      {L_RELEASE, 0, 0, 0, false, false, 400},
      {L_MOVE, 411, 300, GE_ENTER, true, false, 400},
      {L_PRESS, 0, 0, GE_DOWN, true, true, 400},
      {L_RELEASE, 0, 0, GE_UP, true, false, 400},
      {L_LET_GO, 0, 0, 0, true, false, 400},  // as after every click: the hover stays
      {L_PRESS, 0, 0, GE_DOWN, true, true, 400},
      {L_RELEASE, 0, 0, GE_UP, true, false, 400}},
     {"enter", "down", "leave", "enter", "down", "up", "down", "up"}},
    {"a drag cut by the let-go leaves the panel where it was",
     true,
     {{L_MOVE, 410, 300, GE_ENTER, true, false, 400},
      {L_PRESS, 0, 0, GE_DOWN, true, true, 400},
      {L_MOVE, 420, 300, GE_GRAB, true, true, 410},
      {L_LET_GO, 0, 0, 0, false, false, 410},
      {L_MOVE, 380, 300, GE_ENTER, true, false, 410},
      {L_RELEASE, 0, 0, 0, true, false, 410}},
     {"enter", "down", "grab", "leave", "enter"}},
    {"a press lost on a child leaves the panel no click at a late release beside the child",
     false,
     {{L_MOVE, 450, 300, GE_ENTER, true, false, 400},
      {L_PRESS, 0, 0, GE_DOWN, true, false, 400},
      {L_LET_GO, 0, 0, 0, true, false, 400},
      {L_MOVE, 350, 300, 0, true, false, 400},
      {L_RELEASE, 0, 0, 0, true, false, 400}},
     {"enter"}},
};

// L_LET_GO lifts the button in the input state without any up pass, then cancels presses over the
// panel and its children. It returns nullptr so that step expects nothing reported.
MS_GUI_EVENT* fRun(const LetGoStep& step, guitest::InputDriver& driver, MC_GUI_PANEL& panel) {
  switch (step.action) {
    case L_MOVE:
      driver.fMoveTo(step.x, step.y);
      return panel.fDispatchPointerMove();
    case L_PRESS:
      driver.fPress();
      return panel.fDispatchPointerDown();
    case L_RELEASE:
      driver.fRelease();
      return panel.fDispatchPointerUp();
    case L_LET_GO:
      driver.fRelease();
      panel.fCancelPressesInTree();
      return nullptr;
  }
  return nullptr;
}

// Each scenario builds a fresh panel and image and resets the pointer to 0, 0 with the button up,
// so no hover, press or drag carries over from the previous scenario.
TEST_F(PanelTest, APressCutByTheLetGoIsForgotten) {
  MC_TEXTURE stamp(nullptr, MS_POINT2I(40, 40));
  for (const LetGoScenario& scenario : kLetGoScenarios) {
    SCOPED_TRACE(scenario.what);
    MC_GUI_PANEL panel(5, &picture);
    panel.fSetPosition(400, 300);  // x 300..500, y 250..350
    panel.fSetMovable(scenario.movable);
    auto* image = new MC_GUI_IMAGE(6, &stamp);
    panel.fAddChild(image);
    image->fSetPosition(50, 0);
    fWire(panel);
    driver.fMoveTo(0, 0);
    driver.fRelease();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const LetGoStep& step = scenario.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      const MS_GUI_EVENT* record = fRun(step, driver, panel);
      EXPECT_EQ(record ? record->type : GE_NONE, step.reported);
      EXPECT_EQ(panel.fIsHovered(), step.hovered);
      EXPECT_EQ(panel.fIsDragging(), step.dragging);
      EXPECT_FLOAT_EQ(panel.fGetTransform()->position.x, step.panelX);
    }
    EXPECT_EQ(gFired, scenario.fired);
  }
}

}  // namespace
