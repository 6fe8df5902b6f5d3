#include "game/screens/ScreenHandOver.h"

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

bool fIsPlayerNameFree(const std::wstring& name) { return fGetPlayerList()->fFind(name) == nullptr; }

MRV_GF::G_WINDOW* fShowWindow(const std::string& name) { return fGetWindowManager()->fShow(name, false); }

void fHideWindow(const std::string& name) { fGetWindowManager()->fHide(name, false); }

}  // namespace game
