#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_PANEL_BASE.h"
#include "engine/gui/MT_GUI_PICTURE.h"

namespace MRV {

// A resizable picture centred on its position, with hover, press and click
// events and delegates, that follows the pointer while pressed when movable.
// The layout reader's windows and the list box's background use it. Owns its
// sprite; the build at the first acquisition takes the texture's size.
class MC_GUI_PANEL : public MT_GUI_PICTURE<MC_GUI_PANEL_BASE> {
 public:
  // Empty picture name; kind 0.
  explicit MC_GUI_PANEL(int id);
  // The layout reader's panel: kind 7.
  MC_GUI_PANEL(int id, const std::string& textureName);
  // Built at once from a texture the caller keeps; kind 0. Acquisitions and
  // releases leave that texture alone.
  MC_GUI_PANEL(int id, MC_TEXTURE* texture);
  ~MC_GUI_PANEL() override;

  void fSetSize(int width, int height) override;

  // Shows the texture and takes its size.
  void fSetTextureAndFit(MC_TEXTURE* texture);

 private:
  MC_GUI_PANEL(int id, int kind, const std::string& textureName);
  void fBuild(const MS_ATLAS_FRAME& picture) override;
};

}  // namespace MRV
