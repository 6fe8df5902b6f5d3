/*
 * Builds each help page as a gHelpItem from its element and index.
 */
#include "game/screens/gPages_Help.h"

#include "game/screens/gHelpItem.h"

namespace game {

MRV::MC_BASE* gPages_Help::fCreateItem(const pugi::xml_node& element, int index) {
  return new gHelpItem(element, index);
}

}  // namespace game
