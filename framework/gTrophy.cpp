/*
 * Builds a trophy from its XML element and decides whether a reported event unlocks it, using at
 * most one condition.
 */
#include "framework/gTrophy.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

// bonus may be negative, within ±kLargestDataCount, and defaults to 0.
gTrophy::gTrophy(pugi::xml_node element)
    : bonus(fXmlBoundedInt(element, "bonus", -MRV::kLargestDataCount, MRV::kLargestDataCount, 0, "trophies")),
      name(element.attribute("name").as_string()),
      gc_id(element.attribute("gc_id").as_string()),
      desc(element.attribute("desc").as_string()),
      image_open(element.attribute("image_open").as_string()),
      image_close(element.attribute("image_close").as_string()) {
  fReadConditions(fFirstElement(element, "condition"));
}

void gTrophy::fReadConditions(pugi::xml_node first) {
  for (pugi::xml_node element = first; element; element = fNextElement(element)) {
    gTrophyCondition condition;
    // A condition is appended only if fRead succeeded.
    if (condition.fRead(element)) conditions.push_back(condition);
  }
}

bool gTrophy::fCheck(const gTrophyEvent& event) {
  // A trophy with zero or several valid conditions can never be unlocked by a check.
  if (unlocked || conditions.size() != 1) return false;
  const float progress = conditions.front().fEvaluate(event);
  unlocked = progress >= 1.0f;  // false for a progress that is not a number
  // Once set, the flag makes every later check return false until fLock.
  return unlocked;
}

}  // namespace MRV_GF
