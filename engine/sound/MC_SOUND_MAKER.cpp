/*
 * Passes the repository's requests to make and destroy sounds on to the current sound system,
 * answering null or RC_FAIL when there is none; fGetSoundSystemMaker returns one function-local
 * static maker.
 */
#include "engine/sound/MC_SOUND_MAKER.h"

#include "engine/core/MR_RESULTS.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"

namespace MRV {

MC_SOUND* MC_SOUND_MAKER::fCreateSound(const void* data, long size, int option, bool isStatic) {
  return mcSOUND ? mcSOUND->fCreateSound(data, size, option, isStatic) : nullptr;
}

int MC_SOUND_MAKER::fDestroySound(MC_SOUND* sound) {
  return mcSOUND ? mcSOUND->fDestroySound(sound) : RC_FAIL;
}

cSoundMaker* fGetSoundSystemMaker() {
  static MC_SOUND_MAKER maker;
  return &maker;
}

}  // namespace MRV
