/*
 * Tests the delayed setter MC_BOT_SLEEP, which writes a stored value into its target once its time
 * has passed and then calls a delegate. Also covers its template form MT_BOT_SLEEP and the chart
 * boost bot, which finishes at once. Each bot is driven by the fixture's fSetStep and fUpdate.
 */
#include <vector>

#include "BotFixture.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_CHART_BOOST.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/objects/MT_BOT_SLEEP.h"

using namespace MRV;

namespace {

using DelayedSetters = BOT_FIXTURE;

TEST_F(DelayedSetters, SleepWaitsThenWritesBeforeTheDelegate) {
  struct CASE {
    float time, step;
    int updates;
  };
  // Traced: 0.25 s at 0.1 s steps ends on the third update (0.3 ≥ 0.25); time 0 ends on the first
  // update; time −1 ends on the first update even at step 0; 0.5 at 0.25 ends on the second, so
  // reaching the time exactly is enough.
  const CASE cases[] = {{0.25f, 0.1f, 3}, {0, 0.1f, 1}, {-1, 0, 1}, {0.5f, 0.25f, 2}};
  for (const CASE& c : cases) {
    int value = 0;
    // −1 stays if the delegate never runs.
    int seenByDelegate = -1;
    struct WATCH {
      int* value;
      int* seen;
    } watch{&value, &seenByDelegate};
    MS_DELEGATE onDone(
        [](void* target, void*) {
          auto* w = static_cast<WATCH*>(target);
          *w->seen = *w->value;
          return 0;
        },
        nullptr, &watch);
    MC_BOT_SLEEP sleep(&value, &onDone, c.time, 42);
    fSetStep(c.step);
    for (int i = 1; i < c.updates; ++i) {
      EXPECT_EQ(fUpdate(sleep), 0);
      EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(fUpdate(sleep), RC_FINISHED);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(seenByDelegate, 42);
  }
}

TEST_F(DelayedSetters, ZeroStepsWaitForEver) {
  int value = 0;
  MC_BOT_SLEEP sleep(&value, nullptr, 0.01f, 1);
  fSetStep(0);
  // Positive time at step 0 never runs out: fifty updates, each answering 0, and nothing written.
  EXPECT_EQ(fUpdates(sleep, 50), std::vector<int>(50, 0));
  EXPECT_EQ(value, 0);
}

TEST_F(DelayedSetters, PlainTimerAndDelegateReplacement) {
  COMPLETION first;
  MC_BOT_SLEEP timer(nullptr, &first.delegate, 0.1f, 5);
  // A null delegate message leaves the constructor's delegate in place; fWatch on the next line
  // then replaces it.
  timer.fMessage(MSG_SET_DELEGATE, 0, 0, 0, nullptr);  // ignored
  fWatch(timer);                                       // replaces the constructor's
  fSetStep(0.1f);
  EXPECT_EQ(fUpdate(timer), RC_FINISHED);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.target, &done);
  EXPECT_EQ(done.argument, nullptr);

  // No target, no delegate and time 0 still finishes on the first update.
  MC_BOT_SLEEP empty(nullptr, nullptr, 0, 0);
  EXPECT_EQ(fUpdate(empty), RC_FINISHED);
}

TEST_F(DelayedSetters, FinishMessageEndsTheTimerOnce) {
  int value = 0;
  MC_BOT_SLEEP sleep(&value, &done.delegate, 10, 3);
  // Finishing writes the value at once. After the value is reset, the next update answers
  // RC_FINISHED without writing again, and by then the delegate has run once.
  EXPECT_EQ(sleep.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(value, 3);
  value = 0;
  EXPECT_EQ(fUpdate(sleep), RC_FINISHED);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(done.calls, 1);
}

// The template copies the whole MS_TRANSFORM3, so the target's parent becomes the value's null
// parent. It ignores MSG_FINISH and runs its 0.2 s over two 0.1 s steps.
TEST_F(DelayedSetters, TemplateAssignsTheWholeTransformParentIncluded) {
  MS_TRANSFORM3 parent;
  MS_TRANSFORM3 target = fAt(1, 2);
  target.parent = &parent;
  MS_TRANSFORM3 value = fAt(30, 40, 5);
  value.rotation.z = 1.5f;
  std::unique_ptr<MC_BASE> sleep(fNewBotSleepT<MS_TRANSFORM3>(&target, &done.delegate, 0.2f, value));
  EXPECT_EQ(sleep->mName, "bot_sleep_template");
  fSetStep(0.1f);
  EXPECT_EQ(sleep->fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);  // ignored
  EXPECT_EQ(fUpdate(*sleep), 0);
  EXPECT_EQ(target.parent, &parent);
  EXPECT_EQ(fUpdate(*sleep), RC_FINISHED);
  EXPECT_EQ(target.parent, nullptr);
  EXPECT_EQ(target.position, value.position);
  EXPECT_EQ(target.rotation, value.rotation);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(DelayedSetters, TemplateOverOtherTypes) {
  bool flag = true;
  MT_BOT_SLEEP<bool> clear(&flag, nullptr, 0.05f, false);
  int page = 0;
  std::unique_ptr<MC_BASE> turn(fNewBotSleepT<int>(&page, nullptr, 0.05f, 4));
  fSetStep(0.1f);
  // The 0.1 s step passes the 0.05 s time, so both end on their first update.
  EXPECT_EQ(fUpdate(clear), RC_FINISHED);
  EXPECT_EQ(fUpdate(*turn), RC_FINISHED);
  EXPECT_FALSE(flag);
  EXPECT_EQ(page, 4);
}

TEST_F(DelayedSetters, ChartBoostFinishesAtOnce) {
  std::unique_ptr<MC_BOT_CHART_BOOST> bot(fNewBotChartBoost("location", nullptr, 9));
  EXPECT_EQ(bot->fGetFirst(), "location");
  // A null second string reads back as empty.
  EXPECT_EQ(bot->fGetSecond(), "");
  EXPECT_EQ(bot->fGetNumber(), 9);
  EXPECT_EQ(bot->mName, "nonamed");
  EXPECT_EQ(bot->mSortKey, 0.0f);
  EXPECT_EQ(bot->mDrawLayer, 1);
  for (int code : {MSG_DRAW, MSG_SET_DELEGATE, MSG_FINISH, 77}) {
    // Every code, including MSG_SET_DELEGATE with a delegate, answers 0, and the delegate is never
    // called afterwards.
    EXPECT_EQ(bot->fMessage(code, 0, 0, 0, &done.delegate), 0);
  }
  EXPECT_EQ(fUpdate(*bot), RC_FINISHED);
  EXPECT_EQ(done.calls, 0);
}

}  // namespace
