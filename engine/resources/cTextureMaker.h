#pragma once

namespace MRV {
class MC_TEXTURE;

// What the repository needs of the renderer to turn image bytes into
// textures. The renderer's adapter is installed by default; tests may put
// their own in its place.
class cTextureMaker {
 public:
  virtual ~cTextureMaker() = default;
  // A texture from image file bytes; the default texture when they do not decode.
  virtual MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) = 0;
  // Frees a texture made here; the default texture is refused.
  virtual int fFreeTexture(MC_TEXTURE* texture) = 0;
  virtual MC_TEXTURE* fGetDefaultTexture() = 0;
};
}  // namespace MRV
