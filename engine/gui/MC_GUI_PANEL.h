#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_PANEL_BASE.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A resizable picture centred on its position, with hover, press and click
// events and delegates, that follows the pointer while pressed when movable.
// The layout reader's windows and the list box's background use it. Owns its
// sprite; the build at the first acquisition takes the texture's size.
class MC_GUI_PANEL : public MC_GUI_PANEL_BASE {
 public:
  // Empty picture name; kind 0.
  explicit MC_GUI_PANEL(int id);
  // The layout reader's panel: kind 7.
  MC_GUI_PANEL(int id, const std::string& textureName);
  // Built at once from a texture the caller keeps; kind 0. Acquisitions and
  // releases leave that texture alone.
  MC_GUI_PANEL(int id, MC_TEXTURE* texture);
  ~MC_GUI_PANEL() override;

  void fDraw() override;
  void fSetSize(int width, int height) override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  void fAcquireResources() override;
  void fReleaseResources() override;

  // Shows the texture and takes its size.
  void fSetTextureAndFit(MC_TEXTURE* texture);

  bool fIsBuilt() const { return mBuilt; }
  const std::string& fGetTextureName() const { return mTextureName; }
  MC_QUAD* fGetSprite() const { return mSprite.get(); }

 private:
  MC_GUI_PANEL(int id, int kind, const std::string& textureName);
  void fBuild(MC_TEXTURE* texture);

  std::string mTextureName;
  std::unique_ptr<MC_QUAD> mSprite;
  bool mBuilt = false;
};

}  // namespace MRV
