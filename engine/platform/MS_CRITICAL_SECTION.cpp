/*
 * Plain wrappers around a recursive mutex; setting up and tearing down need no work.
 */
#include "engine/platform/MS_CRITICAL_SECTION.h"

namespace MRV {

MS_CRITICAL_SECTION gGlobalLock;

void fInitLock(MS_CRITICAL_SECTION*) {}

void fLock(MS_CRITICAL_SECTION* section) {
  // A recursive try_lock also succeeds for the thread that already holds it.
  if (!section->mutex.try_lock()) {
    section->mutex.lock();
  }
}

int fUnlock(MS_CRITICAL_SECTION* section) {
  section->mutex.unlock();
  return 0;
}

void fDestroyLock(MS_CRITICAL_SECTION*) {}

}  // namespace MRV
