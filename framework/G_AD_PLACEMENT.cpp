/*
 * Turns an ad element's attributes into a G_AD_PLACEMENT and maps provider names and location
 * letters to numbers.
 */
#include "framework/G_AD_PLACEMENT.h"

namespace MRV_GF {

int fAdProviderFromName(const std::string& text) {
  if (text == "apple") return 0;
  if (text == "flurry") return 1;
  if (text == "larkspire") return 2;
  return 3;
}

int fAdLocationFromName(const std::string& text) {
  // Only the first character counts, so "top" and "t" both give 1; an empty text gives 0.
  switch (text.empty() ? '\0' : text[0]) {
    case 't':
      return 1;
    case 'b':
      return 2;
    case 'f':
      return 3;
    default:
      return 0;
  }
}

G_AD_PLACEMENT* fReadAdPlacement(pugi::xml_node element) {
  const int provider = fAdProviderFromName(element.attribute("provider").as_string());
  const int location = fAdLocationFromName(element.attribute("location").as_string());
  // An unknown provider (3) or an unknown location (0) rejects the element before anything is
  // allocated.
  if (provider > 2 || location == 0) return nullptr;
  auto* placement = new G_AD_PLACEMENT;
  placement->name = element.attribute("name").as_string();
  placement->provider = provider;
  placement->location = location;
  return placement;
}

}  // namespace MRV_GF
