#pragma once

#include "framework/gPages.h"

namespace MRV_GF {
class gShopItem;
}

namespace game {

// The shop's grid of item tiles. A click on a tile's buy button buys the
// offer the current player can have next. Owned by the shop window.
class gPagesShop : public MRV_GF::gPages {
 public:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  void fOnItemClicked(MRV::MC_BASE* item) override;

  // Takes the price from the score and gives one more of the item, tells
  // the scene, saves and refreshes every window; nothing without an offer, a
  // player or enough currency.
  void fBuy(const MRV_GF::gShopItem* offer);
  // Every tile's buy button for the current player's score.
  void fUpdateItemStates();
};

}  // namespace game
