/*
 * Supplies the default makers: a texture maker kept in a function-local static, and the sound
 * system's own maker.
 */
#include "engine/resources/MR_DEFAULT_MAKERS.h"

#include "engine/resources/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace MRV {
cTextureMaker* fGetDefaultTextureMaker() {
  static MC_RENDERER_TEXTURE_MAKER maker;
  return &maker;
}

cSoundMaker* fGetDefaultSoundMaker() { return fGetSoundSystemMaker(); }
}  // namespace MRV
