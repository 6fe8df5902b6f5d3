#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Looks every 10 ms until the condition holds; false once the deadline has
// passed. The default deadline is long enough for a machine busy with builds:
// a test waits for what it needs, never for a fixed time.
inline bool fWaitUntil(const std::function<bool()>& condition, double seconds = 120.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
