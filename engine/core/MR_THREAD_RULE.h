#pragma once

#include <thread>

namespace MRV {

// Objects whose state only one thread may touch (the GL device, the frame
// recorder) say so at their calls through fRequireThread. Builds that check
// threads (those with the tests, the sanitizers' builds and debug builds)
// stop the program at a call made on another thread, naming the call; in the
// game built to be played the check compiles to nothing, so a draw pays
// nothing for it.
//
// NONOGRAM_THREAD_CHECKS is defined for the whole build or not at all (the
// top CMakeLists.txt), so every file sees the same rule. The rule's two forms
// live in namespaces of their own all the same: a file built the other way
// would call a function of another name, never a second body of this one.

// Stops the program, naming the call made on the wrong thread. Out of line:
// only a broken rule reaches it.
[[noreturn]] void fStopOnWrongThread(const char* call);

#if defined(NONOGRAM_THREAD_CHECKS)
inline namespace thread_checks_on {

// True in a build that checks threads.
constexpr bool fChecksThreads() { return true; }

// Stops the program when `call` runs on a thread other than `owner`.
inline void fRequireThread(std::thread::id owner, const char* call) {
  if (std::this_thread::get_id() != owner) fStopOnWrongThread(call);
}

}  // namespace thread_checks_on
#else
inline namespace thread_checks_off {

constexpr bool fChecksThreads() { return false; }

inline void fRequireThread(std::thread::id, const char*) {}

}  // namespace thread_checks_off
#endif

}  // namespace MRV
