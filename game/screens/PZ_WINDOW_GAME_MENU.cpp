/*
 * Routes the pause menu's controls. Resume hides the menu and resumes the scene, options go to the
 * game manager, and the shop opens as a window above the menu. Restart and leave first open a
 * confirm dialog whose yes or no comes back to a member through a bool callback. Leaving then runs
 * fOnFadeToLevels under the hand-over curtain, which closes the curtain again once the list is
 * open.
 */
#include "game/screens/PZ_WINDOW_GAME_MENU.h"

#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"

namespace game {

namespace {

constexpr const char* kRestartQuestion = "Confirm_Restart_Level";
constexpr const char* kLeaveQuestion = "Confirm_Close_Lvl";
constexpr const char* kShop = "Shop";

PZ_GAME_MANAGER* fManager() { return PZ_GAME_MANAGER::fGetGameManager(); }

}  // namespace

void PZ_WINDOW_GAME_MENU::fOnControl(int controlId) {
  switch (controlId) {
    case ID_RESUME:
      fResume();
      break;
    case ID_RESTART:
      fAskRestart();
      break;
    case ID_LEAVE:
      fAskCloseLevel();
      break;
    case ID_OPTIONS:
      fOpenOptions();
      break;
    case ID_SHOP:
      fShowWindow(kShop);
      break;
    default:
      break;
  }
}

void PZ_WINDOW_GAME_MENU::fResume() {
  // The menu is hidden before the scene resumes.
  fHideWindow(fGetName());
  fManager()->fResumeScene();
}

void PZ_WINDOW_GAME_MENU::fAskRestart() {
  // If the dialog cannot be shown, no callback is set and nothing happens until another control is
  // pressed.
  if (auto* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>(kRestartQuestion))
    question->fSetBoolCallback(
        this, &MRV_GF::fMethodCallback<PZ_WINDOW_GAME_MENU, &PZ_WINDOW_GAME_MENU::fOnRestartAnswer>);
}

void PZ_WINDOW_GAME_MENU::fAskCloseLevel() {
  if (auto* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>(kLeaveQuestion))
    question->fSetBoolCallback(
        this, &MRV_GF::fMethodCallback<PZ_WINDOW_GAME_MENU, &PZ_WINDOW_GAME_MENU::fOnCloseLevelAnswer>);
}

void PZ_WINDOW_GAME_MENU::fOpenOptions() { fManager()->fOpenOptions(); }

// A restart costs a heart; no leaves the menu open and the level paused.
void PZ_WINDOW_GAME_MENU::fOnRestartAnswer(bool yes) {
  if (!yes) return;
  fManager()->fSpendHeart();
  fManager()->fRestartLevel();
  fHideWindow(fGetName());
}

// Leaving also costs a heart; the level list comes up under the curtain.
void PZ_WINDOW_GAME_MENU::fOnCloseLevelAnswer(bool yes) {
  if (!yes) return;
  fManager()->fSpendHeart();
  // The heart is spent before the curtain starts, so it is paid even while the fade is still
  // running.
  fStartHandOver(this, &MRV_GF::fMethodCallback<PZ_WINDOW_GAME_MENU, &PZ_WINDOW_GAME_MENU::fOnFadeToLevels>);
}

// A level only runs inside a pack; without one the packs screen is the
// nearest list.
void PZ_WINDOW_GAME_MENU::fOnFadeToLevels() {
  fHideWindow(fGetName());
  PZ_GAME_MANAGER* manager = fManager();
  // The level is unloaded and the scene hidden before either list opens, so no list appears over a
  // live level.
  manager->fUnloadLevel();
  manager->fHideScene();
  if (const PZ_PACK_DESCRIPTION* pack = manager->fGetCurrentPack())
    manager->fOpenLevelsScreen(static_cast<short>(pack->fGetId()), true);
  else
    manager->fOpenPacksScreen();
  // The curtain lifts only after the menu is hidden and the new list is open.
  fEndHandOver();
}

}  // namespace game
