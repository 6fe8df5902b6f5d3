// The page indicator: its description, its dot size and stepping its current dot.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"
#include "framework/G_PAGES_DOTS.h"
#include "tests/engine/objects/SpriteWorld.h"

using MRV_GF::G_PAGES_DOTS;

namespace {

// The picture is 41 by 12 pixels holding two frames side by side, so a dot is 41/2 = 20.5 cut to
// 20 wide and the full 12 high; the position comes from the first three numbers of TRANSFORM.
TEST(PageDots, DescriptionGivesPictureAndPlaceAndADotIsHalfThePicture) {
  sprite_test::SpriteWorld world({{"dots.png", sprite_test::fPng(41, 12, 0xffffffffu)}});
  ASSERT_TRUE(world.fOk());
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<dots file='pics dots.png'><TRANSFORM>512 700 0 0 0 0 0 0 0 1 1 1</TRANSFORM></dots>"));
  G_PAGES_DOTS dots(document.document_element());
  EXPECT_EQ(dots.fGetDot().fGetFile(), "pics dots.png");
  EXPECT_EQ(dots.fGetTransform().position, MRV::MS_VECTOR3(512, 700, 0));
  EXPECT_EQ(dots.fGetCount(), 0u);
  EXPECT_EQ(dots.fGetCurrent(), 0);

  // Loading takes one reference on the picture and unloading gives it back, so the count returns
  // to 0.
  dots.fLoadResources();
  EXPECT_EQ(world.fReferences("pics dots.png"), 1);
  EXPECT_FLOAT_EQ(dots.fGetDot().fGetWidth(), 20.0f)
      << "two frames side by side, the half cut to whole pixels";
  EXPECT_FLOAT_EQ(dots.fGetDot().fGetHeight(), 12.0f);
  EXPECT_EQ(dots.fGetDot().fGetHotSpot(), MRV::HS_ML);
  dots.fUnloadResources();
  EXPECT_EQ(world.fReferences("pics dots.png"), 0);

  MRV::MS_TRANSFORM3 window;
  dots.fSetParent(&window);
  dots.fSetPosition(10, 20);
  EXPECT_EQ(dots.fGetTransform().parent, &window);
  EXPECT_EQ(dots.fGetTransform().position, MRV::MS_VECTOR3(10, 20, 0));
}

// The current dot stays within 0 to count-1: with 3 dots, stepping past either end leaves it at 0
// or 2, and a set value of 5 or -1 is pulled back to 2 or 0.
TEST(PageDots, CurrentDotStaysWithinTheCount) {
  G_PAGES_DOTS dots(std::string("pics dots.png"));
  dots.fNext();
  EXPECT_EQ(dots.fGetCurrent(), 0) << "no dots, nowhere to go";
  dots.fSetCount(3);
  const struct {
    bool next;
    int current;
  } steps[] = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
  for (const auto& step : steps) {
    step.next ? dots.fNext() : dots.fPrev();
    EXPECT_EQ(dots.fGetCurrent(), step.current);
  }
  // A dot set directly is kept within the dots as well.
  const struct {
    int asked;
    int current;
  } sets[] = {{2, 2}, {5, 2}, {-1, 0}, {1, 1}};
  for (const auto& set : sets) {
    dots.fSetCurrent(set.asked);
    EXPECT_EQ(dots.fGetCurrent(), set.current) << set.asked;
  }
  // With no dots set, any current dot asked for comes out as 0.
  G_PAGES_DOTS none(std::string("pics dots.png"));
  none.fSetCurrent(3);
  EXPECT_EQ(none.fGetCurrent(), 0);
}

}  // namespace
