#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/gTrophyCondition.h"
#include "framework/gTrophyEvent.h"

namespace MRV_GF {

// One achievement of the trophy file: its text keys and pictures, its currency
// bonus and the one condition that unlocks it. The unlocked flag lives in memory
// only. Owned by gTrophies.
class gTrophy {
 public:
  explicit gTrophy(pugi::xml_node element);

  // Reads the conditions from the first child named "condition" onward, every
  // later sibling element counting; incomplete ones are left out.
  void fReadConditions(pugi::xml_node first);
  // True only when this check unlocked the trophy: it was locked, it has exactly
  // one condition and that condition's progress reached 1.
  bool fCheck(const gTrophyEvent& event);

  std::string fGetName() const { return name; }
  std::string fGetGcId() const { return gc_id; }
  std::string fGetDesc() const { return desc; }
  std::string fGetImageOpen() const { return image_open; }
  std::string fGetImageClose() const { return image_close; }
  bool fIsUnlocked() const { return unlocked; }
  void fLock() { unlocked = false; }
  // Marks a trophy the player earned before as unlocked, without a check.
  void fUnlock() { unlocked = true; }
  const std::vector<gTrophyCondition>& fGetConditions() const { return conditions; }

  // Currency awarded with the trophy; the controller reads it directly.
  int bonus = 0;

 private:
  std::string name;
  std::string gc_id;
  std::string desc;
  std::string image_open;
  std::string image_close;
  bool unlocked = false;
  std::vector<gTrophyCondition> conditions;
};

}  // namespace MRV_GF
