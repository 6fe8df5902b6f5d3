/*
 * Fills the name-to-id map from the element children of a repository XML document's root and
 * answers lookups from that map. Each successful fLoad adds to what earlier loads read.
 */
#include "framework/G_LEADERBOARDS.h"

#include <pugixml.hpp>

#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

bool G_LEADERBOARDS::fLoad(const std::string& resourceName) {
  if (!MRV::mcREPOSITORY) return false;
  const MRV::MC_BORROWED_XML document(resourceName);
  // When the document cannot be borrowed, loading fails and leaves the map as it was.
  if (!document) return false;
  for (pugi::xml_node child = fFirstElement(document.fRoot()); child; child = fNextElement(child)) {
    const pugi::xml_attribute name = child.attribute("name");
    const pugi::xml_attribute id = child.attribute("leaderboard_id");
    // A child missing either attribute is skipped without failing the load.
    if (name && id) ids.emplace(name.as_string(), id.as_string());
  }
  return true;
}

std::string G_LEADERBOARDS::fGetId(const std::string& name) const {
  const auto found = ids.find(name);
  return found == ids.end() ? std::string() : found->second;
}

}  // namespace MRV_GF
