/*
 * Tests a transform whose x and y can be given as fractions of a screen size shared by all
 * instances. fSetAuto stores the fractions in autoX and autoY and turns them into position using
 * the screen size current at that call; later size changes do not move it. Reading XML first takes
 * the twelve numbers of its text, then lets the auto_x and auto_y attributes override x and y. A
 * delayed setter copies the whole transform, fractions and parent included.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "BotFixture.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"
#include "engine/objects/MT_BOT_SLEEP.h"

using MRV_GF::MS_TRANSFORM3_AUTO;

namespace {

struct ScreenTransform : BOT_FIXTURE {
  void TearDown() override {
    // The screen size is static and outlives each test, so putting back 1024x768 keeps the next
    // test's expected positions valid.
    MS_TRANSFORM3_AUTO::fSetScreenSize(1024, 768);
    BOT_FIXTURE::TearDown();
  }
};

pugi::xml_node fParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc.first_child();
}

TEST_F(ScreenTransform, FractionsOfTheDefaultScreen) {
  struct CASE {
    float fx, fy, x, y;
  };
  // With a 1024x768 screen, 0.5 and 0.25 give 512 and 192; fractions are not clamped, so -0.5
  // gives -512 and 1.5 gives 1152.
  const CASE cases[] = {{0.5f, 0.25f, 512, 192}, {0, 0, 0, 0}, {1, 1, 1024, 768}, {-0.5f, 1.5f, -512, 1152}};
  for (const CASE& c : cases) {
    MS_TRANSFORM3_AUTO t;
    t.position.z = 7;
    t.fSetAuto(c.fx, c.fy);
    EXPECT_FLOAT_EQ(t.position.x, c.x) << c.fx;
    EXPECT_FLOAT_EQ(t.position.y, c.y) << c.fy;
    EXPECT_FLOAT_EQ(t.position.z, 7) << "z stays";
    EXPECT_EQ(t.autoX, c.fx);
    EXPECT_EQ(t.autoY, c.fy);
  }
}

TEST_F(ScreenTransform, NewScreenSizeAppliesFromTheNextComputation) {
  MS_TRANSFORM3_AUTO t;
  EXPECT_EQ(t.scale, MRV::MS_VECTOR3(1, 1, 1));
  t.fSetAuto(0.5f, 0.25f);
  // The size change alone leaves position at 512,192; only re-applying the stored fractions gives
  // 0.5*800=400 and 0.25*600=150.
  MS_TRANSFORM3_AUTO::fSetScreenSize(800, 600);
  EXPECT_EQ(MS_TRANSFORM3_AUTO::fGetScreenWidth(), 800);
  EXPECT_EQ(MS_TRANSFORM3_AUTO::fGetScreenHeight(), 600);
  EXPECT_FLOAT_EQ(t.position.x, 512);
  EXPECT_FLOAT_EQ(t.position.y, 192);
  t.fSetAuto(t.autoX, t.autoY);
  EXPECT_FLOAT_EQ(t.position.x, 400);
  EXPECT_FLOAT_EQ(t.position.y, 150);

  pugi::xml_document doc;
  // A transform built from XML now uses the new size: 0.25*800=200 and 1*600=600.
  MS_TRANSFORM3_AUTO read(fParse(doc, R"(<base auto_x="0.25" auto_y="1">0 0 0 0 0 0 0 0 0 1 1 1</base>)"));
  EXPECT_FLOAT_EQ(read.position.x, 200);
  EXPECT_FLOAT_EQ(read.position.y, 600);
}

TEST_F(ScreenTransform, ReadsTextThenFractionAttributes) {
  struct CASE {
    const char* xml;
    MRV::MS_VECTOR3 position, pivot, scale;
    float autoX, autoY;
  };
  const CASE cases[] = {
      // The attribute wins over the text's x; y keeps the text's value.
      {R"(<base auto_x="1.0">10 20 3 4 5 0 0 0 0 2 2 1</base>)",
       {1024, 20, 3},
       {4, 5, 0},
       {2, 2, 1},
       1.0f,
       0},
      {R"(<base auto_y="0.5">10 20 3 0 0 0 0 0 0 1 1 1</base>)", {10, 384, 3}, {0, 0, 0}, {1, 1, 1}, 0, 0.5f},
      {R"(<base>10 20 3 0 0 0 0 0 0 3 3 3</base>)", {10, 20, 3}, {0, 0, 0}, {3, 3, 3}, 0, 0},
      // Fewer than twelve numbers leave the identity, fractions still apply.
      {R"(<base auto_x="0.5" auto_y="0.5">10 20 3</base>)", {512, 384, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 0.5f},
      {R"(<base auto_x="0.5"/>)", {512, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 0},
  };
  for (const CASE& c : cases) {
    pugi::xml_document doc;
    MS_TRANSFORM3_AUTO t(fParse(doc, c.xml));
    EXPECT_EQ(t.position, c.position) << c.xml;
    EXPECT_EQ(t.pivot, c.pivot) << c.xml;
    EXPECT_EQ(t.scale, c.scale) << c.xml;
    EXPECT_EQ(t.autoX, c.autoX) << c.xml;
    EXPECT_EQ(t.autoY, c.autoY) << c.xml;
  }
}

TEST_F(ScreenTransform, ReadingReplacesTheWholeTransformButKeepsAbsentFractions) {
  MRV::MS_TRANSFORM3 parent;
  MS_TRANSFORM3_AUTO t;
  t.fSetAuto(0.25f, 0.75f);
  t.rotation.z = 2;
  t.parent = &parent;
  pugi::xml_document doc;
  // auto_y is present, so its 0 replaces the text's y of 2; auto_x is absent, so x keeps the
  // text's 1.
  t.fReadXml(fParse(doc, R"(<base auto_y="0">1 2 0 0 0 0 0 0 0 1 1 1</base>)"));
  EXPECT_EQ(t.parent, nullptr);
  EXPECT_EQ(t.rotation.z, 0);
  EXPECT_EQ(t.position, MRV::MS_VECTOR3(1, 0, 0));
  EXPECT_EQ(t.autoX, 0.25f) << "no auto_x attribute: the fraction is not touched";
  EXPECT_EQ(t.autoY, 0);
}

TEST_F(ScreenTransform, DelayedSetterCopiesFractionsAndParent) {
  MRV::MS_TRANSFORM3 parent;
  MS_TRANSFORM3_AUTO target;
  target.fSetPosition(-1000, -1000, 0);
  MS_TRANSFORM3_AUTO base;
  base.fSetAuto(0.5f, 0.5f);
  base.rotation.z = 0.5f;
  base.parent = &parent;
  // The base is copied at construction. With 0.1 steps, the first update leaves target untouched;
  // the second reaches 0.2, applies the copy, returns RC_FINISHED and calls done once.
  MRV::MT_BOT_SLEEP<MS_TRANSFORM3_AUTO> sleep(&target, &done.delegate, 0.2f, base);
  base.fSetAuto(0, 0);  // the setter keeps its own copy
  fSetStep(0.1f);
  EXPECT_EQ(fUpdate(sleep), 0);
  EXPECT_EQ(target.position, MRV::MS_VECTOR3(-1000, -1000, 0));
  EXPECT_EQ(fUpdate(sleep), MRV::RC_FINISHED);
  EXPECT_EQ(target.position, MRV::MS_VECTOR3(512, 384, 0));
  EXPECT_EQ(target.rotation.z, 0.5f);
  EXPECT_EQ(target.autoX, 0.5f);
  EXPECT_EQ(target.autoY, 0.5f);
  EXPECT_EQ(target.parent, &parent);
  EXPECT_EQ(done.calls, 1);
}

}  // namespace
