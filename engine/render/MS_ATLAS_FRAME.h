#pragma once

#include "engine/render/MC_TEXTURE.h"

namespace MRV {

// One picture of a texture atlas as the sprite and atlas code describe it: its
// texture, pixel size and texture-coordinate rectangle; rotated frames are
// stored turned by a quarter in the texture. Quads read it; they do not keep it.
struct MS_ATLAS_FRAME {
  MC_TEXTURE* texture = nullptr;
  float width = 0;
  float height = 0;
  float topV = 0;
  float rightU = 1;
  float leftU = 0;
  float bottomV = 1;
  bool rotated = false;

  // The whole of a texture as one frame (none: no texture, no size).
  static MS_ATLAS_FRAME fWhole(MC_TEXTURE* texture) {
    MS_ATLAS_FRAME whole;
    whole.texture = texture;
    if (texture) {
      whole.width = static_cast<float>(texture->fGetSize().x);
      whole.height = static_cast<float>(texture->fGetSize().y);
    }
    return whole;
  }
};

}  // namespace MRV
