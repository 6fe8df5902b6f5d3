#include "game/screens/gPagesShop.h"

#include <cstdint>
#include <limits>

#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gShopItem.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PlayerValueKeys.h"
#include "game/screens/PZ_SCREEN_STATE.h"
#include "game/screens/gPages_Shop_Item.h"

namespace game {

MRV::MC_BASE* gPagesShop::fCreateItem(const pugi::xml_node& element, int index) {
  return new gPages_Shop_Item(element, index);
}

void gPagesShop::fOnItemClicked(MRV::MC_BASE* item) {
  const auto* tile = static_cast<gPages_Shop_Item*>(item);
  fBuy(PZ_GAME_MANAGER::fGetGameManager()->fFindStoreItem(tile->fGetKey()));
}

// The heart clock is brought up to date before anything is decided: a refill
// that has ended since the shop last looked must not be paid for again.
void gPagesShop::fBuy(const MRV_GF::gShopItem* offer) {
  PZ_PLAYER* player = fCurrentPlayer();
  if (offer == nullptr || player == nullptr) return;
  PZ_HEART_TIMER& hearts = player->fGetHeartTimer();
  hearts.fUpdate();
  std::uint32_t& score = player->fGetStatistics().score;
  const auto price = static_cast<std::uint32_t>(offer->price);
  if (price > score) return;
  // A count that cannot grow (a file may store the largest there is) is not
  // paid for: the coins would buy nothing.
  const int owned = player->fGetItemCount(offer->name);
  if (owned == std::numeric_limits<int>::max()) return;
  // A heart refill is paid for only when it gives a heart.
  if (offer->name == KEY_REFILL_HEALTH && !hearts.fBuyHeart()) return;
  const int maximum = hearts.fGetMaximum();
  player->fSetItemCount(offer->name, owned + 1);
  score -= price;
  if (offer->name == KEY_HEALTH) hearts.fFillRaisedMaximum(maximum);
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  manager->fSendSceneEvent("buy", offer->name);
  manager->fSave();
  fGetWindowManager()->fRefreshAll();
}

void gPagesShop::fUpdateItemStates() {
  const PZ_PLAYER* player = fCurrentPlayer();
  if (player == nullptr) return;
  const int score = static_cast<int>(player->fGetStatistics().score);
  for (int i = 0; i < mItems.fCount(); ++i)
    static_cast<gPages_Shop_Item*>(mItems.fAt(i))->fUpdateState(score);
  mHeartsSeen = fHeartsOf(*player);
}

void gPagesShop::fFollowHearts() {
  const PZ_PLAYER* player = fCurrentPlayer();
  if (player != nullptr && fHeartsOf(*player) != mHeartsSeen) fUpdateItemStates();
}

gPagesShop::sHearts gPagesShop::fHeartsOf(const PZ_PLAYER& player) {
  const PZ_HEART_TIMER& timer = player.fGetHeartTimer();
  return {timer.fGetHearts(), timer.fGetMaximum()};
}

}  // namespace game
