/*
 * Checks MC_TIMER against a clock that the test moves by hand, installed through fSetClockSource.
 * Each fixture test starts the clock at 0 and puts -1 in gFrameStep as a marker. The cases show
 * how fTick works. It turns the milliseconds since the last tick into seconds. It clamps that step
 * to largestStep unless largestStep is 0. It adds the step to total and writes it to output only
 * when output is set.
 */
#include "engine/platform/MC_TIMER.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/MR_CLOCK.h"

namespace {

using namespace MRV;

// A clock the test moves by hand.
unsigned gFakeNow = 0;
unsigned fFakeClock() { return gFakeNow; }

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFakeNow = 0;
    fSetClockSource(fFakeClock);
    // -1 is a value no tick writes, so TimerWithoutOutputLeavesFrameStepAlone can tell that
    // gFrameStep was never touched.
    gFrameStep.store(-1.0f);
  }
  // Puts the real clock back, so later tests that read fGetMilliseconds see real time.
  void TearDown() override { fSetClockSource(nullptr); }
};

TEST_F(TimerTest, ConstructionReadsTheClockAndStartsAtZero) {
  gFakeNow = 5000;
  MC_TIMER timer;
  EXPECT_EQ(timer.start, 5000u);
  EXPECT_EQ(timer.current, 5000u);
  EXPECT_EQ(timer.last, 5000u);
  EXPECT_EQ(timer.output, nullptr);
  EXPECT_EQ(timer.total, 0.0f);
  EXPECT_EQ(timer.step, 0.0f);
  EXPECT_EQ(timer.largestStep, 0.0f);
  EXPECT_EQ(timer.stepMs, 0);
}

// largestStep of 0 turns clamping off; step is in seconds and stepMs is in whole milliseconds.
struct TickCase {
  const char* label;
  float largestStep;
  unsigned startMs;
  unsigned tickMs;
  float step;
  int stepMs;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.label; }

class TimerTick : public TimerTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TimerTick, FirstTickMeasuresFromConstructionAndClamps) {
  const TickCase& c = GetParam();
  gFakeNow = c.startMs;
  MC_TIMER timer;
  timer.largestStep = c.largestStep;
  timer.output = &gFrameStep;
  gFakeNow = c.tickMs;

  EXPECT_FLOAT_EQ(timer.fTick(), c.step);
  EXPECT_FLOAT_EQ(timer.step, c.step);
  EXPECT_EQ(timer.stepMs, c.stepMs);
  EXPECT_FLOAT_EQ(timer.total, c.step);
  EXPECT_FLOAT_EQ(gFrameStep.load(), c.step);
  EXPECT_EQ(timer.current, c.tickMs);
  EXPECT_EQ(timer.last, c.tickMs);
  EXPECT_EQ(timer.start, c.startMs);
}

// For example, 1100 - 1000 = 100 ms is 0.1 s, which is above 1/30, so step becomes 1/30 and stepMs
// the truncated 33. In the wrap case, 0x64 - 0xFFFFFF00 is 356 in unsigned arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTick,
    ::testing::Values(TickCase{"noClampOnTwoSecondStall", 0.0f, 1000, 3000, 2.0f, 2000},
                      TickCase{"clampHundredMsToThirtieth", 1.0f / 30.0f, 1000, 1100, 1.0f / 30.0f, 33},
                      TickCase{"stepBelowLimitKept", 1.0f / 30.0f, 1000, 1016, 0.016f, 16},
                      TickCase{"clampedMsFollowLargestStep", 0.1f, 1000, 1250, 0.1f, 100},
                      TickCase{"zeroStep", 1.0f / 30.0f, 700, 700, 0.0f, 0},
                      // The clock wraps after 2^32 ms; the unsigned difference stays small.
                      TickCase{"clockWrapGivesTrueDifference", 0.0f, 0xFFFFFF00u, 0x64u, 0.356f, 356}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TimerTest, TotalSumsClampedStepsAndReferenceMovesOn) {
  MC_TIMER timer;
  timer.largestStep = 1.0f / 30.0f;
  const unsigned ticks[] = {10, 110, 120, 2120};
  // The gaps are 10, 100, 10 and 2000 ms, so only the second and fourth steps are clamped.
  const float steps[] = {0.010f, 1.0f / 30.0f, 0.010f, 1.0f / 30.0f};
  float expectedTotal = 0.0f;
  for (int i = 0; i < 4; ++i) {
    gFakeNow = ticks[i];
    EXPECT_FLOAT_EQ(timer.fTick(), steps[i]) << "tick " << i;
    expectedTotal += steps[i];
    EXPECT_FLOAT_EQ(timer.total, expectedTotal) << "tick " << i;
  }
  // 2120 ms since the clock's 0 gives 2.12, which is the raw elapsed time and not the clamped
  // total.
  EXPECT_FLOAT_EQ(timer.fGetClockSeconds(), 2.12f);
}

TEST_F(TimerTest, TimerWithoutOutputLeavesFrameStepAlone) {
  MC_TIMER timer;
  // The timer is left at its default largestStep of 0, so 40 ms passes through unclamped.
  gFakeNow = 40;
  EXPECT_FLOAT_EQ(timer.fTick(), 0.04f);
  EXPECT_EQ(gFrameStep.load(), -1.0f);
}

TEST(Clock, RealClockRisesAtLeastBySleptTime) {
  const unsigned before = fGetMilliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const unsigned elapsed = fGetMilliseconds() - before;
  EXPECT_GE(elapsed, 20u);
  // The upper bound catches a reading that wrapped or jumped.
  EXPECT_LT(elapsed, 60000u);
}

TEST(Clock, SourceCanBeSetAndRestored) {
  fSetClockSource([]() { return 123u; });
  EXPECT_EQ(fGetMilliseconds(), 123u);
  fSetClockSource(nullptr);
  EXPECT_NE(fGetMilliseconds(), 123u);
}

}  // namespace
