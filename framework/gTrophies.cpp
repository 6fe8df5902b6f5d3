#include "framework/gTrophies.h"

#include <pugixml.hpp>

#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

gTrophies::~gTrophies() = default;

bool gTrophies::fLoad(const std::string& resourceName) {
  if (!MRV::mcREPOSITORY) return false;
  pugi::xml_document* document = MRV::mcREPOSITORY->fGetXml(resourceName);
  if (!document) return false;
  const pugi::xml_node list = document->child("trophies");
  for (pugi::xml_node element = fFirstElement(list); element; element = fNextElement(element))
    trophies.push_back(std::make_unique<gTrophy>(element));
  MRV::mcREPOSITORY->fReleaseXml(document);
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
  return trophy && trophy->fCheck(gTrophyEvent(event));
}

void gTrophies::fResetAll() {
  for (const auto& trophy : trophies) trophy->fLock();
}

}  // namespace MRV_GF
