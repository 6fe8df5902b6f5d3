// A draw's check of the thread rule, compiled by tests/CMakeLists.txt twice,
// optimised as the game is: once as the game built to be played compiles it
// (no thread checks) and once as the builds that check threads do. The test
// thread_rule_cost reads what each object calls.
#if defined(THREAD_RULE_PROBE_OFF)
#undef NONOGRAM_THREAD_CHECKS
#elif !defined(NONOGRAM_THREAD_CHECKS)
#define NONOGRAM_THREAD_CHECKS
#endif

#include "engine/core/MR_THREAD_RULE.h"

void fProbeDraw(std::thread::id owner) { MRV::fRequireThread(owner, "a draw"); }
