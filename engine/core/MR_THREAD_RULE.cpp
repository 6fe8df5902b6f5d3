#include "engine/core/MR_THREAD_RULE.h"

#include <cstdio>
#include <cstdlib>

namespace MRV {

#if defined(NONOGRAM_THREAD_CHECKS)
bool fChecksThreads() { return true; }

void fRequireThread(std::thread::id owner, const char* call) {
  if (std::this_thread::get_id() == owner) return;
  std::fprintf(stderr, "%s was called on a thread other than the one that owns its state\n", call);
  std::fflush(stderr);
  std::abort();
}
#else
bool fChecksThreads() { return false; }

void fRequireThread(std::thread::id, const char*) {}
#endif

}  // namespace MRV
