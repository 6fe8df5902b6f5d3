#pragma once

#include <mutex>

namespace MRV {

// A lock that its owner may take again while holding it (the sound error check
// stops a sound while the sound update holds the global lock). Each fLock is
// matched by one fUnlock.
struct MS_CRITICAL_SECTION {
  std::recursive_mutex mutex;
};

// The process-wide lock around the sound list and every OpenAL call, shared by
// the main thread and the sound thread. Ready before main runs.
extern MS_CRITICAL_SECTION gGlobalLock;

// The lock is ready once constructed; kept for the callers that initialise
// their own critical section explicitly.
void fInitLock(MS_CRITICAL_SECTION* section);

// Tries first, so an uncontended lock never blocks; waits when that fails.
void fLock(MS_CRITICAL_SECTION* section);

// Releases one level of ownership; returns 0.
int fUnlock(MS_CRITICAL_SECTION* section);

// Nothing to release: the lock is freed with its owner.
void fDestroyLock(MS_CRITICAL_SECTION* section);

}  // namespace MRV
