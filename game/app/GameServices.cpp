#include "game/app/GameServices.h"

#include <utility>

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

namespace {

MRV_GF::G_WINDOW_MANAGER::MT_FACTORY& fWindowFactory() {
  static MRV_GF::G_WINDOW_MANAGER::MT_FACTORY factory;
  return factory;
}

}  // namespace

void fSetWindowFactory(MRV_GF::G_WINDOW_MANAGER::MT_FACTORY factory) {
  fWindowFactory() = std::move(factory);
}

// The manager asks the factory handed in at the time it reads each window
// file, so the order in which the two are made does not matter.
MRV_GF::G_WINDOW_MANAGER* fGetWindowManager() {
  static MRV_GF::G_WINDOW_MANAGER manager([](const pugi::xml_document& document) -> MRV_GF::G_WINDOW* {
    const MRV_GF::G_WINDOW_MANAGER::MT_FACTORY& factory = fWindowFactory();
    return factory ? factory(document) : nullptr;
  });
  return &manager;
}

}  // namespace game
