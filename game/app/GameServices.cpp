#include "game/app/GameServices.h"

#include <functional>
#include <utility>
#include <vector>

namespace game {

namespace {

// The objects made so far, each with its end, in order of making; what is
// left of them ends at exit, the last made first.
struct sMadeObjects {
  std::vector<std::function<void()>> ends;
  ~sMadeObjects() { fEnd(); }
  void fEnd() {
    while (!ends.empty()) {
      const std::function<void()> end = std::move(ends.back());
      ends.pop_back();
      end();
    }
  }
};

sMadeObjects& fMadeObjects() {
  static sMadeObjects made;
  return made;
}

template <class T>
T* fService() {
  return fProcessObject<T>([] { return new T(); });
}

}  // namespace

std::recursive_mutex& fProcessObjectLock() {
  static std::recursive_mutex lock;
  return lock;
}

void fKeepProcessObject(std::function<void()> end) { fMadeObjects().ends.push_back(std::move(end)); }

void fEndGameServices() {
  const std::lock_guard<std::recursive_mutex> hold(fProcessObjectLock());
  fMadeObjects().fEnd();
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
  return fProcessObject<MRV_GF::G_WINDOW_MANAGER>([] {
    return new MRV_GF::G_WINDOW_MANAGER([](const pugi::xml_document& document) -> MRV_GF::G_WINDOW* {
      const MRV_GF::G_WINDOW_MANAGER::MT_FACTORY& factory = fWindowFactory();
      return factory ? factory(document) : nullptr;
    });
  });
}

}  // namespace game
