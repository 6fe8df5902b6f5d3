/*
 * Holds the top-level offers and runs each query over them in file order, delegating to every
 * root's tree.
 */
#include "framework/gShopItems.h"

#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

gShopItems::~gShopItems() = default;

bool gShopItems::fLoad(pugi::xml_node root) {
  // A root with no "item" children still succeeds, leaving the catalogue as it was.
  if (!root) return false;
  for (pugi::xml_node node = fFirstElement(root, "item"); node; node = fNextElement(node))
    roots.push_back(std::make_unique<gShopItem>(node));
  return true;
}

const gShopItem* gShopItems::fFindAvailable(const std::string& itemName, int owned) const {
  for (const auto& root : roots)
    if (const gShopItem* found = root->fFindAvailable(itemName, owned)) return found;
  return nullptr;
}

int gShopItems::fCountOf(const std::string& itemName) const {
  int count = 0;
  for (const auto& root : roots) {
    const int inTree = root->fCountOf(itemName);
    // One endless offer anywhere makes the whole count -1.
    if (inTree < 0) return -1;
    count += inTree;
  }
  return count;
}

}  // namespace MRV_GF
