/*
 * Reads the time from the source tests set, else from the steady clock; the atomic pointer lets a
 * source change while other threads read time.
 */
#include "engine/platform/MR_CLOCK.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace MRV {

namespace {
std::atomic<MT_CLOCK_SOURCE> gClockSource{nullptr};

unsigned fSteadyMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // Only the low bits unsigned holds remain: with 32 bits, 2^32 + 5 ms reads as 5.
  return static_cast<unsigned>(static_cast<std::uint64_t>(ms));
}
}  // namespace

unsigned fGetMilliseconds() {
  const MT_CLOCK_SOURCE source = gClockSource.load(std::memory_order_acquire);
  return source != nullptr ? source() : fSteadyMilliseconds();
}

void fSetClockSource(MT_CLOCK_SOURCE source) { gClockSource.store(source, std::memory_order_release); }

}  // namespace MRV
