#include "engine/sound/MS_SOUND_LOCK.h"

#include <mutex>

namespace MRV {

namespace {
std::recursive_mutex& fStandInLock() {
  static std::recursive_mutex lock;
  return lock;
}
}  // namespace

float gFrameStep = 0.0f;

MS_SOUND_LOCK::MS_SOUND_LOCK() {
  if (!fStandInLock().try_lock()) fStandInLock().lock();
}

MS_SOUND_LOCK::~MS_SOUND_LOCK() { fStandInLock().unlock(); }

float fSoundFrameStep() { return gFrameStep; }

}  // namespace MRV
