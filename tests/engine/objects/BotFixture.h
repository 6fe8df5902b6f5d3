#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/MC_BASE.h"
#include "engine/platform/MC_TIMER.h"

// Drives animators the way an object list does: set the global frame step,
// send update messages, watch the completion delegate.
struct BOT_FIXTURE : ::testing::Test {
  // Counts completion calls and remembers what they received.
  struct COMPLETION {
    int calls = 0;
    void* target = nullptr;
    void* argument = reinterpret_cast<void*>(1);
    MRV::MS_DELEGATE delegate{&COMPLETION::fHit, "done", this};
    static int fHit(void* target, void* argument) {
      auto* self = static_cast<COMPLETION*>(target);
      ++self->calls;
      self->target = target;
      self->argument = argument;
      return 0;
    }
  };

  COMPLETION done;

  static void fSetStep(float dt) { MRV::gFrameStep = dt; }

  static int fUpdate(MRV::MC_BASE& bot) { return bot.fMessage(MRV::MSG_UPDATE, 0, 0, 0, nullptr); }

  // n updates; the answers in order.
  static std::vector<int> fUpdates(MRV::MC_BASE& bot, int n) {
    std::vector<int> answers;
    for (int i = 0; i < n; ++i) answers.push_back(fUpdate(bot));
    return answers;
  }

  void fWatch(MRV::MC_BASE& bot) { bot.fMessage(MRV::MSG_SET_DELEGATE, 0, 0, 0, &done.delegate); }

  static MRV::MS_TRANSFORM3 fAt(float x, float y, float z = 0.0f) {
    MRV::MS_TRANSFORM3 t;
    t.position = {x, y, z};
    return t;
  }

  void TearDown() override { MRV::gFrameStep = 0.0f; }
};

#define EXPECT_VEC3_NEAR(v, ex, ey, ez, tol) \
  do {                                       \
    EXPECT_NEAR((v).x, (ex), (tol));         \
    EXPECT_NEAR((v).y, (ey), (tol));         \
    EXPECT_NEAR((v).z, (ez), (tol));         \
  } while (0)
