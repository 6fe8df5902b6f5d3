/*
 * Fills the level grid from a pack's progress record and turns a click on an open tile into a
 * level start. The click stores the tile's index and starts the curtain hand-over. When the
 * curtain is shown, the level-select frame closes, and then the level is looked up and started, or
 * the level list reopens. Without a heart, the click asks Confirm_NoHealth instead.
 */
#include "game/screens/gPages_Level.h"

#include "framework/G_PAGES_MESSAGES.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PlayerValueKeys.h"
#include "game/screens/PZ_SCREEN_STATE.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"
#include "game/screens/gLevel_Item.h"

namespace game {

namespace {

// The state travels packed into the message's last argument.
void fSetTileState(MRV::MC_BASE* tile, int state) {
  tile->fMessage(MRV::MSG_SET_STATE, 0, 0, 0, MRV_GF::fPackInt(state));
}

}  // namespace

MRV::MC_BASE* gPages_Level::fCreateItem(const pugi::xml_node& element, int index) {
  return new gLevel_Item(element, index);
}

void gPages_Level::fFill(const PZ_PACK_PROGRESS* pack) {
  // The next level is reset first, so a fill that stops early for lack of a player reports 0.
  mNextToPlay = 0;
  if (fCurrentPlayer() == nullptr) {
    mPackId = -1;
    return;
  }
  // Without a record of the pack every tile stays locked.
  mPackId = pack ? pack->fGetId() : -1;
  bool noLockedYet = true;
  int firstUnwon = -1;
  // Every tile is reset to no stars and state 0 before its record is read, so a tile without a
  // level record stays locked. The first locked tile after tile 0 puts state 2 on the tile before
  // it: with levels 0 to 2 open and 3 locked, tile 2 is highlighted and becomes next to play. A
  // locked tile 0 highlights nothing, and tiles without a record do not count as locked.
  for (int i = 0; i < mItems.fCount(); ++i) {
    auto* tile = static_cast<gLevel_Item*>(mItems.fAt(i));
    tile->fSetStars(0);
    fSetTileState(tile, 0);
    const PZ_LEVEL_PROGRESS* level = pack ? pack->fGetLevel(tile->fGetIndex()) : nullptr;
    if (level == nullptr) continue;
    if (level->fIsUnlocked()) {
      fSetTileState(tile, 1);
      tile->fSetStars(static_cast<std::uint8_t>(level->fGetStars()));
      if (firstUnwon < 0 && level->fGetStars() == 0) firstUnwon = i;
    } else if (noLockedYet && i > 0) {
      fSetTileState(mItems.fAt(i - 1), 2);
      mNextToPlay = i - 1;
      noLockedYet = false;
    }
  }
  // Every level open: the first one not won yet (a win earns a star) is next.
  if (noLockedYet && firstUnwon >= 0) mNextToPlay = firstUnwon;
}

bool gPages_Level::fHasHeartToPlay() {
  PZ_PLAYER* player = fCurrentPlayer();
  if (player == nullptr) return false;
  return !fGetEdition().heart || player->fGetHeartTimer().fGetHearts() >= 1;
}

void gPages_Level::fOnItemClicked(MRV::MC_BASE* item) {
  if (fCurrentPlayer() == nullptr) return;
  // The heart check comes before the tile's state, so a click on a locked tile also asks about
  // hearts.
  if (!fHasHeartToPlay()) {
    auto* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Confirm_NoHealth");
    if (question)
      question->fSetBoolCallback(this,
                                 MRV_GF::fMethodCallback<gPages_Level, &gPages_Level::fOnNoHealthAnswer>);
    return;
  }
  const auto* tile = static_cast<gLevel_Item*>(item);
  if (tile->fGetState() == 0) return;
  mClickedIndex = tile->fGetIndex();
  fStartHandOver(this, MRV_GF::fMethodCallback<gPages_Level, &gPages_Level::fOnFadeShown>);
}

// The shop opens on its heart refill.
void gPages_Level::fOnNoHealthAnswer(bool yes) {
  if (!yes) return;
  if (auto* shop = fShowDialog<PZ_WINDOW_SHOP>("Shop")) shop->fShowOffer(KEY_REFILL_HEALTH);
}

void gPages_Level::fOnFadeShown() {
  // The curtain's shown callback is cleared so the curtain does not call this page again.
  if (MRV_GF::G_WINDOW* curtain = fGetWindowManager()->fFind(kCurtainWindow))
    curtain->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
  PZ_GAME_MANAGER::fGetGameManager()->fCloseLevelSelectFrameThen(
      this, MRV_GF::fMethodCallback<gPages_Level, &gPages_Level::fStartClickedLevel>);
}

void gPages_Level::fStartClickedLevel() {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  // The level is looked up in the player template by mPackId and mClickedIndex, not in the current
  // player's record.
  const PZ_PLAYER* catalogue = manager->fGetPlayerTemplate();
  const PZ_PACK_PROGRESS* pack = catalogue ? catalogue->fFindPack(mPackId) : nullptr;
  const PZ_LEVEL_PROGRESS* level = pack ? pack->fGetLevel(mClickedIndex) : nullptr;
  if (level == nullptr || !manager->fStartLevel(level->fGetId(), static_cast<short>(mPackId))) {
    fBackToLevels();
    return;
  }
  fEndHandOver();
  fGetWindowManager()->fUnloadAll(false);
}

void gPages_Level::fBackToLevels() {
  PZ_GAME_MANAGER::fGetGameManager()->fOpenLevelsScreen(static_cast<short>(mPackId), true);
  fEndHandOver();
}

}  // namespace game
