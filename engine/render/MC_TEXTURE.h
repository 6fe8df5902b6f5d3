#pragma once

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_DEVICE_TEXTURE.h"

namespace MRV {

// A texture the renderer made: the device texture and the pixel size of the
// image it was made from. The renderer owns it (its registry, or the default
// texture); callers keep the pointer until they free it through the renderer.
class MC_TEXTURE {
 public:
  MC_TEXTURE() = default;
  MC_TEXTURE(MC_DEVICE_TEXTURE* texture, MS_POINT2I size) : mTexture(texture), mSize(size) {}

  MC_DEVICE_TEXTURE* fGetTexture() const { return mTexture; }
  const MS_POINT2I& fGetSize() const { return mSize; }
  float fPixelToU(int x) const;
  float fPixelToV(int y) const;
  // Copies width * height * 4 bytes of A8R8G8B8 pixels (rows top first, no
  // padding) into the texture; true on success. Any thread may call it.
  bool fSetPixels(const void* pixels);
  // Every pixel of the last pixels set is fully opaque: drawn in opaque
  // colours, the texture covers what lies under it, so it needs no blending.
  bool fIsOpaque() const { return mOpaque; }
  // Notes whether the pixels just given to the device are all opaque.
  void fNoteOpacity(const void* pixels);

 private:
  MC_DEVICE_TEXTURE* mTexture = nullptr;
  MS_POINT2I mSize;
  bool mOpaque = false;
};

}  // namespace MRV
