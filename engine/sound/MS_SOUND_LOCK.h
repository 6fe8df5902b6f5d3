#pragma once

namespace MRV {

// Scoped hold of the engine's global lock (gGlobalLock): the sound list and every
// OpenAL call are made under it, on the main thread, the loader's worker and the
// sound thread. The lock is recursive for its owner, so a sound may stop itself from
// inside an update pass that already holds it. Code outside the sound system that
// calls OpenAL on a sound's source (the sound groups' gain) holds one as well.
class MS_SOUND_LOCK {
 public:
  MS_SOUND_LOCK();
  ~MS_SOUND_LOCK();
  MS_SOUND_LOCK(const MS_SOUND_LOCK&) = delete;
  MS_SOUND_LOCK& operator=(const MS_SOUND_LOCK&) = delete;
};

// The frame step the sound thread counts start delays with (seconds).
float fSoundFrameStep();

}  // namespace MRV
