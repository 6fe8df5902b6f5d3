#pragma once

#include <memory>

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_BASEPROGRESS.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// Progress shown as one cell of a sprite sheet: the cell number follows the
// fraction from the first cell to the last. Built at construction from a
// texture the caller keeps; owns its sprite and its filled delegate.
class MC_GUI_ANIMATION_BAR : public MC_BASEPROGRESS {
 public:
  MC_GUI_ANIMATION_BAR(int id, MC_TEXTURE* texture, int columns, int rows, int frames);
  ~MC_GUI_ANIMATION_BAR() override;

  void fSetRotation(float angle);
  MS_VECTOR2 fGetSize() const;
  void fSetFilledDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mFilledDelegate, delegate); }
  MS_DELEGATE* fGetFilledDelegate() const { return mFilledDelegate; }

  void fDraw() override;
  void fSetSize(int width, int height) override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  void fRefresh() override;

  int fGetCell() const { return mCell; }
  int fGetLastFrame() const { return mLastFrame; }
  bool fIsArmed() const { return mArmed; }
  MC_QUAD* fGetSprite() const { return mSprite.get(); }

 private:
  void fShowCell(int cell);

  int mColumns;
  int mRows;
  int mLastFrame;
  bool mArmed = true;
  int mWidth = 0;
  int mHeight = 0;
  std::unique_ptr<MC_QUAD> mSprite;
  MS_DELEGATE* mFilledDelegate = nullptr;
  int mCell = 0;
};

}  // namespace MRV
