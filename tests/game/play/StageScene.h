#pragma once

// The gameplay scene with the controller's part played by the test: the pack
// (its levels in folder "levels") and the level are fixed here instead of
// coming from the game manager. Shared by the scene's tests and its fuzz target.

#include <pugixml.hpp>

#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/play/PZ_GAMEPLAY.h"

namespace play_test {

// The scene with the controller's choice of pack and level made here.
class StageScene : public game::PZ_GAMEPLAY {
 public:
  StageScene() : level(0) {
    pugi::xml_document document;
    document.load_string(R"(<p id="0" key="pack0" stars2pass="0" price="0" path="levels"/>)");
    pack.fLoad(document.document_element());
    document.load_string(R"(<level id="0"/>)");
    level.fReadXml(document.document_element());
  }

  game::PZ_PACK_DESCRIPTION pack;
  game::PZ_LEVEL_PROGRESS level;

 protected:
  const game::PZ_PACK_DESCRIPTION* fCurrentPack() const override { return &pack; }
  const game::PZ_LEVEL_PROGRESS* fCurrentLevel() const override { return &level; }
  const game::PZ_PACK_DESCRIPTION* fFindPackDescription(int) const override { return nullptr; }
};

}  // namespace play_test
