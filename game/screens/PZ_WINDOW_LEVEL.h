#pragma once

#include <optional>
#include <string>

#include "game/app/cLevelList.h"
#include "game/screens/PZ_PAGED_WINDOW.h"
#include "game/screens/gPages_Level.h"

namespace game {

// The level list of one pack ("Levels", with its title "Level_Title"): the
// pack's level tiles page by page; a click on an open tile starts the level
// behind the curtain. The controller hands it the current player's record of
// the pack whenever it opens it. Made by the window factory, owned by the
// window manager.
class PZ_WINDOW_LEVEL : public PZ_PAGED_WINDOW<gPages_Level>, public cLevelList {
 public:
  // The label of "Level_Title" that names the pack.
  static constexpr int ID_TITLE_NAME = 1;

  explicit PZ_WINDOW_LEVEL(const pugi::xml_node& node);

  // Null (the player has no record of the pack) locks every tile. The list
  // shows the page of the level to play next.
  void fSetPack(PZ_PACK_PROGRESS* pack) override;
  // The title's name label shows the pack's name.
  void fNamePack(const std::wstring& name) override;
  // Both arrows hidden when the list has a single page; each enabled
  // exactly when there is a page its way.
  void fUpdatePageButtons() override;

 private:
  std::optional<std::wstring> mTitleText;
};

}  // namespace game
