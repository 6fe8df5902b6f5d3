/*
 * Handles the menu bar's buttons by showing and hiding named windows through the window manager
 * and the game manager. Section buttons go through fSwitchSection, which clears every section
 * before showing the new one. Back either steps from the levels to the packs or starts a curtain
 * hand-over, whose callback fOnFadeToTitle closes the frame at once and opens the title screen.
 */
#include "game/screens/PZ_WINDOW_PACK_MENU.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"

namespace game {

void PZ_WINDOW_PACK_MENU::fOnControl(int controlId) {
  MRV_GF::G_WINDOW_MANAGER* windows = fGetWindowManager();
  switch (controlId) {
    case ID_PACKS:
      fSwitchSection("Packs");
      break;
    case ID_TROPHIES:
      // A second press while the trophies are up is ignored, so the sections are not closed and
      // reopened.
      if (windows->fIsShown("Trophy")) break;
      fCloseSections(false);
      PZ_GAME_MANAGER::fGetGameManager()->fOpenTrophyScreen();
      break;
    case ID_OPTIONS:
      windows->fShow("Options", false);
      break;
    case ID_BACK:
      fOnBack();
      break;
    case ID_SHOP:
      windows->fShow("Shop", false);
      break;
    case ID_HELP:
      windows->fShow("Help", false);
      break;
    case ID_TRAINING:
      fSwitchSection("Training");
      break;
    default:
      break;
  }
}

void PZ_WINDOW_PACK_MENU::fSwitchSection(const char* name) {
  MRV_GF::G_WINDOW_MANAGER* windows = fGetWindowManager();
  if (windows->fIsShown(name)) return;
  fCloseSections(false);
  windows->fShow(name, false);
}

void PZ_WINDOW_PACK_MENU::fCloseSections(bool immediate) {
  MRV_GF::G_WINDOW_MANAGER* windows = fGetWindowManager();
  for (const char* name : {"Pack_Title", "Packs", "Level_Title", "Levels", "Training"})
    windows->fHide(name, immediate);
  PZ_GAME_MANAGER::fGetGameManager()->fCloseTrophyScreen(immediate);
}

void PZ_WINDOW_PACK_MENU::fOnBack() {
  MRV_GF::G_WINDOW_MANAGER* windows = fGetWindowManager();
  if (windows->fIsShown("Levels")) {
    windows->fHide("Levels", false);
    windows->fShow("Packs", false);
    return;
  }
  // Leaving the frame waits for the curtain; the actual switch happens in fOnFadeToTitle.
  fStartHandOver(this, MRV_GF::fMethodCallback<PZ_WINDOW_PACK_MENU, &PZ_WINDOW_PACK_MENU::fOnFadeToTitle>);
}

void PZ_WINDOW_PACK_MENU::fOnFadeToTitle() {
  // The sections are hidden at once rather than animated, because the curtain already covers them.
  fCloseSections(true);
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  manager->fCloseLevelSelectFrame();
  manager->fOpenTitleScreen();
  fEndHandOver();
}

}  // namespace game
