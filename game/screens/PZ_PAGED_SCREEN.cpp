/*
 * Free functions shared by paged list screens. PZ_PAGED_WINDOW calls them in this order:
 * fLoadPages and fReadPageDots at construction, fLoadListResources and fUnloadListResources as
 * resources come and go, then fTurnPage, fShowListPage and fShowPageArrows as the page changes.
 * The dots hold no link to the list; after each change they are stepped, or re-read from the
 * list's count and shown page. Most of the functions treat a null list or null dots as nothing to
 * do.
 */
#include "game/screens/PZ_PAGED_SCREEN.h"

#include <string>

#include <pugixml.hpp>

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_WINDOW.h"
#include "framework/G_XML_VALUES.h"

namespace game {

MRV::MS_TRANSFORM3* fRootTransformOf(const MRV_GF::G_WINDOW& window) {
  // The window keeps its root transform for its whole life and lets others
  // hang below it; only the accessor is read-only.
  return const_cast<MRV_GF::MS_TRANSFORM3_AUTO*>(&window.fGetRootTransform());
}

bool fLoadPages(MRV_GF::gPages& pages, const pugi::xml_node& element, const MRV_GF::G_WINDOW& window) {
  if (!element) return false;
  pages.fLoad(element.attribute("file").as_string());
  pages.fSetParent(fRootTransformOf(window));
  return true;
}

std::unique_ptr<MRV_GF::G_PAGES_DOTS> fReadPageDots(const pugi::xml_node& settings,
                                                    const MRV_GF::gPages* pages,
                                                    const MRV_GF::G_WINDOW& window) {
  const pugi::xml_attribute picture = settings.attribute("page_number");
  if (!picture || pages == nullptr) return nullptr;
  // The dot count set here comes from the list before its layout exists; fLoadListResources sets
  // it again once the layout has fixed the pages.
  auto dots = std::make_unique<MRV_GF::G_PAGES_DOTS>(std::string(picture.as_string()));
  if (settings.attribute("pos")) {
    const MRV::MS_VECTOR2 at =
        MRV_GF::fXmlPixelPair(settings, "pos", MRV::MS_VECTOR2(0.0f, 0.0f), window.fDataName());
    dots->fSetPosition(at.x, at.y);
  }
  dots->fSetParent(fRootTransformOf(window));
  dots->fSetCount(static_cast<unsigned>(pages->fGetPageCount()));
  return dots;
}

void fLoadListResources(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots) {
  if (pages) pages->fLoadResources();
  if (dots == nullptr) return;
  dots->fLoadResources();
  if (pages == nullptr) return;
  dots->fSetCount(static_cast<unsigned>(pages->fGetPageCount()));
  dots->fSetCurrent(pages->fGetShownPage());
}

void fUnloadListResources(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots) {
  if (pages) pages->fUnloadResources();
  if (dots) dots->fUnloadResources();
}

bool fTurnPage(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots, int controlId, sPageArrows arrows) {
  if (controlId != arrows.previous && controlId != arrows.next) return false;
  // A running turn refuses the click, so the dots, which are stepped one at a time, cannot run
  // ahead of the list; even an arrow id returns false then.
  if (pages == nullptr || pages->fIsTurning()) return false;
  if (controlId == arrows.previous) {
    pages->fPrevPage();
    if (dots) dots->fPrev();
  } else {
    pages->fNextPage();
    if (dots) dots->fNext();
  }
  return true;
}

void fShowListPage(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots, int page) {
  if (pages == nullptr) return;
  pages->fShowPage(page);
  // The dot takes the page the list actually settled on, so a request for page 99 on a 3-page list
  // marks whichever page the list kept.
  if (dots) dots->fSetCurrent(pages->fGetShownPage());
}

void fEnableButton(MRV::MC_GUI_ROOT* gui, int controlId, bool enable) {
  if (gui == nullptr) return;
  // For a control of another kind, or for an unknown id, dynamic_cast gives null, so nothing is
  // changed.
  auto* button = dynamic_cast<MRV::MC_GUI_BUTTON5*>(gui->fFindById(controlId));
  if (button == nullptr) return;
  if (enable)
    button->fEnable();
  else
    button->fDisable();
}

void fShowPageArrows(MRV::MC_GUI_ROOT* gui, const MRV_GF::gPages* pages, sPageArrows arrows) {
  if (gui == nullptr || pages == nullptr) return;
  // Arrows are only ever hidden here, when the list has neither a next nor a previous page; the
  // enable state below is set in both cases.
  if (!pages->fHasNextPage() && !pages->fHasPrevPage()) {
    for (const int id : {arrows.previous, arrows.next})
      if (MRV::MC_GUI_OBJECT* arrow = gui->fFindById(id)) arrow->fSetVisible(false);
  }
  fEnableButton(gui, arrows.next, pages->fHasNextPage());
  fEnableButton(gui, arrows.previous, pages->fHasPrevPage());
}

}  // namespace game
