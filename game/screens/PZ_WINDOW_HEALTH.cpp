#include "game/screens/PZ_WINDOW_HEALTH.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_PLAYER_LIST.h"
#include "engine/objects/G_TEXT_HELPERS.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/FrameLabels.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"

namespace game {

namespace {
constexpr const char* kFeedback = "FeedBack_Heart";
}  // namespace

// The "full" text is the translation of the countdown label's layout key, taken before
// the factory translates the label itself.
PZ_WINDOW_HEALTH::PZ_WINDOW_HEALTH(const pugi::xml_node& node) : G_WINDOW(node) {
  mHearts = fFindWideLabel(fGetGuiRoot(), ID_HEARTS);
  mCountdown = fFindWideLabel(fGetGuiRoot(), ID_COUNTDOWN);
  if (mCountdown != nullptr)
    mFullText = fGetStringTable()->fGetWideText(pugi::as_utf8(mCountdown->fGetText()));
}

void PZ_WINDOW_HEALTH::fRefreshLabels() {
  const PZ_PLAYER* player = fGetPlayerList()->fGetCurrent();
  if (player == nullptr) return;
  const PZ_HEART_TIMER& timer = player->fGetHeartTimer();
  if (mHearts != nullptr) mHearts->fSetText(fCountText(static_cast<unsigned>(timer.fGetHearts())));
  if (mCountdown == nullptr) return;
  mCountdown->fSetText(fCountdownText(timer));
}

// "Full" only at the maximum; below it the time to the next heart, shown only
// while it runs. The timer starts a refill for every missing heart within a
// frame, so no time is shown between.
std::wstring PZ_WINDOW_HEALTH::fCountdownText(const PZ_HEART_TIMER& timer) const {
  if (timer.fIsFull()) return mFullText;
  if (!timer.fIsRefilling()) return std::wstring();
  return MRV_GF::fTimeToText(static_cast<float>(std::max(timer.fGetCountdown(), 0.0)));
}

void PZ_WINDOW_HEALTH::fOnUpdate() {
  if (fSecondPassed(mElapsed)) fRefreshLabels();
}

// A flash: the notice hides again as soon as it is fully shown.
void PZ_WINDOW_HEALTH::fOnControl(int) {
  if (MRV_GF::G_WINDOW* feedback = fShowWindow(kFeedback))
    feedback->fSetEventCallback(
        MRV_GF::WE_SHOWN, this,
        &MRV_GF::fMethodCallback<PZ_WINDOW_HEALTH, &PZ_WINDOW_HEALTH::fOnFeedbackShown>);
}

void PZ_WINDOW_HEALTH::fOnFeedbackShown() {
  if (MRV_GF::G_WINDOW* feedback = fGetWindowManager()->fHide(kFeedback, false))
    feedback->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
}

}  // namespace game
