/*
 * Holds the placements read from one ad element and finds them by name. fLoad runs once; fIsReady,
 * fPrepare and fShow check loaded.
 */
#include "framework/G_AD_PLACEMENTS.h"

#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

G_AD_PLACEMENTS::~G_AD_PLACEMENTS() = default;

bool G_AD_PLACEMENTS::fLoad(pugi::xml_node element) {
  if (loaded || !element) return false;
  for (pugi::xml_node child = fFirstElement(element); child; child = fNextElement(child))
    if (G_AD_PLACEMENT* placement = fReadAdPlacement(child)) placements.emplace_back(placement);
  loaded = true;
  return true;
}

G_AD_PLACEMENT* G_AD_PLACEMENTS::fFind(const char* name) const {
  if (!name) return nullptr;
  for (const auto& placement : placements)
    if (placement->name == name) return placement.get();
  return nullptr;
}

bool G_AD_PLACEMENTS::fIsReady(const char*) const { return loaded; }

bool G_AD_PLACEMENTS::fPrepare(const char* name) const { return loaded && fFind(name) != nullptr; }

int G_AD_PLACEMENTS::fShow(const char* name) const {
  // Mobile builds hand the placement found here to their ad network.
  if (loaded) fFind(name);
  return 0;
}

}  // namespace MRV_GF
