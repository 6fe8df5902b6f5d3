#pragma once

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_WLABEL;
}

namespace game {

// "Sumie" and "Stars" in the frame of the pack and level lists: the current
// player's total stars (at show) and currency (at show and once a second, so
// purchases and rewards show within a second), each where the layout has its
// label. Clicks do nothing. Made by the window factory, owned by the window
// manager.
class PZ_WINDOW_SUNIME : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_STARS = 1;
  static constexpr int ID_CURRENCY = 2;

  explicit PZ_WINDOW_SUNIME(const pugi::xml_node& node) : G_WINDOW(node) {}

  void fRefreshCurrency();

 protected:
  void fOnShowBegin() override;
  void fOnUpdate() override;
  void fOnControl(int /*controlId*/) override {}

 private:
  float mElapsed = 0.0f;
  MRV::MC_GUI_WLABEL* mCurrency = nullptr;
};

}  // namespace game
