#pragma once

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_WLABEL;
}

namespace game {

// "Sumie" and "Stars" in the frame of the pack and level lists: the current
// player's total stars (label 1, at show) and currency (label 2, at show and
// once a second, so purchases and rewards show within a second). Clicks do
// nothing. Made by the window factory, owned by the window manager.
class PZ_WINDOW_SUNIME : public MRV_GF::G_WINDOW {
 public:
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
