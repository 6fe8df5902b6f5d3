#include "game/screens/ScreenHandOver.h"

#include "engine/core/MR_STRINGS.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_PLAYER.h"

namespace game {

void fStartHandOver(void* user, MRV_GF::G_WINDOW::MT_EVENT_FN member) {
  MRV_GF::G_WINDOW* curtain = fGetWindowManager()->fShow(kCurtainWindow, false);
  if (curtain == nullptr) {
    member(user);
    return;
  }
  curtain->fSetEventCallback(MRV_GF::WE_SHOWN, user, member);
}

void fEndHandOver() {
  MRV_GF::G_WINDOW* curtain = fGetWindowManager()->fHide(kCurtainWindow, false);
  if (curtain != nullptr) curtain->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
}

// Stored names are compared without the spaces at their ends too: a name kept
// with a space at its end before names were trimmed looks the same as the
// name without it.
bool fIsPlayerNameFree(const std::wstring& name) {
  const std::wstring wanted = MRV::fTrimSpaces(name);
  for (const std::wstring& stored : fGetPlayerList()->fGetNames()) {
    if (MRV::fTrimSpaces(stored) == wanted) return false;
  }
  return true;
}

MRV_GF::G_WINDOW* fShowWindow(const std::string& name) { return fGetWindowManager()->fShow(name, false); }

void fHideWindow(const std::string& name) { fGetWindowManager()->fHide(name, false); }

}  // namespace game
