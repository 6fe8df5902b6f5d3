#include "engine/gui/MR_GUI_RESOURCES.h"

#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

MC_TEXTURE* fGuiDefaultTexture() { return mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr; }

MC_TEXTURE* fGuiAcquireTexture(const std::string& name) {
  MC_TEXTURE* texture = mcREPOSITORY ? mcREPOSITORY->fGetTexture(name) : nullptr;
  return texture ? texture : fGuiDefaultTexture();
}

void fGuiReleaseTexture(MC_TEXTURE* texture) {
  if (!texture || texture == fGuiDefaultTexture() || !mcREPOSITORY) return;
  mcREPOSITORY->fReleaseTexture(texture);
}

MC_TEXTURE* fGuiTextureForName(const std::string& name) {
  return name.empty() ? fGuiDefaultTexture() : fGuiAcquireTexture(name);
}

MC_QUAD* fGuiNewSprite(MC_TEXTURE* texture, MS_TRANSFORM3* transform) {
  auto* sprite = new MC_QUAD();
  if (texture) {
    sprite->fInitFromTexture(texture, transform);
  } else {
    sprite->fSetTransform(transform);
  }
  return sprite;
}

void fGuiBindSprite(MC_QUAD* sprite, const std::string& name) {
  if (sprite && !name.empty()) sprite->fSetTexture(fGuiAcquireTexture(name));
}

void fGuiUnbindSprite(MC_QUAD* sprite, const std::string& name) {
  if (!sprite || name.empty()) return;
  fGuiReleaseTexture(sprite->fGetTexture());
  sprite->fSetTexture(fGuiDefaultTexture());
}

}  // namespace MRV
