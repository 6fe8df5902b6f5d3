/*
 * Tests a slider control made of a line between two points, a thumb and two step buttons. The
 * tests cover construction, which centres the control on the line and shortens the line; dragging,
 * which projects the pointer onto the line, then snaps and clamps the value; set-value, range and
 * radius changes, which re-place the thumb and fire the value-changed delegate; and the tree
 * passes and per-frame update, which move each piece through its states. Most tests are tables,
 * and each row runs on a fresh slider from fMake. The fixture's InputDriver supplies the pointer
 * position and button the slider reads. Delegates report through file-scope counters that a test
 * resets before the call it checks.
 */
#include "engine/gui/MC_BASESLIDER.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// Counts value-changed calls and what the delegate got as its target.
int gValueCalls = 0;
// Holds the target the delegate was last called with, so a test can tell the bound target apart
// from any per-event argument.
void* gLastTarget = nullptr;
// Matches the delegate callback shape (target, argument) returning int; the argument is ignored
// and only the call count and target are kept.
int fCountValue(void* target, void*) {
  ++gValueCalls;
  gLastTarget = target;
  return 0;
}

// Reads the world position, so a parent's offset counts; every thumb x the tests expect is in
// screen space.
float fWorldX(const MS_TRANSFORM3* t) { return t->fGetWorld().position.x; }
float fWorldY(const MS_TRANSFORM3* t) { return t->fGetWorld().position.y; }

// A horizontal slider from (100, 200) to (300, 200), cell 20, hit radius 10,
// buttons 1.5 cells in: the fitted line runs from x 110 to 290 round the
// control at (200, 200), the thumb travels from x 140 to 260.
class BaseSliderTest : public ::testing::Test {
 protected:
  // Shared pointer and button source: fMoveTo, fPress and fRelease set what the slider's passes
  // read next.
  guitest::InputDriver in;
  // Id 7, line (100, 200) to (300, 200), cell 20, radius 10, buttons 1.5 cells in; the scenario
  // test expects id 7 on every record.
  std::unique_ptr<MC_BASESLIDER> fMake(float minimum, float maximum, float step, float value = 0.0f) {
    return std::make_unique<MC_BASESLIDER>(7, MS_VECTOR2(100, 200), MS_VECTOR2(300, 200), 20.0f, 10.0f, 1.5f,
                                           minimum, maximum, step, value);
  }
};

// Worked numbers for this layout: midpoint (200, 200), and each end pulled in by half a cell, so
// 100 - 10 = 90 from the centre.
TEST_F(BaseSliderTest, FittingCentresTheControlAndShortensTheLineByHalfACell) {
  auto s = fMake(0, 100, 5);
  EXPECT_EQ(s->fGetTransform()->position.x, 200.0f);
  EXPECT_EQ(s->fGetTransform()->position.y, 200.0f);
  EXPECT_EQ(s->fGetStartTransform()->position.x, -90.0f);
  EXPECT_EQ(s->fGetEndTransform()->position.x, 90.0f);
  EXPECT_EQ(s->fGetStartTransform()->parent, s->fGetTransform());
  // The points are kept as given; the length counts one cell more than the fitted line.
  EXPECT_EQ(s->fGetStartPoint(), MS_VECTOR2(100, 200));
  EXPECT_EQ(s->fGetEndPoint(), MS_VECTOR2(300, 200));
  // 200 is the fitted 180 plus one cell of 20, not the fitted line itself.
  EXPECT_FLOAT_EQ(s->fGetLength(), 200.0f);
  EXPECT_EQ(s->fGetButtonOffset(), 30.0f);
  EXPECT_EQ(s->fGetOffsetVector(), MS_VECTOR2(30, 0));
  // Pixels per unit: the thumb's travel (180 - 2 * 30 = 120) over the range 100 gives 1.2.
  EXPECT_FLOAT_EQ(s->fGetStepVector().x, 1.2f);
  EXPECT_EQ(s->fGetStepVector().y, 0.0f);
  EXPECT_EQ(s->fGetKind(), GK_OBJECT);
  // Outline: the fitted line widened by the radius.
  EXPECT_EQ(s->fGetOutlineTopLeft(), MS_POINT2I(-100, -10));
  EXPECT_EQ(s->fGetOutlineBottomRight(), MS_POINT2I(100, 10));
  // At value 0 the thumb sits one button offset in from the fitted start: 200 - 90 + 30 = 140.
  EXPECT_FLOAT_EQ(fWorldX(s->fGetThumbTransform()), 140.0f);
}

// Unlike fMake's constructor, which yields GK_OBJECT, this one yields GK_SLIDER, does no fitting
// and uses a 100 px line centred on the origin.
TEST_F(BaseSliderTest, ShortConstructorGivesAHundredPixelLineAndSliderKind) {
  MC_BASESLIDER s(3, 20.7f, 1.0f);
  EXPECT_EQ(s.fGetKind(), GK_SLIDER);
  EXPECT_EQ(s.fGetCellSize(), 20.0f);  // truncated
  // 15 comes from this constructor, which is given no radius.
  EXPECT_EQ(s.fGetRadius(), 15.0f);
  EXPECT_EQ(s.fGetStartTransform()->position.x, -50.0f);
  EXPECT_EQ(s.fGetEndTransform()->position.x, 50.0f);
  EXPECT_EQ(s.fGetTransform()->position.x, 0.0f);  // no fitting
  EXPECT_FLOAT_EQ(s.fGetStepVector().x, 0.6f);     // (100 - 2 * 20) / 100
  EXPECT_EQ(s.fGetMaximum(), 100.0f);
}

// Radius 20 here, yet the ends are still pulled in by 10: the shortening follows the cell size,
// not the radius.
TEST_F(BaseSliderTest, VerticalLineFitsAlongItsOwnDirection) {
  MC_BASESLIDER s(1, MS_VECTOR2(0, -100), MS_VECTOR2(0, 100), 20.0f, 20.0f, 1.5f, 0, 100, 5, 0);
  EXPECT_EQ(s.fGetStartTransform()->position.y, -90.0f);
  EXPECT_EQ(s.fGetEndTransform()->position.y, 90.0f);
  EXPECT_EQ(s.fGetOffsetVector(), MS_VECTOR2(0, 30));
  EXPECT_EQ(s.fGetDirection(), MS_VECTOR2(0, 1));
}

// One row per drag: the range the slider is built with, where the pointer goes, and what the drag
// and the later fSetValue leave.
struct DragCase {
  const char* what;
  float minimum, maximum, step;
  int pointerX;       // screen x the thumb is dragged to (y stays on the line)
  float value;        // value after the drag step
  float thumbX;       // thumb's world x after the drag step
  float finalThumbX;  // after the drag ends on that value
};

// Range 0..100: 1.2 px per unit, value v at x = 140 + 1.2 v.
// Range -10..10: 6 px per unit, value v at x = 140 + 6 (v + 10).
const DragCase kDrags[] = {
    {"47.5 units snap down to the step", 0, 100, 5, 197, 45, 197, 194},
    {"98 units snap to 95", 0, 100, 5, 258, 95, 258, 254},
    {"96 units snap to 95", 0, 100, 5, 256, 95, 256, 254},
    {"the top of travel gives the maximum", 0, 100, 5, 261, 100, 260, 260},
    {"beyond the end: maximum, thumb at end - offset", 0, 100, 5, 400, 100, 260, 260},
    {"below one step: minimum, thumb at start + offset", 0, 100, 5, 145, 0, 140, 140},
    {"before the line: minimum", 0, 100, 5, 50, 0, 140, 140},
    {"negative range keeps the remainder's sign: -7 gives -5", -10, 10, 5, 158, -5, 158, 170},
    {"negative range at its start gives the minimum", -10, 10, 5, 140, -10, 140, 140},
    {"a step below 1 snaps to whole units", 0, 100, 0.5f, 197, 47, 197, 196.4f},
    {"equal minimum and maximum give the minimum", 20, 20, 5, 197, 20, 140, 140},
    {"minimum above maximum gives the minimum", 30, 10, 5, 197, 30, 140, 140},
};

// Worked row: pointer 197 gives (197 - 140) / 1.2 = 47.5 units, snapped to 45. The thumb stays
// under the pointer at 197 during the drag, and fSetValue(45) moves it to 140 + 1.2 * 45 = 194.
// With step 0.5, 47.5 snaps to 47, giving 140 + 1.2 * 47 = 196.4.
TEST_F(BaseSliderTest, DraggingProjectsSnapsAndClamps) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.what);
    // The start value is the row's minimum, so the equal and inverted ranges begin on the value
    // they must keep.
    auto s = fMake(c.minimum, c.maximum, c.step, c.minimum);
    in.fMoveTo(c.pointerX, 230);  // off the line's axis: only the projection counts
    gValueCalls = 0;
    // The counter is reset after fMake, so only calls made by this row are counted.
    s->fSetValueChangedDelegate(fNewDelegate(fCountValue));
    s->fDrag();
    EXPECT_EQ(s->fGetEventType(), GE_VALUE_CHANGED);
    // The equal and inverted range rows give a zero or negative span; the value must still come
    // out a number.
    EXPECT_FALSE(std::isnan(s->fGetValue()));
    EXPECT_FLOAT_EQ(s->fGetValue(), c.value);
    // While dragging, the thumb follows the pointer clamped to 140..260, not the snapped value.
    EXPECT_NEAR(fWorldX(s->fGetThumbTransform()), c.thumbX, 1e-3);
    EXPECT_EQ(fWorldY(s->fGetThumbTransform()), 200.0f);
    EXPECT_EQ(gValueCalls, 0) << "no delegate while dragging";
    // Setting the snapped value places the thumb on it, and is the one call that fires the
    // delegate.
    s->fSetValue(s->fGetValue());
    EXPECT_NEAR(fWorldX(s->fGetThumbTransform()), c.finalThumbX, 1e-3);
    EXPECT_EQ(gValueCalls, 1);
  }
}

// Range, the value passed to fSetValue, the value kept, and the thumb's world x afterwards.
struct ValueCase {
  float minimum, maximum, set, value, thumbX;
};

// Worked rows: 0..100 set 150 clamps to 100 at 140 + 1.2 * 100 = 260; -10..10 set 0 lies at 140 +
// 6 * 10 = 200; with 5..3 or 7..7 any value gives the minimum, thumb at the start 140.
TEST_F(BaseSliderTest, SetValueClampsPlacesTheThumbAndFiresTheDelegate) {
  const ValueCase cases[] = {
      {0, 100, 150, 100, 260}, {0, 100, -3, 0, 140},  {0, 100, 50, 50, 200},
      {10, 20, 10, 10, 140},   {10, 20, 20, 20, 260}, {5, 3, 4, 5, 140},
      {5, 3, 100, 5, 140},     {-10, 10, 0, 0, 200},  {7, 7, 9, 7, 140},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " set " << c.set);
    auto s = fMake(c.minimum, c.maximum, 1);
    int marker = 0;
    // The delegate is bound to &marker; the check below proves that target reaches the callback.
    s->fSetValueChangedDelegate(fNewDelegate(fCountValue, "changed", &marker));
    gValueCalls = 0;
    s->fSetValue(c.set);
    EXPECT_EQ(s->fGetValue(), c.value);
    EXPECT_NEAR(fWorldX(s->fGetThumbTransform()), c.thumbX, 1e-3);
    EXPECT_EQ(gValueCalls, 1);
    EXPECT_EQ(gLastTarget, &marker) << "invoked without argument";
  }
}

// Narrowing to 0..50 clamps 80 to 50. The pixels per unit become 120 / 50 = 2.4, and the thumb
// lands at 140 + 2.4 * 50 = 260.
TEST_F(BaseSliderTest, RangeAndRadiusChangesRecomputeAndReclamp) {
  auto s = fMake(0, 100, 5, 80);
  s->fSetRange(0, 50);
  EXPECT_EQ(s->fGetValue(), 50.0f);
  EXPECT_FLOAT_EQ(s->fGetStepVector().x, 2.4f);
  EXPECT_FLOAT_EQ(fWorldX(s->fGetThumbTransform()), 260.0f);
  // The radius also sets the thumb area's width and widens the outline: 90 + 25 = 115 along the
  // line, 25 across it.
  s->fSetRadius(25.0f);
  EXPECT_EQ(s->fGetRadius(), 25.0f);
  EXPECT_EQ(s->fGetThumbArea()->width, 25.0f);
  EXPECT_EQ(s->fGetOutlineTopLeft(), MS_POINT2I(-115, -25));
  // One step of 5 down from 50.
  s->fStep(-1);
  EXPECT_EQ(s->fGetValue(), 45.0f);
}

// The line test runs between the buttons where they are on the screen,
// whatever the control hangs under.
TEST_F(BaseSliderTest, LineTestFollowsTheControlAndItsParents) {
  // Parent x, pointer position and whether the line test should report the pointer over the line.
  struct Case {
    float parentX;
    int x, y;
    bool over;
  };
  // A parent x of 10 shifts the whole test: 211 is over just as 201 is with no parent, and 204 is
  // not, like 194.
  const Case cases[] = {
      {0, 300, 200, true},  {0, 201, 200, true},  {0, 194, 200, false},
      {0, 0, 0, false},     {10, 211, 200, true}, {10, 204, 200, false},
      {10, 409, 200, true}, {10, 300, 222, true}, {10, 300, 240, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "parent " << c.parentX << " pointer " << c.x << "," << c.y);
    // The parent lives for this iteration only, as long as the slider that points at it.
    MS_TRANSFORM3 parent;
    parent.position.x = c.parentX;
    MC_BASESLIDER s(1, 20.0f, 1.0f);
    s.fSetLine(-100, 0, 100, 0);
    s.fSetPosition(300, 200);
    // The parent is hung after the position is set, so the world position is parent x plus 300.
    s.fGetTransform()->parent = &parent;
    in.fMoveTo(c.x, c.y);
    EXPECT_EQ(s.fIsOverLine(), c.over);
  }
}

// ---- the tree passes and the per-frame machine ----

// LOSE: the window loses the focus, the input lets go of the held button and
// the game's let-go tells the slider its press is lost.
enum Pass { MOVE, PRESS, RELEASE, JUMP, FRAME, LOSE };

// One action of a scenario and the record type, piece states and value expected after it. States
// are 0 at rest, 1 after entering and 2 while pressed, as the scenarios use them.
struct Step {
  Pass pass;
  int x = 0, y = 0;
  int reported;  // -1: a record with type 0; 0: null
  int decrease, increase, thumb;
  float value;
};

// A named list of steps; a name starting with "frame" runs press and release through fUpdate
// instead of the tree passes.
struct Scenario {
  const char* what;
  std::vector<Step> steps;
};

// Decrease button at (110, 200), increase at (290, 200), thumb at 140 + 1.2 v.
const Scenario kScenarios[] = {
    {"tree: increase pressed and released far away adds a step",
     {{MOVE, 290, 200, GE_ENTER, 0, 1, 0, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 2, 0, 10},
      {MOVE, 290, 300, 0, 0, 2, 0, 10},  // off the line: a button stays pressed
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 0, 1, 0, 15}}},
    {"tree: decrease click takes a step off",
     {{MOVE, 112, 200, GE_ENTER, 1, 0, 0, 10},
      {PRESS, 0, 0, GE_DOWN, 2, 0, 0, 10},
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 1, 0, 0, 5},
      {MOVE, 150, 200, GE_LEAVE, 0, 0, 0, 5}}},
    {"tree: thumb drag follows the pointer and ends on release",
     {{MOVE, 152, 200, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {MOVE, 201, 200, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {MOVE, 231, 205, GE_VALUE_CHANGED, 0, 0, 2, 75},
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 0, 0, 1, 75}}},
    {"tree: leaving the line ends a thumb drag on the snapped value",
     {{MOVE, 152, 200, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {MOVE, 201, 200, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {MOVE, 201, 300, GE_VALUE_CHANGED, 0, 0, 1, 50},
      {MOVE, 230, 200, GE_LEAVE, 0, 0, 0, 50},
      {RELEASE, 0, 0, 0, 0, 0, 0, 50}}},
    {"tree: a thumb drag that crosses a button goes on following the pointer",
     {{MOVE, 152, 200, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {MOVE, 201, 200, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {MOVE, 285, 200, GE_ENTER, 0, 1, 2, 50},
      {MOVE, 231, 200, GE_LEAVE, 0, 0, 2, 50},
      {MOVE, 237, 200, GE_VALUE_CHANGED, 0, 0, 2, 80},
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 0, 0, 1, 80}}},
    {"tree: a press off the pieces presses nothing",
     {{MOVE, 200, 200, 0, 0, 0, 0, 10}, {PRESS, 0, 0, 0, 0, 0, 0, 10}, {RELEASE, 0, 0, 0, 0, 0, 0, 10}}},
    {"frame: increase released outside adds nothing",
     {{JUMP, 290, 200, 0, 0, 0, 0, 10},
      {FRAME, 0, 0, GE_ENTER, 0, 1, 0, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 2, 0, 10},  // pressed by the frame pass below
      {FRAME, 0, 0, -1, 0, 2, 0, 10},       // a pressed button holds the pass
      {JUMP, 270, 200, 0, 0, 2, 0, 10},
      {RELEASE, 0, 0, -1, 0, 1, 0, 10}}},
    {"frame: increase released inside adds a step",
     {{JUMP, 290, 200, 0, 0, 0, 0, 10},
      {FRAME, 0, 0, GE_ENTER, 0, 1, 0, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 2, 0, 10},
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 0, 1, 0, 15}}},
    {"frame: leaving the line freezes a thumb drag until the pointer returns",
     {{JUMP, 152, 200, 0, 0, 0, 0, 10},
      {FRAME, 0, 0, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {JUMP, 201, 200, 0, 0, 0, 2, 10},
      {FRAME, 0, 0, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {JUMP, 231, 300, 0, 0, 0, 2, 50},
      {FRAME, 0, 0, 0, 0, 0, 2, 50},
      {JUMP, 237, 200, 0, 0, 0, 2, 50},
      {RELEASE, 0, 0, GE_VALUE_CHANGED, 0, 0, 1, 80}}},
    {"tree: a thumb drag cut by a focus loss stays on the value it had",
     {{MOVE, 152, 200, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {MOVE, 201, 200, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {LOSE, 0, 0, 0, 0, 0, 0, 50},
      {MOVE, 231, 200, 0, 0, 0, 0, 50},  // the thumb no longer follows
      {RELEASE, 0, 0, 0, 0, 0, 0, 50}}},
    {"tree: an increase press cut by a focus loss steps nothing",
     {{MOVE, 290, 200, GE_ENTER, 0, 1, 0, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 2, 0, 10},
      {LOSE, 0, 0, 0, 0, 0, 0, 10},
      {MOVE, 291, 200, GE_ENTER, 0, 1, 0, 10},
      {RELEASE, 0, 0, 0, 0, 1, 0, 10}}},
    {"frame: a thumb drag cut by a focus loss stays on the value it had",
     {{JUMP, 152, 200, 0, 0, 0, 0, 10},
      {FRAME, 0, 0, GE_ENTER, 0, 0, 1, 10},
      {PRESS, 0, 0, GE_DOWN, 0, 0, 2, 10},
      {JUMP, 201, 200, 0, 0, 0, 2, 10},
      {FRAME, 0, 0, GE_VALUE_CHANGED, 0, 0, 2, 50},
      {LOSE, 0, 0, 0, 0, 0, 0, 50},
      {JUMP, 237, 200, 0, 0, 0, 0, 50},
      {FRAME, 0, 0, 0, 0, 0, 0, 50},
      {RELEASE, 0, 0, 0, 0, 0, 0, 50}}},
};

// Each scenario starts at value 10, thumb at 140 + 1.2 * 10 = 152. Drag values follow from the
// pointer, e.g. 201 gives 50.8, snapped to 50, and 237 gives 80.8, snapped to 80.
TEST_F(BaseSliderTest, PassScenarios) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    auto s = fMake(0, 100, 5, 10);
    // rfind at position 0 is a starts-with test on the scenario name.
    const bool perFrame = std::string(scenario.what).rfind("frame", 0) == 0;
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      MS_GUI_EVENT* record = nullptr;
      switch (step.pass) {
        case MOVE:
          in.fMoveTo(step.x, step.y);
          record = s->fPointerMove();
          break;
        case JUMP:
          in.fMoveTo(step.x, step.y);
          break;
        case PRESS:
          in.fPress();
          // In per-frame mode the slider learns of the press only by reading the input in fUpdate.
          record = perFrame ? s->fUpdate() : s->fButtonDown();
          break;
        case RELEASE:
          in.fRelease();
          record = perFrame ? s->fUpdate() : s->fButtonUp();
          break;
        case FRAME:
          record = s->fUpdate();
          break;
        case LOSE:
          // The input lets go of held keys before the slider cancels its press, matching the LOSE
          // order described above.
          in.input.fLetGoOfHeldKeys();
          s->fCancelPress();
          break;
      }
      if (step.pass != JUMP && step.pass != LOSE) {
        if (step.reported == 0) {
          EXPECT_EQ(record, nullptr);
        } else {
          // A reported step must return the slider's own event record; -1 in the table means that
          // record with type 0.
          ASSERT_EQ(record, s->fGetEvent());
          EXPECT_EQ(record->type, step.reported < 0 ? 0 : step.reported);
          EXPECT_EQ(record->id, 7);
        }
      }
      EXPECT_EQ(s->fGetDecreaseState(), step.decrease);
      EXPECT_EQ(s->fGetIncreaseState(), step.increase);
      EXPECT_EQ(s->fGetThumbState(), step.thumb);
      EXPECT_FLOAT_EQ(s->fGetValue(), step.value);
    }
  }
}

// Down and up delegates fire on the press and release passes even when no piece is under the
// pointer.
TEST_F(BaseSliderTest, PressAndReleasePassesFireDownAndUpDelegatesWithoutArgument) {
  auto s = fMake(0, 100, 5, 10);
  int downMarker = 0, upMarker = 0;
  std::vector<void*> targets;
  // The lambda captures nothing and reaches the vector through this static pointer instead.
  static std::vector<void*>* sink = nullptr;
  sink = &targets;
  auto record = [](void* target, void*) {
    sink->push_back(target);
    return 0;
  };
  s->fSetDownDelegate(fNewDelegate(record, "down", &downMarker));
  s->fSetUpDelegate(fNewDelegate(record, "up", &upMarker));
  // 100 px below the line, so neither button nor thumb can be entered or pressed.
  in.fMoveTo(200, 300);  // nowhere near: nothing pressed, yet both fire
  s->fPointerMove();
  in.fPress();
  EXPECT_EQ(s->fButtonDown(), nullptr);
  in.fRelease();
  EXPECT_EQ(s->fButtonUp(), nullptr);
  EXPECT_EQ(targets, (std::vector<void*>{&downMarker, &upMarker}));
}

// Resetting during a thumb drag ends the drag and sets the kind to GK_SLIDER, though fMake's
// constructor gave GK_OBJECT.
TEST_F(BaseSliderTest, ResetStatesClearsPiecesAndSetsSliderKind) {
  auto s = fMake(0, 100, 5, 10);
  in.fMoveTo(152, 200);
  s->fPointerMove();
  in.fPress();
  s->fButtonDown();
  ASSERT_TRUE(s->fIsDragging());
  s->fResetStates();
  EXPECT_EQ(s->fGetThumbState(), SP_NORMAL);
  EXPECT_FALSE(s->fIsDragging());
  EXPECT_EQ(s->fGetKind(), GK_SLIDER);
}

}  // namespace
