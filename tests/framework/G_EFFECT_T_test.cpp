/*
 * Exercises G_EFFECT_T over TARGET pointers as a queue of steps, each holding animators and an
 * optional handler that is called with the step's target once the step's last animator is done.
 * Each fUpdate advances only the front step; when that step empties, its handler runs and the step
 * is removed, so the next step starts on the following update. fUpdate answers true on the update
 * that finishes the last step, and false while steps remain or once none are left. Handlers and
 * PROBE_BOT animators write to one shared log, which each expectation compares in order. Other
 * cases cover G_EFFECT_BASE, which keeps its steps, and effects deleted during their own update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/G_EFFECT_T.h"
#include "support/EffectProbe.h"

using MRV_GF::G_EFFECT_BASE;
using MRV_GF::G_EFFECT_T;

namespace {

struct TARGET {
  std::string name;
};

// Records every handler call as "user:target" in the shared log.
struct RECORDER {
  std::string name;
  std::vector<std::string>* log;
  // Has the handler signature: user is the object passed first to fAddStepWithHandler, and a null
  // target logs "null".
  static void fOnStep(void* user, TARGET* target) {
    auto* self = static_cast<RECORDER*>(user);
    self->log->push_back(self->name + ":" + (target ? target->name : "null"));
  }
};

using EFFECT = G_EFFECT_T<TARGET*>;
using Strings = std::vector<std::string>;

struct EffectQueue : ::testing::Test {
  Strings log;
  TARGET cell{"cell"};
  TARGET bonus{"bonus"};
  RECORDER scene{"scene", &log};
  RECORDER counter{"counter", &log};

  // The effect the probe is added to takes ownership of it, as the "deleted" entries logged when
  // animators or effects go away show.
  PROBE_BOT* fBot(const char* name, int updates) { return new PROBE_BOT(&log, name, updates); }
  // Runs one update and returns what it logged and answered.
  Strings fFrame(G_EFFECT_BASE& effect, bool* finished = nullptr) {
    // Clearing first makes the returned log hold only this frame's entries.
    log.clear();
    const bool answer = effect.fUpdate();
    if (finished) *finished = answer;
    return log;
  }
};

// Three steps are built: scene's handler with a (2 updates) and b (1), a silent step with c, and
// counter's handler with d. The second fAddStep starts the silent step, so c goes there rather
// than into the first step.
TEST_F(EffectQueue, StepsRunOneAfterAnotherAndCallTheirHandlersInOrder) {
  EFFECT effect;
  effect.fAddStepWithHandler(&scene, &RECORDER::fOnStep, &cell);
  effect.fAddBot(fBot("a", 2));
  effect.fAddBot(fBot("b", 1));
  effect.fAddStep();  // silent
  effect.fAddBot(fBot("c", 1));
  effect.fAddStepWithHandler(&counter, &RECORDER::fOnStep, &bonus);
  effect.fAddBot(fBot("d", 1));
  ASSERT_EQ(effect.fGetStepCount(), 3);

  bool finished = true;
  EXPECT_EQ(fFrame(effect, &finished), (Strings{"a", "b", "b deleted"}));
  EXPECT_FALSE(finished);
  // The first step's last animator finishes: its handler runs in this frame
  // and the next step waits for the next frame.
  EXPECT_EQ(fFrame(effect, &finished), (Strings{"a", "a deleted", "scene:cell"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(effect.fGetStepCount(), 2);
  EXPECT_EQ(fFrame(effect, &finished), (Strings{"c", "c deleted"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(fFrame(effect, &finished), (Strings{"d", "d deleted", "counter:bonus"}));
  EXPECT_TRUE(finished);
  EXPECT_EQ(effect.fGetStepCount(), 0);
  // With the queue empty, an update logs nothing and reports false.
  EXPECT_EQ(fFrame(effect, &finished), Strings{});
  EXPECT_FALSE(finished) << "no step left: nothing to report";
}

// A step without animators finishes on its first update. Two such steps still need two updates,
// because each update handles only the front step.
TEST_F(EffectQueue, EmptyStepsFinishOnTheirFirstUpdate) {
  EFFECT none;
  EXPECT_FALSE(none.fUpdate());

  EFFECT single;
  single.fAddStepWithHandler(&scene, &RECORDER::fOnStep, &cell);
  bool finished = false;
  EXPECT_EQ(fFrame(single, &finished), Strings{"scene:cell"});
  EXPECT_TRUE(finished);

  EFFECT twoSilent;
  twoSilent.fAddStep();
  twoSilent.fAddStepWithHandler(nullptr, nullptr, &cell);  // a null callback is no handler
  EXPECT_EQ(fFrame(twoSilent, &finished), Strings{});
  EXPECT_FALSE(finished);
  EXPECT_EQ(fFrame(twoSilent, &finished), Strings{});
  EXPECT_TRUE(finished);
}

// The base returns true once its front step is empty but never removes that step, so later steps
// never run and the count stays at 2.
TEST_F(EffectQueue, BaseQueueReportsAnEmptyFrontStepAndKeepsIt) {
  G_EFFECT_BASE effect;
  EXPECT_FALSE(effect.fUpdate());
  effect.fAddStep();
  effect.fAddBot(fBot("a", 2));
  effect.fAddStep();
  effect.fAddBot(fBot("b", 1));
  EXPECT_FALSE(effect.fUpdate());
  EXPECT_TRUE(effect.fUpdate());
  EXPECT_TRUE(effect.fUpdate()) << "the base never removes a step";
  EXPECT_EQ(effect.fGetStepCount(), 2);
  EXPECT_EQ(log, (Strings{"a", "a", "a deleted"})) << "the second step never ran";
}

// A null animator is ignored and creates no step; a real one added before any step starts the
// first step.
TEST_F(EffectQueue, AnimatorWithoutAStepStartsOne) {
  EFFECT effect;
  effect.fAddBot(nullptr);
  EXPECT_EQ(effect.fGetStepCount(), 0);
  effect.fAddBot(fBot("a", 1));
  EXPECT_EQ(effect.fGetStepCount(), 1);
  EXPECT_EQ(effect.fGetFrontBotCount(), 1);
  EXPECT_TRUE(effect.fUpdate());
}

// Deletion frees the animators of every step, not just the front one, and runs no handler. The log
// is sorted because the order of freeing is not checked.
TEST_F(EffectQueue, DeletingARunningEffectFreesItsAnimatorsButNotItsTargets) {
  auto* effect = new EFFECT;
  effect->fAddStepWithHandler(&scene, &RECORDER::fOnStep, &cell);
  effect->fAddBot(fBot("a", 5));
  effect->fAddStepWithHandler(&scene, &RECORDER::fOnStep, &bonus);
  effect->fAddBot(fBot("b", 5));
  effect->fAddBot(fBot("c", 5));
  EXPECT_FALSE(effect->fUpdate());
  log.clear();
  delete effect;
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Strings{"a deleted", "b deleted", "c deleted"})) << "no handler runs on deletion";
  EXPECT_EQ(cell.name, "cell");
}

// A handler that reacts by adding another step to the effect it belongs to.
struct EXTENDER {
  EFFECT* effect;
  std::vector<std::string>* log;
  int extensions;
  static void fOnStep(void* user, TARGET* target) {
    auto* self = static_cast<EXTENDER*>(user);
    self->log->push_back("extend:" + target->name);
    // Because of the post-decrement, the first call compares 1 and adds a step, and the second
    // compares 0 and stops, so exactly one step is added.
    if (self->extensions-- <= 0) return;
    self->effect->fAddStepWithHandler(self, &EXTENDER::fOnStep, target);
    self->effect->fAddBot(new PROBE_BOT(self->log, "more", 1));
  }
};

TEST_F(EffectQueue, HandlerMayAddStepsToItsOwnEffect) {
  EFFECT effect;
  EXTENDER extender{&effect, &log, 1};
  effect.fAddStepWithHandler(&extender, &EXTENDER::fOnStep, &cell);
  bool finished = true;
  EXPECT_EQ(fFrame(effect, &finished), Strings{"extend:cell"});
  EXPECT_FALSE(finished) << "the added step keeps the effect running";
  EXPECT_EQ(fFrame(effect, &finished), (Strings{"more", "more deleted", "extend:cell"}));
  EXPECT_TRUE(finished);
}

// A handler or completion delegate that deletes the effect it runs in, as an
// owner emptying its effect list would. Run under AddressSanitizer this
// fails on any touch of the freed effect.
struct DELETER {
  EFFECT* effect;
  std::vector<std::string>* log;
  static void fOnStep(void* user, TARGET*) {
    auto* self = static_cast<DELETER*>(user);
    // Frees the effect while its own update is still running.
    delete self->effect;
    self->effect = nullptr;
    self->log->push_back("deleted effect");
  }
};

TEST_F(EffectQueue, HandlerMayDeleteItsOwnEffect) {
  DELETER deleter{new EFFECT, &log};
  deleter.effect->fAddStepWithHandler(&deleter, &DELETER::fOnStep, &cell);
  deleter.effect->fAddBot(fBot("a", 1));
  deleter.effect->fAddStep();
  deleter.effect->fAddBot(fBot("b", 3));
  // When a finishes, the handler deletes the effect. That frees b without updating it, so "b
  // deleted" is logged before the handler logs "deleted effect".
  EXPECT_TRUE(deleter.effect->fUpdate()) << "an effect deleted under its update reports finished";
  EXPECT_EQ(deleter.effect, nullptr);
  EXPECT_EQ(log, (Strings{"a", "a deleted", "b deleted", "deleted effect"}));
}

TEST_F(EffectQueue, AnimatorMayDeleteTheEffectWhileItsStepUpdates) {
  const std::vector<std::function<G_EFFECT_BASE*()>> makers = {[] { return new G_EFFECT_BASE; },
                                                               [] { return new EFFECT; }};
  for (const auto& make : makers) {
    log.clear();
    G_EFFECT_BASE* effect = make();
    effect->fAddStep();
    PROBE_BOT* first = fBot("first", 3);
    // Captures effect by reference so the update can null the loop's pointer.
    first->onUpdate = [&effect] {
      delete effect;
      effect = nullptr;
    };
    effect->fAddBot(first);
    effect->fAddBot(fBot("second", 3));
    // Keeps a copy of the pointer for the call, since effect is nulled during the update.
    G_EFFECT_BASE* running = effect;
    EXPECT_TRUE(running->fUpdate());
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(log, (Strings{"first", "first deleted", "second deleted"}))
        << "the second animator is not visited";
  }
}

}  // namespace
