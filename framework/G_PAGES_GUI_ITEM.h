#pragma once

#include <memory>

#include "engine/core/MS_POINT2I.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_PAGES_ITEM.h"

namespace MRV {
class MC_STRING_TABLE;
}

namespace MRV_GF {

// Base of the page items drawn from a GUI tree of their own (the pack and
// shop tiles, the help pages): the tree read from the item element's "GUI"
// child (none without it) and placed by the item's transform, the cell size
// from its "size" ("w h"). A page of them is drawn one top control at a
// time across its items (each top control with its subtree is one draw
// pass). Owned by the list, as every item.
class G_PAGES_GUI_ITEM : public G_PAGES_ITEM {
 public:
  G_PAGES_GUI_ITEM(const pugi::xml_node& element, int index);
  ~G_PAGES_GUI_ITEM() override;

  int fGetWidth() const override { return mSize.x; }
  int fGetHeight() const override { return mSize.y; }
  // The tree's pictures and fonts.
  void fLoadResources() override;
  void fUnloadResources() override;
  void fDraw() override;
  int fGetDrawPasses() const override;
  void fDrawPass(int pass) override;
  // The presses held on the tree's controls.
  void fCancelPress() override;

  // Null when the element had no "GUI" child.
  MRV::MC_GUI_ROOT* fGetGui() const { return mGui.get(); }
  // The control of that id in the tree when it is a T, else null.
  template <class T>
  T* fFindControl(int id) const {
    return mGui ? dynamic_cast<T*>(mGui->fFindById(id)) : nullptr;
  }

 protected:
  // Every wide label of the tree shows the table's text for its own text;
  // a derived item calls it once, when it has read what it keeps of the
  // layout's own texts.
  void fLocalize(const MRV::MC_STRING_TABLE& texts);

  std::unique_ptr<MRV::MC_GUI_ROOT> mGui;
  MRV::MS_POINT2I mSize;
};

}  // namespace MRV_GF
