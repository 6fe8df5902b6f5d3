#include "game/screens/gPages_Shop_Item.h"

#include <pugixml.hpp>

#include <utility>

#include "engine/core/MR_STRINGS.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_SAFE_FORMAT.h"
#include "framework/gShopItem.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_PAGED_SCREEN.h"
#include "game/screens/PZ_SCREEN_STATE.h"

namespace game {

namespace {

constexpr int kOwnedCapacity = 64;

// Why the buy button is off, as text keys, and how many of a lasting item the
// player has (so a purchase shows on its tile at once).
constexpr const char* kReasonPrice = "shop_reason_price";
constexpr const char* kReasonLimit = "shop_reason_limit";
constexpr const char* kReasonInLevel = "shop_reason_in_level";
constexpr const char* kReasonHintsLeft = "shop_reason_hints_left";
constexpr const char* kReasonHeartsFull = "shop_reason_hearts_full";
constexpr const char* kOwned = "shop_owned";

}  // namespace

gPages_Shop_Item::gPages_Shop_Item(const pugi::xml_node& element, int index)
    : G_PAGES_GUI_ITEM(element, index) {
  mKey = element.attribute("type").as_string();
  mGameplayOnly = element.attribute("gameplayonly").as_bool(false);
  fKeepLayoutDefaults();
  // The captions of the tile (the buy button's) are text keys like every
  // label's; the catalogue's texts replace the name, description and price
  // when they load.
  fLocalize(*fGetStringTable());
  fReadCatalogue();
}

gPages_Shop_Item::~gPages_Shop_Item() = default;

void gPages_Shop_Item::fKeepLayoutDefaults() {
  if (const MRV::MC_GUI_WLABEL* description = fFindControl<MRV::MC_GUI_WLABEL>(ID_DESCRIPTION))
    mDefaultDescriptionKey = pugi::as_utf8(description->fGetText());
  if (const MRV::MC_GUI_IMAGE* picture = fFindControl<MRV::MC_GUI_IMAGE>(ID_PICTURE))
    mDefaultImage = picture->fGetTextureName();
}

void gPages_Shop_Item::fReadCatalogue() {
  const MRV_GF::gShopItem* offer = PZ_GAME_MANAGER::fGetGameManager()->fFindStoreItem(mKey);
  mAvailable = offer != nullptr;
  mDescriptionKey = offer ? offer->annotation : mDefaultDescriptionKey;
  mPrice = offer ? offer->price : 0;
  mImage = offer ? offer->image : mDefaultImage;
  fSetSoldOut(!mAvailable);
}

// A sold-out tile has no price to show: its label would keep the last price
// it sold at, or the layout's placeholder on a tile sold out from the start.
void gPages_Shop_Item::fSetSoldOut(bool soldOut) {
  const std::pair<int, bool> shown[] = {
      {ID_SOLD_OUT, soldOut}, {ID_PRICE, !soldOut}, {ID_PRICE_COIN, !soldOut}};
  for (const auto& [id, visible] : shown)
    if (MRV::MC_GUI_OBJECT* control = fFindControl<MRV::MC_GUI_OBJECT>(id)) control->fSetVisible(visible);
}

void gPages_Shop_Item::fFillControls() {
  MRV::MC_STRING_TABLE* texts = fGetStringTable();
  if (MRV::MC_GUI_WLABEL* name = fFindControl<MRV::MC_GUI_WLABEL>(ID_NAME); name && !mKey.empty())
    name->fSetText(texts->fGetWideText(mKey));
  if (MRV::MC_GUI_WLABEL* description = fFindControl<MRV::MC_GUI_WLABEL>(ID_DESCRIPTION);
      description && !mDescriptionKey.empty())
    description->fSetText(texts->fGetWideText(mDescriptionKey));
  if (MRV::MC_GUI_WLABEL* price = fFindControl<MRV::MC_GUI_WLABEL>(ID_PRICE); price && mPrice >= 1)
    price->fSetText(fCurrencyText(mPrice));
  if (MRV::MC_GUI_IMAGE* picture = fFindControl<MRV::MC_GUI_IMAGE>(ID_PICTURE); picture && !mImage.empty())
    picture->fSetTexture(mImage);
}

void gPages_Shop_Item::fLoadResources() {
  if (!mGui || mResourcesLoaded) return;
  fFillControls();
  G_PAGES_GUI_ITEM::fLoadResources();
  mResourcesLoaded = true;
}

void gPages_Shop_Item::fUnloadResources() {
  if (!mGui || !mResourcesLoaded) return;
  G_PAGES_GUI_ITEM::fUnloadResources();
  mResourcesLoaded = false;
}

int gPages_Shop_Item::fButtonDown(int) { return mGui ? fTakes(mGui->fButtonDown() != nullptr) : 0; }

int gPages_Shop_Item::fPointerMove() { return mGui ? fTakes(mGui->fPointerMove() != nullptr) : 0; }

int gPages_Shop_Item::fButtonUp(int) {
  if (!mGui) return 0;
  const MRV::MS_GUI_EVENT* event = mGui->fButtonUp();
  return fTakes(event != nullptr && event->id == ID_BUY);
}

void gPages_Shop_Item::fRefresh() {
  fReadCatalogue();
  if (!mResourcesLoaded) return;
  fUnloadResources();
  fLoadResources();
}

void gPages_Shop_Item::fSetBuyEnabled(bool want) {
  const bool enable = want && mAvailable && (!mGameplayOnly || fSceneHasLevel());
  fEnableButton(mGui.get(), ID_BUY, enable);
}

void gPages_Shop_Item::fUpdateState(int score) {
  const bool affordable = mPrice <= score;
  fSetBuyEnabled(affordable);
  const char* reason = affordable ? nullptr : kReasonPrice;
  if (mKey == "refill_hint" && fSceneHasLevel()) {
    const bool refillable = fCanRefillHints();
    fSetBuyEnabled(refillable && affordable);
    if (!refillable) reason = kReasonHintsLeft;
  } else if (mKey == "refill_health") {
    // On sale exactly while a heart is missing, whatever the price: the
    // purchase itself refuses too few coins.
    PZ_PLAYER* player = fCurrentPlayer();
    bool missing = false;
    if (player != nullptr) {
      player->fGetHeartTimer().fUpdate();
      missing = !player->fGetHeartTimer().fIsFull();
    }
    fSetBuyEnabled(missing);
    reason = missing ? nullptr : kReasonHeartsFull;
  }
  if (mGameplayOnly && !fSceneHasLevel()) reason = kReasonInLevel;
  if (!mAvailable) reason = kReasonLimit;
  fShowReason(reason);
  fShowOwnedCount();
}

void gPages_Shop_Item::fShowReason(const char* reason) {
  mReason = reason != nullptr ? fGetStringTable()->fGetWideText(reason) : std::wstring();
  if (MRV::MC_GUI_WLABEL* label = fFindControl<MRV::MC_GUI_WLABEL>(ID_REASON)) label->fSetText(mReason);
}

// A refill is used up as it is bought, so only the lasting goods tell how
// many the player has.
void gPages_Shop_Item::fShowOwnedCount() {
  const PZ_PLAYER* player = fCurrentPlayer();
  mOwned.clear();
  if (player != nullptr && mKey.rfind("refill_", 0) != 0)
    mOwned = MRV_GF::fFormatIfMatching(fGetStringTable()->fGetWideText(kOwned), "d", kOwnedCapacity,
                                       player->fGetItemCount(mKey));
  if (MRV::MC_GUI_WLABEL* label = fFindControl<MRV::MC_GUI_WLABEL>(ID_OWNED)) label->fSetText(mOwned);
}

}  // namespace game
