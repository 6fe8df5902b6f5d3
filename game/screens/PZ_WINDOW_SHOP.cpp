/*
 * Builds the shop's tile pages and page dots from the window's layout data and forwards input,
 * drawing, updates and resource loading to them. Pointer and button events go first to the
 * window's own controls and reach the tiles only when those did not handle them. Each show and
 * each refresh updates the tiles' states and the coins label from the current player, and fTurnTo
 * moves the dots and then sets the arrows.
 */
#include "game/screens/PZ_WINDOW_SHOP.h"

#include <climits>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_PAGED_SCREEN.h"
#include "game/screens/PZ_SCREEN_STATE.h"
#include "game/screens/gPages_Shop_Item.h"

namespace game {

namespace {

constexpr sPageArrows kArrows{PZ_WINDOW_SHOP::ID_PREV, PZ_WINDOW_SHOP::ID_NEXT};

}  // namespace

PZ_WINDOW_SHOP::PZ_WINDOW_SHOP(const pugi::xml_node& node) : G_WINDOW(node) {
  const pugi::xml_node pages = node.child("gPages");
  if (pages) {
    mPages = std::make_unique<gPagesShop>();
    fLoadPages(*mPages, pages, *this);
    const pugi::xml_attribute x = pages.attribute("pos_x");
    const pugi::xml_attribute y = pages.attribute("pos_y");
    // Positions are clamped to plus or minus kLargestDataPixels and default to 0; the position is
    // set only when both attributes exist.
    const int far = MRV::kLargestDataPixels;
    if (x && y)
      mPages->fSetPosition(
          static_cast<float>(MRV_GF::fXmlBoundedInt(pages, "pos_x", -far, far, 0, fDataName())),
          static_cast<float>(MRV_GF::fXmlBoundedInt(pages, "pos_y", -far, far, 0, fDataName())));
  }
  if (const pugi::xml_node settings = node.child("settings")) {
    fReadSettings(settings);
    // The dots are read only when there is a settings node, and they get the pages, which are null
    // when the layout has no gPages.
    mDots = fReadPageDots(settings, mPages.get(), *this);
  }
}

PZ_WINDOW_SHOP::~PZ_WINDOW_SHOP() = default;

void PZ_WINDOW_SHOP::fReadSettings(const pugi::xml_node& settings) {
  // Each pair maps its id to an item string; an id repeated later replaces the earlier item, and a
  // missing id reads as 0.
  for (pugi::xml_node pair = MRV_GF::fFirstElement(settings, "pair"); pair; pair = MRV_GF::fNextElement(pair))
    mPairs[MRV_GF::fXmlBoundedInt(pair, "id", INT_MIN, INT_MAX, 0, fDataName())] =
        pair.attribute("item").as_string();
}

int PZ_WINDOW_SHOP::fButtonDown(int button) {
  const int answer = G_WINDOW::fButtonDown(button);
  // A window control that handled the press keeps it from the tiles; without pages, the window's
  // own answer stands.
  if (answer == MRV::RC_HANDLED || !mPages) return answer;
  return mPages->fButtonDown(button);
}

void PZ_WINDOW_SHOP::fCancelPresses() {
  G_WINDOW::fCancelPresses();
  if (mPages) mPages->fCancelPresses();
}

int PZ_WINDOW_SHOP::fButtonUp(int button) {
  const int answer = G_WINDOW::fButtonUp(button);
  if (answer == MRV::RC_HANDLED || !mPages) return answer;
  return mPages->fButtonUp(button);
}

int PZ_WINDOW_SHOP::fPointerMove() {
  const int answer = G_WINDOW::fPointerMove();
  if (answer == MRV::RC_HANDLED || !mPages) return answer;
  return mPages->fPointerMove();
}

void PZ_WINDOW_SHOP::fOnShowBegin() {
  fTurnTo(0);
  if (mPages) mPages->fUpdateItemStates();
  fUpdateCurrencyLabel();
}

void PZ_WINDOW_SHOP::fTurnTo(int page) {
  fShowListPage(mPages.get(), mDots.get(), page);
  fShowPageArrows(fGetGuiRoot(), mPages.get(), kArrows);
}

void PZ_WINDOW_SHOP::fShowOffer(const std::string& key) {
  if (!mPages) return;
  for (int i = 0; i < mPages->fGetItemCount(); ++i) {
    // The first tile in order whose key matches decides the page; any later duplicates are never
    // reached.
    if (static_cast<gPages_Shop_Item*>(mPages->fGetItem(i))->fGetKey() != key) continue;
    fTurnTo(mPages->fPageOf(i));
    return;
  }
}

void PZ_WINDOW_SHOP::fOnRefresh() {
  if (!mPages) return;
  mPages->fRefresh();
  mPages->fUpdateItemStates();
  fUpdateCurrencyLabel();
}

void PZ_WINDOW_SHOP::fOnResourcesLoaded() { fLoadListResources(mPages.get(), mDots.get()); }

void PZ_WINDOW_SHOP::fOnResourcesUnloaded() { fUnloadListResources(mPages.get(), mDots.get()); }

void PZ_WINDOW_SHOP::fOnDraw() {
  if (mPages) mPages->fDraw();
  if (mDots) mDots->fDraw();
}

void PZ_WINDOW_SHOP::fOnUpdate() {
  if (mPages) mPages->fFollowHearts();
}

void PZ_WINDOW_SHOP::fOnControl(int controlId) {
  if (controlId == ID_CLOSE) {
    fGetWindowManager()->fHide(fGetName(), false);
  } else if (fTurnPage(mPages.get(), mDots.get(), controlId, kArrows)) {
    fShowPageArrows(fGetGuiRoot(), mPages.get(), kArrows);
  }
}

void PZ_WINDOW_SHOP::fUpdateCurrencyLabel() {
  const PZ_PLAYER* player = fCurrentPlayer();
  auto* coins = dynamic_cast<MRV::MC_GUI_WLABEL*>(fGetGuiRoot()->fFindById(ID_COINS));
  if (player == nullptr || coins == nullptr) return;
  // The coins shown are the player's score statistic, formatted by fCurrencyText.
  coins->fSetText(fCurrencyText(player->fGetStatistics().score));
}

void PZ_WINDOW_SHOP::fOnHidden() {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  // If the pause menu is still up, it keeps the pause and the level is not resumed.
  if (!fGetWindowManager()->fIsShown("GP_Menu")) manager->fResumeScene();
  PZ_PLAYER* player = fCurrentPlayer();
  // The refill is bought once per level: closing the shop during a level
  // offers it again. The count is saved with the next save of the players.
  if (fSceneHasLevel() && player != nullptr && player->fGetItemCount("refill_hint") > 0)
    player->fSetItemCount("refill_hint", 0);
}

}  // namespace game
