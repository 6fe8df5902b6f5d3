/*
 * Converts pixel positions to texture coordinates and uploads pixels through the current device,
 * noting afterwards whether all uploaded pixels are opaque.
 */
#include "engine/render/MC_TEXTURE.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/MC_RENDERER.h"

namespace MRV {

float MC_TEXTURE::fPixelToU(int x) const {
  // A zero size gives 0 rather than dividing by zero; with width 256, x 128 gives 0.5.
  return mSize.x != 0 ? static_cast<float>(x) / static_cast<float>(mSize.x) : 0.0f;
}

float MC_TEXTURE::fPixelToV(int y) const {
  return mSize.y != 0 ? static_cast<float>(y) / static_cast<float>(mSize.y) : 0.0f;
}

bool MC_TEXTURE::fSetPixels(const void* pixels) {
  MC_DEVICE* device = MC_RENDERER::fGetCurrentDevice();
  if (!device || !mTexture || !pixels) return false;
  if (device->fFillTexture(mTexture, pixels) != DEV_OK) return false;
  // Noted only after the device accepted the pixels, so a failed upload keeps the old answer.
  fNoteOpacity(pixels);
  return true;
}

void MC_TEXTURE::fNoteOpacity(const void* pixels) {
  const auto* argb = static_cast<const uint32_t*>(pixels);
  const size_t count = static_cast<size_t>(mSize.x) * static_cast<size_t>(mSize.y);
  // Opaque means an alpha byte of 0xff in all width × height pixels; null pixels or a zero size
  // gives false.
  mOpaque =
      argb && count > 0 && std::all_of(argb, argb + count, [](uint32_t p) { return (p >> 24) == 0xffu; });
}

}  // namespace MRV
