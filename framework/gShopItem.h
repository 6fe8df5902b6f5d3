#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace MRV_GF {

// One offer of the shop catalogue: an item name with its price, the count up to
// which it is offered and what the shop shows for it, plus nested offers read
// from the "item" elements inside it. Owned by its parent offer or by gShopItems.
class gShopItem {
 public:
  explicit gShopItem(pugi::xml_node node);
  ~gShopItem();
  gShopItem(const gShopItem&) = delete;
  gShopItem& operator=(const gShopItem&) = delete;

  // The first offer of the name in this subtree (this node before its children,
  // children in file order, depth first) that is endless or whose value is
  // greater than the owned count; null when none is.
  const gShopItem* fFindAvailable(const std::string& itemName, int owned) const;
  // Offers of the name in this subtree, this node counting one; -1 as soon as an
  // endless offer of the name is met.
  int fCountOf(const std::string& itemName) const;

  bool endless = false;
  int price = 0;
  int value = 0;
  std::string name;
  std::string annotation;
  std::string image;
  std::vector<std::unique_ptr<gShopItem>> children;

 private:
  bool fIsAvailable(const std::string& itemName, int owned) const;
};

}  // namespace MRV_GF
