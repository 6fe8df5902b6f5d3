/*
 * Enables each page arrow by whether a page lies its way, and passes a refresh on to the trophy
 * pages.
 */
#include "game/screens/PZ_WINDOW_TROPHY.h"

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"

namespace game {

void PZ_WINDOW_TROPHY::fUpdateArrow(int controlId, bool enable) {
  fEnableButton(fGetGuiRoot(), controlId, enable);
  if (MRV::MC_GUI_OBJECT* arrow = fGetGuiRoot()->fFindById(controlId)) arrow->fDispatchPointerMove();
}

void PZ_WINDOW_TROPHY::fUpdateArrows() {
  // Before the page list exists, neither arrow changes.
  if (!mPages) return;
  fUpdateArrow(ID_NEXT, mPages->fHasNextPage());
  fUpdateArrow(ID_PREV, mPages->fHasPrevPage());
}

void PZ_WINDOW_TROPHY::fOnRefresh() {
  if (mPages) mPages->fRefresh();
}

}  // namespace game
