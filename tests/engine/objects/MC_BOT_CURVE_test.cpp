/*
 * Tests for the quadratic, cubic and general Bezier movers, which move a transform's position
 * along a curve from where it starts to an end point. Each mover samples its curve at the fraction
 * of the duration that has elapsed. When no duration is given, the duration comes from the
 * straight distance between start and end divided by the speed. A delayed mover captures its start
 * point when the delay ends. Finishing, whether by time or by a finish message, calls the watched
 * delegate once.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MR_CURVES.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_MOVE_BEZIER.h"
#include "engine/objects/MC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/objects/MC_BOT_MOVE_QUADBEZIER.h"

using namespace MRV;

namespace {

using CurveMoves = BOT_FIXTURE;

// These points are shared by several tests. A default transform starts at the origin, so the curve
// runs from the origin past kCorner to kEnd.
const MS_VECTOR3 kCorner(100, 0, 0);
const MS_VECTOR3 kEnd(100, 100, 0);

TEST_F(CurveMoves, QuadraticWalksTheCurveAndLandsOnTheEnd) {
  MS_TRANSFORM3 t;
  // Duration 1 at 0.25 s steps: the first three updates sit at t = 0.25, 0.5 and 0.75, and the
  // fourth update finishes.
  MC_BOT_MOVE_QUADBEZIER move(&t, kCorner, kEnd, 1, 0, 0);
  fWatch(move);
  fSetStep(0.25f);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(fUpdate(move), 0);
    const MS_VECTOR3 c = fQuadBezierVector3({}, kCorner, kEnd, 0.25f * i);
    EXPECT_VEC3_NEAR(t.position, c.x, c.y, c.z, 1e-3);
  }
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  // The finishing update writes the end point exactly, not a sample near it.
  EXPECT_EQ(t.position, kEnd);
  EXPECT_EQ(done.calls, 1);
}

// Unlike the quadratic case, the cubic mover reaches the end within four running updates, and its
// fifth update only reports the finish.
TEST_F(CurveMoves, CubicMovesFourTimesAndFinishesWithoutWriting) {
  MS_TRANSFORM3 t;
  MC_BOT_MOVE_CUBEBEZIER move(&t, kCorner, kCorner, kEnd, 1, 0, 0);
  fWatch(move);
  fSetStep(0.25f);
  EXPECT_EQ(fUpdates(move, 4), (std::vector<int>(4, 0)));
  EXPECT_VEC3_NEAR(t.position, 100, 100, 0, 1e-3);
  t.position.x += 5;  // the finish does not write
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  EXPECT_NEAR(t.position.x, 105, 1e-3);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(CurveMoves, StepsAddToAnotherMoverOfTheSameTarget) {
  MS_TRANSFORM3 t;
  MC_BOT_MOVE_QUADBEZIER curve(&t, kCorner, kEnd, 1, 0, 0);
  // Both movers act on the same transform. The curve ends 20 to the right of its own sample, which
  // shows the curve adds the change between samples instead of overwriting the position.
  MC_BOT_MOVE_ON push(&t, 0.5f, 0, 20, 0, 0, 0);  // +10 per update for two updates
  fSetStep(0.25f);
  for (int i = 0; i < 3; ++i) {
    fUpdate(curve);
    fUpdate(push);
  }
  const MS_VECTOR3 c = fQuadBezierVector3({}, kCorner, kEnd, 0.75f);
  EXPECT_VEC3_NEAR(t.position, c.x + 20, c.y, c.z, 1e-3);
}

TEST_F(CurveMoves, DurationComesFromTheChordNotTheCurve) {
  struct CASE {
    float duration, speed, expected;
  };
  // With speed 50 and no duration, the chord from the origin to (300, 400) is 500 long, and 500 /
  // 50 = 10. A given duration wins over the speed, and with neither given the duration is 1. The
  // far control points never count.
  const CASE cases[] = {{0, 50, 10}, {2, 50, 2}, {0, 0, 1}, {3, 0, 3}};
  const MS_VECTOR3 end(300, 400, 0);
  const MS_VECTOR3 farAway(-5000, 9000, 0);
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t;
    MC_BOT_MOVE_QUADBEZIER quad(&t, farAway, end, c.duration, c.speed, 0);
    MC_BOT_MOVE_CUBEBEZIER cube(&t, farAway, farAway, end, c.duration, c.speed, 0);
    MC_BOT_MOVE_BEZIER any(&t, {farAway, farAway, farAway}, end, c.duration, c.speed, 0);
    EXPECT_FLOAT_EQ(quad.fGetDuration(), c.expected);
    EXPECT_FLOAT_EQ(cube.fGetDuration(), c.expected);
    EXPECT_FLOAT_EQ(any.fGetDuration(), c.expected);
  }
}

TEST_F(CurveMoves, EmptyControlListMovesOnTheStraightLine) {
  MS_TRANSFORM3 t = fAt(10, 10);
  MC_BOT_MOVE_BEZIER move(&t, {}, MS_VECTOR3(50, 90, 0), 1, 0, 0);
  // With no controls, the points are just the start and the end.
  ASSERT_EQ(move.fGetPoints().size(), 2u);
  fSetStep(0.25f);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(fUpdate(move), 0);
    // From (10, 10) to (50, 90) over four steps, each step adds (10, 20).
    EXPECT_VEC3_NEAR(t.position, 10 + 10.0f * i, 10 + 20.0f * i, 0, 1e-3);
  }
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
}

TEST_F(CurveMoves, DelayedStartCapturesWhereTheTargetThenIs) {
  MS_TRANSFORM3 t;
  MC_BOT_MOVE_BEZIER move(&t, {kCorner}, kEnd, 1, 0, 0.5f);
  // Until the delay ends, the list holds only the given control points.
  EXPECT_EQ(move.fGetPoints().size(), 1u);  // not started yet
  fSetStep(0.2f);
  // A 0.5 s delay at 0.2 s steps still has time left after two updates.
  fUpdates(move, 2);
  t.position = {20, 20, 0};
  EXPECT_EQ(fUpdate(move), 0);  // third delay update captures
  ASSERT_EQ(move.fGetPoints().size(), 3u);
  EXPECT_EQ(move.fGetPoints().front(), MS_VECTOR3(20, 20, 0));
  EXPECT_EQ(move.fGetPoints().back(), kEnd);
  // The update that captures the start does not move the target.
  EXPECT_EQ(t.position, MS_VECTOR3(20, 20, 0));
}

TEST_F(CurveMoves, NoDistanceAtASpeedEndsAtOnce) {
  // Start equal to end with a speed: no time to take, whatever the curve.
  MS_TRANSFORM3 t = fAt(5, 5);
  std::unique_ptr<MC_BASE> movers[] = {
      std::unique_ptr<MC_BASE>(fNewBotMoveQuadBezier(&t, kCorner, {5, 5, 0}, 0, 40, 0)),
      std::unique_ptr<MC_BASE>(fNewBotMoveCubeBezier(&t, kCorner, kEnd, {5, 5, 0}, 0, 40, 0)),
      std::unique_ptr<MC_BASE>(fNewBotMoveBezier(&t, {kCorner}, {5, 5, 0}, 0, 40, 0)),
  };
  fSetStep(0.25f);
  for (auto& m : movers) {
    // A zero chord at a speed gives a duration of 0, so the first update finishes without dividing
    // by the zero distance.
    EXPECT_EQ(fUpdate(*m), RC_FINISHED);
    EXPECT_EQ(t.position, MS_VECTOR3(5, 5, 0));
    EXPECT_FALSE(std::isnan(t.position.x));
  }
}

TEST_F(CurveMoves, FinishMessageRunsTheFinishOnce) {
  MS_TRANSFORM3 t;
  MC_BOT_MOVE_QUADBEZIER move(&t, kCorner, kEnd, 1, 0, 0);
  fWatch(move);
  fSetStep(0.25f);
  fUpdate(move);
  move.fMessage(MSG_FINISH, 0, 0, 0, nullptr);
  // The finish message jumps straight to the end point.
  EXPECT_EQ(t.position, kEnd);
  // Once finished, later updates keep answering RC_FINISHED, and the delegate is not called a
  // second time.
  EXPECT_EQ(fUpdates(move, 2), (std::vector<int>{RC_FINISHED, RC_FINISHED}));
  EXPECT_EQ(done.calls, 1);
}

}  // namespace
