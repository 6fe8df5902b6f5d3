#pragma once

#include "framework/gPages.h"

namespace game {

class PZ_PLAYER;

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
  // Where the player's next play is, as the last refresh found it: the pack
  // whose levels the player opened last while it is open and not finished,
  // else the first open pack not finished; when every open pack is
  // finished, the newest open one (the one before the first closed pack).
  // 0 without a player.
  int fGetNextPlay() const { return mNextPlay; }

 private:
  void fAskToBuy(int packId);
  int fFindNextPlay(const PZ_PLAYER& player, int newestOpen);

  int mPackId = 0;
  int mNextPlay = 0;
};

}  // namespace game
