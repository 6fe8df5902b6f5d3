#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/MC_BASE.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// Base of the items of a paged list (help pages, pack, shop and trophy
// tiles). The list owns its items and talks to them through fMessage, which
// turns each page-list message into one of the virtual operations below,
// except that it draws them by their draw passes. The item keeps its index
// in the base object's id; its transform is parented to the list's grid,
// which places it by the centre of its cell.
class G_PAGES_ITEM : public MRV::MC_BASE {
 public:
  // The element is read by the derived constructors.
  G_PAGES_ITEM(const pugi::xml_node& element, int index);
  ~G_PAGES_ITEM() override;

  int fMessage(int code, int a, int b, int c, void* param) override;

  virtual int fGetWidth() const = 0;
  virtual int fGetHeight() const = 0;
  virtual void fLoadResources() = 0;
  virtual void fUnloadResources() = 0;
  virtual void fDraw() = 0;
  // The passes the item is drawn in, a page drawing each pass of all its
  // items in turn (see gPages::fDrawPage), and one of them; the passes in
  // order draw what fDraw draws. One pass: the item is drawn whole.
  virtual int fGetDrawPasses() const { return 1; }
  virtual void fDrawPass(int pass) {
    if (pass == 0) fDraw();
  }
  // True when the passes are layers of the whole page, kept where cells
  // overlap (every item's first pass under every item's second, ...);
  // false when they only gather alike parts, and an item whose cell
  // overlaps another's is then drawn whole over the items before it.
  virtual bool fLayersThePage() const { return false; }
  virtual void fUpdate() {}
  // A derived item answers -109 when the release clicked it.
  virtual int fButtonUp(int button);
  // -109 stops the press at this item.
  virtual int fButtonDown(int button);
  virtual int fPointerMove() { return 0; }
  // A press held on the item lost its release: it ends without a click.
  virtual void fCancelPress() {}
  virtual void fRefresh() {}

  int fGetIndex() const { return static_cast<int>(mId); }
  MRV::MS_TRANSFORM3* fGetTransform() { return &mTransform; }
  const MRV::MS_TRANSFORM3* fGetTransform() const { return &mTransform; }

 protected:
  MRV::MS_TRANSFORM3 mTransform;
};

}  // namespace MRV_GF
