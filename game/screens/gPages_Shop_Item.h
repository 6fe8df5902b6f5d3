#pragma once

#include <string>

#include "framework/G_PAGES_GUI_ITEM.h"

namespace game {

// One tile of the shop: an item key of the shop catalogue with the offer the
// player can buy next (name, description, picture, price) and a buy button.
// When nothing more of the key is on offer it shows its layout's own
// description and picture with the sold-out badge, and no price. A label
// says why the button is off, another how many of a lasting item the player
// has. Owned by the shop's list.
class gPages_Shop_Item : public MRV_GF::G_PAGES_GUI_ITEM {
 public:
  // The controls of the tile's layout.
  static constexpr int ID_BUY = 1;
  static constexpr int ID_NAME = 2;
  static constexpr int ID_DESCRIPTION = 3;
  static constexpr int ID_PRICE = 4;
  static constexpr int ID_PICTURE = 5;
  static constexpr int ID_SOLD_OUT = 6;
  static constexpr int ID_PRICE_COIN = 8;
  static constexpr int ID_REASON = 10;
  static constexpr int ID_OWNED = 11;

  gPages_Shop_Item(const pugi::xml_node& element, int index);
  ~gPages_Shop_Item() override;

  // The catalogue's texts and picture go to the controls before the tree
  // loads; loading twice loads once.
  void fLoadResources() override;
  void fUnloadResources() override;
  void fUpdate() override {}
  // -109 only when the release clicked the buy button.
  int fButtonUp(int button) override;
  int fButtonDown(int button) override;
  int fPointerMove() override;
  // Reads the catalogue again and refills the controls.
  void fRefresh() override;

  // The buy button, its reason and the count for a player with that score.
  void fUpdateState(int score);
  void fSetBuyEnabled(bool want);
  // The badge shown, the price and its coin hidden, or the other way round.
  void fSetSoldOut(bool soldOut);
  // The offer of the key the current player can buy next, or the layout's
  // defaults when there is none.
  void fReadCatalogue();

  const std::string& fGetKey() const { return mKey; }
  const std::string& fGetDescriptionKey() const { return mDescriptionKey; }
  const std::string& fGetImage() const { return mImage; }
  int fGetPrice() const { return mPrice; }
  bool fIsAvailable() const { return mAvailable; }
  bool fIsGameplayOnly() const { return mGameplayOnly; }
  // Why the button is off (empty while it is on), and "Now: 3" for a
  // lasting item.
  const std::wstring& fGetReason() const { return mReason; }
  const std::wstring& fGetOwned() const { return mOwned; }

 private:
  // The description's text and the picture's file as the layout gives them.
  void fKeepLayoutDefaults();
  void fFillControls();
  void fShowReason(const char* reason);
  void fShowOwnedCount();
  // The pointer pass's answer: -109 when the tile's controls reported.
  static int fTakes(bool reported) { return reported ? -109 : 0; }

  std::string mDefaultDescriptionKey;
  std::string mDefaultImage;
  std::string mKey;
  std::string mDescriptionKey;
  std::string mImage;
  std::wstring mReason;
  std::wstring mOwned;
  int mPrice = 0;
  bool mResourcesLoaded = false;
  bool mGameplayOnly = false;
  bool mAvailable = true;
};

}  // namespace game
