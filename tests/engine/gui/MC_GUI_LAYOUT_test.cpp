/*
 * Tests the horizontal and vertical box layouts, which place their children in a run measured from
 * the layout's centre. A table of cases fixes the expected centres for even and uneven gaps,
 * overflow, reversed runs, per-child anchors and hidden children. Further tests cover refusing
 * children that do not fit, sizes of rotated children, keeping anchors and leading spaces in step
 * with inserts and removals, how the box grows to hold its children, and children added past the
 * layout.
 */
#include "engine/gui/MC_GUI_LAYOUT.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/MC_GUI_HBOX_LAYOUT.h"
#include "engine/gui/MC_GUI_VBOX_LAYOUT.h"
#include "engine/render/MC_QUAD.h"

using namespace MRV;

namespace {

// A child of a fixed size.
class MC_SIZED : public MC_GUI_OBJECT {
 public:
  MC_SIZED(int id, float w, float h) : MC_GUI_OBJECT(id), mW(w), mH(h) {}
  float fGetWidth() const override { return mW; }
  float fGetHeight() const override { return mH; }

 private:
  float mW, mH;
};

struct Child {
  float w, h;
  int anchor = HS_MID;
  // Only used when the layout is built without even gaps.
  float lead = 0;  // leading space when the gaps are not even
  bool visible = true;
};

struct Case {
  const char* what;
  bool vertical;
  float width, height;
  bool even;
  int layoutAnchor;
  std::vector<Child> children;
  std::vector<std::pair<float, float>> centres;  // of the visible children, in order
};

// Positions are relative to the layout's centre, with y growing downwards. For even gaps, three
// 60-wide children in 300 leave (300 - 180) / 4 = 30, giving centres -150 + 30 + 30 = -90, then 0
// and 90. On overflow the gap is zero and the run starts at the left edge: -90, 30, 150. With
// leading spaces 10, 20 and 0, the centres are -110, -30 and 30. A hidden child's width still sets
// the gap of 30 but it takes no place in the run.
const Case kCases[] = {
    {"even gaps", false, 300, 100, true, HS_MID, {{60, 20}, {60, 20}, {60, 20}}, {{-90, 0}, {0, 0}, {90, 0}}},
    {"right column reverses the run",
     false,
     300,
     100,
     true,
     HS_MR,
     {{60, 20}, {60, 20}, {60, 20}},
     {{90, 0}, {0, 0}, {-90, 0}}},
    {"overflow leaves no gap",
     false,
     300,
     100,
     true,
     HS_MID,
     {{120, 20}, {120, 20}, {120, 20}},
     {{-90, 0}, {30, 0}, {150, 0}}},
    {"leading spaces",
     false,
     300,
     100,
     false,
     HS_MID,
     {{60, 20, HS_MID, 10}, {60, 20, HS_MID, 20}, {60, 20, HS_MID, 0}},
     {{-110, 0}, {-30, 0}, {30, 0}}},
    {"anchored to top, middle and bottom",
     false,
     300,
     100,
     true,
     HS_MID,
     {{60, 20, HS_UL}, {60, 20, HS_MID}, {60, 20, HS_DR}},
     {{-90, -40}, {0, 0}, {90, 40}}},
    {"an invisible child counts in the gap only",
     false,
     300,
     100,
     true,
     HS_MID,
     {{60, 20}, {60, 20, HS_MID, 0, false}, {60, 20}},
     {{-90, 0}, {0, 0}}},
    {"vertical, even",
     true,
     100,
     300,
     true,
     HS_MID,
     {{20, 60}, {20, 60}, {20, 60}},
     {{0, -90}, {0, 0}, {0, 90}}},
    {"bottom row runs upwards",
     true,
     100,
     300,
     true,
     HS_MD,
     {{20, 60}, {20, 60}, {20, 60}},
     {{0, 90}, {0, 0}, {0, -90}}},
    {"vertical, anchored left, middle, right",
     true,
     100,
     300,
     true,
     HS_MID,
     {{20, 60, HS_DL}, {20, 60, HS_MU}, {20, 60, HS_MR}},
     {{-40, -90}, {0, 0}, {40, 90}}},
};

// The constructors take the id, the box's width and height, whether the gaps are even, and the
// layout's anchor.
std::unique_ptr<MC_GUI_LAYOUT> fNewLayout(bool vertical, float w, float h, bool even, int anchor) {
  if (vertical) return std::make_unique<MC_GUI_VBOX_LAYOUT>(1, w, h, even, anchor);
  return std::make_unique<MC_GUI_HBOX_LAYOUT>(1, w, h, even, anchor);
}

}  // namespace

TEST(BoxLayout, PlacesVisibleChildrenInARun) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto layout = fNewLayout(c.vertical, c.width, c.height, c.even, c.layoutAnchor);
    for (const Child& shape : c.children) {
      auto* child = new MC_SIZED(2, shape.w, shape.h);
      child->fSetVisible(shape.visible);
      // The child's anchor sets its place across the run, and the lead is the space before it.
      layout->fAddChild(child, shape.anchor, shape.lead);
    }
    ASSERT_EQ(layout->fGetChildCount(), static_cast<int>(c.children.size()));
    std::size_t next = 0;
    for (MC_GUI_OBJECT* child : layout->fGetChildren()) {
      if (!child->fIsVisible()) continue;
      ASSERT_LT(next, c.centres.size());
      EXPECT_FLOAT_EQ(child->fGetTransform()->position.x, c.centres[next].first) << "child " << next;
      EXPECT_FLOAT_EQ(child->fGetTransform()->position.y, c.centres[next].second) << "child " << next;
      ++next;
    }
    EXPECT_EQ(next, c.centres.size());
  }
}

TEST(BoxLayout, RefusesAChildThatDoesNotFit) {
  MC_GUI_HBOX_LAYOUT layout(1, 300, 100, true, HS_MID);
  // Held by unique_ptr because the refused children stay the caller's and must be freed here. One
  // is 1 wider and the other 1 taller than the box.
  auto wide = std::make_unique<MC_SIZED>(2, 301, 20);
  layout.fAddChild(wide.get(), HS_MID, 0);
  auto tall = std::make_unique<MC_SIZED>(3, 20, 101);
  layout.fInsertChild(tall.get(), 0, HS_MID, 0);
  EXPECT_EQ(layout.fGetChildCount(), 0) << "both stay the caller's";
  EXPECT_EQ(wide->fGetParent(), nullptr);
  EXPECT_EQ(layout.fGetWidthSum(), 0.0f);
}

TEST(BoxLayout, ATurnedChildTakesItsTurnedSize) {
  MC_GUI_HBOX_LAYOUT layout(1, 100, 100, true, HS_MID);
  auto* turned = new MC_SIZED(2, 90, 20);
  // A quarter turn swaps the 90 by 20 child to 20 by 90 for layout purposes.
  turned->fGetTransform()->rotation.z = 1.5707964f;
  EXPECT_NEAR(MC_GUI_LAYOUT::fTurnedWidth(turned), 20.0f, 1e-4f);
  EXPECT_NEAR(MC_GUI_LAYOUT::fTurnedHeight(turned), 90.0f, 1e-4f);
  layout.fAddChild(turned, HS_UL, 0);
  EXPECT_NEAR(layout.fGetWidthSum(), 20.0f, 1e-4f);
  // gap (100 - 20) / 2 = 40: centre -50 + 40 + 10; top-aligned by its turned height.
  EXPECT_NEAR(turned->fGetTransform()->position.x, 0.0f, 1e-4f);
  // Top-aligned in a box 100 high, the turned height 90 puts the centre at -50 + 45 = -5.
  EXPECT_NEAR(turned->fGetTransform()->position.y, -5.0f, 1e-4f);
}

TEST(BoxLayout, InsertAndRemoveKeepTheRunInStep) {
  MC_GUI_HBOX_LAYOUT layout(1, 300, 100, true, HS_MID);
  auto* a = new MC_SIZED(10, 60, 20);
  auto* b = new MC_SIZED(11, 60, 20);
  auto* c = new MC_SIZED(12, 60, 20);
  layout.fAddChild(a, HS_UL, 0);
  layout.fAddChild(c, HS_DL, 0);
  layout.fInsertChild(b, 1, HS_MID, 0);
  EXPECT_EQ(layout.fIndexOf(b), 1);
  EXPECT_FLOAT_EQ(b->fGetTransform()->position.x, 0.0f);
  // c is anchored down-left: its centre is 100 / 2 - 20 / 2 = 40 below the middle.
  EXPECT_FLOAT_EQ(c->fGetTransform()->position.y, 40.0f) << "c kept its anchor when b went in before it";
  EXPECT_FLOAT_EQ(layout.fGetWidthSum(), 180.0f);

  layout.fRemoveChild(b);
  EXPECT_EQ(layout.fGetChildCount(), 2);
  EXPECT_FLOAT_EQ(layout.fGetWidthSum(), 120.0f);
  // gap (300 - 120) / 3 = 60: centres -60 and 60.
  EXPECT_FLOAT_EQ(a->fGetTransform()->position.x, -60.0f);
  EXPECT_FLOAT_EQ(c->fGetTransform()->position.x, 60.0f);
  EXPECT_FLOAT_EQ(c->fGetTransform()->position.y, 40.0f) << "c's anchor moved down with it";

  MC_SIZED stranger(20, 10, 10);
  // A child the layout does not hold gets an index equal to the child count, and removing it
  // changes nothing.
  EXPECT_EQ(layout.fIndexOf(&stranger), 2);
  layout.fRemoveChild(&stranger);
  EXPECT_EQ(layout.fGetChildCount(), 2);
  layout.fRemoveAt(0);
  EXPECT_EQ(layout.fGetChildCount(), 1);
  EXPECT_EQ(layout.fGetChildren()[0], c);
  // An index past the end removes nothing.
  layout.fRemoveAt(5);
  EXPECT_EQ(layout.fGetChildCount(), 1);
}

TEST(BoxLayout, BoxNeverShrinksBelowItsChildren) {
  MC_GUI_VBOX_LAYOUT layout(1, 100, 300, true, HS_MID);
  layout.fAddChild(new MC_SIZED(2, 20, 100), HS_MID, 0);
  layout.fAddChild(new MC_SIZED(3, 40, 100), HS_MID, 0);
  // A box asked to be smaller than its children grows to their sum: 100 + 100 = 200 high.
  layout.fSetHeight(50);
  EXPECT_EQ(layout.fGetHeight(), 200.0f);
  layout.fSetWidth(10);
  EXPECT_EQ(layout.fGetWidth(), 60.0f) << "the sum of the widths, though the run is vertical";
  layout.fSetHeight(400);
  EXPECT_EQ(layout.fGetHeight(), 400.0f);
  // gap (400 - 200) / 3: the first centre at -200 + 66.67 + 50.
  EXPECT_NEAR(layout.fGetChildren()[0]->fGetTransform()->position.y, -83.333f, 1e-3f);
}

// A child that reached the tree past the layout has no position or anchor of
// its own: it is centred with no leading space instead of reading past the end.
TEST(BoxLayout, AChildAddedPastTheLayoutIsCentred) {
  MC_GUI_HBOX_LAYOUT layout(1, 300, 100, false, HS_MID);
  layout.fAddChild(new MC_SIZED(2, 60, 20), HS_UL, 15);
  auto* stray = new MC_SIZED(3, 60, 20);
  // Adding through the base class skips the layout's record of the child's anchor and lead.
  static_cast<MC_GUI_OBJECT&>(layout).fAddChild(stray);
  // Setting the width lays the run out again, which reaches the stray child too.
  layout.fSetWidth(300);
  // The first ends at -150 + 15 + 60 = -75; the stray follows with no lead.
  EXPECT_FLOAT_EQ(layout.fGetChildren()[0]->fGetTransform()->position.x, -105.0f);
  EXPECT_FLOAT_EQ(stray->fGetTransform()->position.x, -45.0f);
  EXPECT_FLOAT_EQ(stray->fGetTransform()->position.y, 0.0f);
}
