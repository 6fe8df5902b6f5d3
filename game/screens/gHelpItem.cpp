/*
 * Builds one help page and translates its layout with the game's string table once it is read.
 */
#include "game/screens/gHelpItem.h"

#include "game/app/GameServices.h"

namespace game {

gHelpItem::gHelpItem(const pugi::xml_node& element, int index) : G_PAGES_GUI_ITEM(element, index) {
  fLocalize(*fGetStringTable());
}

gHelpItem::~gHelpItem() = default;

}  // namespace game
