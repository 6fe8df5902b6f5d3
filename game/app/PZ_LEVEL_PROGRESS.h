#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"

namespace game {

// One level's progress for one player: whether it can be played, its best
// stars and time, and the level file within its pack's folder. Owned by its
// PZ_PACK_PROGRESS.
class PZ_LEVEL_PROGRESS {
 public:
  // The smallest binary record: an empty file name.
  static constexpr std::uint32_t kMinRecordSize = 4 + 1 + 4 + 4 + 4 + 4;
  // The most stars a level gives; the template's and the players file's
  // counts are held to 0..this.
  static constexpr int kMostStars = 3;
  // The longest level time in seconds (a best time, the players' shortest
  // time) either stored form may give: any a float holds. The template
  // refuses a time outside 0..this, the players file brings it within.
  static constexpr float kLongestTime = std::numeric_limits<float>::max();

  explicit PZ_LEVEL_PROGRESS(int index) : mIndex(index) {}
  PZ_LEVEL_PROGRESS(const PZ_LEVEL_PROGRESS&) = default;
  PZ_LEVEL_PROGRESS& operator=(const PZ_LEVEL_PROGRESS&) = default;

  // Keeps the best result: a smaller value changes nothing.
  void fSetStars(int stars);
  // 0 means no time yet; otherwise the shorter time is kept.
  void fSetBestTime(float seconds);
  void fSetLock(bool lock) { mLock = lock; }
  bool fIsUnlocked() const { return !mLock; }

  int fGetIndex() const { return mIndex; }
  int fGetId() const { return mId; }
  int fGetStars() const { return mStars; }
  float fGetBestTime() const { return mBestTime; }
  std::string fGetFile() const { return mFile; }

  // False without "id". An absent "lock" leaves the level locked. Stars and a
  // best time outside their limits are refused (named on stderr).
  bool fReadXml(pugi::xml_node element);
  void fWriteXml(pugi::xml_node element) const;
  // Replaces the index with the stored one. Stars outside 0..3 and negative
  // times are brought within their limits, times that are not numbers become
  // 0, each named on stderr, so a damaged save keeps the rest of its
  // progress; false once the stream has failed.
  bool fReadBinary(MRV_GF::G_BINARY_FILE& file);
  void fWriteBinary(MRV_GF::G_BINARY_FILE& file) const;

 private:
  int mIndex;
  bool mLock = true;
  int mId = -1;
  int mStars = 0;
  float mBestTime = 0.0f;
  std::string mFile;
};

}  // namespace game
