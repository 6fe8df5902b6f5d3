#pragma once

#include <functional>
#include <mutex>

#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gShopItems.h"
#include "framework/gTrophies.h"
#include "game/app/PZ_PLAYER.h"

// The game's global services. Each accessor makes its object, empty, on its first
// call (once, even when the loader's worker and the main thread ask at the same
// moment) and the object is destroyed at exit, in reverse order of making, after
// the frame loop has ended.
namespace game {

// Guards the making of every process-wide object of the game.
std::recursive_mutex& fProcessObjectLock();
// Keeps the end of a process-wide object just made; see fProcessObject.
void fKeepProcessObject(std::function<void()> end);

template <class T>
T*& fProcessObjectSlot() {
  static T* object = nullptr;
  return object;
}

// The one object of its kind for the process, made by `make` on the first
// call and kept until exit or fEndGameServices, whichever comes first.
template <class T, class MAKE>
T* fProcessObject(MAKE make) {
  const std::lock_guard<std::recursive_mutex> hold(fProcessObjectLock());
  T*& object = fProcessObjectSlot<T>();
  if (object == nullptr) {
    T* made = make();
    fKeepProcessObject([] {
      T*& slot = fProcessObjectSlot<T>();
      delete slot;
      slot = nullptr;
    });
    object = made;
  }
  return object;
}

// Ends every service and the game manager made so far, the last made first;
// an accessor called afterwards makes a new, empty object. For a host that
// runs the game, or parts of it, more than once in one process (the test
// programs do, case after case); nothing may still hold one of them.
void fEndGameServices();

MRV_GF::G_SOUND_GROUPS* fGetSoundGroups();
MRV_GF::G_FONT_LIBRARY* fGetFontLibrary();
MRV_GF::gShopItems* fGetShopItems();
MRV_GF::gTrophies* fGetTrophies();
MRV_GF::G_LEADERBOARDS* fGetLeaderboards();
MRV::MC_STRING_TABLE* fGetStringTable();
// Builds its windows with the factory handed in below.
MRV_GF::G_WINDOW_MANAGER* fGetWindowManager();
// The factory that turns a window file into a window. The game's entry hands
// in the screens' factory before the game starts (tests and tools that build
// the game's windows do the same); until then no window file makes a window.
void fSetWindowFactory(MRV_GF::G_WINDOW_MANAGER::MT_FACTORY factory);
// Starts with no player; destroyed with every player in it.
MRV_GF::G_PLAYER_LIST<PZ_PLAYER>* fGetPlayerList();

}  // namespace game
