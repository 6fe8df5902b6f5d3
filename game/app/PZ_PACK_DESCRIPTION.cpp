/*
 * Builds the pack catalogue from XML. fLoadAll walks the root's child elements and keeps each
 * entry whose fLoad succeeds. fLoad checks each attribute before it takes its value and stops at
 * the first one missing. fWriteXml writes back only the id, key and path, so stars2pass, price,
 * the name and the background are not part of what it produces.
 */
#include "game/app/PZ_PACK_DESCRIPTION.h"

#include <climits>
#include <cstdint>

#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/GameServices.h"

namespace game {

namespace {

// How a refused number of the packs' descriptions names the file.
constexpr const char* kFile = "packs description";

}  // namespace

bool PZ_PACK_DESCRIPTION::fLoad(pugi::xml_node element) {
  if (!element) return false;
  const pugi::xml_attribute id = element.attribute("id");
  if (!id) return false;
  // The id is read unsigned and cut to 16 bits, so an id of 65537 is stored as 1.
  mId = static_cast<std::uint16_t>(id.as_uint());
  const pugi::xml_attribute keyAttribute = element.attribute("key");
  if (!keyAttribute) return false;
  key = keyAttribute.value();
  // The name is set before the later attributes are checked, so an entry that fails further on
  // still has it; fLoadAll drops such an entry anyway.
  mName = fGetStringTable()->fGetWideText(key);
  const pugi::xml_attribute stars = element.attribute("stars2pass");
  if (!stars) return false;
  // Presence is tested on the attribute itself; fXmlBoundedInt is then given the bounds
  // 0..INT_MAX, the fallback 0 and kFile as the name it reports.
  stars2pass = MRV_GF::fXmlBoundedInt(element, "stars2pass", 0, INT_MAX, 0, kFile);
  const pugi::xml_attribute priceAttribute = element.attribute("price");
  if (!priceAttribute) return false;
  price = MRV_GF::fXmlBoundedInt(element, "price", 0, INT_MAX, 0, kFile);
  const pugi::xml_attribute path = element.attribute("path");
  if (!path) return false;
  mPath = path.value();
  // Built even without a background child, since child() then gives an empty node.
  mBackground = std::make_unique<MRV_GF::G_SPRITE>(element.child("background"));
  return true;
}

void PZ_PACK_DESCRIPTION::fWriteXml(pugi::xml_node element) const {
  element.append_attribute("id").set_value(static_cast<int>(mId));
  element.append_attribute("key").set_value(key.c_str());
  element.append_attribute("path").set_value(mPath.c_str());
}

std::vector<std::unique_ptr<PZ_PACK_DESCRIPTION>> PZ_PACK_DESCRIPTION::fLoadAll(pugi::xml_node root) {
  std::vector<std::unique_ptr<PZ_PACK_DESCRIPTION>> catalogue;
  for (pugi::xml_node child = MRV_GF::fFirstElement(root); child; child = MRV_GF::fNextElement(child)) {
    auto description = std::make_unique<PZ_PACK_DESCRIPTION>();
    // A description that fails is destroyed here, so the catalogue holds only entries that loaded
    // fully, in document order.
    if (description->fLoad(child)) catalogue.push_back(std::move(description));
  }
  return catalogue;
}

}  // namespace game
