#pragma once

#include <thread>

namespace MRV {

// Objects whose state only one thread may touch (the GL device, the frame
// recorder) say so at their calls through fRequireThread. Builds that check
// threads (those with the tests, the sanitizers' builds and debug builds)
// stop the program at a call made on another thread, naming the call; the
// game built to be played skips the check.

// True in a build that checks threads.
bool fChecksThreads();

// Stops the program, in a build that checks threads, when `call` runs on a
// thread other than `owner`.
void fRequireThread(std::thread::id owner, const char* call);

}  // namespace MRV
