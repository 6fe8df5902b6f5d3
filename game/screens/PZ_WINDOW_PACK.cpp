#include "game/screens/PZ_WINDOW_PACK.h"

#include "game/screens/PZ_PAGED_SCREEN.h"

namespace game {

PZ_WINDOW_PACK::PZ_WINDOW_PACK(const pugi::xml_node& node) : PZ_PAGED_WINDOW(node, "Pack_Title") {}

void PZ_WINDOW_PACK::fUpdatePageButtons() { fShowPageArrows(fGetGuiRoot(), mPages.get(), PAGE_ARROWS); }

// Each opening starts where the current player's next play is, not on the
// page the list was left on (perhaps by another player).
void PZ_WINDOW_PACK::fOnShowBegin() {
  PZ_PAGED_WINDOW::fOnShowBegin();
  fOnRefresh();
  if (mPages) fShowPage(mPages->fPageOf(mPages->fGetNextPlay()));
}

void PZ_WINDOW_PACK::fOnRefresh() {
  if (mPages) mPages->fRefresh();
}

}  // namespace game
