/*
 * Moves a named sprite between its repository texture and the default texture, taking or giving
 * back one reference each time.
 */
#include "engine/gui/MR_GUI_SPRITE_TEXTURES.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

void fGuiRebindSprite(MC_QUAD* sprite, const std::string& name) {
  if (sprite && !name.empty()) sprite->fSetTexture(fGuiAcquireTexture(name));
}

bool fGuiReleaseSprite(MC_QUAD* sprite, const std::string& name) {
  if (!sprite || name.empty() || sprite->fGetTexture() == fGuiDefaultTexture()) return false;
  fGuiReleaseTexture(sprite->fGetTexture());
  sprite->fSetTexture(fGuiDefaultTexture());
  return true;
}

}  // namespace MRV
