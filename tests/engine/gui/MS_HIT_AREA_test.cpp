/*
 * Tests whether a point lies in a rectangle or circle placed by its owner transform: position,
 * pivot, turn about z, scale, and an optional parent. Each table case builds fresh transforms and
 * an area, then asks about one point. Rectangle edges and the circle's rim count as outside. A
 * circle uses only the world position and its radius. Further tests cover an area with no shape or
 * no owner, the size setters, and an area following changes to its transform after it was built.
 */
#include "engine/gui/MS_HIT_AREA.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MRV;

namespace {

// A quarter turn in radians, as passed to the z rotation.
constexpr float kQuarterTurn = 1.5707963267948966f;

struct Placement {
  float x, y;            // position (in the parent's space when there is one)
  float pivotX, pivotY;  // the anchor a sprite would have set
  float turn = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  bool parented = false;  // hangs below a parent at (100, 0) turned by parentTurn
  float parentTurn = 0.0f;
};

struct HitCase {
  const char* what;
  Placement placement;
  int type;
  float width, height;
  float px, py;
  bool inside;
};

// The pivot is half of 100 by 40, so the area is centred on (200, 100) and spans x 150 to 250 and
// y 80 to 120.
const Placement kCentred{200, 100, 50, 20};
// Turned a quarter about its centre, the area spans x 180 to 220 and y 50 to 150.
const Placement kTurned{200, 100, 50, 20, kQuarterTurn};
// With the anchor at the top-left, the area spans x 200 to 300 and y 100 to 140.
const Placement kTopLeft{200, 100, 0, 0};
// With the anchor at the bottom-right, the area spans x 100 to 200 and y 60 to 100.
const Placement kBottomRight{200, 100, 100, 40};
// Doubled about the centre, the area is 200 by 80, spanning x 100 to 300 and y 60 to 140.
const Placement kDoubled{200, 100, 50, 20, 0.0f, 2.0f, 2.0f};
// Doubled in width only, it spans x 100 to 300 but keeps y 80 to 120, so a point at y 121 misses.
const Placement kWide{200, 100, 50, 20, 0.0f, 2.0f, 1.0f};
// The parent at (100, 0) adds to the own (100, 100), giving the world centre (200, 100).
const Placement kChild{100, 100, 50, 20, 0.0f, 1.0f, 1.0f, true};
// The parent's quarter turn carries the own (100, 0) to the world point (100, 100) and turns the
// area with it. Unturned, the area would sit around (200, 0).
const Placement kTurnedParent{100, 0, 50, 20, 0.0f, 1.0f, 1.0f, true, kQuarterTurn};
const Placement kOrigin{0, 0, 0, 0};
// Pivot, turn and scale are all set here, yet a circle of radius 10 still misses at 15.
const Placement kOriginAnchoredScaled{0, 0, 50, 50, 0.3f, 3.0f, 3.0f};

// Circle worked numbers: (7, 7) lies 98 squared from the centre, under 100, so it is inside. (8,
// 8) lies 128 squared, so it is outside.
const HitCase kCases[] = {
    // A 100 by 40 rectangle centred on (200, 100): edges are outside.
    {"right edge", kCentred, HA_RECTANGLE, 100, 40, 250, 100, false},
    {"left edge", kCentred, HA_RECTANGLE, 100, 40, 150, 100, false},
    {"just inside the bottom-right corner", kCentred, HA_RECTANGLE, 100, 40, 249, 119, true},
    {"below the bottom edge", kCentred, HA_RECTANGLE, 100, 40, 200, 121, false},
    {"centre", kCentred, HA_RECTANGLE, 100, 40, 200, 100, true},
    {"just inside the top-left corner", kCentred, HA_RECTANGLE, 100, 40, 150.5f, 80.5f, true},
    // Turned by a quarter: it now stands 40 wide and 100 tall.
    {"turned, long side down", kTurned, HA_RECTANGLE, 100, 40, 200, 145, true},
    {"turned, long side up", kTurned, HA_RECTANGLE, 100, 40, 200, 55, true},
    {"turned, beyond the short side", kTurned, HA_RECTANGLE, 100, 40, 240, 100, false},
    {"turned, within the short side", kTurned, HA_RECTANGLE, 100, 40, 219, 100, true},
    {"turned, just past the short side", kTurned, HA_RECTANGLE, 100, 40, 221, 100, false},
    // Anchored at the top-left corner: the area is down and right of the position.
    {"top-left anchor, inner corner", kTopLeft, HA_RECTANGLE, 100, 40, 201, 101, true},
    {"top-left anchor, far corner", kTopLeft, HA_RECTANGLE, 100, 40, 299, 139, true},
    {"top-left anchor, up-left of the position", kTopLeft, HA_RECTANGLE, 100, 40, 150, 90, false},
    {"top-left anchor, left of the position", kTopLeft, HA_RECTANGLE, 100, 40, 199, 120, false},
    {"bottom-right anchor, up-left", kBottomRight, HA_RECTANGLE, 100, 40, 150, 80, true},
    {"bottom-right anchor, down-right", kBottomRight, HA_RECTANGLE, 100, 40, 201, 101, false},
    // Scale draws the picture larger, and the area follows it.
    {"doubled, inside the drawn picture", kDoubled, HA_RECTANGLE, 100, 40, 290, 130, true},
    {"doubled, past the drawn picture", kDoubled, HA_RECTANGLE, 100, 40, 301, 100, false},
    {"doubled, past the unscaled height", kDoubled, HA_RECTANGLE, 100, 40, 200, 139, true},
    {"twice as wide only, below", kWide, HA_RECTANGLE, 100, 40, 290, 121, false},
    // The parent chain places the area.
    {"below a parent", kChild, HA_RECTANGLE, 100, 40, 249, 119, true},
    {"below a parent, own position", kChild, HA_RECTANGLE, 100, 40, 149, 119, false},
    {"below a turned parent", kTurnedParent, HA_RECTANGLE, 100, 40, 100, 145, true},
    {"below a turned parent, unturned spot", kTurnedParent, HA_RECTANGLE, 100, 40, 240, 0, false},
    // Circles: centred on the world position, strict rim.
    {"circle rim", kOrigin, HA_CIRCLE, 10, 0, 10, 0, false},
    {"circle inside", kOrigin, HA_CIRCLE, 10, 0, 7, 7, true},
    {"circle outside near the corner", kOrigin, HA_CIRCLE, 10, 0, 8, 8, false},
    {"circle left rim", kOrigin, HA_CIRCLE, 10, 0, -10, 0, false},
    {"circle just inside the top", kOrigin, HA_CIRCLE, 10, 0, 0, -9.9f, true},
    {"circle ignores pivot, turn and scale", kOriginAnchoredScaled, HA_CIRCLE, 10, 0, 7, 7, true},
    {"circle is not scaled", kOriginAnchoredScaled, HA_CIRCLE, 10, 0, 15, 0, false},
    // No shape, no hit.
    {"no area", kCentred, HA_NONE, 100, 40, 200, 100, false},
    {"unknown shape", kCentred, 7, 100, 40, 200, 100, false},
};

// A parent is built for every case, but it is linked only when the case is parented.
TEST(HitAreaTest, PointTests) {
  for (const HitCase& c : kCases) {
    SCOPED_TRACE(c.what);
    MS_TRANSFORM3 parent;
    parent.fSetPosition(100, 0, 0);
    parent.fSetRotationZ(c.placement.parentTurn);
    MS_TRANSFORM3 own;
    own.fSetPosition(c.placement.x, c.placement.y, 0);
    own.fSetPivot(c.placement.pivotX, c.placement.pivotY, 0);
    own.fSetRotationZ(c.placement.turn);
    own.fSetScale(c.placement.scaleX, c.placement.scaleY, 1);
    if (c.placement.parented) own.parent = &parent;
    MS_HIT_AREA area(c.type, &own, c.width, c.height);
    EXPECT_EQ(area.fIsInside(c.px, c.py), c.inside);
  }
}

// An area with no shape and an area with no owner both report no hit at any point.
TEST(HitAreaTest, DefaultAreaAndAreaWithoutOwnerAreNeverHit) {
  MS_HIT_AREA none;
  EXPECT_EQ(none.type, HA_NONE);
  EXPECT_FALSE(none.fIsInside(0, 0));
  MS_HIT_AREA orphan(HA_RECTANGLE, nullptr, 100, 100);
  EXPECT_FALSE(orphan.fIsInside(1, 1));
}

// Each setter changes the tested size at once, and moving the owner moves the area, with no call
// on the area in between.
TEST(HitAreaTest, SettersResizeAndTheAreaFollowsItsTransform) {
  MS_TRANSFORM3 own;
  own.fSetPivot(0, 0, 0);
  MS_HIT_AREA area(HA_RECTANGLE, &own, 10, 10, 3, 4);
  EXPECT_FLOAT_EQ(area.offsetX, 3.0f);
  EXPECT_FLOAT_EQ(area.offsetY, 4.0f);
  EXPECT_FALSE(area.fIsInside(15, 5));
  area.fSetWidth(20);
  EXPECT_TRUE(area.fIsInside(15, 5));
  area.fSetHeight(4);
  EXPECT_FALSE(area.fIsInside(15, 5));
  own.fMoveBy(0, 3);
  EXPECT_TRUE(area.fIsInside(15, 5));
  // A picture squashed to nothing cannot be hit.
  own.fSetScale(0, 1, 1);
  EXPECT_FALSE(area.fIsInside(0, 5));
  MS_HIT_AREA circle(HA_CIRCLE, &own, 5, 0);
  // Setting the radius grows the circle's hit test right away.
  circle.fSetRadius(20);
  EXPECT_TRUE(circle.fIsInside(15, 3));
}

}  // namespace
