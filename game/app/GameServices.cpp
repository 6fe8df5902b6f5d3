#include "game/app/GameServices.h"

#include "game/screens/GameWindowFactory.h"

namespace game {

// Function-local statics: made under the runtime's one-time guard on first use,
// destroyed at exit in reverse order of construction.
template <class T>
T* fService() {
  static T service;
  return &service;
}

MRV_GF::G_SOUND_GROUPS* fGetSoundGroups() { return fService<MRV_GF::G_SOUND_GROUPS>(); }
MRV_GF::G_FONT_LIBRARY* fGetFontLibrary() { return fService<MRV_GF::G_FONT_LIBRARY>(); }
MRV_GF::gShopItems* fGetShopItems() { return fService<MRV_GF::gShopItems>(); }
MRV_GF::gTrophies* fGetTrophies() { return fService<MRV_GF::gTrophies>(); }
MRV_GF::G_LEADERBOARDS* fGetLeaderboards() { return fService<MRV_GF::G_LEADERBOARDS>(); }
MRV::MC_STRING_TABLE* fGetStringTable() { return fService<MRV::MC_STRING_TABLE>(); }
MRV_GF::G_PLAYER_LIST<PZ_PLAYER>* fGetPlayerList() { return fService<MRV_GF::G_PLAYER_LIST<PZ_PLAYER>>(); }

MRV_GF::G_WINDOW_MANAGER* fGetWindowManager() {
  static MRV_GF::G_WINDOW_MANAGER manager(&fCreateGameWindow);
  return &manager;
}

}  // namespace game
