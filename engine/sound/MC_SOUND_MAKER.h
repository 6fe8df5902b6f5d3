#pragma once

#include "engine/resources/cSoundMaker.h"

namespace MRV {

// The repository's way to the sound system: makes and destroys sounds through the
// current sound system (mcSOUND). Without a sound system there are no sounds.
class MC_SOUND_MAKER : public cSoundMaker {
 public:
  MC_SOUND* fCreateSound(const void* data, long size, int option, bool isStatic) override;
  int fDestroySound(MC_SOUND* sound) override;
};

// The one maker over the current sound system, for the repository to install.
cSoundMaker* fGetSoundSystemMaker();

}  // namespace MRV
