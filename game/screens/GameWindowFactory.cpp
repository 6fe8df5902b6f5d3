/*
 * Turns a parsed window file into a game window. The root's "_type" is looked up in a fixed name
 * table whose rows each point at a constructor stub, and the stub builds the window from the root
 * element. The new window's GUI text is then localized through the string table and it gets the
 * shared click-sound hook. An unknown or incomplete file yields null, not a window.
 */
#include "game/screens/GameWindowFactory.h"

#include <cstring>
#include <iterator>

#include <pugixml.hpp>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "framework/fLocalizeGuiTree.h"
#include "game/app/GameServices.h"
#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
#include "game/screens/PZ_WINDOW_FINISH.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_HEALTH.h"
#include "game/screens/PZ_WINDOW_HELP.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_PLAYERS.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_SUNIME.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"

namespace game {

namespace {

using MT_MAKE_FN = MRV_GF::G_WINDOW* (*)(const pugi::xml_node& root);

// Each instantiation gives one class a plain function pointer of the same signature, so a single
// table can hold every class without a shared constructor.
template <class T>
MRV_GF::G_WINDOW* fMake(const pugi::xml_node& root) {
  return new T(root);
}

struct MS_WINDOW_TYPE {
  const char* name;
  MT_MAKE_FN make;
};

// Every window class a window file may name, in the order the names are
// compared. One line per class.
const MS_WINDOW_TYPE kWindowTypes[] = {
    {"PZ_WINDOW_TITLE_TOP", &fMake<PZ_WINDOW_TITLE_TOP>},
    {"PZ_WINDOW_TITLE", &fMake<PZ_WINDOW_TITLE>},
    {"PZ_WINDOW_OPTIONS", &fMake<PZ_WINDOW_OPTIONS>},
    {"PZ_WINDOW_PACK", &fMake<PZ_WINDOW_PACK>},
    {"PZ_WINDOW_PACK_MENU", &fMake<PZ_WINDOW_PACK_MENU>},
    {"PZ_WINDOW_PLAYERS", &fMake<PZ_WINDOW_PLAYERS>},
    {"G_WINDOW_CONFIRM", &fMake<MRV_GF::G_WINDOW_CONFIRM>},
    {"G_WINDOW_EDITBOX", &fMake<MRV_GF::G_WINDOW_EDITBOX>},
    {"PZ_WINDOW_LEVEL", &fMake<PZ_WINDOW_LEVEL>},
    {"PZ_WINDOW_GAME_MENU", &fMake<PZ_WINDOW_GAME_MENU>},
    {"PZ_WINDOW_CONFIRM_EX", &fMake<PZ_WINDOW_CONFIRM_EX>},
    {"PZ_WINDOW_HELP", &fMake<PZ_WINDOW_HELP>},
    {"PZ_WINDOW_TROPHY", &fMake<PZ_WINDOW_TROPHY>},
    {"G_WINDOW_SIMPLE", &fMake<G_WINDOW_SIMPLE>},
    {"PZ_WINDOW_SHOP", &fMake<PZ_WINDOW_SHOP>},
    {"PZ_WINDOW_FINISH", &fMake<PZ_WINDOW_FINISH>},
    {"PZ_WINDOW_TROPHY_GET", &fMake<PZ_WINDOW_TROPHY_GET>},
    {"PZ_WINDOW_SUNIME", &fMake<PZ_WINDOW_SUNIME>},
    {"PZ_WINDOW_HEALTH", &fMake<PZ_WINDOW_HEALTH>},
};

// This is a linear exact-match scan. Because strcmp tests equality, a "PZ_WINDOW_TITLE" file never
// picks the "PZ_WINDOW_TITLE_TOP" row, whatever the row order.
MT_MAKE_FN fFindMaker(const char* type) {
  for (const MS_WINDOW_TYPE& entry : kWindowTypes) {
    if (std::strcmp(entry.name, type) == 0) return entry.make;
  }
  return nullptr;
}

}  // namespace

MRV_GF::G_WINDOW* fCreateGameWindow(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  const pugi::xml_attribute type = root.attribute("_type");
  // The factory only checks that "_name" is present; it never reads its value.
  if (!type || !root.attribute("_name")) return nullptr;
  const MT_MAKE_FN make = fFindMaker(type.value());
  if (make == nullptr) return nullptr;
  MRV_GF::G_WINDOW* window = make(root);
  // A window without a GUI tree skips localization but still gets the click hook.
  if (MRV::MC_GUI_ROOT* gui = window->fGetGuiRoot())
    MRV_GF::fLocalizeGuiTree(gui->fGetRoot(), *fGetStringTable());
  window->clickSoundHook = &fPlayClickSound;
  return window;
}

void fPlayClickSound(const std::string& soundName) {
  if (soundName.empty()) return;
  // The group name is fixed, so every window's clicks come from the same "sounds" group.
  fGetSoundGroups()->fPlay("sounds", soundName);
}

}  // namespace game
