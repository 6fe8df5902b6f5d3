#pragma once

// The measured loop of the side-by-side comparators: frames paced at 60 a
// second as the game paces them, settled first, then process CPU, main-thread
// CPU and presented frames a second printed as "name value" lines.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "bench/side_by_side/ProbeClock.h"

namespace bench {

inline void fRunPacedLoop(const std::function<void()>& frame) {
  constexpr int kSettleFrames = 60;
  constexpr int kMeasuredFrames = 240;
  const auto period = std::chrono::nanoseconds(1000000000LL / 60);
  auto due = std::chrono::steady_clock::now();
  double cpuStart = 0.0, mainStart = 0.0, wallStart = 0.0;
  for (int index = 0; index < kSettleFrames + kMeasuredFrames; ++index) {
    if (index == kSettleFrames) {
      cpuStart = fClockMs(CLOCK_PROCESS_CPUTIME_ID);
      mainStart = fClockMs(CLOCK_THREAD_CPUTIME_ID);
      wallStart = fClockMs(CLOCK_MONOTONIC);
    }
    frame();
    due += period;
    std::this_thread::sleep_until(due);
  }
  std::printf("idle_cpu_ms_per_frame %.4f\n",
              (fClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / kMeasuredFrames);
  std::printf("idle_main_ms_per_frame %.4f\n",
              (fClockMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / kMeasuredFrames);
  std::printf("idle_presented_fps %.4f\n",
              kMeasuredFrames * 1000.0 / (fClockMs(CLOCK_MONOTONIC) - wallStart));
}

}  // namespace bench
