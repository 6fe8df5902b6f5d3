#pragma once

#include <chrono>

namespace MRV {

// Absolute present deadlines one refresh period apart. Each frame is due one
// period after the previous deadline (not after the previous present), so late
// wake-ups never add up and a late frame is caught up by the next one; only a
// stall of more than STALL_PERIODS periods starts the deadlines again from the
// present moment. Owned by the drawing device.
struct MS_FRAME_PACER {
  using Clock = std::chrono::steady_clock;
  static constexpr int STALL_PERIODS = 4;

  Clock::time_point next{};  // the coming deadline; unset before the first frame

  // The moment to wait for before this frame counts as presented (now or
  // earlier: no wait); the following deadline is set one period later.
  Clock::time_point fDue(Clock::time_point now, Clock::duration period);
};

}  // namespace MRV
