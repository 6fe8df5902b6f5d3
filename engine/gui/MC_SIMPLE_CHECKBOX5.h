#pragma once

#include <memory>

#include "engine/gui/MS_BUTTON_PAIR.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MS_SIMPLE_DELEGATES.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;
struct MS_TRANSFORM3;

// A stand-alone on/off toggle on a strip of five cells (0..2 background when
// not hovered, hovered, pressed; 3 the on-look drawn over a background cell),
// outside any control tree: its owner calls fUpdate once a frame and fDraw. It
// turns on when a press made over it is released and off when a press made
// over it while on is released; both mouse buttons count. Reports through five
// delegates its owner keeps, invoked without argument. Owns its sprite, hit
// area and transform.
class MC_SIMPLE_CHECKBOX5 {
 public:
  static constexpr int CELL_COUNT = 5;
  // fUpdate: a press ended.
  static constexpr int RESULT_RELEASED = -102;

  explicit MC_SIMPLE_CHECKBOX5(MC_TEXTURE* texture);
  ~MC_SIMPLE_CHECKBOX5();
  MC_SIMPLE_CHECKBOX5(const MC_SIMPLE_CHECKBOX5&) = delete;
  MC_SIMPLE_CHECKBOX5& operator=(const MC_SIMPLE_CHECKBOX5&) = delete;

  // 0, or RESULT_RELEASED when a press ended.
  int fUpdate();
  // On: the background cell for the hover and press, then the on-look over it.
  void fDraw();

  // Where the owner puts its delegates; null after construction.
  MS_SIMPLE_DELEGATES& fGetDelegates() { return mDelegates; }

  int fGetState() const { return mState; }
  bool fIsOn() const { return mState == 3; }
  bool fIsHoverWhileOn() const { return mHoverWhileOn; }
  MC_QUAD* fGetSprite() const { return mSprite.get(); }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }
  MS_TRANSFORM3* fGetTransform() const { return mTransform.get(); }

 private:
  bool fInside() const;
  void fShowCell(int cell);
  int fHover(bool inside);
  int fUpdatePressed(bool inside);
  int fUpdateOn(bool inside);

  bool mHoverWhileOn = false;
  MS_BUTTON_PAIR mPressed;
  int mState = 0;
  std::unique_ptr<MS_TRANSFORM3> mTransform;
  std::unique_ptr<MC_QUAD> mSprite;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  const int* mPointerX = nullptr;
  const int* mPointerY = nullptr;
  MS_SIMPLE_DELEGATES mDelegates;
};

}  // namespace MRV
