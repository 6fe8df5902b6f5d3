/*
 * Draws a progress bar from one texture split into two halves: the background shows the left half
 * centred on the control, and the fill shows the right half cropped to the fraction. fBuild runs
 * once, either from the texture constructor or at the first fAcquireResources from the stored
 * name. After that, fRefresh resizes and re-anchors the fill from mFraction, and fSetSize re-lays
 * the background before refreshing. Later acquisitions and releases rebind only the background and
 * copy its texture onto the fill.
 */
#include "engine/gui/MC_GUI_PROGRESS_BAR.h"

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_PROGRESS_BAR::MC_GUI_PROGRESS_BAR(int id, const std::string& textureName)
    : MC_BASEPROGRESS(id), mTextureName(textureName) {
  mKind = GK_PROGRESS_BAR;
}

MC_GUI_PROGRESS_BAR::MC_GUI_PROGRESS_BAR(int id, MC_TEXTURE* texture)
    : MC_GUI_PROGRESS_BAR(id, std::string()) {
  fBuild(texture);
}

MC_GUI_PROGRESS_BAR::~MC_GUI_PROGRESS_BAR() { delete mFilledDelegate; }

void MC_GUI_PROGRESS_BAR::fSetRotation(float angle) { mTransform->rotation.z = angle; }

void MC_GUI_PROGRESS_BAR::fBuild(MC_TEXTURE* texture) {
  mBuilt = true;
  mBackground.reset(fGuiNewSprite(texture, mTransform));
  const float textureHeight = mBackground->fGetHeight();
  // Each half is one grid frame, so the bar is half the texture wide; a 200x20 texture gives a
  // 100x20 bar. This overwrites any size stored by an earlier fSetSize.
  mWidth = static_cast<int>(mBackground->fGetWidth() * 0.5f);
  mHeight = static_cast<int>(textureHeight);
  mBackground->fSetSize(static_cast<float>(mWidth), textureHeight);
  mBackground->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mBackground->fSetGridFrame(HALVES, 1, 0, false);
  // The fill hangs on a transform of its own below the bar's, so its pivot
  // can sit on the empty half's left edge.
  mFill.reset(fGuiNewSprite(texture, nullptr));
  mFill->fGetTransform()->parent = mTransform;
  mFill->fSetSize(0.0f, static_cast<float>(mHeight));
  mFill->fSetGridFrame(HALVES, 1, 1, false);
}

void MC_GUI_PROGRESS_BAR::fRefresh() {
  if (!mBuilt) return;
  const float width = static_cast<float>(mWidth);
  // The width is cut to whole pixels and the u range matches it, so the texels are not stretched;
  // width 100 and fraction 0.37 give 37 pixels and u from 0.5 to 0.685.
  mFill->fSetSize(static_cast<float>(static_cast<int>(width * mFraction)), static_cast<float>(mHeight));
  mFill->fSetUv(0.5f, 0.0f, 0.5f + 0.5f * mFraction, 1.0f);
  // A middle-left pivot pushed half the bar width keeps the fill's left edge on the background's
  // left edge, whatever the fill width.
  mFill->fSetHotSpot(HS_ML, width * 0.5f, 0.0f);
  fApplyFilledRule(mFilledDelegate, mArmed);
}

void MC_GUI_PROGRESS_BAR::fDraw() {
  if (!mBuilt) return;
  mBackground->fDrawWorld();
  mFill->fDrawWorld();
}

void MC_GUI_PROGRESS_BAR::fSetSize(int width, int height) {
  mWidth = width;
  mHeight = height;
  // Before building, the size is only stored.
  if (!mBuilt) return;
  mBackground->fSetSize(static_cast<float>(width), static_cast<float>(height));
  mBackground->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fRefresh();
}

void MC_GUI_PROGRESS_BAR::fAcquireResources() {
  if (!mBuilt) {
    fBuild(fGuiTextureForName(mTextureName));
    return;
  }
  // Both halves show one texture, taken with one reference.
  fGuiBindSprite(mBackground.get(), mTextureName);
  // The fill takes the background's texture instead of binding again, so the name holds one
  // reference.
  mFill->fSetTexture(mBackground->fGetTexture());
}

void MC_GUI_PROGRESS_BAR::fReleaseResources() {
  // Nothing is bound before fBuild has made the sprites.
  if (!mFill) return;
  fGuiUnbindSprite(mBackground.get(), mTextureName);
  mFill->fSetTexture(mBackground->fGetTexture());
}

}  // namespace MRV
