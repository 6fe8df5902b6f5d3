/*
 * Runs update passes over a G_EFFECT_LIST that owns its effects and checks the order of updates
 * and deletions through a shared log. A finished effect is deleted right after its own update and
 * the pass still reaches the next one. Handlers that run inside an update may empty the list, add
 * to it, delete it outright or start a nested pass, and the outer pass has to stay consistent in
 * each case. The real G_EFFECT_T case shows a step handler firing before its effect leaves the
 * list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/G_EFFECT_LIST.h"
#include "framework/G_EFFECT_T.h"
#include "support/EffectProbe.h"

using MRV_GF::G_EFFECT_BASE;
using MRV_GF::G_EFFECT_LIST;
using Strings = std::vector<std::string>;

namespace {

// A stand-in effect: logs each update, finishes on a chosen update and logs
// its deletion; an optional hook runs inside the update like a step handler.
class STUB_EFFECT : public G_EFFECT_BASE {
 public:
  STUB_EFFECT(Strings* log, std::string name, int finishAt)
      : mLog(log), mName(std::move(name)), mFinishAt(finishAt) {}
  ~STUB_EFFECT() override { mLog->push_back(mName + " deleted"); }

  // Updates are counted from 1, so finishAt 1 finishes on the first update and 9 never finishes
  // within these tests.
  bool fUpdate() override {
    mLog->push_back(mName);
    const bool finished = ++mUpdates >= mFinishAt;
    if (!hook) return finished;
    // The copy keeps the callable alive while it runs: if the hook deletes this effect, the member
    // std::function is destroyed with it.
    const std::function<void()> run = hook;  // may delete this effect
    run();
    // Only the local result is used after the hook, so nothing of a possibly deleted effect is
    // read.
    return finished;
  }

  std::function<void()> hook;

 private:
  Strings* mLog;
  std::string mName;
  int mFinishAt;
  int mUpdates = 0;
};

struct EffectList : ::testing::Test {
  Strings log;
  STUB_EFFECT* fEffect(const std::string& name, int finishAt) {
    return new STUB_EFFECT(&log, name, finishAt);
  }
  // Clearing first leaves just this pass's entries to compare.
  Strings fPass(G_EFFECT_LIST& list) {
    log.clear();
    list.fUpdate();
    return log;
  }
};

TEST_F(EffectList, FinishedEffectsAreDeletedWithoutSkippingTheNext) {
  struct CASE {
    std::vector<int> finishAt;  // update on which each effect finishes
    Strings firstPass;
    int remaining;
  };
  // For {1, 1, 9}: e0 and e1 finish and are each deleted straight after their update, e2 still
  // runs, and one effect remains.
  const CASE cases[] = {
      {{1, 9, 9}, {"e0", "e0 deleted", "e1", "e2"}, 2},
      {{9, 1, 9}, {"e0", "e1", "e1 deleted", "e2"}, 2},
      {{9, 9, 1}, {"e0", "e1", "e2", "e2 deleted"}, 2},
      {{1, 1, 9}, {"e0", "e0 deleted", "e1", "e1 deleted", "e2"}, 1},
      {{1, 1, 1}, {"e0", "e0 deleted", "e1", "e1 deleted", "e2", "e2 deleted"}, 0},
      {{}, {}, 0},
  };
  for (const CASE& c : cases) {
    G_EFFECT_LIST list;
    for (std::size_t i = 0; i < c.finishAt.size(); ++i)
      list.fAdd(fEffect("e" + std::to_string(i), c.finishAt[i]));
    EXPECT_EQ(fPass(list), c.firstPass);
    EXPECT_EQ(list.fCount(), c.remaining);
    EXPECT_EQ(list.fIsEmpty(), c.remaining == 0);
  }
}

TEST_F(EffectList, OwnsItsEffectsAndIgnoresNull) {
  {
    G_EFFECT_LIST list;
    list.fAdd(nullptr);
    EXPECT_TRUE(list.fIsEmpty());
    list.fAdd(fEffect("a", 9));
    list.fAdd(fEffect("b", 9));
    EXPECT_EQ(list.fAt(1), list.fAt(1));
    // Indexes outside 0 to count minus 1 give nullptr.
    EXPECT_EQ(list.fAt(2), nullptr);
    EXPECT_EQ(list.fAt(-1), nullptr);
  }
  // Destroying the list deletes every effect it holds, in the order they were added.
  EXPECT_EQ(log, (Strings{"a deleted", "b deleted"}));

  G_EFFECT_LIST list;
  list.fAdd(fEffect("c", 9));
  log.clear();
  list.fDeleteAll();
  EXPECT_EQ(log, Strings{"c deleted"});
  EXPECT_TRUE(list.fIsEmpty());
}

TEST_F(EffectList, RealEffectRunsItsStepsAndIsDeletedAfterItsLastHandler) {
  struct TARGET {
    int landed = 0;
  } cell;
  G_EFFECT_LIST list;
  auto* flight = new MRV_GF::G_EFFECT_T<TARGET*>;
  flight->fAddStepWithHandler(
      nullptr, [](void*, TARGET* t) { ++t->landed; }, &cell);
  // By the second pass the probe bot has been updated twice and the handler has run once; only
  // then is the effect deleted and the list left empty.
  flight->fAddBot(new PROBE_BOT(&log, "fly", 2));
  list.fAdd(flight);
  list.fUpdate();
  EXPECT_EQ(list.fCount(), 1);
  EXPECT_EQ(cell.landed, 0);
  list.fUpdate();
  EXPECT_EQ(cell.landed, 1);
  EXPECT_TRUE(list.fIsEmpty());
  EXPECT_EQ(log, (Strings{"fly", "fly", "fly deleted"}));
}

TEST_F(EffectList, HandlerThatEmptiesTheListEndsThePass) {
  // e1 finishes on its first update; the effect at `deleter` empties the list.
  struct CASE {
    int deleter;
    Strings pass;
  };
  // For deleter 2: e1 finishes and is deleted, then e2's hook deletes e0 and e2 and the pass stops
  // there.
  const CASE cases[] = {
      {0, {"e0", "e0 deleted", "e1 deleted", "e2 deleted"}},
      {1, {"e0", "e1", "e0 deleted", "e1 deleted", "e2 deleted"}},
      {2, {"e0", "e1", "e1 deleted", "e2", "e0 deleted", "e2 deleted"}},
  };
  for (const CASE& c : cases) {
    G_EFFECT_LIST list;
    STUB_EFFECT* effects[3] = {fEffect("e0", 9), fEffect("e1", 1), fEffect("e2", 9)};
    effects[c.deleter]->hook = [&list] { list.fDeleteAll(); };
    for (STUB_EFFECT* e : effects) list.fAdd(e);
    EXPECT_EQ(fPass(list), c.pass) << "deleter " << c.deleter;
    EXPECT_TRUE(list.fIsEmpty());
  }
}

TEST_F(EffectList, EffectsAddedByAHandlerRunInTheSamePass) {
  G_EFFECT_LIST list;
  STUB_EFFECT* launcher = fEffect("launcher", 1);
  // The spark added during the launcher's update is logged after "other", so the pass reaches
  // effects appended while it runs.
  launcher->hook = [this, &list] { list.fAdd(fEffect("spark", 9)); };
  list.fAdd(launcher);
  list.fAdd(fEffect("other", 9));
  EXPECT_EQ(fPass(list), (Strings{"launcher", "launcher deleted", "other", "spark"}));
  EXPECT_EQ(list.fCount(), 2);
}

TEST_F(EffectList, HandlerThatDestroysTheListLeavesThePassSafely) {
  auto* list = new G_EFFECT_LIST;
  STUB_EFFECT* first = fEffect("first", 9);
  first->hook = [&list] {
    delete list;
    list = nullptr;
  };
  list->fAdd(first);
  list->fAdd(fEffect("second", 9));
  // The test keeps its own pointer because the hook nulls list; the second effect is deleted with
  // the list and never updated.
  G_EFFECT_LIST* running = list;
  log.clear();
  running->fUpdate();
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(log, (Strings{"first", "first deleted", "second deleted"}));
}

TEST_F(EffectList, NestedPassFromAHandlerKeepsTheOuterPassRight) {
  G_EFFECT_LIST list;
  STUB_EFFECT* reentrant = fEffect("outer", 9);
  bool nested = false;
  reentrant->hook = [&] {
    if (nested) return;
    nested = true;
    list.fUpdate();  // finishes "quick" (before and after this effect) in the inner pass
  };
  list.fAdd(fEffect("quick0", 1));
  list.fAdd(fEffect("slow", 9));
  list.fAdd(reentrant);
  list.fAdd(fEffect("quick1", 2));
  // The outer pass: quick0 deleted, slow, outer -> inner pass over slow, outer,
  // quick1; back in the outer pass quick1 is updated a second time and ends.
  EXPECT_EQ(fPass(list), (Strings{"quick0", "quick0 deleted", "slow", "outer", "slow", "outer", "quick1",
                                  "quick1", "quick1 deleted"}));
  // Slow and outer are left once both quick effects have finished across the inner and outer
  // passes.
  EXPECT_EQ(list.fCount(), 2);
}

}  // namespace
