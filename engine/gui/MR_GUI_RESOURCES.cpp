/*
 * Resolves GUI picture names through the repository and renderer globals, with the default texture
 * as a fallback that never counts as a reference.
 */
#include "engine/gui/MR_GUI_RESOURCES.h"

#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MR_ATLAS_FRAME.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

MC_TEXTURE* fGuiDefaultTexture() { return mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr; }

MC_TEXTURE* fGuiAcquireTexture(const std::string& name) {
  MC_TEXTURE* texture = mcREPOSITORY ? mcREPOSITORY->fGetTexture(name) : nullptr;
  // A repository miss yields the default texture, which fGuiReleaseTexture later ignores, so
  // releasing it does nothing.
  return texture ? texture : fGuiDefaultTexture();
}

MS_ATLAS_FRAME fGuiAcquireFrame(const std::string& name) {
  MS_ATLAS_FRAME frame;
  // An atlas frame is tried first; only after that is the name looked up as a texture of its own.
  if (fTakeAtlasFrame(name, frame)) return frame;
  return MS_ATLAS_FRAME::fWhole(fGuiAcquireTexture(name));
}

void fGuiReleaseTexture(MC_TEXTURE* texture) {
  if (!texture || texture == fGuiDefaultTexture() || !mcREPOSITORY) return;
  mcREPOSITORY->fReleaseTexture(texture);
}

MC_TEXTURE* fGuiTextureForName(const std::string& name) {
  return name.empty() ? fGuiDefaultTexture() : fGuiAcquireTexture(name);
}

MS_ATLAS_FRAME fGuiFrameForName(const std::string& name) {
  return name.empty() ? MS_ATLAS_FRAME::fWhole(fGuiDefaultTexture()) : fGuiAcquireFrame(name);
}

MC_QUAD* fGuiNewSprite(const MS_ATLAS_FRAME& frame, MS_TRANSFORM3* transform) {
  auto* sprite = new MC_QUAD();
  if (frame.texture) {
    sprite->fInitFromFrame(&frame, transform);
  } else {
    sprite->fSetTransform(transform);
  }
  return sprite;
}

MC_QUAD* fGuiNewSprite(MC_TEXTURE* texture, MS_TRANSFORM3* transform) {
  return fGuiNewSprite(MS_ATLAS_FRAME::fWhole(texture), transform);
}

void fGuiBindSprite(MC_QUAD* sprite, const std::string& name) {
  if (!sprite || name.empty()) return;
  const MS_ATLAS_FRAME frame = fGuiAcquireFrame(name);
  sprite->fRebindFrame(&frame);
}

void fGuiUnbindSprite(MC_QUAD* sprite, const std::string& name) {
  // The name is only checked for emptiness; the texture given back is whatever the sprite shows at
  // that moment.
  if (!sprite || name.empty()) return;
  fGuiReleaseTexture(sprite->fGetTexture());
  sprite->fSetTexture(fGuiDefaultTexture());
}

}  // namespace MRV
