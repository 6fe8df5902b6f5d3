#pragma once

#include "framework/gPages.h"

namespace MRV_GF {
class gShopItem;
}

namespace game {

class PZ_PLAYER;

// The shop's grid of item tiles. A click on a tile's buy button buys the
// offer the current player can have next. Owned by the shop window.
class gPagesShop : public MRV_GF::gPages {
 public:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  void fOnItemClicked(MRV::MC_BASE* item) override;

  // Takes the price from the score and gives one more of the item, tells
  // the scene, saves and refreshes every window; nothing without an offer, a
  // player or enough currency, and nothing for a heart refill that gives no
  // heart. A heart refill gives its heart at once; a heart slot is filled.
  void fBuy(const MRV_GF::gShopItem* offer);
  // Every tile's buy button for the current player's score and hearts.
  void fUpdateItemStates();
  // Every tile's buy button again when the current player's hearts or their
  // maximum have changed since the buttons were last set: a heart that comes
  // back while the shop is open takes the heart refill off sale.
  void fFollowHearts();

 private:
  struct sHearts {
    int hearts = -1;
    int maximum = -1;
    bool operator==(const sHearts&) const = default;
  };
  static sHearts fHeartsOf(const PZ_PLAYER& player);

  sHearts mHeartsSeen;
};

}  // namespace game
