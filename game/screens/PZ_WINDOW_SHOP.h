#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/G_PAGES_DOTS.h"
#include "framework/G_WINDOW.h"
#include "game/screens/gPagesShop.h"

namespace game {

// The shop ("Shop"), shown above the title screens or a paused level with no
// curtain: item tiles to buy for the player's coins, paged by two arrows with
// dots below, a close button and a label with the coins. It opens on its
// first page. Closing it lets a paused level run on unless the pause menu is
// still up. Made by the window factory, owned by the window manager.
class PZ_WINDOW_SHOP : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_CLOSE = 1;
  static constexpr int ID_COINS = 2;
  static constexpr int ID_PREV = 3;
  static constexpr int ID_NEXT = 4;

  explicit PZ_WINDOW_SHOP(const pugi::xml_node& node);
  ~PZ_WINDOW_SHOP() override;

  int fButtonDown(int button) override;
  int fButtonUp(int button) override;
  int fPointerMove() override;
  // The tiles' Buy buttons are pressed in the tiles' own trees.
  void fCancelPresses() override;

  // The coins label shows the current player's coins.
  void fUpdateCurrencyLabel();
  // Turns the tiles to the page that holds the offer of that item key
  // (nothing for a key no tile sells).
  void fShowOffer(const std::string& key);

  gPagesShop* fGetPages() const { return mPages.get(); }
  const MRV_GF::G_PAGES_DOTS* fGetDots() const { return mDots.get(); }
  const std::map<int, std::string>& fGetPairs() const { return mPairs; }

 protected:
  void fOnShowBegin() override;
  void fOnHidden() override;
  void fOnRefresh() override;
  void fOnResourcesLoaded() override;
  void fOnResourcesUnloaded() override;
  void fOnDraw() override;
  // The tiles follow the hearts while the shop is open.
  void fOnUpdate() override;
  void fOnControl(int controlId) override;

 private:
  void fReadSettings(const pugi::xml_node& settings);
  // At once, the dots and the arrows following.
  void fTurnTo(int page);

  std::unique_ptr<gPagesShop> mPages;
  std::unique_ptr<MRV_GF::G_PAGES_DOTS> mDots;
  std::map<int, std::string> mPairs;
};

}  // namespace game
