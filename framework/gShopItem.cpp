/*
 * Builds one shop offer and its nested offers from store XML and answers two queries over the
 * tree. Both queries walk the tree depth first, checking this node before its children.
 */
#include "framework/gShopItem.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

// price and value outside 0..kLargestDataCount fall back to 0.
gShopItem::gShopItem(pugi::xml_node node)
    : endless(node.attribute("endless").as_bool()),
      price(fXmlBoundedInt(node, "price", 0, MRV::kLargestDataCount, 0, "store")),
      value(fXmlBoundedInt(node, "value", 0, MRV::kLargestDataCount, 0, "store")),
      name(node.attribute("name").as_string()),
      annotation(node.attribute("annotation").as_string()),
      image(node.attribute("image").as_string()) {
  // Each child is built by this same constructor, so nesting recurses to any depth.
  for (pugi::xml_node child = fFirstElement(node, "item"); child; child = fNextElement(child))
    children.push_back(std::make_unique<gShopItem>(child));
}

gShopItem::~gShopItem() = default;

bool gShopItem::fIsAvailable(const std::string& itemName, int owned) const {
  // With value 3, owning 2 makes the offer available and owning 3 does not; endless is always
  // available.
  return name == itemName && (endless || value > owned);
}

const gShopItem* gShopItem::fFindAvailable(const std::string& itemName, int owned) const {
  if (fIsAvailable(itemName, owned)) return this;
  for (const auto& child : children)
    if (const gShopItem* found = child->fFindAvailable(itemName, owned)) return found;
  return nullptr;
}

int gShopItem::fCountOf(const std::string& itemName) const {
  int count = 0;
  if (name == itemName) {
    // Returns -1 at once, so the children are not visited.
    if (endless) return -1;
    count = 1;
  }
  for (const auto& child : children) {
    const int below = child->fCountOf(itemName);
    // A -1 from any subtree ends the sum.
    if (below < 0) return -1;
    count += below;
  }
  return count;
}

}  // namespace MRV_GF
