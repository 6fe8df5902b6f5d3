/*
 * Defines the shared frame step and the tick that turns the clock's advance since the last tick
 * into a clamped step in seconds.
 */
#include "engine/platform/MC_TIMER.h"

#include "engine/platform/MR_CLOCK.h"

namespace MRV {

std::atomic<float> gFrameStep{0.0f};
MC_TIMER* mcTIMER = nullptr;

MC_TIMER::MC_TIMER() { start = current = last = fGetMilliseconds(); }

float MC_TIMER::fTick() {
  const unsigned now = fGetMilliseconds();
  current = now;
  const unsigned elapsed = now - last;  // unsigned: a clock wrap still gives the true difference
  stepMs = static_cast<int>(elapsed);
  step = static_cast<float>(elapsed) / 1000.0f;
  last = now;
  // A zero largestStep turns clamping off; with 0.1, a 250 ms gap gives step 0.1, stepMs 100, and
  // total grows by 0.1.
  if (largestStep != 0.0f && step > largestStep) {
    step = largestStep;
    stepMs = static_cast<int>(largestStep * 1000.0f);
  }
  if (output != nullptr) {
    output->store(step, std::memory_order_relaxed);
  }
  total += step;
  return step;
}

float MC_TIMER::fGetClockSeconds() const { return static_cast<float>(current) / 1000.0f; }

}  // namespace MRV
