#pragma once

#include "framework/gPages.h"

namespace game {

// The pack list's grid: one gPackItem per pack of the catalogue, in id
// order. A click opens an open pack's level list; a closed pack explains
// what it needs or, where the edition sells packs, offers to buy it for the
// player's coins. Owned by the pack window.
class gPages_Pack : public MRV_GF::gPages {
 public:
  // Null (the element is skipped) when the catalogue has no pack of the id.
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  // Open or closed, stars and the newest open pack's highlight, for the
  // current player; a closed pack shows the stars it needs, or its price
  // where the edition sells packs.
  void fRefresh() override;
  void fLoadResources() override { gPages::fLoadResources(); }
  void fOnItemClicked(MRV::MC_BASE* item) override;

  // The answer of "Confirm_Buy_Pack".
  void fOnBuyAnswer(bool yes);
  // From the pack list to the pack's level list, with no curtain.
  void fOpenPackLevels(int packId);

  int fGetPackId() const { return mPackId; }
  // The index of the newest open pack as the last refresh found it: the one
  // before the first closed pack (the last pack when none is closed); 0
  // when the first pack is closed or there is no player.
  int fGetNewestOpen() const { return mNewestOpen; }

 private:
  void fAskToBuy(int packId);

  int mPackId = 0;
  int mNewestOpen = 0;
};

}  // namespace game
