#pragma once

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
