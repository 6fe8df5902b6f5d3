/*
 * Fills the stars label once when the window is shown, and the currency label at show and then
 * each second of updates, both from the current player. The currency label is kept in mCurrency
 * between updates.
 */
#include "game/screens/PZ_WINDOW_SUNIME.h"

#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_PLAYER_LIST.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/FrameLabels.h"

namespace game {

void PZ_WINDOW_SUNIME::fOnShowBegin() {
  const PZ_PLAYER* player = fGetPlayerList()->fGetCurrent();
  if (player == nullptr) return;
  if (MRV::MC_GUI_WLABEL* stars = fFindWideLabel(fGetGuiRoot(), ID_STARS))
    stars->fSetText(fCountText(static_cast<unsigned>(player->fGetTotalStars())));
  mCurrency = fFindWideLabel(fGetGuiRoot(), ID_CURRENCY);
  fRefreshCurrency();
}

// Whole digits: the currency is a count, and a million must not read 1e+06.
void PZ_WINDOW_SUNIME::fRefreshCurrency() {
  const PZ_PLAYER* player = fGetPlayerList()->fGetCurrent();
  if (mCurrency == nullptr || player == nullptr) return;
  mCurrency->fSetText(fCountText(player->fGetStatistics().score));
}

void PZ_WINDOW_SUNIME::fOnUpdate() {
  // fSecondPassed keeps its count in mElapsed, so the label is rewritten about once a second
  // rather than every frame.
  if (fSecondPassed(mElapsed)) fRefreshCurrency();
}

}  // namespace game
