#pragma once

#include <memory>

#include "engine/core/MS_POINT2I.h"
#include "framework/G_PAGES_ITEM.h"

namespace MRV {
class MC_GUI_ROOT;
}

namespace game {

// One help page: a GUI layout of its own (translated when read) and the size
// of its cell. Made and owned by the help page list.
class gHelpItem : public MRV_GF::G_PAGES_ITEM {
 public:
  // Attribute "size" ("w h") and child "GUI"; both optional.
  gHelpItem(const pugi::xml_node& element, int index);
  ~gHelpItem() override;

  int fGetWidth() const override { return mSize.x; }
  int fGetHeight() const override { return mSize.y; }
  void fLoadResources() override;
  void fUnloadResources() override;
  void fDraw() override;

  MRV::MC_GUI_ROOT* fGetGui() const { return mGui.get(); }

 private:
  MRV::MS_POINT2I mSize;
  std::unique_ptr<MRV::MC_GUI_ROOT> mGui;
};

}  // namespace game
