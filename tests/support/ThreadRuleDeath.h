#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <thread>

// Expects `call`, made on a thread of its own, to stop the program with the
// message of a broken thread rule (engine/core/MR_THREAD_RULE.h). The death
// test runs the case again in a new process, not in a fork of this one,
// whose threads a fork would not take along.
inline void fExpectStopsOnAnotherThread(const std::function<void()>& call, const char* what) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        std::thread other(call);
        other.join();
      },
      "other than the one that owns")
      << what;
}
