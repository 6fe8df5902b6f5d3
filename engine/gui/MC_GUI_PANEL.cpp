/*
 * Implements the panel, whose public constructors all go through the private one that passes a
 * kind and picture name to the picture base. fBuild makes the sprite centred on the control's
 * transform, takes its size and makes the hit area. fSetSize later stretches that sprite and
 * refits the area. fSetTextureAndFit swaps the texture and then resizes through fSetSize.
 */
#include "engine/gui/MC_GUI_PANEL.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_PANEL::MC_GUI_PANEL(int id, int kind, const std::string& textureName)
    : MT_GUI_PICTURE(textureName, id, kind, true) {}

MC_GUI_PANEL::MC_GUI_PANEL(int id) : MC_GUI_PANEL(id, GK_OBJECT, std::string()) {}

MC_GUI_PANEL::MC_GUI_PANEL(int id, const std::string& textureName)
    : MC_GUI_PANEL(id, GK_PANEL, textureName) {}

MC_GUI_PANEL::MC_GUI_PANEL(int id, MC_TEXTURE* texture) : MC_GUI_PANEL(id, GK_OBJECT, std::string()) {
  // Built here at once, from the whole texture.
  fBuild(MS_ATLAS_FRAME::fWhole(texture));
}

MC_GUI_PANEL::~MC_GUI_PANEL() = default;

void MC_GUI_PANEL::fBuild(const MS_ATLAS_FRAME& picture) {
  mBuilt = true;
  mSprite.reset(fGuiNewSprite(picture, mTransform));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  // The picture's own size replaces any size set before.
  mWidth = static_cast<int>(mSprite->fGetWidth());
  mHeight = static_cast<int>(mSprite->fGetHeight());
  fMakeHitArea();
}

void MC_GUI_PANEL::fSetSize(int width, int height) {
  mWidth = width;
  mHeight = height;
  if (mSprite) {
    mSprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    // Set again after the resize, so the hot spot follows the new size.
    mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  }
  fFitHitArea();
}

void MC_GUI_PANEL::fSetTextureAndFit(MC_TEXTURE* texture) {
  // Does nothing before the build or for a null texture.
  if (!mSprite || !texture) return;
  mSprite->fSetTexture(texture);
  fSetSize(texture->fGetSize().x, texture->fGetSize().y);
}

}  // namespace MRV
