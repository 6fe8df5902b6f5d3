/*
 * Prints which call ran on a thread that does not own its state, then aborts the process.
 */
#include "engine/core/MR_THREAD_RULE.h"

#include <cstdio>
#include <cstdlib>

namespace MRV {

void fStopOnWrongThread(const char* call) {
  std::fprintf(stderr, "%s was called on a thread other than the one that owns its state\n", call);
  std::fflush(stderr);
  std::abort();
}

}  // namespace MRV
