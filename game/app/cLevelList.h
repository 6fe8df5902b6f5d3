#pragma once

#include <string>

namespace game {

class PZ_PACK_PROGRESS;

// The level list window as the application controller sees it: the window
// named "Levels" implements it and lists the levels of the pack record it is
// given (null: the player has no such pack).
class cLevelList {
 public:
  virtual void fSetPack(PZ_PACK_PROGRESS* pack) = 0;
  // The list's title names the pack whose levels it shows; an empty name
  // leaves the title's own text.
  virtual void fNamePack(const std::wstring& name) = 0;

 protected:
  ~cLevelList() = default;
};

}  // namespace game
