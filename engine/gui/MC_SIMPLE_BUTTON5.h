#pragma once

#include <memory>

#include "engine/gui/MS_BUTTON_PAIR.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MS_SIMPLE_DELEGATES.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;
struct MS_TRANSFORM3;

// A stand-alone push button on a strip of five cells (normal, hovered and
// pressed are shown), outside any control tree: its owner calls fUpdate once a
// frame and reads the result. It reacts to the left and the right mouse
// button and reports through five delegates that its owner keeps, invoked
// without argument. Owns its sprite and hit area, and its transform when it
// made one itself.
class MC_SIMPLE_BUTTON5 {
 public:
  static constexpr int CELL_COUNT = 5;
  // fUpdate: a press ended (released over the button).
  static constexpr int RESULT_RELEASED = -102;

  // No transform: the button makes (and owns) one. Hit type 1 circle, 2
  // rectangle; a width or height of 0 takes one cell of the texture.
  MC_SIMPLE_BUTTON5(MC_TEXTURE* texture, MS_TRANSFORM3* transform, int hitType, float width, float height);
  ~MC_SIMPLE_BUTTON5();
  MC_SIMPLE_BUTTON5(const MC_SIMPLE_BUTTON5&) = delete;
  MC_SIMPLE_BUTTON5& operator=(const MC_SIMPLE_BUTTON5&) = delete;

  void fInit(MC_TEXTURE* texture, MS_TRANSFORM3* transform, int hitType, float width, float height);
  void fReset();
  MC_TEXTURE* fGetTexture() const;
  // The frame's state machine: 0 or the state (1 hovered, 2 pressed at
  // once), or RESULT_RELEASED when a press ended.
  int fUpdate();

  // Where the owner puts its delegates; null after set-up.
  MS_SIMPLE_DELEGATES& fGetDelegates() { return mDelegates; }

  int fGetState() const { return mState; }
  MC_QUAD* fGetSprite() const { return mSprite.get(); }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }
  MS_TRANSFORM3* fGetTransform() const { return mTransform; }

 private:
  bool fInside() const;
  void fShowCell(int cell);
  void fLeave();
  int fUpdateNormal(bool inside);
  int fUpdateHovered(bool inside);
  int fUpdatePressed(bool inside);

  MS_BUTTON_PAIR mPressed;
  int mState = 0;
  std::unique_ptr<MC_QUAD> mSprite;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  MS_TRANSFORM3* mTransform = nullptr;
  const int* mPointerX = nullptr;
  const int* mPointerY = nullptr;
  MS_SIMPLE_DELEGATES mDelegates;
  bool mOwnsTransform = false;
};

}  // namespace MRV
