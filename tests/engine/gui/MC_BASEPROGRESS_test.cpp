/*
 * Checks the value and percent bookkeeping shared by progress controls, and the rule for when the
 * filled delegate fires. A table drives each of the four setters through clamping, shifted, empty
 * and negative ranges. A probe subclass counts redraws instead of drawing, so no device is needed.
 * The delegate tests use an animation bar over a sheet with no device texture, and record the
 * calls in the shared fired log.
 */
#include "engine/gui/MC_BASEPROGRESS.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/MC_GUI_ANIMATION_BAR.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

// Counts the redraws the setters ask for.
class MC_PROGRESS_PROBE : public MC_BASEPROGRESS {
 public:
  using MC_BASEPROGRESS::MC_BASEPROGRESS;
  // Each setter calls this, so counting the calls shows which steps ask for a redraw.
  void fRefresh() override { ++refreshes; }
  int refreshes = 0;
};

// The four setters that fApply dispatches to, letting one table row pick any of them.
enum Setter { VALUE, PERCENT, ADD_VALUE, ADD_PERCENT };

// One case: a bar over minimum..maximum is set to startValue, then given argument through setter.
// The last three fields are the value, percent and fullness expected afterwards.
struct Conversion {
  const char* what;
  float minimum, maximum;
  float startValue;  // set first through fSetValue
  Setter setter;
  float argument;
  float value, percent;
  bool full;
};

void fApply(MC_BASEPROGRESS& bar, Setter setter, float argument) {
  switch (setter) {
    case VALUE:
      bar.fSetValue(argument);
      break;
    case PERCENT:
      bar.fSetPercent(argument);
      break;
    case ADD_VALUE:
      bar.fAddValue(argument);
      break;
    case ADD_PERCENT:
      bar.fAddPercent(argument);
      break;
  }
}

// In 20..120, 25 percent maps to 20 + 0.25 × 100 = 45. In -40..-20, the value -25 is 15 of 20
// along, which is 75 percent. An empty range reports 0 percent instead of dividing by zero.
const Conversion kConversions[] = {
    {"a value above the range is lowered", 0, 100, 0, VALUE, 150, 100, 100, true},
    {"a value below the range is raised", 0, 100, 50, VALUE, -5, 0, 0, false},
    {"a value in a shifted range", 20, 120, 20, VALUE, 70, 70, 50, false},
    {"a percent in a shifted range", 20, 120, 20, PERCENT, 25, 45, 25, false},
    {"a negative percent is raised to the minimum", 20, 120, 70, PERCENT, -5, 20, 0, false},
    {"a percent above 100 is lowered to the maximum", 20, 120, 70, PERCENT, 120, 120, 100, true},
    {"adding to the value", 20, 120, 70, ADD_VALUE, 30, 100, 80, false},
    {"adding past the end clamps", 20, 120, 70, ADD_VALUE, 500, 120, 100, true},
    {"adding percent in a shifted range", 20, 120, 70, ADD_PERCENT, 10, 80, 60, false},
    {"taking percent away", 20, 120, 70, ADD_PERCENT, -60, 20, 0, false},
    {"an empty range is 0 per cent through the value", 50, 50, 50, VALUE, 80, 50, 0, false},
    {"an empty range is 0 per cent through the percent", 50, 50, 50, PERCENT, 60, 50, 0, false},
    {"a negative range", -40, -20, -40, VALUE, -25, -25, 75, false},
};

}  // namespace

TEST(BaseProgress, ConvertsBetweenValueAndPercent) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(c.what);
    MC_PROGRESS_PROBE bar(1, c.minimum, c.maximum);
    bar.fSetValue(c.startValue);
    fApply(bar, c.setter, c.argument);
    EXPECT_FALSE(std::isnan(bar.fGetPercent()));
    EXPECT_NEAR(bar.fGetValue(), c.value, 1e-4f);
    EXPECT_NEAR(bar.fGetPercent(), c.percent, 1e-4f);
    EXPECT_EQ(bar.fIsFull(), c.full);
    EXPECT_EQ(bar.refreshes, 2) << "every setter redraws";
  }
}

TEST(BaseProgress, ConstructorsAndRangeChangesLeaveTheValueAlone) {
  MC_PROGRESS_PROBE plain(1);
  EXPECT_EQ(plain.fGetMin(), 0.0f);
  EXPECT_EQ(plain.fGetMax(), 100.0f);
  EXPECT_EQ(plain.fGetValue(), 0.0f);
  EXPECT_FALSE(plain.fIsFull());

  MC_PROGRESS_PROBE shifted(2, 20.0f, 120.0f);
  EXPECT_EQ(shifted.fGetValue(), 20.0f);
  EXPECT_EQ(shifted.fGetPercent(), 0.0f);
  shifted.fSetValue(70.0f);
  // Only the bounds change here. The value 70 and the percent 50, worked out against 20..120, stay
  // as they are until fAddValue(0) clamps the value to 10.
  shifted.fSetRange(0.0f, 10.0f);
  EXPECT_EQ(shifted.fGetMin(), 0.0f);
  EXPECT_EQ(shifted.fGetMax(), 10.0f);
  EXPECT_EQ(shifted.fGetValue(), 70.0f) << "nothing is clamped until the next setter";
  EXPECT_EQ(shifted.fGetPercent(), 50.0f);
  EXPECT_EQ(shifted.refreshes, 1) << "a range change does not redraw";
  shifted.fAddValue(0.0f);
  EXPECT_EQ(shifted.fGetValue(), 10.0f);
  EXPECT_TRUE(shifted.fIsFull());
}

// The filled rule, run by every real bar's redraw: the delegate fires once
// per arrival at the end and again only after the progress has left it.
TEST(BaseProgress, FilledDelegateFiresOncePerArrivalAtTheEnd) {
  struct Step {
    Setter setter;
    float argument;
    int fired;  // calls so far
  };
  // Trace: 150 is clamped to full and fires once. Staying at the end (100, 100 percent, +5) fires
  // nothing. Dropping to 50 re-arms, so 100 fires again. 99.5 percent plus 0.5 percent arrives a
  // third time, and 0 followed by 200 percent gives a fourth.
  const std::vector<Step> steps = {
      {VALUE, 150, 1},   {VALUE, 100, 1},     {PERCENT, 100, 1},      {VALUE, 50, 1}, {VALUE, 100, 2},
      {ADD_VALUE, 5, 2}, {PERCENT, 99.5f, 2}, {ADD_PERCENT, 0.5f, 3}, {VALUE, 0, 3},  {PERCENT, 200, 4},
  };
  MC_TEXTURE sheet(nullptr, MS_POINT2I(64, 64));
  MC_GUI_ANIMATION_BAR bar(7, &sheet, 2, 2, 4);
  bar.fSetFilledDelegate(fNewRecorder<kFilled>());
  fFiredLog().clear();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    fApply(bar, steps[i].setter, steps[i].argument);
    EXPECT_EQ(static_cast<int>(fFiredLog().size()), steps[i].fired) << "after step " << i;
    // The armed flag is simply the inverse of fullness: it clears on arrival at the end and sets
    // again once the bar leaves it.
    EXPECT_EQ(bar.fIsArmed(), !bar.fIsFull()) << "after step " << i;
  }
  for (const Fired& f : fFiredLog()) {
    EXPECT_EQ(f.argument, &bar) << "the bar is the argument";
  }
}

TEST(BaseProgress, AnEmptyRangeNeverFills) {
  MC_TEXTURE sheet(nullptr, MS_POINT2I(64, 64));
  MC_GUI_ANIMATION_BAR bar(7, &sheet, 2, 2, 4);
  bar.fSetFilledDelegate(fNewRecorder<kFilled>());
  fFiredLog().clear();
  // With minimum equal to maximum the percent stays 0, so no value and not even 100 percent fills
  // the bar or moves it off cell 0.
  bar.fSetRange(30.0f, 30.0f);
  for (float v : {0.0f, 30.0f, 100.0f}) bar.fSetValue(v);
  bar.fSetPercent(100.0f);
  EXPECT_TRUE(fFiredLog().empty());
  EXPECT_EQ(bar.fGetCell(), 0);
}
