/*
 * Tests for bots that tie one transform to another. A rigid joint keeps a measured offset from an
 * anchor, and a distance joint keeps a measured radius from one. A blend moves position, scale and
 * rotation towards the world values of an end transform. A zoom scales and shifts a transform
 * towards a screen point and then restores it. A lifetime or duration of 0 and an optional delay
 * decide when each one ends, and the tests count the calls to the finish delegate.
 */
#include <cmath>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_DISTANCE_JOINT.h"
#include "engine/objects/MC_BOT_RIGID_JOINT.h"
#include "engine/objects/MC_BOT_TRANSFORM.h"
#include "engine/objects/MC_BOT_ZOOM_INTO.h"

using namespace MRV;

namespace {

using JointsAndBlends = BOT_FIXTURE;

TEST_F(JointsAndBlends, EndlessRigidJointHoldsItsOffsetAndIgnoresFinish) {
  // The offset from the anchor is (5, 20, 2), and the joint must keep it at every update.
  MS_TRANSFORM3 anchor = fAt(10, 10), moved = fAt(15, 30, 2);
  MC_BOT_RIGID_JOINT joint(&moved, &anchor, 0, 0);
  fWatch(joint);
  fSetStep(0.5f);
  for (int i = 0; i < 10; ++i) {
    anchor.position.x += 7;
    EXPECT_EQ(fUpdate(joint), 0);
    EXPECT_EQ(moved.position, anchor.position + MS_VECTOR3(5, 20, 2));
    // The finish message arrives part way through the run. The joint keeps holding, because a
    // lifetime of 0 means it never ends.
    if (i == 3) joint.fMessage(MSG_FINISH, 0, 0, 0, nullptr);
  }
  EXPECT_EQ(done.calls, 0);
}

TEST_F(JointsAndBlends, RigidJointMeasuresAgainDuringItsDelayAndEndsAfterItsLifetime) {
  MS_TRANSFORM3 anchor = fAt(0, 0), moved = fAt(10, 0);
  // At 0.25 s steps, the 0.4 s delay takes two updates, and the 0.5 s lifetime takes two more.
  MC_BOT_RIGID_JOINT joint(&moved, &anchor, 0.5f, 0.4f);
  fWatch(joint);
  fSetStep(0.25f);
  // During the delay, the joint measures the offset again instead of moving the target. Here the
  // offset becomes 10 - 4 = 6.
  anchor.position.x = 4;  // during the delay: not dragged
  EXPECT_EQ(fUpdates(joint, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(moved.position.x, 10);
  anchor.position.x = 100;
  EXPECT_EQ(fUpdates(joint, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(moved.position.x, 106);  // the offset of the last delay update
  // The fifth update comes after the lifetime is used up.
  EXPECT_EQ(fUpdate(joint), RC_FINISHED);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(JointsAndBlends, DistanceJointKeepsTheRadiusOnTheSideOfTheMovedTransform) {
  struct CASE {
    MS_VECTOR3 moved, anchor, anchorAfter, expected;
  };
  // The radius is measured in the xy plane when the joint is built, and z is written as 0. In the
  // first case the radius is 30 and the anchor moves to (100, 140). The direction towards the
  // moved point is (30, -40) / 50, and (0.6, -0.8) × 30 = (18, -24), which gives (118, 116).
  const CASE cases[] = {
      {{130, 100, 5}, {100, 100, 0}, {100, 140, 0}, {118, 116, 0}},
      {{130, 100, 0}, {100, 100, 0}, {130, 100, 0}, {160, 100, 0}},  // now on the anchor: +x
      {{100, 100, 0}, {100, 100, 0}, {50, 50, 0}, {50, 50, 0}},      // radius 0 stays 0
      {{100, 50, 0}, {100, 100, 0}, {100, 100, 0}, {100, 50, 0}},
  };
  for (const CASE& c : cases) {
    MS_TRANSFORM3 moved, anchor;
    moved.position = c.moved;
    anchor.position = c.anchor;
    MC_BOT_DISTANCE_JOINT joint(&moved, &anchor, 0, 0);
    // The anchor moves after construction, so the radius is kept from the first measure.
    anchor.position = c.anchorAfter;
    fSetStep(0.1f);
    EXPECT_EQ(fUpdate(joint), 0);
    EXPECT_VEC3_NEAR(moved.position, c.expected.x, c.expected.y, c.expected.z, 1e-3);
    EXPECT_EQ(joint.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
    // A lifetime of 0 keeps the joint holding even after a finish message.
    EXPECT_EQ(fUpdate(joint), 0);  // still holding
  }
}

TEST_F(JointsAndBlends, DistanceJointWithALifetimeEnds) {
  MS_TRANSFORM3 moved = fAt(3, 4), anchor;
  MC_BOT_DISTANCE_JOINT joint(&moved, &anchor, 0.2f, 0);
  fWatch(joint);
  // The distance from (3, 4) to the origin is 5.
  EXPECT_FLOAT_EQ(joint.fGetDistance(), 5);
  fSetStep(0.1f);
  // A lifetime of 0.2 at 0.1 s steps lets two updates run, and the third update ends the joint.
  EXPECT_EQ(fUpdates(joint, 3), (std::vector<int>{0, 0, RC_FINISHED}));
  EXPECT_EQ(done.calls, 1);
}

TEST_F(JointsAndBlends, TransformBlendsTowardsTheWorldEndAndSetsItExactly) {
  MS_TRANSFORM3 parent = fAt(1000, 0);
  MS_TRANSFORM3 end = fAt(40, 80, 4);
  end.scale = {3, 3, 1};
  end.rotation = {0, 0, 2};
  end.pivot = {9, 9, 9};
  // The end's parent sits at x = 1000, so the end in world terms is at (1040, 80, 4), and the
  // blend heads there.
  end.parent = &parent;
  MS_TRANSFORM3 target;
  target.pivot = {1, 2, 3};
  MC_BOT_TRANSFORM blend(&target, end, 1, 0);
  fWatch(blend);
  fSetStep(0.25f);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(fUpdate(blend), 0);
    const float t = 0.25f * i;
    EXPECT_NEAR(target.position.x, 1040 * t, 1e-3);
    EXPECT_NEAR(target.scale.x, 1 + 2 * t, 1e-5);
    EXPECT_NEAR(target.rotation.z, 2 * t, 1e-5);
    // The target's pivot is never blended towards the end's pivot of (9, 9, 9).
    EXPECT_EQ(target.pivot, MS_VECTOR3(1, 2, 3));
  }
  // The update at t = 1 still answers 0, and only the next one finishes.
  EXPECT_EQ(fUpdate(blend), RC_FINISHED);
  EXPECT_EQ(target.position, MS_VECTOR3(1040, 80, 4));
  EXPECT_EQ(target.scale, MS_VECTOR3(3, 3, 1));
  // The final values are copied in world terms, so the target is left without a parent.
  EXPECT_EQ(target.parent, nullptr);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(JointsAndBlends, TransformWithoutDurationEndsAtOnceEvenWithAZeroStep) {
  MS_TRANSFORM3 target, end = fAt(5, 6);
  MC_BOT_TRANSFORM blend(&target, end, 0, 0);
  fSetStep(0.0f);
  // A duration of 0 finishes on the first update, even though a step of 0 adds no time.
  EXPECT_EQ(fUpdate(blend), RC_FINISHED);
  EXPECT_EQ(target.position, MS_VECTOR3(5, 6, 0));
}

TEST_F(JointsAndBlends, ZoomTowardsAPointAndBack) {
  MS_TRANSFORM3 target;
  MC_BOT_ZOOM_INTO zoom(&target, MS_VECTOR2(768, 192), 1, nullptr, 0);
  fWatch(zoom);
  EXPECT_FLOAT_EQ(zoom.fGetZoom(), 0.25f);
  // The zoom and offset are worked out from the point when the bot is built.
  EXPECT_EQ(zoom.fGetOffset().x, -256);
  EXPECT_EQ(zoom.fGetOffset().y, 0);  // the point lies in the upper half
  EXPECT_EQ(zoom.mName, "nonamed");
  fSetStep(0.25f);
  EXPECT_EQ(fUpdate(zoom), 0);
  // The first update writes the starting scale. Note that z of the scale is written as 0.
  EXPECT_EQ(target.scale, MS_VECTOR3(1, 1, 0));
  EXPECT_EQ(fUpdates(zoom, 2), (std::vector<int>{0, 0}));
  EXPECT_FLOAT_EQ(target.scale.x, 1.125f);
  // Two updates later the scale is 1 + 0.25 × 0.5 and x is -256 × 0.5, which is half the zoom and
  // half the offset.
  EXPECT_FLOAT_EQ(target.position.x, -128);
  fUpdate(zoom);
  EXPECT_EQ(fUpdate(zoom), RC_FINISHED);
  // On finishing, the zoom returns the target to its starting position and scale.
  EXPECT_EQ(target.position, MS_VECTOR3(0, 0, 0));
  EXPECT_EQ(target.scale, MS_VECTOR3(1, 1, 0));
  EXPECT_EQ(done.calls, 1);
}

TEST_F(JointsAndBlends, ZoomWithoutDurationRestoresAtOnce) {
  MS_TRANSFORM3 target = fAt(30, 40);
  target.scale = {2, 2, 1};
  // The delegate passed to the constructor is called on finishing, with no fWatch needed.
  MC_BOT_ZOOM_INTO zoom(&target, MS_VECTOR2(1000, 700), 0, &done.delegate, 0);
  fSetStep(0.25f);
  EXPECT_EQ(fUpdate(zoom), RC_FINISHED);
  EXPECT_EQ(target.position, MS_VECTOR3(30, 40, 0));
  // The scale's z is written as 0 here too, even though the target started at 1.
  EXPECT_EQ(target.scale, MS_VECTOR3(2, 2, 0));
  EXPECT_EQ(done.calls, 1);

  // A null target is skipped everywhere.
  MC_BOT_ZOOM_INTO empty(nullptr, MS_VECTOR2(1000, 700), 0.5f, nullptr, 0.1f);
  // one delay update, two running updates, then the finish
  EXPECT_EQ(fUpdates(empty, 4), (std::vector<int>{0, 0, 0, RC_FINISHED}));
}

}  // namespace
