#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"

namespace game {

class PZ_PACK_DESCRIPTION;

// One pack's progress for one player: its levels in pack order. Owned by the
// player profile; copies are deep.
class PZ_PACK_PROGRESS {
 public:
  // The smallest binary record: a pack without levels.
  static constexpr std::uint32_t kMinRecordSize = 4 + 4;

  PZ_PACK_PROGRESS() = default;
  PZ_PACK_PROGRESS(const PZ_PACK_PROGRESS& other);
  PZ_PACK_PROGRESS& operator=(const PZ_PACK_PROGRESS&) = delete;

  int fGetId() const { return mId; }
  int fGetLevelCount() const { return static_cast<int>(mLevels.size()); }
  // Null for a position before the first or past the last level.
  PZ_LEVEL_PROGRESS* fGetLevel(int position) const;
  // The first level with that id, or null.
  PZ_LEVEL_PROGRESS* fFindLevel(int id) const;
  bool fIsLastLevel(const PZ_LEVEL_PROGRESS* level) const;
  // A pack is open exactly when one of its levels is.
  bool fHasUnlockedLevel() const;
  // The sum of the levels' stars, counted afresh.
  int fGetStars() const;
  // Levels with stars over all levels; not a number for a pack without levels.
  float fGetCompletedRatio() const;
  // Every level won; a pack without levels has nothing left to play either.
  bool fIsFinished() const;
  // Opens the first level once the player's total stars reach the pack's
  // stars2pass. It never locks: a pack bought with currency stays open. The
  // description is the catalogue entry the caller found for this pack's id;
  // one of another id, or none, changes nothing.
  void fApplyStarsLock(int totalStars, const PZ_PACK_DESCRIPTION* description);

  // False without "id" or when a level fails; no level is kept then.
  bool fReadXml(pugi::xml_node element);
  void fWriteXml(pugi::xml_node element) const;
  // Reads the levels the count announces while the stream stays good;
  // false once it has failed.
  bool fReadBinary(MRV_GF::G_BINARY_FILE& file);
  void fWriteBinary(MRV_GF::G_BINARY_FILE& file) const;

 private:
  int mId = -1;
  std::vector<std::unique_ptr<PZ_LEVEL_PROGRESS>> mLevels;
  // What the last fGetStars counted.
  mutable int mStarSum = 0;
};

}  // namespace game
