#pragma once

#include "game/screens/PZ_PAGED_WINDOW.h"
#include "game/screens/gPages_Trophy.h"

namespace game {

// The trophy screen ("Trophy"): every trophy of the game, locked or unlocked,
// page by page, with arrows and page dots. The controller refreshes all
// windows before it opens the screen, so the tiles show the trophies as they
// stand then, and shows its title "Trophy_Title" itself. Made by the window
// factory, owned by the window manager.
class PZ_WINDOW_TROPHY : public PZ_PAGED_WINDOW<gPages_Trophy> {
 public:
  explicit PZ_WINDOW_TROPHY(const pugi::xml_node& node) : PZ_PAGED_WINDOW(node, std::string()) {}

  // Each arrow enabled exactly when there is a page its way, its hover look
  // matched to the pointer at once.
  void fUpdateArrows();
  void fUpdatePageButtons() override { fUpdateArrows(); }

 protected:
  void fOnRefresh() override;

 private:
  void fUpdateArrow(int controlId, bool enable);
};

}  // namespace game
