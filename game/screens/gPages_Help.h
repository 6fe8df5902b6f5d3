#pragma once

#include "framework/gPages.h"

namespace game {

// The help window's pages: each item is a whole page (gHelpItem); a click on
// a page does nothing. Owned by the help window.
class gPages_Help : public MRV_GF::gPages {
 protected:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  void fOnItemClicked(MRV::MC_BASE* /*item*/) override {}
};

}  // namespace game
