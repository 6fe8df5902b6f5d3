/*
 * Checks MS_TRANSFORM3, which holds a pivot, rotation, scale and position with an optional parent
 * pointer. fGetWorld folds the parent's world transform into the child, with switches that leave
 * out the parent's position, rotation or scale. fAddTransform combines two transforms, and
 * fWorldToLocal undoes the fold for a point. The twelve-number text form orders position, pivot,
 * rotation and scale.
 */
#include "engine/core/MS_TRANSFORM3.h"

#include <gtest/gtest.h>

#include "engine/core/MR_CONSTANTS.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

TEST(MS_TRANSFORM3, DefaultIsTheIdentityWithoutParent) {
  MS_TRANSFORM3 t;
  EXPECT_EQ(t.pivot, MS_VECTOR3());
  EXPECT_EQ(t.rotation, MS_VECTOR3());
  EXPECT_EQ(t.scale, MS_VECTOR3(1.0f));
  EXPECT_EQ(t.position, MS_VECTOR3());
  EXPECT_EQ(t.parent, nullptr);
  // Each value prints with three decimals, and scale defaults to 1.
  EXPECT_STREQ(t.fToText(), "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 1.000 1.000 1.000");
}

TEST(MS_TRANSFORM3, SettersChangeOnlyTheirFields) {
  MS_TRANSFORM3 t;
  t.fSetPosition(1.0f, 2.0f, 3.0f);
  t.fSetPositionXY(MS_VECTOR2(5.0f, 6.0f));
  t.fMoveBy(1.0f, -1.0f);
  // fSetPositionXY leaves z at 3, and fMoveBy adds to x and y: (5, 6) + (1, -1) = (6, 5).
  EXPECT_EQ(t.fGetPosition3(), MS_VECTOR3(6.0f, 5.0f, 3.0f));
  MS_VECTOR2 out;
  t.fGetPosition(out);
  EXPECT_EQ(out, MS_VECTOR2(6.0f, 5.0f));
  EXPECT_EQ(t.fGetPosition(), out);
  t.fSetPositionV3(MS_VECTOR3(7.0f, 8.0f, 9.0f));
  t.fSetPivot(1.0f, 2.0f, 3.0f);
  t.fSetRotation(0.1f, 0.2f, 0.3f);
  t.fSetRotationZ(0.5f);
  t.fSetScale(2.0f, 3.0f, 4.0f);
  // fSetRotationZ replaced only z, so 0.3 became 0.5.
  EXPECT_STREQ(t.fToText(), "7.000 8.000 9.000 1.000 2.000 3.000 0.100 0.200 0.500 2.000 3.000 4.000");
}

// The parent at (100, 50), turned a quarter and scaled by 2, with the child
// at (10, 0); the switches leave out one of the parent's parts at a time.
TEST(MS_TRANSFORM3, WorldFoldsTheParentWithItsSwitches) {
  MS_TRANSFORM3 parent;
  parent.fSetPosition(100.0f, 50.0f, 7.0f);
  parent.fSetRotation(0.0f, 0.0f, HALF_PI);
  parent.fSetScale(2.0f, 2.0f, 1.0f);
  MS_TRANSFORM3 child;
  child.fSetPosition(10.0f, 0.0f, 3.0f);
  child.fSetPivot(4.0f, 5.0f, 6.0f);
  child.parent = &parent;

  struct Case {
    bool ignorePosition, ignoreRotation, ignoreScale;
    MS_VECTOR3 position, rotation, scale;
  };
  // In the full fold the child's (10, 0) is doubled to (20, 0), turned a quarter to (0, 20) and
  // moved to (100, 70). Without scale it turns to (0, 10) and lands at (100, 60). Without rotation
  // it lands at (120, 50). The child's own z of 3 is kept, never the parent's 7.
  const Case cases[] = {
      {false, false, false, {100.0f, 70.0f, 3.0f}, {0.0f, 0.0f, HALF_PI}, {2.0f, 2.0f, 1.0f}},
      {false, false, true, {100.0f, 60.0f, 3.0f}, {0.0f, 0.0f, HALF_PI}, {1.0f, 1.0f, 1.0f}},
      {true, false, false, {150.0f, -30.0f, 3.0f}, {0.0f, 0.0f, HALF_PI}, {2.0f, 2.0f, 1.0f}},
      {false, true, false, {120.0f, 50.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
      {true, true, true, {10.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ignorePosition << c.ignoreRotation << c.ignoreScale);
    MS_TRANSFORM3 w = child.fGetWorld(c.ignorePosition, c.ignoreRotation, c.ignoreScale);
    ExpectNear(w.position, c.position);
    ExpectNear(w.rotation, c.rotation);
    ExpectNear(w.scale, c.scale);
    // The world copy keeps the child's pivot and its parent pointer.
    EXPECT_EQ(w.pivot, child.pivot);
    EXPECT_EQ(w.parent, &parent);
  }
}

TEST(MS_TRANSFORM3, GrandparentIsAlwaysFoldedInFull) {
  MS_TRANSFORM3 grand;
  grand.fSetPosition(1000.0f, 0.0f, 0.0f);
  grand.fSetRotationZ(PI);
  grand.fSetScale(3.0f, 3.0f, 1.0f);
  MS_TRANSFORM3 parent;
  parent.fSetPosition(10.0f, 0.0f, 0.0f);
  parent.parent = &grand;
  MS_TRANSFORM3 child;
  child.fSetPosition(1.0f, 0.0f, 0.0f);
  child.parent = &parent;

  // Parent world: 1000 - 30 = 970, turned by pi, scale 3.
  MS_TRANSFORM3 full = child.fGetWorld(false, false, false);
  // The child's (1, 0) is tripled, turned by pi to (-3, 0) and added to the parent's world x of
  // 970, giving 967.
  ExpectNear(full.position, MS_VECTOR3(967.0f, 0.0f, 0.0f));
  EXPECT_NEAR(full.rotation.z, PI, 1e-6f);
  // Leaving out the parent's parts still keeps what the grandparent gave it.
  MS_TRANSFORM3 bare = child.fGetWorld(true, true, true);
  // With every part left out, the child's own position stands.
  ExpectNear(bare.position, MS_VECTOR3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(bare.scale, MS_VECTOR3(1.0f));
  MS_TRANSFORM3 noScale = child.fGetWorld(false, false, true);
  // With only scale left out, (1, 0) turned by pi is (-1, 0), and 970 - 1 = 969, so the turn the
  // grandparent gave still applies.
  ExpectNear(noScale.position, MS_VECTOR3(969.0f, 0.0f, 0.0f));
}

TEST(MS_TRANSFORM3, AddTransformMovesTurnsThenScalesWithoutScalingPosition) {
  MS_TRANSFORM3 t;
  t.fSetPosition(10.0f, 0.0f, 0.0f);
  MS_TRANSFORM3 other;
  other.fSetPosition(100.0f, 50.0f, 0.0f);
  other.fSetRotationZ(HALF_PI);
  other.fSetScale(2.0f, 2.0f, 1.0f);
  t.fAddTransform(other);
  // (10, 0) turned a quarter becomes (0, 10), and adding (100, 50) gives (100, 60); scaling that
  // offset by 2 would have given (100, 70).
  ExpectNear(t.position, MS_VECTOR3(100.0f, 60.0f, 0.0f));
  ExpectNear(t.scale, MS_VECTOR3(2.0f, 2.0f, 1.0f));
  EXPECT_NEAR(t.rotation.z, HALF_PI, 1e-6f);
}

TEST(MS_TRANSFORM3, WorldToLocalUndoesPositionAndRotationButNotScale) {
  MS_TRANSFORM3 parent;
  parent.fSetPosition(100.0f, 50.0f, 0.0f);
  MS_TRANSFORM3 t;
  t.fSetPosition(10.0f, 0.0f, 0.0f);
  t.fSetRotationZ(HALF_PI);
  t.fSetScale(2.0f, 2.0f, 1.0f);
  t.fSetPivot(3.0f, 4.0f, 0.0f);
  t.parent = &parent;
  float x = 110.0f, y = 55.0f;  // 5 below the world position (110, 50)
  t.fWorldToLocal(&x, &y);
  // The world position is (110, 50). The point's offset (0, 5), turned back a quarter, gives (5,
  // 0). It is left unscaled, where dividing by the scale of 2 would give 2.5.
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  EXPECT_NEAR(y, 0.0f, 1e-4f);
  x = 110.0f;
  y = 55.0f;
  t.fWorldToLocalPivot(&x, &y);
  // The pivot variant then adds the pivot (3, 4), giving (8, 4).
  EXPECT_NEAR(x, 8.0f, 1e-4f);
  EXPECT_NEAR(y, 4.0f, 1e-4f);
}

TEST(MS_TRANSFORM3, TextFormIsPositionPivotRotationScale) {
  MS_TRANSFORM3 t;
  t.fSetPosition(1.5f, -2.0f, 0.0f);
  EXPECT_STREQ(t.fToText(), "1.500 -2.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 1.000 1.000 1.000");

  // The thirteenth piece, 99, is ignored.
  MS_TRANSFORM3 read("1 2 3 4 5 6 0.5 0.25 0.125 2 3 4 99");
  EXPECT_EQ(read.position, MS_VECTOR3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(read.pivot, MS_VECTOR3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(read.rotation, MS_VECTOR3(0.5f, 0.25f, 0.125f));
  EXPECT_EQ(read.scale, MS_VECTOR3(2.0f, 3.0f, 4.0f));

  MS_TRANSFORM3 back(read.fToText());
  EXPECT_STREQ(back.fToText(), read.fToText());
}

TEST(MS_TRANSFORM3, LongestTextIsWrittenWhole) {
  MS_TRANSFORM3 t;
  t.fSetPosition(-MAX_FLOAT, -MAX_FLOAT, -MAX_FLOAT);
  t.fSetPivot(-MAX_FLOAT, -MAX_FLOAT, -MAX_FLOAT);
  t.fSetRotation(-MAX_FLOAT, -MAX_FLOAT, -MAX_FLOAT);
  t.fSetScale(-MAX_FLOAT, -MAX_FLOAT, -MAX_FLOAT);
  MS_TRANSFORM3 back(t.fToText());
  // Twelve values of -MAX_FLOAT each come back exactly, so none of the text was cut off.
  EXPECT_EQ(back.scale.z, -MAX_FLOAT);
  EXPECT_EQ(back.position.x, -MAX_FLOAT);
}

TEST(MS_TRANSFORM3, ShortOrEmptyTextResetsToTheIdentity) {
  MS_TRANSFORM3 parent;
  // Eleven numbers (with or without a trailing blank), empty text and null all count as short.
  // Each reset also clears the parent pointer.
  const char* texts[] = {"1 2 3 4 5 6 7 8 9 10 11", "", nullptr, "1 2 3 4 5 6 7 8 9 10 11 "};
  for (const char* text : texts) {
    SCOPED_TRACE(text ? text : "(null)");
    MS_TRANSFORM3 t("9 9 9 9 9 9 9 9 9 9 9 9");
    t.parent = &parent;
    t.fFromText(text);
    EXPECT_EQ(t.parent, nullptr);
    EXPECT_STREQ(t.fToText(), "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 1.000 1.000 1.000");
  }
  // Two blanks make an empty piece that reads as 0 and still counts.
  MS_TRANSFORM3 gap("1  3 0 0 0 0 0 0 1 1 1");
  EXPECT_EQ(gap.position, MS_VECTOR3(1.0f, 0.0f, 3.0f));
  EXPECT_EQ(gap.scale, MS_VECTOR3(1.0f));
}

}  // namespace
}  // namespace MRV
