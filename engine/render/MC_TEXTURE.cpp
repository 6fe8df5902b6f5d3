#include "engine/render/MC_TEXTURE.h"

#include "engine/render/MC_RENDERER.h"

namespace MRV {

float MC_TEXTURE::fPixelToU(int x) const {
  return mSize.x != 0 ? static_cast<float>(x) / static_cast<float>(mSize.x) : 0.0f;
}

float MC_TEXTURE::fPixelToV(int y) const {
  return mSize.y != 0 ? static_cast<float>(y) / static_cast<float>(mSize.y) : 0.0f;
}

bool MC_TEXTURE::fSetPixels(const void* pixels) {
  MC_DEVICE* device = MC_RENDERER::fGetCurrentDevice();
  if (!device || !mTexture || !pixels) return false;
  return device->fFillTexture(mTexture, pixels) == DEV_OK;
}

}  // namespace MRV
