/*
 * Builds an optional GUI tree from the item element and forwards the item's resource, press,
 * localizing and draw calls to it. Each of these does nothing when the element had no tree, and an
 * item without a tree is drawn in a single pass.
 */
#include "framework/G_PAGES_GUI_ITEM.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_GUI_LAYOUT.h"
#include "framework/G_XML_VALUES.h"
#include "framework/fLocalizeGuiTree.h"

namespace MRV_GF {

G_PAGES_GUI_ITEM::G_PAGES_GUI_ITEM(const pugi::xml_node& element, int index) : G_PAGES_ITEM(element, index) {
  if (const pugi::xml_node layout = element.child("GUI")) {
    mGui = std::make_unique<MRV::MC_GUI_ROOT>();
    // Parenting the tree's root to the item's transform means that where the list's grid places
    // the item, the whole tree moves with it.
    mGui->fGetRoot()->fGetTransform()->parent = &mTransform;
    fLoadGuiLayout(*mGui, layout, nullptr);
  }
  mSize = fXmlBoundedPoint(element, "size", 0, MRV::kLargestDataPixels, mSize, "page list item");
}

G_PAGES_GUI_ITEM::~G_PAGES_GUI_ITEM() = default;

void G_PAGES_GUI_ITEM::fLocalize(const MRV::MC_STRING_TABLE& texts) {
  if (mGui) fLocalizeGuiTree(mGui->fGetRoot(), texts);
}

void G_PAGES_GUI_ITEM::fLoadResources() {
  if (mGui) mGui->fAcquireResources();
}

void G_PAGES_GUI_ITEM::fUnloadResources() {
  if (mGui) mGui->fReleaseResources();
}

void G_PAGES_GUI_ITEM::fCancelPress() {
  if (mGui) mGui->fGetRoot()->fCancelPressesInTree();
}

void G_PAGES_GUI_ITEM::fDraw() {
  if (mGui) mGui->fDraw();
}

int G_PAGES_GUI_ITEM::fGetDrawPasses() const { return mGui ? mGui->fGetPartCount() : 1; }

void G_PAGES_GUI_ITEM::fDrawPass(int pass) {
  if (mGui) mGui->fDrawPart(pass);
}

}  // namespace MRV_GF
