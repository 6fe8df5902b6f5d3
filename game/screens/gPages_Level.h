#pragma once

#include "framework/gPages.h"

namespace game {

class PZ_PACK_PROGRESS;

// The level list's grid: one gLevel_Item per level index of a pack. Filled
// from the current player's record of the pack; a click on an open tile
// starts that level behind the curtain, or, with no heart left, offers the
// shop. Owned by the level window.
class gPages_Level : public MRV_GF::gPages {
 public:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override;
  void fOnItemClicked(MRV::MC_BASE* item) override;
  void fRefresh() override { gPages::fRefresh(); }
  void fLoadResources() override { gPages::fLoadResources(); }
  // The curtain is fully shown: the frame closes, then the level starts.
  virtual void fOnFadeShown();

  // Open tiles with their stars, the next level to play highlighted, the
  // rest locked.
  void fFill(const PZ_PACK_PROGRESS* pack);
  // The index of the level to play next as the last fill found it: the
  // highlighted one, or, with every level open, the first not won yet; 0
  // when there is neither.
  int fGetNextToPlay() const { return mNextToPlay; }
  // The continuation once the frame has closed.
  void fStartClickedLevel();
  // The answer of "Confirm_NoHealth": yes opens the shop.
  void fOnNoHealthAnswer(bool yes);

  int fGetPackId() const { return mPackId; }
  int fGetClickedIndex() const { return mClickedIndex; }

 private:
  // A level may start: hearts count only in an edition that has them.
  static bool fHasHeartToPlay();
  // After a start that failed: the level list again, the curtain lifted.
  void fBackToLevels();

  int mPackId = -1;
  int mClickedIndex = -1;
  int mNextToPlay = 0;
};

}  // namespace game
