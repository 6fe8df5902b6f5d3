#pragma once

namespace MRV {

// Scoped hold of the engine's global lock: the sound list and every OpenAL call
// are made under it, on the main thread, the loader's worker and the sound thread.
// The lock is recursive for its owner, so a sound may stop itself from inside an
// update pass that already holds it.
class MS_SOUND_LOCK {
 public:
  MS_SOUND_LOCK();
  ~MS_SOUND_LOCK();
  MS_SOUND_LOCK(const MS_SOUND_LOCK&) = delete;
  MS_SOUND_LOCK& operator=(const MS_SOUND_LOCK&) = delete;
};

// Seconds of the last update step (stand-in until the frame timer provides it).
extern float gFrameStep;

// The frame step the sound thread counts start delays with (seconds).
float fSoundFrameStep();

}  // namespace MRV
