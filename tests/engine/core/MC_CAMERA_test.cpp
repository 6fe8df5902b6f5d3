/*
 * Checks MC_CAMERA through its getters: each test builds a camera from a screen width and height,
 * moves or turns it, then compares position, basis vectors, angles and view matrix with worked
 * values. ExpectViewFollowsAxes ties the view matrix to the current basis, so each movement test
 * also confirms the view was rebuilt from the new position and axes. One test passes a sink
 * callback and counts the views handed to it.
 */
#include "engine/core/MC_CAMERA.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/MR_CONSTANTS.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

// fTransformPoint works on its argument, so p is taken by value, transformed and returned.
MS_VECTOR3 InView(const MC_CAMERA& camera, MS_VECTOR3 p) {
  camera.fGetView().fTransformPoint(p);
  return p;
}

// The eye, and a point ahead of it, land on the view's origin and +z axis.
void ExpectViewFollowsAxes(const MC_CAMERA& camera) {
  ExpectNear(InView(camera, camera.fGetPosition()), MS_VECTOR3(), 1e-3f);
  ExpectNear(InView(camera, camera.fGetPosition() + camera.fGetForward() * 10.0f),
             MS_VECTOR3(0.0f, 0.0f, 10.0f), 1e-3f);
  ExpectNear(InView(camera, camera.fGetPosition() + camera.fGetRight() * 3.0f), MS_VECTOR3(3.0f, 0.0f, 0.0f),
             1e-3f);
  ExpectNear(InView(camera, camera.fGetPosition() + camera.fGetUp() * 2.0f), MS_VECTOR3(0.0f, 2.0f, 0.0f),
             1e-3f);
}

TEST(MC_CAMERA, HandsEveryRebuiltViewToItsSink) {
  std::vector<MS_MATRIX4> views;
  // The constructor already builds one view and hands it to the sink before any move.
  MC_CAMERA camera(1024.0f, 768.0f, [&views](const MS_MATRIX4& view) { views.push_back(view); });
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0], camera.fGetView());
  camera.fMove(10.0f, 0.0f, 0.0f);
  camera.fYaw(0.5f);
  // One move and one yaw each add exactly one view, three in all.
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views.back(), camera.fGetView());
  EXPECT_NE(views[1], views[2]);
}

TEST(MC_CAMERA, StartsSoThatTheScreenFillsTheOpeningAngle) {
  MC_CAMERA camera(1024.0f, 768.0f);
  // x and y are half the width and height plus a half; z is 384.5 / tan(pi/8) = 928.27 back, so
  // the top edge at y = 0 sits at the half-angle.
  ExpectNear(camera.fGetPosition(), MS_VECTOR3(512.5f, -384.5f, -928.27f), 0.01f);
  ExpectNear(camera.fGetForward(), MS_VECTOR3(0.0f, 0.0f, 1.0f));
  ExpectNear(camera.fGetUp(), MS_VECTOR3(0.0f, 1.0f, 0.0f));
  ExpectNear(camera.fGetRight(), MS_VECTOR3(1.0f, 0.0f, 0.0f));
  ExpectViewFollowsAxes(camera);
  // The screen's top edge at z = 0 lies exactly at the half-angle pi/8.
  MS_VECTOR3 top = InView(camera, MS_VECTOR3(512.5f, 0.0f, 0.0f));
  EXPECT_NEAR(top.y / top.z, std::tan(EIGHTH_PI), 1e-5f);
}

TEST(MC_CAMERA, MovesAlongItsOwnAxes) {
  MC_CAMERA camera(1024.0f, 768.0f);
  camera.fMove(10.0f, 0.0f, 0.0f);
  // fMove's first argument goes along forward, here +z, so only z grows by 10.
  ExpectNear(camera.fGetPosition(), MS_VECTOR3(512.5f, -384.5f, -918.27f), 0.01f);
  camera.fMove(0.0f, 5.0f, -2.0f);
  // The second argument goes along right (+5 in x) and the third along up, so -2 lowers y.
  ExpectNear(camera.fGetPosition(), MS_VECTOR3(517.5f, -386.5f, -918.27f), 0.01f);
  ExpectViewFollowsAxes(camera);
  camera.fSetPosition(1.0f, 2.0f, 3.0f);
  camera.fSetX(4.0f);
  camera.fSetY(5.0f);
  camera.fSetZ(6.0f);
  EXPECT_EQ(camera.fGetPosition(), MS_VECTOR3(4.0f, 5.0f, 6.0f));
  ExpectViewFollowsAxes(camera);
}

TEST(MC_CAMERA, TurnsAboutItsOwnAxes) {
  struct Case {
    void (MC_CAMERA::*turn)(float);
    MS_VECTOR3 forward, up, right, angles;
  };
  const Case cases[] = {
      {&MC_CAMERA::fYaw, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, HALF_PI, 0}},
      {&MC_CAMERA::fPitch, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {HALF_PI, 0, 0}},
      {&MC_CAMERA::fRoll, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, HALF_PI}},
  };
  for (const Case& c : cases) {
    MC_CAMERA camera(100.0f, 100.0f);
    (camera.*c.turn)(HALF_PI);
    ExpectNear(camera.fGetForward(), c.forward);
    ExpectNear(camera.fGetUp(), c.up);
    ExpectNear(camera.fGetRight(), c.right);
    // fGetAngles holds pitch, yaw and roll in x, y and z.
    ExpectNear(camera.fGetAngles(), c.angles);
    ExpectViewFollowsAxes(camera);
  }
}

TEST(MC_CAMERA, RotateAccumulatesAnglesAndSetAnglesStartsFromTheBasis) {
  MC_CAMERA camera(100.0f, 100.0f);
  camera.fRotate(HALF_PI, 0.0f, 0.0f);
  camera.fRotate(HALF_PI, 0.0f, 0.0f);
  ExpectNear(camera.fGetForward(), MS_VECTOR3(0.0f, 0.0f, -1.0f));
  // fRotate's first argument is yaw and adds to the stored angle: two quarter turns give PI.
  ExpectNear(camera.fGetAngles(), MS_VECTOR3(0.0f, PI, 0.0f));
  // fSetAngles replaces the angles and rebuilds forward from the starting basis, giving +x rather
  // than turning further.
  camera.fSetAngles(HALF_PI, 0.0f, 0.0f);
  ExpectNear(camera.fGetForward(), MS_VECTOR3(1.0f, 0.0f, 0.0f));
  ExpectNear(camera.fGetAngles(), MS_VECTOR3(0.0f, HALF_PI, 0.0f));
  ExpectViewFollowsAxes(camera);
}

}  // namespace
}  // namespace MRV
