#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_BASEPROGRESS.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A horizontal bar drawn from one texture whose left half is the empty bar and
// right half the full bar: the empty half is centred on the control, the full
// half is cropped to the fraction and grows from the empty half's left edge.
// Owns its two sprites and its filled delegate; the sprites are built at the
// first resource acquisition (or at once from a texture the caller keeps).
class MC_GUI_PROGRESS_BAR : public MC_BASEPROGRESS {
 public:
  MC_GUI_PROGRESS_BAR(int id, const std::string& textureName);
  // Built at once; acquisitions and releases leave the caller's texture alone.
  MC_GUI_PROGRESS_BAR(int id, MC_TEXTURE* texture);
  ~MC_GUI_PROGRESS_BAR() override;

  void fSetRotation(float angle);
  // Owned from now on; replaces (and deletes) the one held before.
  void fSetFilledDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mFilledDelegate, delegate); }
  MS_DELEGATE* fGetFilledDelegate() const { return mFilledDelegate; }

  void fDraw() override;
  void fSetSize(int width, int height) override;
  void fAcquireResources() override;
  void fReleaseResources() override;
  void fRefresh() override;

  bool fIsBuilt() const { return mBuilt; }
  bool fIsArmed() const { return mArmed; }
  int fGetBarWidth() const { return mWidth; }
  int fGetBarHeight() const { return mHeight; }
  const std::string& fGetTextureName() const { return mTextureName; }
  MC_QUAD* fGetBackground() const { return mBackground.get(); }
  MC_QUAD* fGetFill() const { return mFill.get(); }

 private:
  static constexpr int HALVES = 2;

  void fBuild(MC_TEXTURE* texture);

  MS_DELEGATE* mFilledDelegate = nullptr;
  bool mArmed = true;
  int mWidth = 0;
  int mHeight = 0;
  std::string mTextureName;
  std::unique_ptr<MC_QUAD> mBackground;
  std::unique_ptr<MC_QUAD> mFill;
  bool mBuilt = false;
};

}  // namespace MRV
