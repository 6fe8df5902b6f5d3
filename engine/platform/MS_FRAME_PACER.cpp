/*
 * Hands out present deadlines spaced one period apart.
 */
#include "engine/platform/MS_FRAME_PACER.h"

namespace MRV {

MS_FRAME_PACER::Clock::time_point MS_FRAME_PACER::fDue(Clock::time_point now, Clock::duration period) {
  // Restarts from now when unset or over four periods late: with 16 ms periods, 70 ms behind
  // restarts.
  if (next == Clock::time_point{} || now - next > STALL_PERIODS * period) next = now;
  Clock::time_point due = next;
  next += period;
  return due;
}

}  // namespace MRV
