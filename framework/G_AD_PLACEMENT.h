#pragma once

#include <string>

#include <pugixml.hpp>

namespace MRV_GF {

// One advertisement placement of the edition's ad file: which network shows an
// advert where. Owned by G_AD_PLACEMENTS.
struct G_AD_PLACEMENT {
  std::string name;
  int provider = 0;  // 0 "apple", 1 "flurry", 2 "larkspire"
  int location = 0;  // 1 top, 2 bottom, 3 full screen
};

// "apple" 0, "flurry" 1, "larkspire" 2, compared exactly; 3 for any other text.
int fAdProviderFromName(const std::string& text);
// 't' 1, 'b' 2, 'f' 3 by the first character; 0 for anything else.
int fAdLocationFromName(const std::string& text);
// A new placement from the element's "name", "provider" and "location", or null
// (nothing allocated) when the provider or the location is not one of the known.
G_AD_PLACEMENT* fReadAdPlacement(pugi::xml_node element);

}  // namespace MRV_GF
