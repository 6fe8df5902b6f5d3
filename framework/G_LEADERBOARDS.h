#pragma once

#include <map>
#include <string>

namespace MRV_GF {

// Names of the game's leaderboards mapped to an online service's identifiers,
// read from the edition's leaderboard file. The PC build looks ids up and submits
// nothing. One instance, owned by the game's accessor.
class G_LEADERBOARDS {
 public:
  G_LEADERBOARDS() = default;

  // Adds every root child that has both "name" and "leaderboard_id" (the first of
  // a name stays); false when the repository has no such document.
  bool fLoad(const std::string& resourceName);
  // A copy of the id, or "" for a name not in the map.
  std::string fGetId(const std::string& name) const;

 private:
  std::map<std::string, std::string> ids;
};

}  // namespace MRV_GF
