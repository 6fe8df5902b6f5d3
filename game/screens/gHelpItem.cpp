#include "game/screens/gHelpItem.h"

#include <pugixml.hpp>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_GUI_LAYOUT.h"
#include "framework/fLocalizeGuiTree.h"
#include "game/app/GameServices.h"

namespace game {

gHelpItem::gHelpItem(const pugi::xml_node& element, int index) : G_PAGES_ITEM(element, index) {
  if (const pugi::xml_node layout = element.child("GUI")) {
    mGui = std::make_unique<MRV::MC_GUI_ROOT>();
    mGui->fGetRoot()->fGetTransform()->parent = &mTransform;
    MRV_GF::fLoadGuiLayout(*mGui, layout, nullptr);
    MRV_GF::fLocalizeGuiTree(mGui->fGetRoot(), *fGetStringTable());
  }
  if (const pugi::xml_attribute size = element.attribute("size")) mSize.fFromText(size.value());
}

gHelpItem::~gHelpItem() = default;

void gHelpItem::fLoadResources() {
  if (mGui) mGui->fAcquireResources();
}

void gHelpItem::fUnloadResources() {
  if (mGui) mGui->fReleaseResources();
}

void gHelpItem::fDraw() {
  if (mGui) mGui->fDraw();
}

}  // namespace game
