#pragma once

#include "framework/gPages.h"

namespace game {

// The trophy list's grid: one gItem_Trophy per element of its page-list
// file. A page is drawn in its tiles' three passes (pictures, currency
// icons, texts) so no tile's picture covers a neighbour's text. Clicking a
// tile does nothing. Owned by the trophy window.
class gPages_Trophy : public MRV_GF::gPages {
 public:
  void fRefresh() override { gPages::fRefresh(); }
  void fLoadResources() override { gPages::fLoadResources(); }
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  void fOnItemClicked(MRV::MC_BASE*) override {}
};

}  // namespace game
