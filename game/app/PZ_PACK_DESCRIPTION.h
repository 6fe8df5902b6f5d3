#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/objects/G_SPRITE.h"

namespace game {

// One entry of the game's fixed pack catalogue ("packs_description.xml"): the
// pack's id, display name, folder of level files, background picture, the
// stars that open it and its price. Owned by the application controller's
// catalogue; the pack browser and the controller read key, stars2pass and
// price directly.
class PZ_PACK_DESCRIPTION {
 public:
  PZ_PACK_DESCRIPTION() = default;
  PZ_PACK_DESCRIPTION(const PZ_PACK_DESCRIPTION&) = delete;
  PZ_PACK_DESCRIPTION& operator=(const PZ_PACK_DESCRIPTION&) = delete;

  // Reads "id", "key", "stars2pass", "price" and "path" in that order, false
  // at the first one missing; the name is the key's text in the text table.
  // The background is built from the child "background" (from nothing when
  // there is none); its texture is not loaded here.
  bool fLoad(pugi::xml_node element);
  void fWriteXml(pugi::xml_node element) const;

  // Every child element of the catalogue's root that loads, in order; the
  // ones that do not are left out.
  static std::vector<std::unique_ptr<PZ_PACK_DESCRIPTION>> fLoadAll(pugi::xml_node root);

  std::uint16_t fGetId() const { return mId; }
  std::string fGetPath() const { return mPath; }
  std::wstring fGetName() const { return mName; }
  MRV_GF::G_SPRITE* fGetBackground() const { return mBackground.get(); }

  std::string key;
  int stars2pass = 0;
  int price = 0;

 private:
  std::uint16_t mId = 0xFFFF;
  std::string mPath;
  std::unique_ptr<MRV_GF::G_SPRITE> mBackground;
  std::wstring mName;
};

}  // namespace game
