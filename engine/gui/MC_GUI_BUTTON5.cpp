#include "engine/gui/MC_GUI_BUTTON5.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_BUTTON5::MC_GUI_BUTTON5(int id) : MC_GUI_BUTTON5(id, std::string()) {}

MC_GUI_BUTTON5::MC_GUI_BUTTON5(int id, const std::string& textureName) : MT_GUI_PICTURE(textureName, id) {
  mKind = GK_BUTTON;
}

MC_GUI_BUTTON5::MC_GUI_BUTTON5(int id, MC_TEXTURE* texture) : MC_GUI_BUTTON5(id, std::string()) {
  fBuild(MS_ATLAS_FRAME::fWhole(texture));
}

MC_GUI_BUTTON5::~MC_GUI_BUTTON5() = default;

void MC_GUI_BUTTON5::fBuild(const MS_ATLAS_FRAME& picture) {
  mBuilt = true;
  mSprite.reset(fGuiNewSprite(picture, mTransform));
  // One cell of the strip: a fifth of the width, cut to whole pixels for the
  // picture but not for the hit rectangle.
  const float cellWidth = mSprite->fGetWidth() * 0.2f;
  const float height = mSprite->fGetHeight();
  mSprite->fSetGridFrame(CELL_COUNT, 1, mState, false);
  mSprite->fSetSize(static_cast<float>(static_cast<int>(cellWidth)),
                    static_cast<float>(static_cast<int>(height)));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, cellWidth, height);
}

void MC_GUI_BUTTON5::fShowCell(int cell) {
  if (mSprite) mSprite->fSetGridFrame(CELL_COUNT, 1, cell, false);
}

void MC_GUI_BUTTON5::fShowState(int state) {
  mState = state;
  fShowCell(state);
}

void MC_GUI_BUTTON5::fEnable() { fShowState(BS_NORMAL); }
void MC_GUI_BUTTON5::fDisable() { fShowState(BS_DISABLED); }
void MC_GUI_BUTTON5::fSelect() { fShowState(BS_SELECTED); }

MS_GUI_EVENT* MC_GUI_BUTTON5::fPointerMove() {
  mEvent.type = GE_NONE;
  if (!mHitArea) return nullptr;
  const bool inside = fPointerIn(mHitArea.get());
  if (inside && mState == BS_NORMAL) {
    // Back over the button with its press still held, it is pressed again.
    mState = mArmed ? BS_PRESSED : BS_HOVER;
    fFire(mEnterDelegate);
    mEvent.type = GE_ENTER;
    mFocused = true;
  } else if (!inside && (mState == BS_HOVER || mState == BS_PRESSED)) {
    // Leaving keeps a press held: the button looks normal until the pointer
    // comes back, and a release away from it does nothing.
    fLeave();
    mEvent.type = GE_LEAVE;
  }
  fShowCell(mState);
  return fReport(mEvent.type);
}

void MC_GUI_BUTTON5::fLeave() {
  fShowState(BS_NORMAL);
  fFire(mLeaveDelegate);
  mFocused = false;
}

// As if the pointer had left and the button had been let go: the button is
// normal again, and no release completes the press. A button holding no
// press keeps its look.
void MC_GUI_BUTTON5::fCancelPress() {
  if (!mArmed) return;
  mArmed = false;
  if (mState == BS_HOVER || mState == BS_PRESSED) fLeave();
}

MS_GUI_EVENT* MC_GUI_BUTTON5::fButtonDown() {
  mEvent.type = GE_NONE;
  if (!mHitArea) return nullptr;
  if (mFocused && mState == BS_HOVER && fKeyPressed(1)) {
    mArmed = true;
    mState = BS_PRESSED;
    fFire(mDownDelegate);
    mEvent.type = GE_DOWN;
  }
  fShowCell(mState);
  return fReport(mEvent.type);
}

// The left button's release ends a held press; it clicks only over the
// button, pressed and focused.
MS_GUI_EVENT* MC_GUI_BUTTON5::fButtonUp() {
  mEvent.type = GE_NONE;
  if (!mHitArea || !mArmed || !fKeyReleased(1)) return nullptr;
  if (!(mFocused && mState == BS_PRESSED && fPointerIn(mHitArea.get()))) {
    fCancelPress();
    return nullptr;
  }
  mArmed = false;
  // Released over the button it hovers again, but the normal cell stays on
  // show until the next pointer move.
  fShowState(BS_NORMAL);
  mState = BS_HOVER;
  fFire(mUpDelegate);
  return fReport(GE_UP);
}

}  // namespace MRV
