#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/gTrophy.h"
#include "framework/gTrophyEvent.h"

namespace MRV_GF {

// Every trophy of the edition's trophy file, in file order. One instance, owned
// by the game's accessor; filled while the game loads, checked and reset by the
// controller, shown by the trophy screens.
class gTrophies {
 public:
  gTrophies() = default;
  ~gTrophies();
  gTrophies(const gTrophies&) = delete;
  gTrophies& operator=(const gTrophies&) = delete;

  // Appends one trophy per child of the document's "trophies" element; false when
  // the repository has no such document or it has no "trophies".
  bool fLoad(const std::string& resourceName);
  // The first trophy of exactly that name, or null.
  gTrophy* fFind(const std::string& name) const;
  bool fIsUnlocked(const std::string& name) const;
  // Reports a value to the named trophy: true when this check unlocked it.
  bool fCheck(const std::string& name, const gTrophyEvent& event);
  void fResetAll();

  const std::vector<std::unique_ptr<gTrophy>>& fGetAll() const { return trophies; }

 private:
  std::vector<std::unique_ptr<gTrophy>> trophies;
};

}  // namespace MRV_GF
