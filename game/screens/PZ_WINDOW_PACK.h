#pragma once

#include "game/screens/PZ_PAGED_WINDOW.h"
#include "game/screens/gPages_Pack.h"

namespace game {

// The pack list ("Packs", with its title "Pack_Title"): every pack of the
// catalogue as a tile, open or closed for the current player, page by page.
// Made by the window factory, owned by the window manager.
class PZ_WINDOW_PACK : public PZ_PAGED_WINDOW<gPages_Pack> {
 public:
  explicit PZ_WINDOW_PACK(const pugi::xml_node& node);

  // Both arrows hidden when the list has a single page; each enabled
  // exactly when there is a page its way.
  void fUpdatePageButtons() override;

 protected:
  void fOnShowBegin() override;
  void fOnRefresh() override;
};

}  // namespace game
