/*
 * Draws into the screen, or shows a kept copy of an earlier drawing, depending on the caller's
 * state value, the renderer's reset count and whether the renderer can still show the kept layer.
 */
#include "engine/objects/G_KEPT_LAYER.h"

#include "engine/render/MC_RENDERER.h"

namespace MRV_GF {

G_KEPT_LAYER::~G_KEPT_LAYER() { fRelease(); }

void G_KEPT_LAYER::fRelease() {
  if (mLayer != nullptr && MRV::mcRENDERER != nullptr) MRV::mcRENDERER->fFreeRenderTarget(mLayer);
  mLayer = nullptr;
  mValid = false;
}

void G_KEPT_LAYER::fDraw(uint64_t state, bool keep, const std::function<void()>& draw) {
  MRV::MC_RENDERER* renderer = MRV::mcRENDERER;
  if (renderer == nullptr) return;
  // The copy is shown only when it was kept, the state matches, no device reset has happened
  // since, and showing succeeds.
  if (mValid && state == mState && mResets == renderer->fGetResetCount() && renderer->fShowLayer(mLayer) == 1)
    return;
  draw();
  if (keep && mLayer == nullptr) mLayer = renderer->fCreateLayer();
  // Stays invalid when keep is false or keeping fails, so the next frame draws again.
  mValid = keep && mLayer != nullptr && renderer->fKeepLayer(mLayer) == 1;
  mState = state;
  mResets = renderer->fGetResetCount();
}

}  // namespace MRV_GF
