#include "engine/gui/MC_SIMPLE_BUTTON5.h"

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_INPUT.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_SIMPLE_BUTTON5::MC_SIMPLE_BUTTON5(MC_TEXTURE* texture, MS_TRANSFORM3* transform, int hitType, float width,
                                     float height) {
  fInit(texture, transform, hitType, width, height);
}

MC_SIMPLE_BUTTON5::~MC_SIMPLE_BUTTON5() {
  mSprite.reset();
  if (mOwnsTransform) delete mTransform;
}

void MC_SIMPLE_BUTTON5::fInit(MC_TEXTURE* texture, MS_TRANSFORM3* transform, int hitType, float width,
                              float height) {
  mState = 0;
  // A transform made by an earlier set-up goes once the sprite no longer uses it.
  mSprite.reset();
  if (mOwnsTransform) delete mTransform;
  mOwnsTransform = transform == nullptr;
  mTransform = transform ? transform : new MS_TRANSFORM3();
  mSprite.reset(fGuiNewSprite(texture, mTransform));
  const float cellWidth = mSprite->fGetWidth() * 0.2f;
  const float textureHeight = mSprite->fGetHeight();
  if (hitType == HA_CIRCLE && height == 0.0f) height = width;
  const float shownWidth = width != 0.0f ? width : cellWidth;
  const float shownHeight = height != 0.0f ? height : textureHeight;
  mHitArea = std::make_unique<MS_HIT_AREA>(hitType, mTransform, shownWidth, shownHeight);
  // A circle's first size is its radius: half the width.
  if (hitType == HA_CIRCLE) mHitArea->fSetRadius(shownWidth / 2.0f);
  mDelegates = MS_SIMPLE_DELEGATES();
  mSprite->fSetSize(static_cast<float>(static_cast<int>(shownWidth)),
                    static_cast<float>(static_cast<int>(shownHeight)));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fShowCell(mState);
  mPointerX = &fGuiInputPointer().x;
  mPointerY = &fGuiInputPointer().y;
  mPressed.fClear();
}

void MC_SIMPLE_BUTTON5::fReset() {
  mState = 0;
  fShowCell(0);
}

MC_TEXTURE* MC_SIMPLE_BUTTON5::fGetTexture() const { return mSprite->fGetTexture(); }

bool MC_SIMPLE_BUTTON5::fInside() const {
  return mHitArea->fIsInside(static_cast<float>(*mPointerX), static_cast<float>(*mPointerY));
}

void MC_SIMPLE_BUTTON5::fShowCell(int cell) { mSprite->fSetGridFrame(CELL_COUNT, 1, cell, false); }

void MC_SIMPLE_BUTTON5::fLeave() {
  mState = 0;
  mPressed.fClear();
  fInvokeDelegate(mDelegates.leave);
}

int MC_SIMPLE_BUTTON5::fUpdate() {
  const bool inside = fInside();
  switch (mState) {
    case 0:
      return fUpdateNormal(inside);
    case 1:
      return fUpdateHovered(inside);
    case 2:
      return fUpdatePressed(inside);
    default:
      return 0;
  }
}

// The cell is left as it is here; it follows at the next call.
int MC_SIMPLE_BUTTON5::fUpdateNormal(bool inside) {
  if (!inside) return 0;
  mState = 1;
  fInvokeDelegate(mDelegates.enter);
  if (!fGuiInputKeyPressed(1)) return mState;
  mState = 2;
  mPressed.left = true;
  fInvokeDelegate(mDelegates.press);
  return mState;
}

int MC_SIMPLE_BUTTON5::fUpdateHovered(bool inside) {
  if (!inside) {
    fLeave();
  } else if (mPressed.fTakePresses(mDelegates.press)) {
    mState = 2;
  }
  fShowCell(mState);
  return 0;
}

// A press is cancelled without a click when the pointer leaves. When both
// buttons were pressed, the first release ends the press without a delegate.
int MC_SIMPLE_BUTTON5::fUpdatePressed(bool inside) {
  if (!inside) fLeave();
  MS_DELEGATE* delegate = nullptr;
  if (!mPressed.fTakeRelease(mDelegates.click, mDelegates.rightClick, delegate)) {
    fShowCell(mState);
    return 0;
  }
  mState = 1;
  fShowCell(1);
  fInvokeDelegate(delegate);
  return RESULT_RELEASED;
}

}  // namespace MRV
