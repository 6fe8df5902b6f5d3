#include "game/screens/PZ_WINDOW_LEVEL.h"

#include "game/screens/PZ_PAGED_SCREEN.h"

namespace game {

PZ_WINDOW_LEVEL::PZ_WINDOW_LEVEL(const pugi::xml_node& node) : PZ_PAGED_WINDOW(node, "Level_Title") {}

void PZ_WINDOW_LEVEL::fSetPack(PZ_PACK_PROGRESS* pack) {
  if (mPages) mPages->fFill(pack);
}

void PZ_WINDOW_LEVEL::fUpdatePageButtons() { fShowPageArrows(fGetGuiRoot(), mPages.get()); }

}  // namespace game
