#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MT_GUI_PICTURE.h"

namespace MRV {

// A picture at an anchor of the control's position that reports presses (7)
// and releases (8) of any button or key over it; no hover, no delegates. Once
// pressed or clicked, its per-frame pass keeps answering with that record
// until a button pass finds the pointer outside. Owns its sprite and hit area.
class MC_GUI_IMAGE : public MT_GUI_PICTURE<MC_GUI_OBJECT> {
 public:
  MC_GUI_IMAGE(int id, const std::string& textureName);
  // Built at once from a texture the caller keeps; acquisitions and releases
  // leave that texture alone.
  MC_GUI_IMAGE(int id, MC_TEXTURE* texture);
  ~MC_GUI_IMAGE() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  // Resizes the picture only; the hit area keeps the texture's size.
  void fSetSize(int width, int height) override;

  // Anchor code 0..8 (HS_UL..HS_DR); applied when the sprite is next built.
  void fSetHotSpot(int code) { mHotSpot = code; }
  int fGetHotSpot() const { return mHotSpot; }
  // A built image gives its texture back and is rebuilt from the new name;
  // before that only the name changes.
  void fSetTexture(const std::string& textureName);
  // Shows the whole given texture on the existing sprite, at the current
  // anchor, with the hit area resized to match; takes no reference.
  void fResetSprite(MC_TEXTURE* texture);

  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

 private:
  void fBuild(const MS_ATLAS_FRAME& picture) override;
  MS_GUI_EVENT* fButtonPass(int type);

  int mHotSpot = 4;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
};

}  // namespace MRV
