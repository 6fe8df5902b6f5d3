/*
 * Forwards each texture request to the current renderer, answering null or RC_FAIL while there is
 * none; fGetRendererTextureMaker hands out one shared instance.
 */
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"

#include "engine/core/MR_RESULTS.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV {
MC_TEXTURE* MC_RENDERER_TEXTURE_MAKER::fLoadTextureFromMemory(const void* data, int size) {
  return mcRENDERER ? mcRENDERER->fLoadTextureFromMemory(data, size) : nullptr;
}

int MC_RENDERER_TEXTURE_MAKER::fFreeTexture(MC_TEXTURE* texture) {
  return mcRENDERER ? mcRENDERER->fFreeTexture(texture) : RC_FAIL;
}

MC_TEXTURE* MC_RENDERER_TEXTURE_MAKER::fGetDefaultTexture() {
  return mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr;
}

cTextureMaker* fGetRendererTextureMaker() {
  // Made once, on the first call; every call returns the same address.
  static MC_RENDERER_TEXTURE_MAKER maker;
  return &maker;
}
}  // namespace MRV
