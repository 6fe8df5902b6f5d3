/*
 * Builds the help window's page list and page dots from its layout node and draws them over the
 * window's own content. Both are optional, and the dots are made only when a page list exists,
 * with one dot per page. The previous and next buttons step pages and dots together. Each step,
 * and each show, re-enables each button only when a page lies its way. Loading and unloading of
 * their resources go to shared list helpers.
 */
#include "game/screens/PZ_WINDOW_HELP.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_PAGES_DOTS.h"
#include "framework/G_XML_VALUES.h"
#include "game/screens/PZ_PAGED_SCREEN.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/gPages_Help.h"

namespace game {

PZ_WINDOW_HELP::PZ_WINDOW_HELP(const pugi::xml_node& node) : G_WINDOW(node) {
  fReadPages(node.child("gPages"));
  // The dots must be read after the pages: their count comes from the page list.
  fReadDots(node.child("IOS_PAGE_NUMBER"));
}

PZ_WINDOW_HELP::~PZ_WINDOW_HELP() = default;

// The page list and the dots hang from the window's root transform, which
// they only read.
MRV::MS_TRANSFORM3* PZ_WINDOW_HELP::fRootTransform() {
  // The const is cast away because the parent setters take a non-const transform.
  return const_cast<MRV_GF::MS_TRANSFORM3_AUTO*>(&fGetRootTransform());
}

void PZ_WINDOW_HELP::fReadPages(const pugi::xml_node& element) {
  // Without a "gPages" element there is no page list, so no dots are made and the buttons are
  // never changed.
  if (!element) return;
  mPages = std::make_unique<gPages_Help>();
  mPages->fLoad(element.attribute("file").value());
  mPages->fSetParent(fRootTransform());
  const pugi::xml_attribute x = element.attribute("pos_x");
  const pugi::xml_attribute y = element.attribute("pos_y");
  const int far = MRV::kLargestDataPixels;
  // The grid is moved only when both attributes are present; each value is held to plus or minus
  // kLargestDataPixels, falling back to 0.
  if (x && y)
    mPages->fGetGridTransform()->fSetPosition(
        static_cast<float>(MRV_GF::fXmlBoundedInt(element, "pos_x", -far, far, 0, fDataName())),
        static_cast<float>(MRV_GF::fXmlBoundedInt(element, "pos_y", -far, far, 0, fDataName())), 0.0f);
}

void PZ_WINDOW_HELP::fReadDots(const pugi::xml_node& element) {
  if (!element || !mPages) return;
  mDots = std::make_unique<MRV_GF::G_PAGES_DOTS>(element);
  mDots->fSetParent(fRootTransform());
  // The count is fixed here, so the dots match the pages as they were loaded.
  mDots->fSetCount(static_cast<unsigned>(mPages->fGetPageCount()));
}

void PZ_WINDOW_HELP::fDraw() {
  // The base window is drawn first, so the pages and dots lie on top of it.
  G_WINDOW::fDraw();
  if (mPages) mPages->fDraw();
  if (mDots) mDots->fDraw();
}

void PZ_WINDOW_HELP::fOnShowBegin() { fUpdateButtons(); }

void PZ_WINDOW_HELP::fOnResourcesLoaded() { fLoadListResources(mPages.get(), mDots.get()); }

void PZ_WINDOW_HELP::fOnResourcesUnloaded() { fUnloadListResources(mPages.get(), mDots.get()); }

void PZ_WINDOW_HELP::fOnControl(int controlId) {
  switch (controlId) {
    // Pages and dots step separately and stay matched only while both move by one each time.
    case ID_PREV:
      if (mPages) mPages->fPrevPage();
      if (mDots) mDots->fPrev();
      fUpdateButtons();
      break;
    case ID_NEXT:
      if (mPages) mPages->fNextPage();
      if (mDots) mDots->fNext();
      fUpdateButtons();
      break;
    case ID_CLOSE:
      fHideWindow(fGetName());
      break;
    default:
      break;
  }
}

void PZ_WINDOW_HELP::fUpdateButtons() {
  if (!mPages) return;
  fEnableButton(ID_NEXT, mPages->fHasNextPage());
  fEnableButton(ID_PREV, mPages->fHasPrevPage());
}

// The pointer pass afterwards brings the button's hover look up to date.
void PZ_WINDOW_HELP::fEnableButton(int id, bool enable) {
  // A missing control, or one that is not a MC_GUI_BUTTON5, is skipped.
  auto* button = dynamic_cast<MRV::MC_GUI_BUTTON5*>(fGetGuiRoot()->fFindById(id));
  if (button == nullptr) return;
  if (enable)
    button->fEnable();
  else
    button->fDisable();
  button->fDispatchPointerMove();
}

}  // namespace game
