/*
 * Holds one XML document from the repository and a map from names to repository sounds. fOpen
 * gives back any earlier document before taking the named one, and fLoad then reads that
 * document's "sounds" child. fFind only looks in the map, and fReleaseAll empties it. The
 * destructor gives back the document only; the sounds in the map are given back by fReleaseAll.
 */
#include "framework/G_SOUND_BANK.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

G_SOUND_BANK::~G_SOUND_BANK() { fReleaseDocument(); }

void G_SOUND_BANK::fReleaseDocument() {
  if (document && MRV::mcREPOSITORY) MRV::mcREPOSITORY->fReleaseXml(document);
  document = nullptr;
}

bool G_SOUND_BANK::fOpen(const std::string& name) {
  fReleaseDocument();
  resourceName = name;
  if (!MRV::mcREPOSITORY) return false;
  document = MRV::mcREPOSITORY->fGetXml(name);
  // A document without a "sounds" child is given back at once, so fOpen returns false and fLoad
  // finds no document.
  if (document && !document->child("sounds")) fReleaseDocument();
  return document != nullptr;
}

void G_SOUND_BANK::fLoad() {
  if (!document || !MRV::mcREPOSITORY) return;
  for (pugi::xml_node entry = fFirstElement(document->child("sounds")); entry; entry = fNextElement(entry)) {
    const pugi::xml_attribute name = entry.attribute("name");
    const pugi::xml_attribute path = entry.attribute("path");
    const pugi::xml_attribute buffers = entry.attribute("buffcount");
    const pugi::xml_attribute streamed = entry.attribute("streamed");
    // An entry missing any of the four attributes is skipped, and so is a name already in the map,
    // so the first "click" entry wins over a later "click".
    if (!name || !path || !buffers || !streamed || sounds.count(name.as_string())) continue;
    // buffcount is read again through the bounded reader, held to 0..kLargestDataCount with 0 as
    // the fallback.
    sounds[name.as_string()] = MRV::mcREPOSITORY->fGetSound(
        path.as_string(), fXmlBoundedInt(entry, "buffcount", 0, MRV::kLargestDataCount, 0, "sound bank"),
        streamed.as_bool());
  }
}

MRV::MC_SOUND* G_SOUND_BANK::fFind(const std::string& name) const {
  const auto found = sounds.find(name);
  return found == sounds.end() ? nullptr : found->second;
}

void G_SOUND_BANK::fReleaseAll() {
  for (auto& [name, sound] : sounds)
    if (sound && MRV::mcREPOSITORY) MRV::mcREPOSITORY->fReleaseSound(sound);
  sounds.clear();
}

}  // namespace MRV_GF
