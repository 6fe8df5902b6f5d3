/*
 * Each MS_SOUND_LOCK holds gGlobalLock while it lives; fSoundFrameStep reads the frame step with a
 * relaxed atomic load.
 */
#include "engine/sound/MS_SOUND_LOCK.h"

#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MS_CRITICAL_SECTION.h"

namespace MRV {

MS_SOUND_LOCK::MS_SOUND_LOCK() { fLock(&gGlobalLock); }

MS_SOUND_LOCK::~MS_SOUND_LOCK() { fUnlock(&gGlobalLock); }

float fSoundFrameStep() { return gFrameStep.load(std::memory_order_relaxed); }

}  // namespace MRV
