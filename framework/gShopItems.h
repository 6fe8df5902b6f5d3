#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/gShopItem.h"

namespace MRV_GF {

// The shop catalogue: every offer of the store file, as trees of gShopItem in
// file order. One instance, owned by the game's accessor; filled once while the
// game loads and read by the shop window through the controller.
class gShopItems {
 public:
  gShopItems() = default;
  ~gShopItems();
  gShopItems(const gShopItems&) = delete;
  gShopItems& operator=(const gShopItems&) = delete;

  // Appends one offer per element from the root's first "item" child onward;
  // false only for a null root.
  bool fLoad(pugi::xml_node root);
  // The first available offer of the name over every tree in file order, or null.
  const gShopItem* fFindAvailable(const std::string& itemName, int owned) const;
  // Offers of the name in the whole catalogue; -1 once an endless one is met.
  int fCountOf(const std::string& itemName) const;

  const std::vector<std::unique_ptr<gShopItem>>& fGetRoots() const { return roots; }

 private:
  std::vector<std::unique_ptr<gShopItem>> roots;
};

}  // namespace MRV_GF
