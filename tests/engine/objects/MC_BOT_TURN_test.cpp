/*
 * Tests the rotation, scale, blob, swing and switch bots. Each test steps a bot at a fixed frame
 * step and compares the transform or float with values worked out in the case tables. The rotation
 * and scale tables trace how duration and speed together decide how long a change takes.
 */
#include <cmath>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MR_CURVES.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/MC_BOT_BLOB.h"
#include "engine/objects/MC_BOT_ROTATE_ON.h"
#include "engine/objects/MC_BOT_ROTATE_TO.h"
#include "engine/objects/MC_BOT_SCALE.h"
#include "engine/objects/MC_BOT_SWING.h"
#include "engine/objects/MC_BOT_SWITCH.h"

using namespace MRV;

namespace {

using TurnsAndWobbles = BOT_FIXTURE;

TEST_F(TurnsAndWobbles, RotationDurationRuleAndSteps) {
  struct CASE {
    float duration, speed, dz, startZ;
    bool to;
    float perStep;  // turn added by each update at dt 0.25
    int steps;      // updates that turn before -113
  };
  // Per-step turns at dt 0.25: duration 0.5 with a unit turn gives speed 2, so 0.5 per step.
  // Duration 1 with speed 3 gives 0.75 per step for four steps, 3 in all. RotateTo from 0.25 to 1
  // gives 0.75 over a default 1 s, so 0.1875 per step. A zero turn at speed 2 ends at once.
  const CASE cases[] = {
      {0.5f, 0, 1, 0, false, 0.5f, 2},     // speed 2, unit direction
      {1, 3, 1, 0, false, 0.75f, 4},       // both given: not normalised
      {0, 0, 1, 0.25f, true, 0.1875f, 4},  // to z=1 from 0.25: 0.75 over 1 s
      {0, 2, 1, 0, false, 0.5f, 2},        // 1 radian at 2 per second
      {0, 2, 0, 0, false, 0, 0},           // no turn at a speed: ends at once
  };
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t;
    t.rotation.z = c.startZ;
    MC_BOT_ROTATE_ON* bot = c.to ? fNewBotRotateTo(&t, c.duration, c.speed, 0, 0, c.dz, 0)
                                 : fNewBotRotateOn(&t, c.duration, c.speed, 0, 0, c.dz, 0);
    fSetStep(0.25f);
    for (int i = 1; i <= c.steps; ++i) {
      EXPECT_EQ(fUpdate(*bot), 0);
      EXPECT_NEAR(t.rotation.z, c.startZ + c.perStep * i, 1e-5);
    }
    EXPECT_EQ(fUpdate(*bot), RC_FINISHED) << c.duration << " " << c.speed;
    // Checks that the zero-turn case leaves a real number in the rotation.
    EXPECT_FALSE(std::isnan(t.rotation.z));
    delete bot;
  }
}

TEST_F(TurnsAndWobbles, RotateToFixesItsTurnAtConstruction) {
  MS_TRANSFORM3 t;
  // The turn of 2 is fixed from z = 0 at construction. The target is then moved to 10, and the bot
  // still adds 2, ending at 12 rather than heading back to 2.
  MC_BOT_ROTATE_TO turn(&t, 1, 0, 0, 0, 2, 0.25f);
  t.rotation.z = 10;  // turned by someone else before the delay ends
  fSetStep(0.25f);
  // The first 0.25 s update only uses up the delay.
  fUpdate(turn);
  while (fUpdate(turn) == 0) {
  }
  EXPECT_NEAR(t.rotation.z, 12, 1e-5);
}

TEST_F(TurnsAndWobbles, ScaleEndsExactlyOnTheTargetScale) {
  struct CASE {
    float duration, speed;
    int runningUpdates;
  };
  // from (1, 1, 1) to (4, 5, 1): a change of length 5
  const CASE cases[] = {{0, 0, 4}, {0.5f, 0, 2}, {0, 10, 2}, {0.5f, 1, 2}};
  for (const CASE& c : cases) {
    MS_TRANSFORM3 t;
    MC_BOT_SCALE scale(&t, c.duration, c.speed, 4, 5, 1, 0);
    fWatch(scale);
    done.calls = 0;
    fSetStep(0.25f);
    for (int i = 0; i < c.runningUpdates; ++i) EXPECT_EQ(fUpdate(scale), 0);
    EXPECT_GT(t.scale.x, 1.0f);
    EXPECT_EQ(fUpdate(scale), RC_FINISHED);
    // Exact equality: the last update lands on the target scale, not near it.
    EXPECT_EQ(t.scale, MS_VECTOR3(4, 5, 1));
    EXPECT_EQ(done.calls, 1);
  }
  // 0/0 grows by the whole change per second
  MS_TRANSFORM3 t;
  // Still at the 0.25 s step set in the loop: x grows by its change of 1 per second, so 1 + 0.25 =
  // 1.25. z has no change and stays 1.
  MC_BOT_SCALE scale(&t, 0, 0, 2, 2, 1, 0);
  fUpdate(scale);
  EXPECT_FLOAT_EQ(t.scale.x, 1.25f);
  EXPECT_FLOAT_EQ(t.scale.z, 1.0f);
}

TEST_F(TurnsAndWobbles, BlobGrowsThenWobblesAboutTheEndScale) {
  MS_TRANSFORM3 t;
  MC_BOT_BLOB blob(&t, 1, 0.2f, 2, 1, 0, 1, 0, false);
  fWatch(blob);
  EXPECT_EQ(t.scale, MS_VECTOR3(0, 0, 0));
  fSetStep(0.125f);
  // Nine updates at 0.125 s cover u = 0 to 1. The first update reports u = 0, then linear growth
  // 2u up to 0.5, then a damped wobble about 1. z stays 0 throughout.
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(fUpdate(blob), 0);
    const float u = 0.125f * i;
    const float expected = u <= 0.5f ? 2 * u : 1 + fDampedSine(u, 2, 0.2f, 1);
    EXPECT_NEAR(t.scale.x, expected, 1e-5) << i;
    EXPECT_EQ(t.scale.z, 0);
  }
  EXPECT_EQ(fUpdate(blob), RC_FINISHED);
  EXPECT_EQ(t.scale, MS_VECTOR3(1, 1, 0));
  EXPECT_EQ(done.calls, 1);
}

TEST_F(TurnsAndWobbles, BlobShrinkingIsGrownAtOnce) {
  MS_TRANSFORM3 t;
  // The first update jumps straight to the start scale 2 instead of shrinking toward it; the
  // second follows the wobble at u = 0.25.
  MC_BOT_BLOB blob(&t, 1, 0.5f, 1, 0, 2, 1, 0, false);
  fSetStep(0.25f);
  fUpdate(blob);
  EXPECT_EQ(t.scale.x, 2);
  fUpdate(blob);
  EXPECT_NEAR(t.scale.x, 1 + fDampedSine(0.25f, 1, 0.5f, 0), 1e-6);
}

TEST_F(TurnsAndWobbles, RepeatingBlobPausesRestartsAndIgnoresFinish) {
  MS_TRANSFORM3 t;
  MC_BOT_BLOB blob(&t, 0.5f, 0, 1, 0, 0.5f, 1, 0.25f, true);
  fWatch(blob);
  fSetStep(0.25f);
  // The finish message is sent before any update, yet all ten updates still answer 0 and the
  // delegate is never called.
  blob.fMessage(MSG_FINISH, 0, 0, 0, nullptr);
  std::vector<float> scales;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fUpdate(blob), 0);
    scales.push_back(t.scale.x);
  }
  // pause, run at u = 0, 0.5, 1, restart (scale back to start), pause, run...
  const std::vector<float> expected = {0.5f, 0.5f, 0.75f, 1, 0.5f, 0.5f, 0.5f, 0.75f, 1, 0.5f};
  EXPECT_EQ(scales, expected);
  EXPECT_EQ(done.calls, 0);
}

TEST_F(TurnsAndWobbles, BlobWithoutDurationEndsOnItsEndScale) {
  MS_TRANSFORM3 t;
  // Zero duration ends on the first update and sets x and y to the end scale 1.5.
  MC_BOT_BLOB blob(&t, 0, 0.2f, 2, 1, 0, 1.5f, 0, false);
  fSetStep(0.1f);
  EXPECT_EQ(fUpdate(blob), RC_FINISHED);
  EXPECT_EQ(t.scale, MS_VECTOR3(1.5f, 1.5f, 0));
}

TEST_F(TurnsAndWobbles, SwingFollowsTheCosineRate) {
  struct CASE {
    float delay, phase;
    float first;
  };
  const float A = 2, P = 0.5f, dt = 0.1f;
  // The first increment is the cosine rate A/P·cos(t/P)·dt. With a delay shorter than the step,
  // the first increment is instead the table's one-time phase step.
  const CASE cases[] = {
      {0, 3, std::cos(dt / P) * A / P * dt},  // no delay: the phase plays no part
      {0.05f, 0.3f, 0.85f * A * 0.3f / P},    // delay ends: one-time phase step
  };
  for (const CASE& c : cases) {
    float value = 1;
    MC_BOT_SWING swing(&value, A, c.phase, P, c.delay);
    fSetStep(dt);
    EXPECT_EQ(fUpdate(swing), 0);
    EXPECT_NEAR(value, 1 + c.first, 1e-5);
    // Finish is answered with 0, but the swing keeps running for the next hundred updates.
    EXPECT_EQ(swing.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(fUpdate(swing), 0);
    EXPECT_LT(std::fabs(value - 1), 2 * A + 1);  // stays bounded
  }
  float still = 4;
  // A period of 0 leaves the value untouched over three updates.
  MC_BOT_SWING frozen(&still, 1, 1, 0, 0);
  fUpdates(frozen, 3);
  EXPECT_EQ(still, 4);
}

TEST_F(TurnsAndWobbles, SwitchMovesOnlyWhenAskedAndReversesInTheTimeSpent) {
  MS_TRANSFORM3 target = fAt(0, 0), first = fAt(0, 0), second = fAt(100, 0);
  second.rotation.z = 1;
  MC_BOT_SWITCH sw(&target, 1, first, second, 0);
  fWatch(sw);
  fSetStep(0.25f);
  // An idle switch is on update layer 0, and five updates do not move the target.
  EXPECT_FALSE(sw.fIsRunning());
  EXPECT_EQ(sw.mUpdateLayer, 0);
  fUpdates(sw, 5);
  EXPECT_EQ(target.position, MS_VECTOR3(0, 0, 0));

  sw.fSwitchTo(true);
  EXPECT_EQ(sw.mUpdateLayer, 1);
  EXPECT_EQ(fUpdate(sw), 0);
  // One 0.25 s step of a 1 s move covers a quarter of the 100.
  EXPECT_FLOAT_EQ(target.position.x, 25);
  sw.fToggle();  // back to the first state in the 0.25 s already spent
  EXPECT_FALSE(sw.fHeadsForSecond());
  EXPECT_EQ(fUpdate(sw), 0);
  EXPECT_EQ(target.position, MS_VECTOR3(0, 0, 0));
  EXPECT_EQ(target.rotation.z, 0);
  EXPECT_FALSE(sw.fIsRunning());

  sw.fSwitchTo(true);
  // Four 0.25 s updates complete the 1 s move to the second state; finish is answered with 0 and
  // calls no delegate.
  EXPECT_EQ(fUpdates(sw, 4), (std::vector<int>(4, 0)));
  EXPECT_EQ(target.position, MS_VECTOR3(100, 0, 0));
  EXPECT_EQ(sw.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(done.calls, 0);
}

TEST_F(TurnsAndWobbles, IdleSwitchIsSkippedByAListAndKeepsForeignChanges) {
  MS_TRANSFORM3 target = fAt(0, 0), first = fAt(0, 0), second = fAt(0, 80);
  MC_BASE_LIST list;
  auto* sw = fNewBotSwitch(&target, 0.5f, first, second, 0.25f);
  list.fAdd(sw);
  fSetStep(0.25f);
  // The first pass leaves the idle switch alone; fSwitchTo starts it with its 0.25 s delay.
  list.fUpdate();
  sw->fSwitchTo(true);
  target.scale = {3, 3, 1};  // animated by someone else; equal in both ends of the switch
  list.fUpdate();            // the delay
  EXPECT_EQ(target.position.y, 0);
  list.fUpdate();
  // Half of the 0.5 s duration: y is 40 of 80, and the foreign scale of 3 survives.
  EXPECT_FLOAT_EQ(target.position.y, 40);
  EXPECT_EQ(target.scale, MS_VECTOR3(3, 3, 1));
  list.fUpdate();
  EXPECT_EQ(target.position.y, 80);
  EXPECT_EQ(target.scale, MS_VECTOR3(1, 1, 1));  // t = 1 copies the whole state
  // The switch stays in the list after arriving and can be switched again.
  EXPECT_EQ(list.fCount(), 1);
  list.fDeleteAll();
}

}  // namespace
