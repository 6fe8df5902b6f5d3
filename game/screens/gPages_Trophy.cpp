/*
 * Builds each trophy tile as a gItem_Trophy from its element and index.
 */
#include "game/screens/gPages_Trophy.h"

#include "game/screens/gItem_Trophy.h"

namespace game {

MRV::MC_BASE* gPages_Trophy::fCreateItem(const pugi::xml_node& element, int index) {
  return new gItem_Trophy(element, index);
}

}  // namespace game
