/*
 * Shows a picture at its anchor and answers button passes with a down or up event when the pointer
 * is inside its hit rectangle. The per-frame update keeps returning the event record while its
 * type is not GE_NONE.
 */
#include "engine/gui/MC_GUI_IMAGE.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_IMAGE::MC_GUI_IMAGE(int id, const std::string& textureName) : MT_GUI_PICTURE(textureName, id) {
  mKind = GK_IMAGE;
}

MC_GUI_IMAGE::MC_GUI_IMAGE(int id, MC_TEXTURE* texture) : MC_GUI_IMAGE(id, std::string()) {
  fBuild(MS_ATLAS_FRAME::fWhole(texture));
}

MC_GUI_IMAGE::~MC_GUI_IMAGE() = default;

void MC_GUI_IMAGE::fBuild(const MS_ATLAS_FRAME& picture) {
  mBuilt = true;
  mSprite.reset(fGuiNewSprite(picture, mTransform));
  mHitArea =
      std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, mSprite->fGetWidth(), mSprite->fGetHeight());
  mSprite->fSetHotSpot(mHotSpot, 0.0f, 0.0f);
}

void MC_GUI_IMAGE::fSetTexture(const std::string& textureName) {
  if (!mSprite) {
    mTextureName = textureName;
    return;
  }
  mBuilt = false;
  fReleaseResources();
  mTextureName = textureName;
  fAcquireResources();
}

void MC_GUI_IMAGE::fResetSprite(MC_TEXTURE* texture) {
  if (!mSprite) return;
  // Stays on the control's transform, so the picture keeps its place.
  mSprite->fInitFromTexture(texture, mTransform);
  mSprite->fSetHotSpot(mHotSpot, 0.0f, 0.0f);
  // Only the rectangle's size follows the new texture; it stays on the control's transform.
  mHitArea->fSetWidth(mSprite->fGetWidth());
  mHitArea->fSetHeight(mSprite->fGetHeight());
}

MS_GUI_EVENT* MC_GUI_IMAGE::fUpdate() { return mEvent.type != GE_NONE ? &mEvent : nullptr; }

MS_GUI_EVENT* MC_GUI_IMAGE::fButtonPass(int type) {
  if (!mHitArea) return nullptr;
  // Both passes share this test: the given type is reported only with the pointer inside,
  // otherwise GE_NONE, which stops the update from returning the record.
  return fReport(fPointerIn(mHitArea.get()) ? type : GE_NONE);
}

MS_GUI_EVENT* MC_GUI_IMAGE::fButtonUp() { return fButtonPass(GE_UP); }

MS_GUI_EVENT* MC_GUI_IMAGE::fButtonDown() { return fButtonPass(GE_DOWN); }

void MC_GUI_IMAGE::fSetSize(int width, int height) {
  if (mSprite) mSprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace MRV
