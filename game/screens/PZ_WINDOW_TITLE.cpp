/*
 * Turns the three title buttons into actions. Play and Options go straight on when a current
 * player exists; otherwise they first show the name entry with a callback that makes the player
 * and then continues. Play leaves by a curtain hand-over whose callback swaps the title for the
 * packs screen. Exit asks a question and, on yes, clears the game's running flag.
 */
#include "game/screens/PZ_WINDOW_TITLE.h"

#include "engine/SERVICE/MC_GAME.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"

namespace game {

PZ_WINDOW_TITLE::PZ_WINDOW_TITLE(const pugi::xml_node& node) : G_WINDOW(node) {}

PZ_WINDOW_TITLE::~PZ_WINDOW_TITLE() = default;

void PZ_WINDOW_TITLE::fOnControl(int controlId) {
  switch (controlId) {
    case ID_PLAY:
      fOnPlay();
      break;
    case ID_OPTIONS:
      fOnOptions();
      break;
    case ID_EXIT:
      fAskExit();
      break;
    default:
      break;
  }
}

void PZ_WINDOW_TITLE::fOnPlay() {
  if (fGetPlayerList()->fGetCurrent() != nullptr) {
    fFadeToPacks();
    return;
  }
  fAskName(&PZ_WINDOW_TITLE::fOnNewPlayerForPlay);
}

void PZ_WINDOW_TITLE::fOnOptions() {
  if (fGetPlayerList()->fGetCurrent() != nullptr) {
    PZ_GAME_MANAGER::fGetGameManager()->fOpenOptions();
    return;
  }
  fAskName(&PZ_WINDOW_TITLE::fOnNewPlayerForOptions);
}

// Shared by Play and Options: only the result callback differs, and both get this window as user.
void PZ_WINDOW_TITLE::fAskName(void (*onName)(void*, bool, const std::wstring&)) {
  MRV_GF::G_WINDOW_EDITBOX* entry = fShowDialog<MRV_GF::G_WINDOW_EDITBOX>("Players_EditBox");
  if (entry == nullptr) return;
  entry->fSetResultCallback(onName, this);
  entry->fSetValidator(&PZ_WINDOW_TITLE::fIsNameFree, this);
}

bool PZ_WINDOW_TITLE::fIsNameFree(void* /*user*/, std::wstring name) { return fIsPlayerNameFree(name); }

bool PZ_WINDOW_TITLE::fMakePlayer(const std::wstring& name) {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  PZ_PLAYER* player = manager->fCreatePlayer(name);
  // A null player means the name could not be made; nothing is selected or saved in that case.
  if (player == nullptr) return false;
  manager->fSelectPlayer(player);
  manager->fSave();
  return true;
}

void PZ_WINDOW_TITLE::fOnNewPlayerForPlay(void* user, bool ok, const std::wstring& name) {
  // A cancelled entry or a failed creation ends here and leaves the title as it was.
  if (user == nullptr || !ok || !fMakePlayer(name)) return;
  static_cast<PZ_WINDOW_TITLE*>(user)->fFadeToPacks();
}

void PZ_WINDOW_TITLE::fOnNewPlayerForOptions(void* user, bool ok, const std::wstring& name) {
  if (user == nullptr || !ok || !fMakePlayer(name)) return;
  PZ_GAME_MANAGER::fGetGameManager()->fOpenOptions();
}

void PZ_WINDOW_TITLE::fFadeToPacks() {
  fStartHandOver(this, &MRV_GF::fMethodCallback<PZ_WINDOW_TITLE, &PZ_WINDOW_TITLE::fOnFadeToPacks>);
}

void PZ_WINDOW_TITLE::fOnFadeToPacks() {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  // The title is closed before the packs open, and the hand-over ends only after both steps.
  manager->fCloseTitleScreen();
  manager->fOpenPacksScreen();
  fEndHandOver();
}

void PZ_WINDOW_TITLE::fAskExit() {
  MRV_GF::G_WINDOW_CONFIRM* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Confirm_Exit");
  if (question != nullptr) question->fSetBoolCallback(this, &PZ_WINDOW_TITLE::fOnExitAnswer);
}

void PZ_WINDOW_TITLE::fOnExitAnswer(void* /*user*/, bool yes) {
  // Ignored when no game object exists; otherwise clearing running ends the game's run.
  if (yes && MRV::mcGAME != nullptr) MRV::mcGAME->running = false;
}

}  // namespace game
