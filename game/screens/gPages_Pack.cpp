/*
 * Fills the pack grid for the current player and handles its clicks. fRefresh sets each tile open
 * or closed with its stars or price, highlights the tile before the first closed one, and then
 * fFindNextPlay picks mNextPlay. A click opens a pack's level list or explains a lock. Where packs
 * are sold, it instead stores the pack in mPackId and asks Confirm_Buy_Pack, whose yes pays and
 * unlocks the pack's first level.
 */
#include "game/screens/gPages_Pack.h"

#include <cstdint>
#include <string>

#include "engine/core/MR_STRINGS.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_SCREEN_STATE.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"
#include "game/screens/gPackItem.h"

namespace game {

namespace {

// The pack's price in coins; 0 when the catalogue has no such pack.
std::wstring fPriceText(int packId) {
  const PZ_PACK_DESCRIPTION* description =
      PZ_GAME_MANAGER::fGetGameManager()->fFindPack(static_cast<short>(packId));
  return fCurrencyText(description ? description->price : 0);
}

}  // namespace

MRV::MC_BASE* gPages_Pack::fCreateItem(const pugi::xml_node& element, int index) {
  if (PZ_GAME_MANAGER::fGetGameManager()->fFindPack(static_cast<short>(index)) == nullptr) return nullptr;
  return new gPackItem(element, index);
}

void gPages_Pack::fRefresh() {
  // The base refresh runs first, and mNextPlay is cleared so a missing player leaves it 0.
  gPages::fRefresh();
  mNextPlay = 0;
  const PZ_PLAYER* player = fCurrentPlayer();
  if (player == nullptr) return;
  int newestOpen = 0;
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  // Where packs are sold, a closed pack shows what it costs rather than the stars it needs.
  const bool sold = !fGetEdition().free;
  bool noClosedYet = true;
  // newestOpen keeps the position of the last open tile seen before the first closed one. The
  // first closed tile after position 0 highlights its neighbour: with packs 0 and 1 open and 2
  // closed, tile 1 is highlighted and newestOpen is 1. Open tiles after a closed one neither move
  // newestOpen nor add a highlight.
  for (int i = 0; i < mItems.fCount(); ++i) {
    auto* tile = static_cast<gPackItem*>(mItems.fAt(i));
    const auto packId = static_cast<short>(tile->fGetIndex());
    const bool open = player->fIsPackOpen(packId);
    tile->fShowImage(gPackItem::ID_HIGHLIGHT, false);
    tile->fShowImage(gPackItem::ID_HIDDEN, false);
    tile->fShowImage(gPackItem::ID_STARS_ICON, open);
    tile->fShowImage(gPackItem::ID_STARS_NEEDED_ICON, !open && !sold);
    tile->fShowImage(gPackItem::ID_PRICE_ICON, !open && sold);
    tile->fSetOpen(open);
    if (open) {
      tile->fSetStarsText(manager->fGetPackStarsText(packId));
      if (noClosedYet) newestOpen = i;
      continue;
    }
    // The stars of whoever had the pack open before are not this player's.
    tile->fSetStarsText(std::wstring());
    tile->fSetStarsToPassText(sold ? fPriceText(packId) : manager->fGetPackStarsToPassText(packId));
    if (noClosedYet && i > 0)
      static_cast<gPackItem*>(mItems.fAt(i - 1))->fShowImage(gPackItem::ID_HIGHLIGHT, true);
    noClosedYet = false;
  }
  mNextPlay = fFindNextPlay(*player, newestOpen);
}

// A tile's index is its pack's id.
int gPages_Pack::fFindNextPlay(const PZ_PLAYER& player, int newestOpen) {
  // A pack index counts only inside the list's range, open and not finished. For example, a last
  // opened pack 3 that is finished, with pack 0 finished and pack 1 not, gives 1.
  const auto playable = [this, &player](int index) {
    return index >= 0 && index < mItems.fCount() && player.fIsPackOpen(index) &&
           !player.fFindPack(index)->fIsFinished();
  };
  if (playable(player.fGetLastOpenedPack())) return player.fGetLastOpenedPack();
  for (int i = 0; i < mItems.fCount(); ++i)
    if (playable(i)) return i;
  return newestOpen;
}

void gPages_Pack::fOnItemClicked(MRV::MC_BASE* item) {
  const auto* tile = static_cast<gPackItem*>(item);
  const int packId = tile->fGetIndex();
  // Where packs are free, the tile's own open flag is not used: the pack must have an unlocked
  // level in the player's record.
  if (fGetEdition().free) {
    const PZ_PLAYER* player = fCurrentPlayer();
    if (player == nullptr) return;
    const PZ_PACK_PROGRESS* pack = player->fFindPack(packId);
    if (pack != nullptr && pack->fHasUnlockedLevel())
      fOpenPackLevels(packId);
    else
      fShowWindow("Confirm_PackLock");
    return;
  }
  if (tile->fIsOpen())
    fOpenPackLevels(packId);
  else
    fAskToBuy(packId);
}

void gPages_Pack::fAskToBuy(int packId) {
  // The pack is stored before the dialog, since the answer arrives later through fOnBuyAnswer.
  mPackId = packId;
  auto* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Confirm_Buy_Pack");
  if (question == nullptr) return;
  question->fSetBoolCallback(this, MRV_GF::fMethodCallback<gPages_Pack, &gPages_Pack::fOnBuyAnswer>);
  question->fSetMessageNumber(fPriceText(packId));
}

void gPages_Pack::fOnBuyAnswer(bool yes) {
  if (!yes) return;
  PZ_PLAYER* player = fCurrentPlayer();
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  const PZ_PACK_DESCRIPTION* description = manager->fFindPack(static_cast<short>(mPackId));
  if (player == nullptr || description == nullptr) return;
  std::uint32_t& score = player->fGetStatistics().score;
  const auto price = static_cast<std::uint32_t>(description->price);
  // Too few coins shows Confirm_NoMoney only where packs are sold; the free edition just returns.
  if (price > score) {
    if (!fGetEdition().free) fShowWindow("Confirm_NoMoney");
    return;
  }
  // The coins are taken only when there is a first level to open for them.
  PZ_PACK_PROGRESS* pack = player->fFindPack(mPackId);
  PZ_LEVEL_PROGRESS* first = pack ? pack->fGetLevel(0) : nullptr;
  if (first == nullptr) return;
  // For example, a score of 500 and a price of 300 leave 200, and level 0 unlocks; every window
  // then refreshes before the save.
  score -= price;
  first->fSetLock(false);
  fGetWindowManager()->fRefreshAll();
  manager->fSave();
}

void gPages_Pack::fOpenPackLevels(int packId) {
  MRV_GF::G_WINDOW_MANAGER* windows = fGetWindowManager();
  // A missing Packs window stops the switch before the level screen opens.
  if (windows->fHide("Packs", false) == nullptr) return;
  PZ_GAME_MANAGER::fGetGameManager()->fOpenLevelsScreen(static_cast<short>(packId), false);
}

}  // namespace game
