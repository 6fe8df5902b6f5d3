#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

// What the one-picture controls (button, image, panel) add to their base in
// the same way: the picture's resource name, the sprite the control's fBuild
// makes at the first acquisition (on the picture's frame in an atlas when the
// repository has one), later acquisitions re-binding the picture and
// releases giving it back (the sprite then shows the default texture),
// drawing through the parent chain, and the sprite's size as the control's.
// A control made from a given texture has no name: that texture is never
// replaced or given back. Owns the sprite.
template <class BASE>
class MT_GUI_PICTURE : public BASE {
 public:
  void fDraw() override {
    if (mSprite) mSprite->fDrawWorld();
  }
  float fGetWidth() const override { return mSprite ? mSprite->fGetWidth() : 0.0f; }
  float fGetHeight() const override { return mSprite ? mSprite->fGetHeight() : 0.0f; }
  void fAcquireResources() override {
    if (!mBuilt) {
      fBuild(fGuiFrameForName(mTextureName));
    } else {
      fGuiBindSprite(mSprite.get(), mTextureName);
    }
  }
  void fReleaseResources() override { fGuiUnbindSprite(mSprite.get(), mTextureName); }

  bool fIsBuilt() const { return mBuilt; }
  const std::string& fGetTextureName() const { return mTextureName; }
  MC_QUAD* fGetSprite() const { return mSprite.get(); }

 protected:
  template <typename... ARGS>
  explicit MT_GUI_PICTURE(std::string textureName, ARGS&&... baseArguments)
      : BASE(std::forward<ARGS>(baseArguments)...), mTextureName(std::move(textureName)) {}

  // Makes the sprite (and the hit area) from the picture and sets built.
  virtual void fBuild(const MS_ATLAS_FRAME& picture) = 0;

  std::string mTextureName;
  std::unique_ptr<MC_QUAD> mSprite;
  bool mBuilt = false;
};

}  // namespace MRV
