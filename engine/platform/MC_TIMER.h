#pragma once

#include <atomic>

namespace MRV {

// Duration of the current update step in seconds. The main thread's frame
// timer writes it once per executed update; animators, particles and GUI timers
// read it, and the sound thread reads it for its start delays, hence atomic.
extern std::atomic<float> gFrameStep;

// Frame timer: measures the time between ticks on the millisecond clock and
// publishes each step, clamped to a largest step, to its output. The engine's
// frame timer (mcTIMER, owned by the application service) writes gFrameStep;
// the service keeps a second one of its own with no output and no clamp.
class MC_TIMER {
 public:
  std::atomic<float>* output = nullptr;  // receives every step; may be null
  unsigned start = 0;                    // clock at construction, ms
  unsigned current = 0;                  // clock at the last tick, ms
  unsigned last = 0;                     // reference for the next step, ms
  float total = 0.0f;                    // sum of all (clamped) steps, s
  float step = 0.0f;                     // the last (clamped) step, s
  float largestStep = 0.0f;              // 0 = no clamp, s
  int stepMs = 0;                        // the last step, ms (clamped when clamping applied)

  MC_TIMER();

  // Measures from the previous tick (the first from construction) and
  // returns the step in seconds.
  float fTick();

  // The clock value of the last tick, in seconds.
  float fGetClockSeconds() const;
};

extern MC_TIMER* mcTIMER;

}  // namespace MRV
