#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// A 400 x 30 track texture (drawn 200 wide) and a 20 x 30 thumb on a slider
// at (300, 100): the thumb's centre travels 180 pixels, from x 210 to 390.
class SimpleSliderTest : public ::testing::Test {
 protected:
  guitest::InputDriver in;
  guitest::TextureRepository repository{
      {{"track.tex", "TEX 400 30"}, {"thumb.tex", "TEX 20 30"}, {"wide.tex", "TEX 220 30"}}};
  MC_GUI_SIMPLE_SLIDER slider{5, "track.tex", "thumb.tex"};

  void SetUp() override { slider.fSetPosition(300, 100); }
  float fThumbX() const { return slider.fGetThumbQuad()->fGetTransform()->fGetWorld().position.x; }
};

TEST_F(SimpleSliderTest, BuildsFromBothTexturesAndGivesThemBack) {
  slider.fSetValue(0.25f);  // before the build only stored
  EXPECT_EQ(slider.fGetValue(), 0.25f);
  EXPECT_EQ(slider.fGetThumbQuad(), nullptr);
  slider.fAcquireResources();
  EXPECT_EQ(slider.fGetTrackSize(), MS_VECTOR2(200, 30));
  EXPECT_EQ(slider.fGetThumbSize(), MS_VECTOR2(20, 30));
  EXPECT_EQ(slider.fGetTravel(), 180.0f);
  EXPECT_EQ(slider.fGetTrackQuad()->fGetWidth(), 200.0f);
  EXPECT_FLOAT_EQ(fThumbX(), 255.0f);
  EXPECT_EQ(repository.fReferences("track.tex"), 1);
  EXPECT_EQ(repository.fReferences("thumb.tex"), 1);
  slider.fReleaseResources();
  EXPECT_EQ(repository.fReferences("track.tex"), 0);
  EXPECT_EQ(repository.fReferences("thumb.tex"), 0);
  MC_QUAD* thumb = slider.fGetThumbQuad();
  slider.fAcquireResources();
  EXPECT_EQ(slider.fGetThumbQuad(), thumb);
  EXPECT_EQ(thumb->fGetTexture(), repository.fTexture("thumb.tex"));
}

TEST_F(SimpleSliderTest, SetValueClampsToTheTrackOnWholePixels) {
  slider.fAcquireResources();
  struct Case {
    float set, value, thumbX;
  };
  const Case cases[] = {
      {2.0f, 1.0f, 390}, {-1.0f, 0.0f, 210}, {0.5f, 0.5f, 300}, {0.251f, 45.0f / 180.0f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider.fSetValue(c.set);
    EXPECT_FLOAT_EQ(slider.fGetValue(), c.value);
    EXPECT_FLOAT_EQ(fThumbX(), c.thumbX);
  }
}

TEST_F(SimpleSliderTest, DraggingTheThumbMovesItAlongTheTrack) {
  slider.fAcquireResources();
  in.fMoveTo(250, 100);  // not over the thumb at 210
  in.fPress();
  EXPECT_EQ(slider.fButtonDown(), nullptr);
  in.fMoveTo(212, 110);
  in.fPress(2);  // any button over the thumb starts the drag
  ASSERT_NE(slider.fButtonDown(), nullptr);
  EXPECT_EQ(slider.fGetEventType(), GE_DOWN);
  struct Move {
    int x;
    float value;
  };
  for (const Move& m : {Move{300, 0.5f}, Move{200, 0.0f}, Move{500, 1.0f}, Move{345, 0.75f}}) {
    in.fMoveTo(m.x, 400);  // height does not matter while dragging
    MS_GUI_EVENT* record = slider.fPointerMove();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, GE_GRAB);
    EXPECT_FLOAT_EQ(slider.fGetValue(), m.value);
  }
  in.fRelease(2);
  EXPECT_EQ(slider.fButtonUp()->type, GE_UP);
  EXPECT_FALSE(slider.fIsDragging());
  in.fMoveTo(210, 100);
  EXPECT_EQ(slider.fPointerMove(), nullptr);
  EXPECT_EQ(slider.fButtonUp(), nullptr);
  EXPECT_EQ(slider.fUpdate(), nullptr);
}

// The release of a drag cut by a focus loss goes elsewhere: once the input
// has let go of the button and the game's let-go has told the slider, the
// thumb stays where the drag left it and no longer follows the pointer,
// whatever button held it.
TEST_F(SimpleSliderTest, ADragWhoseButtonWasLetGoStaysWhereItWas) {
  slider.fAcquireResources();
  for (const int button : {1, 2}) {
    SCOPED_TRACE(button);
    slider.fSetValue(0.0f);
    in.fMoveTo(212, 110);
    in.fPress(button);
    ASSERT_NE(slider.fButtonDown(), nullptr);
    in.fMoveTo(300, 100);
    ASSERT_NE(slider.fPointerMove(), nullptr);
    in.input.fLetGoOfHeldKeys();
    slider.fCancelPress();
    in.fMoveTo(345, 100);
    EXPECT_EQ(slider.fPointerMove(), nullptr);
    EXPECT_FALSE(slider.fIsDragging());
    EXPECT_FLOAT_EQ(slider.fGetValue(), 0.5f);
    EXPECT_FLOAT_EQ(fThumbX(), 300.0f);
  }
}

TEST_F(SimpleSliderTest, AThumbAsWideAsTheTrackGivesZeroNotNaN) {
  MC_GUI_SIMPLE_SLIDER wide(6, "thumb.tex", "wide.tex");  // track drawn 10 wide, thumb 220
  wide.fAcquireResources();
  EXPECT_LT(wide.fGetTravel(), 0.0f);
  for (float v : {0.0f, 0.5f, 1.0f}) {
    wide.fSetValue(v);
    EXPECT_EQ(wide.fGetValue(), 0.0f);
  }
  wide.fMoveThumbTo(5);
  EXPECT_FALSE(std::isnan(wide.fGetValue()));
  wide.fDraw();
}

}  // namespace
