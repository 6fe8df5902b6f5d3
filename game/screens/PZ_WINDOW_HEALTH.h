#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_WLABEL;
}

namespace game {

class PZ_HEART_TIMER;

// "Heart" in the frame of the pack and level lists: the current player's
// hearts and the time to the next heart, or the countdown label's layout
// "full" text while the hearts are at their maximum. Refreshed at show and
// once a second; any click flashes "FeedBack_Heart". Made by the window
// factory, owned by the window manager.
class PZ_WINDOW_HEALTH : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_HEARTS = 1;
  static constexpr int ID_COUNTDOWN = 2;

  explicit PZ_WINDOW_HEALTH(const pugi::xml_node& node);

  void fRefreshLabels();
  void fOnFeedbackShown();
  const std::wstring& fGetFullText() const { return mFullText; }

 protected:
  void fOnShowBegin() override { fRefreshLabels(); }
  // A refresh of every window leaves these labels to the once-a-second pass.
  void fOnRefresh() override {}
  void fOnUpdate() override;
  void fOnControl(int controlId) override;

 private:
  std::wstring fCountdownText(const PZ_HEART_TIMER& timer) const;

  float mElapsed = 0.0f;
  std::wstring mFullText;
  MRV::MC_GUI_WLABEL* mCountdown = nullptr;
  MRV::MC_GUI_WLABEL* mHearts = nullptr;
};

}  // namespace game
