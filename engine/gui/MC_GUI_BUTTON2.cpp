/*
 * Runs a two-cell push button: cell 0 shows it normal and cell 1 pressed. The per-frame update
 * drives the whole press by testing the hit area and the left button's edges itself. A press fires
 * the down delegate and reports a down event, and its end fires the up delegate and reports an up
 * event.
 */
#include "engine/gui/MC_GUI_BUTTON2.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_BUTTON2::MC_GUI_BUTTON2(int id, const std::string& textureName) : MT_GUI_PICTURE(textureName, id) {
  mKind = GK_BUTTON;
}

MC_GUI_BUTTON2::MC_GUI_BUTTON2(int id, MC_TEXTURE* texture) : MC_GUI_BUTTON2(id, std::string()) {
  fBuild(MS_ATLAS_FRAME::fWhole(texture));
}

MC_GUI_BUTTON2::~MC_GUI_BUTTON2() = default;

void MC_GUI_BUTTON2::fBuild(const MS_ATLAS_FRAME& picture) {
  if (mBuilt) return;
  mBuilt = true;
  mSprite.reset(fGuiNewSprite(picture, mTransform));
  // Whole pixels of one cell: the texture's width divided as an integer.
  const int width = static_cast<int>(mSprite->fGetWidth()) / CELL_COUNT;
  mSprite->fSetSize(static_cast<float>(width), static_cast<float>(static_cast<int>(mSprite->fGetHeight())));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  // The button starts on the normal cell. The hit rectangle is made after the resize, so it covers
  // one cell.
  mSprite->fSetGridFrame(CELL_COUNT, 1, 0, false);
  mHitArea =
      std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, mSprite->fGetWidth(), mSprite->fGetHeight());
}

void MC_GUI_BUTTON2::fPress() {
  mState = STATE_PRESSED;
  fFire(mDownDelegate);
  mSprite->fSetGridFrame(CELL_COUNT, 1, 1, false);
  mEvent.type = GE_DOWN;
}

void MC_GUI_BUTTON2::fRelease() {
  mState = STATE_NORMAL;
  fFire(mUpDelegate);
  mSprite->fSetGridFrame(CELL_COUNT, 1, 0, false);
  mEvent.type = GE_UP;
}

MS_GUI_EVENT* MC_GUI_BUTTON2::fUpdate() {
  // This is cleared at the start of every frame, so a down or up stands only for the frame in
  // which it happened.
  mEvent.type = GE_NONE;
  if (!mSprite) return nullptr;
  const bool inside = fPointerIn(mHitArea.get());
  if (mState == STATE_NORMAL) {
    if (inside && fKeyPressed(1)) fPress();
  } else if (mState == STATE_PRESSED) {
    // Leaving with the button held ends the press as a click at once.
    if (!inside || fKeyReleased(1)) fRelease();
  }
  return fReport(mEvent.type);
}

}  // namespace MRV
