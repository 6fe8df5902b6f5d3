/*
 * Tests for the straight-line movers. MC_BOT_MOVE goes to an absolute point, and MC_BOT_MOVE_ON
 * adds an offset in equal steps. MC_BOT_MOVE_LOOP goes back and forth between two ends, and
 * MC_BOT_FOLLOW closes part of the gap to a leader on each update. The movers share one rule: a
 * given duration wins over a speed, distance over speed is used when only a speed is given, and
 * one second is used when neither is given. A delayed mover measures from where the target is when
 * the delay ends. Finishing calls the watched delegate only once.
 */
#include <cmath>
#include <memory>

#include "BotFixture.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_FOLLOW.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/objects/MC_BOT_MOVE_LOOP.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"

using namespace MRV;

namespace {

using LinearMoves = BOT_FIXTURE;

TEST_F(LinearMoves, MoveAtASpeedFollowsTheLineAndLandsExactly) {
  MS_TRANSFORM3 t = fAt(100, 0);
  // Going from x = 100 to x = 400 at speed 100 takes 3 s.
  std::unique_ptr<MC_BOT_MOVE> move(fNewBotMove(&t, 0, 100, 400, 0, 0, 0));
  fWatch(*move);
  EXPECT_FLOAT_EQ(move->fGetDuration(), 3.0f);
  // At 60 steps a second, 3 s is 180 running updates.
  fSetStep(1.0f / 60.0f);
  int n = 0;
  int answer = 0;
  while ((answer = fUpdate(*move)) == 0) {
    ++n;
    // The limit allows for the accumulated float time and stops a mover that never ends.
    ASSERT_LE(n, 182);
    // Each running update writes the position for the time before its own step, so update n sits
    // at (n - 1) / 180 of the way.
    EXPECT_NEAR(t.position.x, 100.0f + 300.0f * static_cast<float>(n - 1) / 180.0f, 0.01f) << n;
  }
  EXPECT_EQ(answer, RC_FINISHED);
  EXPECT_GE(n, 180);
  // The finishing update writes the end exactly.
  EXPECT_EQ(t.position, MS_VECTOR3(400, 0, 0));
  EXPECT_EQ(done.calls, 1);
}

TEST_F(LinearMoves, MoveDurationRule) {
  struct CASE {
    float duration, speed;
    MS_VECTOR3 from, to;
    float expected;
  };
  const CASE cases[] = {
      {0, 0, {0, 0, 0}, {500, 0, 0}, 1.0f},  // neither given: one second
      {2, 0, {0, 0, 0}, {500, 0, 0}, 2.0f},
      {0, 50, {0, 0, 0}, {300, 400, 0}, 10.0f},
      {2, 50, {0, 0, 0}, {300, 400, 0}, 2.0f},  // both given: the duration counts
  };
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t;
    t.position = c.from;
    MC_BOT_MOVE move(&t, c.duration, c.speed, c.to.x, c.to.y, c.to.z, 0);
    EXPECT_FLOAT_EQ(move.fGetDuration(), c.expected);
  }
}

TEST_F(LinearMoves, DelayedMoveMeasuresFromWhereTheTargetIsWhenTheDelayEnds) {
  MS_TRANSFORM3 t = fAt(0, 0);
  // Speed 100 towards x = 400, with a 0.5 s delay that takes three 0.2 s steps.
  MC_BOT_MOVE move(&t, 0, 100, 400, 0, 0, 0.5f);
  fSetStep(0.2f);
  EXPECT_EQ(fUpdates(move, 2), (std::vector<int>{0, 0}));
  t.position.x = 300;           // moved by someone else during the delay
  EXPECT_EQ(fUpdate(move), 0);  // the third update ends the delay and captures
  EXPECT_EQ(t.position.x, 300);
  EXPECT_FLOAT_EQ(move.fGetDuration(), 1.0f);  // 100 units at 100 per second
  EXPECT_EQ(fUpdate(move), 0);
  EXPECT_EQ(t.position.x, 300);  // the first running update writes the start
  EXPECT_EQ(fUpdate(move), 0);
  // One 0.2 s step at 100 per second moves the target 20.
  EXPECT_NEAR(t.position.x, 320, 1e-3);
}

TEST_F(LinearMoves, ZeroLengthMoveEndsAtOnceWithoutNaN) {
  for (float delay : {0.0f, 0.25f}) {
    MS_TRANSFORM3 t = fAt(7, 8, 9);
    // Start and end are the same point, so the speed gives a duration of 0.
    MC_BOT_MOVE move(&t, 0, 100, 7, 8, 9, delay);
    fWatch(move);
    fSetStep(0.25f);
    done.calls = 0;
    if (delay > 0) {
      EXPECT_EQ(fUpdate(move), 0);
    }
    // With the zero duration, the first running update finishes and leaves the position unchanged.
    EXPECT_EQ(fUpdate(move), RC_FINISHED);
    EXPECT_EQ(t.position, MS_VECTOR3(7, 8, 9));
    EXPECT_EQ(done.calls, 1);
  }
}

TEST_F(LinearMoves, FinishMessageJumpsToTheEndOnce) {
  MS_TRANSFORM3 t = fAt(0, 0);
  MC_BOT_MOVE move(&t, 1, 0, 10, 20, 30, 0);
  fWatch(move);
  fSetStep(0.1f);
  fUpdates(move, 3);
  EXPECT_EQ(move.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  // The finish message writes the end point and calls the delegate.
  EXPECT_EQ(t.position, MS_VECTOR3(10, 20, 30));
  EXPECT_EQ(done.calls, 1);
  t.position = {1, 1, 1};
  EXPECT_EQ(move.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  // After the finish, updates only report RC_FINISHED and no longer write to the target.
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  EXPECT_EQ(done.calls, 1);                    // no second finish
  EXPECT_EQ(t.position, MS_VECTOR3(1, 1, 1));  // the target was let go
}

TEST_F(LinearMoves, MoveOnAddsEqualStepsAndNeverTouchesZ) {
  MS_TRANSFORM3 t = fAt(10, 5, 3);
  // Offset 80 in x over 1 s, so 20 for each 0.25 s step. The z offset of 99 is never applied.
  MC_BOT_MOVE_ON move(&t, 1, 0, 80, 0, 99, 0);
  fWatch(move);
  fSetStep(0.25f);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(fUpdate(move), 0);
    EXPECT_FLOAT_EQ(t.position.x, 10 + 20.0f * i);
  }
  // Unlike MC_BOT_MOVE, this mover answers the finish message without jumping ahead or calling the
  // delegate.
  EXPECT_EQ(move.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);  // ignored
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  EXPECT_EQ(t.position, MS_VECTOR3(90, 5, 3));
  EXPECT_EQ(done.calls, 1);
  // These are the default name, sort key and draw layer.
  EXPECT_EQ(move.mName, "nonamed");
  EXPECT_EQ(move.mSortKey, 0.0f);
  EXPECT_EQ(move.mDrawLayer, 1);
}

TEST_F(LinearMoves, MoveOnDurationRuleAndEmptyOffset) {
  struct CASE {
    float duration, speed, dx, dy, total;
  };
  const CASE cases[] = {
      {0, 0, 30, 40, 1}, {0, 25, 30, 40, 2}, {4, 0, 30, 40, 4}, {3, 7, 30, 40, 3}, {0, 10, 0, 0, 0}};
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t;
    MC_BOT_MOVE_ON move(&t, c.duration, c.speed, c.dx, c.dy, 0, 0);
    EXPECT_FLOAT_EQ(move.fGetTotal(), c.total);
  }
  // No offset at a speed: nothing to spread, even with a step of 0.
  MS_TRANSFORM3 t = fAt(1, 2);
  MC_BOT_MOVE_ON move(&t, 0, 10, 0, 0, 0, 0);
  fSetStep(0.0f);
  // The zero total finishes at once, so the step of 0 is never divided into.
  EXPECT_EQ(fUpdate(move), RC_FINISHED);
  EXPECT_EQ(t.position, MS_VECTOR3(1, 2, 0));
}

TEST_F(LinearMoves, LoopAlternatesEvenWhenTheTargetIsPushed) {
  MS_TRANSFORM3 t = fAt(0, 0);
  // The two ends are (0, 0, 0) and (100, 0, 0), and each leg lasts 0.5 s.
  MC_BOT_MOVE_LOOP loop(&t, 0.5f, 0, 0, 0, 0, 100, 0, 0, 0);
  fWatch(loop);
  fSetStep(0.25f);
  // Each leg: writes at 0, 0.25, 0.5, then finishes on its end point.
  fUpdates(loop, 3);
  t.position.y = 50;  // pushed away mid-leg
  EXPECT_EQ(fUpdate(loop), 0);
  // The leg lands exactly on its end point, so the push to y = 50 is undone.
  EXPECT_EQ(t.position, MS_VECTOR3(100, 0, 0));
  fUpdates(loop, 3);
  EXPECT_EQ(fUpdate(loop), 0);
  EXPECT_EQ(t.position, MS_VECTOR3(0, 0, 0));
  fUpdates(loop, 3);
  EXPECT_EQ(fUpdate(loop), 0);
  EXPECT_EQ(t.position, MS_VECTOR3(100, 0, 0));
  // Turning round at the end of a leg does not call the delegate.
  EXPECT_EQ(done.calls, 0);  // legs end silently

  EXPECT_EQ(loop.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  // The finish message calls the delegate once, and the update after it only reports the end.
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(fUpdate(loop), RC_FINISHED);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(LinearMoves, LoopAlongTheTargetsUpDirection) {
  // With no target there is nothing to move, so no mover is made.
  EXPECT_EQ(fNewBotMoveLoopAlong(nullptr, 1, 0, 10, 0), nullptr);
  struct CASE {
    float angle;
    MS_VECTOR3 firstEnd;
  };
  // Rotation 0 sends the first leg 10 towards -y. A quarter turn sends it 10 towards +x. Either
  // way, z ends at 0.
  const CASE cases[] = {{0, {50, 30, 0}}, {1.5707964f, {60, 40, 0}}};
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t = fAt(50, 40, 5);
    t.rotation.z = c.angle;
    std::unique_ptr<MC_BOT_MOVE_LOOP> loop(fNewBotMoveLoopAlong(&t, 0.1f, 0, 10, 0));
    fSetStep(1.0f);
    // A one-second step overshoots the 0.1 s leg. The first update writes the start, and the
    // second lands on the first end.
    fUpdates(*loop, 2);
    EXPECT_VEC3_NEAR(t.position, c.firstEnd.x, c.firstEnd.y, c.firstEnd.z, 1e-4);
  }
}

TEST_F(LinearMoves, FollowClosesAFractionOfTheGap) {
  MS_TRANSFORM3 leader = fAt(100, 0);
  MS_TRANSFORM3 follower = fAt(0, 0);
  // At a rate of 2 and a 0.1 s step, each update closes 0.2 of the gap.
  MC_BOT_FOLLOW follow(&follower, &leader, 2, 0.25f, false, 0);
  fWatch(follow);
  fSetStep(0.1f);
  EXPECT_EQ(fUpdate(follow), 0);
  EXPECT_NEAR(follower.position.x, 20, 1e-4);
  EXPECT_EQ(fUpdate(follow), 0);
  // 100 × 0.2 = 20, then (100 - 20) × 0.2 = 16 more, which makes 36.
  EXPECT_NEAR(follower.position.x, 36, 1e-4);
  // The 0.25 s lifetime lets three updates run, and the fourth update ends the follower.
  EXPECT_EQ(fUpdates(follow, 2), (std::vector<int>{0, RC_FINISHED}));  // lifetime 0.25 used up
  EXPECT_EQ(done.calls, 1);
}

TEST_F(LinearMoves, EndlessFollowerIgnoresFinishButStopsWhenClose) {
  MS_TRANSFORM3 leader = fAt(10, 0);
  MS_TRANSFORM3 follower = fAt(0, 0);
  // The last flag set to true makes the follower endless. At a rate of 5 and 0.1 s steps, it
  // halves the gap on every update.
  MC_BOT_FOLLOW follow(&follower, &leader, 5, 0, true, 0);
  fWatch(follow);
  fSetStep(0.1f);
  // An endless follower answers the finish message without calling the delegate.
  EXPECT_EQ(follow.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(done.calls, 0);
  int updates = 0;
  while (fUpdate(follow) == 0) ASSERT_LT(++updates, 20);
  // Halving the gap each step: 10, 5, 2.5, 1.25, 0.625 -> the fifth update sees
  // the gap below 1, still moves, and the sixth answers -113.
  EXPECT_EQ(updates, 5);
  // Five halvings of 10 leave a gap of 10 / 32 = 0.3125.
  EXPECT_NEAR(follower.position.x, 10 - 0.3125f, 1e-4);
  EXPECT_EQ(done.calls, 1);
}

}  // namespace
