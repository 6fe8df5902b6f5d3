#include "engine/gui/MC_GUI_CHECKBOX5.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_CHECKBOX5::MC_GUI_CHECKBOX5(int id, const std::string& textureName, MC_TEXTURE* texture, bool buildNow)
    : MT_GUI_PICTURE(textureName, id) {
  mKind = GK_CHECKBOX;
  if (buildNow) fBuild(MS_ATLAS_FRAME::fWhole(texture));
}

MC_GUI_CHECKBOX5::MC_GUI_CHECKBOX5(int id)
    : MC_GUI_CHECKBOX5(id, std::string(), fGuiDefaultTexture(), true) {}

MC_GUI_CHECKBOX5::MC_GUI_CHECKBOX5(int id, const std::string& textureName)
    : MC_GUI_CHECKBOX5(id, textureName, nullptr, false) {}

MC_GUI_CHECKBOX5::MC_GUI_CHECKBOX5(int id, MC_TEXTURE* texture)
    : MC_GUI_CHECKBOX5(id, std::string(), texture, true) {}

MC_GUI_CHECKBOX5::~MC_GUI_CHECKBOX5() = default;

void MC_GUI_CHECKBOX5::fBuild(const MS_ATLAS_FRAME& picture) {
  if (mBuilt) return;
  mBuilt = true;
  mSprite.reset(fGuiNewSprite(picture, mTransform));
  // One cell of the strip: cut to whole pixels for the picture, not for the
  // hit rectangle.
  const float cellWidth = mSprite->fGetWidth() * 0.2f;
  const float height = mSprite->fGetHeight();
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, cellWidth, height);
  mSprite->fSetSize(static_cast<float>(static_cast<int>(cellWidth)),
                    static_cast<float>(static_cast<int>(height)));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fShowCell(mState);
}

void MC_GUI_CHECKBOX5::fShowCell(int cell) {
  if (mSprite) mSprite->fSetGridFrame(CELL_COUNT, 1, cell, false);
}

MS_GUI_EVENT* MC_GUI_CHECKBOX5::fPointerMove() {
  mEvent.type = GE_NONE;
  const bool inside = fPointerIn(mHitArea.get());
  int type = GE_NONE;
  if (inside && mState == CS_ON) {
    mHoverWhileOn = true;
  } else if (inside && mState == CS_OFF) {
    // Back over the box with its press still held, it is pressed again.
    mState = mPressed ? CS_PRESSED : CS_HOVERED;
    fFire(mEnterDelegate);
    type = GE_ENTER;
    mFocused = true;
  } else if (!inside) {
    // Leaving keeps a press held: the box looks unpressed until the pointer
    // comes back, and a release away from it changes nothing.
    if (mState == CS_HOVERED || mState == CS_PRESSED) type = GE_LEAVE;
    fLeave();
  }
  fShowCell(mState);
  return fReport(type);
}

void MC_GUI_CHECKBOX5::fLeave() {
  mHoverWhileOn = false;
  if (mState == CS_HOVERED || mState == CS_PRESSED) {
    mState = CS_OFF;
    fFire(mLeaveDelegate);
    mFocused = false;
  }
  fShowCell(mState);
}

// A box holding no press keeps its look.
void MC_GUI_CHECKBOX5::fCancelPress() {
  if (!mPressed) return;
  mPressed = false;
  fLeave();
}

MS_GUI_EVENT* MC_GUI_CHECKBOX5::fButtonDown() {
  mEvent.type = GE_NONE;
  // The pass does not ask which button or key went down: the game routes
  // key presses here too, and a key over a hovered box acts like a click.
  if (mState == CS_HOVERED) {
    if (!mFocused) return nullptr;
    mPressed = true;
    mState = CS_PRESSED;
  } else if (mState == CS_ON && mHoverWhileOn) {
    mPressed = true;
  } else {
    return nullptr;
  }
  fFire(mDownDelegate);
  return fReport(GE_DOWN);
}

// Any release ends a held press; it toggles the box only over it.
MS_GUI_EVENT* MC_GUI_CHECKBOX5::fButtonUp() {
  mEvent.type = GE_NONE;
  if (!mPressed) return nullptr;
  const bool over = fPointerIn(mHitArea.get());
  if (over && mState == CS_ON) {
    // Off now under the pointer: hovered as if just entered, so the next
    // press where the pointer rests turns it on again.
    mState = CS_HOVERED;
    mFocused = true;
  } else if (over && mState == CS_PRESSED) {
    mState = CS_ON;
  } else {
    // Released away from the box (with or without a move telling it that
    // the pointer had left), or the value was set meanwhile: no change.
    fCancelPress();
    return nullptr;
  }
  mPressed = false;
  fShowCell(mState);
  fFire(mUpDelegate);
  return fReport(GE_UP);
}

void MC_GUI_CHECKBOX5::fDraw() {
  if (!mSprite) return;
  if (mState == CS_ON) {
    fShowCell(mHoverWhileOn ? (mPressed ? CS_PRESSED : CS_HOVERED) : CS_OFF);
    mSprite->fDrawWorld();
    fShowCell(CS_ON);
  }
  mSprite->fDrawWorld();
}

void MC_GUI_CHECKBOX5::fSetSize(int width, int height) {
  if (!mSprite) return;
  mSprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mHitArea->fSetWidth(static_cast<float>(width));
  mHitArea->fSetHeight(static_cast<float>(height));
}

void MC_GUI_CHECKBOX5::fSetChecked(bool checked, bool /*immediate*/) {
  mState = checked ? CS_ON : CS_OFF;
  fShowCell(mState);
}

}  // namespace MRV
