/*
 * Builds sounds for the repository: each is loaded from the given bytes and returned only on
 * RC_OK, otherwise deleted and null returned.
 */
#include "tests/fuzz/support/DecodingSoundMaker.h"

#include "engine/core/MR_RESULTS.h"
#include "engine/sound/MC_SOUND.h"

MRV::MC_SOUND* DecodingSoundMaker::fCreateSound(const void* data, long size, int option, bool isStatic) {
  auto* sound = new MRV::MC_SOUND;
  if (sound->fLoad(data, size, option, isStatic) == MRV::RC_OK) return sound;
  delete sound;
  return nullptr;
}

int DecodingSoundMaker::fDestroySound(MRV::MC_SOUND* sound) {
  delete sound;
  return 1;
}
