#pragma once

#include <memory>

#include "engine/core/MS_TRANSFORM3.h"
#include "framework/G_PAGES_DOTS.h"
#include "framework/gPages.h"

namespace pugi {
class xml_node;
}

namespace MRV {
class MC_GUI_ROOT;
}

namespace MRV_GF {
class G_WINDOW;
}

// What the screens that show a paged list (levels, packs, trophies, shop)
// do the same way: they hang the list and its page dots below the window's
// root transform, read both from the window file, turn pages from their
// arrow buttons and keep the arrows in step with the list.
namespace game {

// The window's root transform, the parent the list and the dots move with.
MRV::MS_TRANSFORM3* fRootTransformOf(const MRV_GF::G_WINDOW& window);

// Loads the page-list file named by the element's "file" into the list and
// hangs the list below the window's root transform; false (and the list is
// left unused) without the element.
bool fLoadPages(MRV_GF::gPages& pages, const pugi::xml_node& element, const MRV_GF::G_WINDOW& window);

// The dots from the "settings" element: picture "page_number", position
// "pos", one dot per page of the list; null without a picture or a list.
std::unique_ptr<MRV_GF::G_PAGES_DOTS> fReadPageDots(const pugi::xml_node& settings,
                                                    const MRV_GF::gPages* pages,
                                                    const MRV_GF::G_WINDOW& window);

// The list's pictures and layout, then the dots' pictures, one dot per page
// as the layout leaves the pages (a side of the list too long for the screen
// is cut to one cell there) and the shown page's dot current. Either may be
// null.
void fLoadListResources(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots);
// The list's and the dots' pictures let go of. Either may be null.
void fUnloadListResources(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots);

// The controls of a window that turn its list's pages back and on.
struct sPageArrows {
  int previous;
  int next;
};

// One page back or on by the arrow clicked, the dots following; nothing while
// a page turn runs, without a list, or for another control. True when the
// control was a page arrow and the list could take it.
bool fTurnPage(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots, int controlId, sPageArrows arrows);

// The list at that page at once (kept within its pages), the dots following;
// nothing without a list.
void fShowListPage(MRV_GF::gPages* pages, MRV_GF::G_PAGES_DOTS* dots, int page);

// A five-state button of the tree shown enabled or disabled (nothing when the
// id is no such button).
void fEnableButton(MRV::MC_GUI_ROOT* gui, int controlId, bool enable);

// The arrows of a list screen: both hidden when the list has a single page,
// each enabled exactly when there is a page its way. Nothing without a list.
void fShowPageArrows(MRV::MC_GUI_ROOT* gui, const MRV_GF::gPages* pages, sPageArrows arrows);

}  // namespace game
