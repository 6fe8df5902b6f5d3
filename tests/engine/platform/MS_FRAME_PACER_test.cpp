#include "engine/platform/MS_FRAME_PACER.h"

#include <gtest/gtest.h>

using namespace MRV;
using std::chrono::microseconds;

namespace {

constexpr microseconds kPeriod(16667);

// A clock reading that many microseconds after a fixed origin.
MS_FRAME_PACER::Clock::time_point fAt(long long us) {
  return MS_FRAME_PACER::Clock::time_point(std::chrono::hours(1)) + microseconds(us);
}

}  // namespace

// Each row: when the frame is presented, and when it is due (its wait ends).
// Deadlines follow each other one period apart whatever the frames did, until
// a stall of more than four periods starts them from the late frame.
TEST(FramePacer, DeadlinesStayOnePeriodApartUntilALongStall) {
  const long long p = kPeriod.count();
  struct {
    const char* label;
    long long now;
    long long due;
  } frames[] = {
      {"the first frame anchors the grid", 0, 0},
      {"a frame drawn early waits for its deadline", 5000, p},
      {"so does the next", p + 3000, 2 * p},
      {"a frame 3 ms late presents at once", 3 * p + 3000, 3 * p},
      {"the following one keeps the grid", 3 * p + 3100, 4 * p},
      {"a deadline missed by half a period", 5 * p + p / 2, 5 * p},
      {"the next one is still on the grid", 5 * p + p / 2 + 10, 6 * p},
      {"a stall of five periods", 12 * p, 12 * p},
      {"the grid starts again from the stall", 12 * p + 100, 13 * p},
  };
  MS_FRAME_PACER pacer;
  for (const auto& f : frames) {
    EXPECT_EQ(pacer.fDue(fAt(f.now), kPeriod), fAt(f.due)) << f.label;
  }
}

// Sixty frames that each wake a little late still take one second in all.
TEST(FramePacer, LateWakeUpsDoNotAddUp) {
  MS_FRAME_PACER pacer;
  long long now = 0;
  MS_FRAME_PACER::Clock::time_point last{};
  for (int frame = 0; frame <= 60; ++frame) {
    MS_FRAME_PACER::Clock::time_point due = pacer.fDue(fAt(now), kPeriod);
    last = due > fAt(now) ? due : fAt(now);
    now = std::chrono::duration_cast<microseconds>(last - fAt(0)).count() + 400;  // each wake-up 0.4 ms late
  }
  EXPECT_LT(last - fAt(0), microseconds(1000000 + 500));
  EXPECT_GE(last - fAt(0), 60 * kPeriod);
}
