/*
 * Holds the loaded trophies and routes lookups, checks and resets to each trophy by name.
 */
#include "framework/gTrophies.h"

#include <pugixml.hpp>

#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

gTrophies::~gTrophies() = default;

bool gTrophies::fLoad(const std::string& resourceName) {
  // Without a repository nothing is read.
  if (!MRV::mcREPOSITORY) return false;
  const MRV::MC_BORROWED_XML document(resourceName);
  // The borrowed document stays alive only inside this call.
  const pugi::xml_node list = document.fChild("trophies");
  for (pugi::xml_node element = fFirstElement(list); element; element = fNextElement(element))
    trophies.push_back(std::make_unique<gTrophy>(element));
  // The result depends on the "trophies" element alone, so a list with no children still succeeds.
  return static_cast<bool>(list);
}

gTrophy* gTrophies::fFind(const std::string& name) const {
  for (const auto& trophy : trophies)
    if (trophy->fGetName() == name) return trophy.get();
  return nullptr;
}

bool gTrophies::fIsUnlocked(const std::string& name) const {
  const gTrophy* trophy = fFind(name);
  return trophy && trophy->fIsUnlocked();
}

bool gTrophies::fCheck(const std::string& name, const gTrophyEvent& event) {
  gTrophy* trophy = fFind(name);
  // An unknown name gives false rather than failing.
  return trophy && trophy->fCheck(gTrophyEvent(event));
}

void gTrophies::fResetAll() {
  // Only the in-memory flags are cleared.
  for (const auto& trophy : trophies) trophy->fLock();
}

}  // namespace MRV_GF
