#pragma once

#include "engine/resources/cTextureMaker.h"

namespace MRV {
// The repository's texture maker over the current renderer (mcRENDERER).
// Without a renderer it makes nothing and knows no default texture.
class MC_RENDERER_TEXTURE_MAKER : public cTextureMaker {
 public:
  MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override;
  int fFreeTexture(MC_TEXTURE* texture) override;
  MC_TEXTURE* fGetDefaultTexture() override;
};

// The one maker over the current renderer, for the repository's owner to hand in.
cTextureMaker* fGetRendererTextureMaker();
}  // namespace MRV
