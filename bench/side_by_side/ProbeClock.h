#pragma once

// The clocks both sides of the side-by-side benchmark read: process CPU time,
// and the monotonic clock against the start the script passes in BENCH_T0_NS.
#include <time.h>

#include <cstdlib>

namespace bench {

inline double fClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Milliseconds since the script started this process; -1 without BENCH_T0_NS.
inline double fMsSinceExec() {
  const char* t0 = std::getenv("BENCH_T0_NS");
  if (t0 == nullptr) return -1.0;
  return fClockMs(CLOCK_MONOTONIC) - static_cast<double>(std::strtoll(t0, nullptr, 10)) / 1.0e6;
}

}  // namespace bench
