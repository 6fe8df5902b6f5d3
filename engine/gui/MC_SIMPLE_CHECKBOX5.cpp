/*
 * Runs a four-state toggle (off, hovered, pressed, on) once a frame against the shared pointer and
 * the button pair's press and release edges. fUpdate dispatches on the state and fires the
 * delegates on entering, leaving, pressing and releasing. fDraw relies on the cell fUpdate left
 * and, when on, layers two cells.
 */
#include "engine/gui/MC_SIMPLE_CHECKBOX5.h"

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_INPUT.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

namespace {
constexpr int OFF = 0;
constexpr int HOVERED = 1;
constexpr int PRESSED = 2;
constexpr int ON = 3;
}  // namespace

MC_SIMPLE_CHECKBOX5::MC_SIMPLE_CHECKBOX5(MC_TEXTURE* texture)
    : mTransform(std::make_unique<MS_TRANSFORM3>()) {
  mSprite.reset(fGuiNewSprite(texture, mTransform.get()));
  // The strip holds five cells side by side, so one cell is a fifth of the texture width; the hit
  // area covers one cell and the sprite is cut to whole pixels.
  const float cellWidth = mSprite->fGetWidth() * 0.2f;
  const float height = mSprite->fGetHeight();
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform.get(), cellWidth, height);
  mSprite->fSetSize(static_cast<float>(static_cast<int>(cellWidth)),
                    static_cast<float>(static_cast<int>(height)));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fShowCell(mState);
  mPointerX = &fGuiInputPointer().x;
  mPointerY = &fGuiInputPointer().y;
}

// The sprite goes before the transform it stands on.
MC_SIMPLE_CHECKBOX5::~MC_SIMPLE_CHECKBOX5() { mSprite.reset(); }

bool MC_SIMPLE_CHECKBOX5::fInside() const {
  return mHitArea->fIsInside(static_cast<float>(*mPointerX), static_cast<float>(*mPointerY));
}

void MC_SIMPLE_CHECKBOX5::fShowCell(int cell) { mSprite->fSetGridFrame(CELL_COUNT, 1, cell, false); }

int MC_SIMPLE_CHECKBOX5::fUpdate() {
  const bool inside = fInside();
  switch (mState) {
    case OFF:
      // Entering shows the hovered cell at once, but a press is only looked at from the next
      // frame.
      if (inside) {
        mState = HOVERED;
        fInvokeDelegate(mDelegates.enter);
        fShowCell(HOVERED);
      }
      return 0;
    case HOVERED:
      return fHover(inside);
    case PRESSED:
      return fUpdatePressed(inside);
    case ON:
      return fUpdateOn(inside);
    default:
      return 0;
  }
}

int MC_SIMPLE_CHECKBOX5::fHover(bool inside) {
  if (inside) {
    // Staying inside without a new press keeps the current state, which is how PRESSED lasts while
    // the button is held.
    if (mPressed.fTakePresses(mDelegates.press)) mState = PRESSED;
  } else {
    mState = OFF;
    mPressed.fClear();
    fInvokeDelegate(mDelegates.leave);
  }
  fShowCell(mState);
  return 0;
}

// Released: the toggle is on. While the other button is still held the press
// ends without a delegate.
int MC_SIMPLE_CHECKBOX5::fUpdatePressed(bool inside) {
  MS_DELEGATE* delegate = nullptr;
  // The release is checked before the pointer, so a release in the frame the pointer leaves still
  // turns the toggle on.
  if (!mPressed.fTakeRelease(mDelegates.click, mDelegates.rightClick, delegate)) return fHover(inside);
  mState = ON;
  fShowCell(ON);
  fInvokeDelegate(delegate);
  return RESULT_RELEASED;
}

// Released while on: off again, unless the other button is still held (its
// later release turns the toggle off). The cell is not changed otherwise.
int MC_SIMPLE_CHECKBOX5::fUpdateOn(bool inside) {
  MS_DELEGATE* delegate = nullptr;
  if (!mPressed.fTakeRelease(mDelegates.click, mDelegates.rightClick, delegate)) {
    mHoverWhileOn = inside;
    if (inside) {
      mPressed.fTakePresses(mDelegates.press);
    } else {
      mPressed.fClear();
    }
    return 0;
  }
  // Example: left and right are pressed and left is released: the toggle stays on and
  // RESULT_RELEASED is returned; the later right release turns it off.
  if (mPressed.fAny()) return RESULT_RELEASED;
  mState = HOVERED;
  fShowCell(HOVERED);
  fInvokeDelegate(delegate);
  return RESULT_RELEASED;
}

void MC_SIMPLE_CHECKBOX5::fDraw() {
  if (mState == ON) {
    // While on, the background cell shows hover and press; the on cell is restored so that the
    // final draw lays it over.
    fShowCell(mHoverWhileOn ? (mPressed.fAny() ? PRESSED : HOVERED) : OFF);
    mSprite->fDraw();
    fShowCell(ON);
  }
  mSprite->fDraw();
}

}  // namespace MRV
