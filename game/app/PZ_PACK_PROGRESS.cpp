/*
 * Holds one pack's level records and answers the game's questions about them: lookups by position
 * or id, whether the pack is open or finished, and its star sum. The records come from the player
 * template's XML or the players file's binary form. An XML read is all or nothing, while a binary
 * read keeps each level that reads. fApplyStarsLock only ever unlocks, and only the first level.
 */
#include "game/app/PZ_PACK_PROGRESS.h"

#include <climits>

#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/XmlValues.h"

namespace game {

PZ_PACK_PROGRESS::PZ_PACK_PROGRESS(const PZ_PACK_PROGRESS& other) : mId(other.mId), mStarSum(other.mStarSum) {
  // Each level is copied into a new object, so the copy shares no level records with the original.
  for (const auto& level : other.mLevels) mLevels.push_back(std::make_unique<PZ_LEVEL_PROGRESS>(*level));
}

PZ_LEVEL_PROGRESS* PZ_PACK_PROGRESS::fGetLevel(int position) const {
  // Both ends are checked, so a caller stepping one past the list gets null.
  if (position < 0 || position >= fGetLevelCount()) return nullptr;
  return mLevels[static_cast<std::size_t>(position)].get();
}

PZ_LEVEL_PROGRESS* PZ_PACK_PROGRESS::fFindLevel(int id) const {
  for (const auto& level : mLevels)
    if (level->fGetId() == id) return level.get();
  return nullptr;
}

bool PZ_PACK_PROGRESS::fIsLastLevel(const PZ_LEVEL_PROGRESS* level) const {
  return level != nullptr && !mLevels.empty() && mLevels.back().get() == level;
}

bool PZ_PACK_PROGRESS::fHasUnlockedLevel() const {
  for (const auto& level : mLevels)
    if (level->fIsUnlocked()) return true;
  return false;
}

int PZ_PACK_PROGRESS::fGetStars() const {
  int sum = 0;
  for (const auto& level : mLevels) sum += level->fGetStars();
  // mStarSum is mutable, so this const method can record what it counted.
  mStarSum = sum;
  return sum;
}

bool PZ_PACK_PROGRESS::fIsFinished() const {
  for (const auto& level : mLevels)
    if (level->fGetStars() <= 0) return false;
  return true;
}

float PZ_PACK_PROGRESS::fGetCompletedRatio() const {
  int completed = 0;
  for (const auto& level : mLevels)
    if (level->fGetStars() > 0) ++completed;
  // Example: 3 levels with stars out of 4 gives 0.75.
  return static_cast<float>(completed) / static_cast<float>(mLevels.size());
}

void PZ_PACK_PROGRESS::fApplyStarsLock(int totalStars, const PZ_PACK_DESCRIPTION* description) {
  // mId is cut to the description's 16-bit id type before the comparison.
  if (description == nullptr || description->fGetId() != static_cast<std::uint16_t>(mId) || mLevels.empty())
    return;
  // Example: 12 total stars against a stars2pass of 10 unlock the first level; 9 leaves its lock
  // as it was.
  if (totalStars >= description->stars2pass) mLevels.front()->fSetLock(false);
}

bool PZ_PACK_PROGRESS::fReadXml(pugi::xml_node element) {
  const pugi::xml_attribute id = element.attribute("id");
  if (!element || !id) return false;
  mId = MRV_GF::fXmlBoundedInt(element, "id", 0, INT_MAX, 0, kPlayerTemplateName);
  int index = 0;
  for (pugi::xml_node child = MRV_GF::fFirstElement(element); child; child = MRV_GF::fNextElement(child)) {
    // index counts the elements read from 0, so each level's index is its position in the pack.
    auto level = std::make_unique<PZ_LEVEL_PROGRESS>(index++);
    if (!level->fReadXml(child)) {
      // The levels already read are dropped so that a failed pack holds none; the player's read
      // then leaves the pack out.
      mLevels.clear();
      return false;
    }
    mLevels.push_back(std::move(level));
  }
  return true;
}

void PZ_PACK_PROGRESS::fWriteXml(pugi::xml_node element) const {
  element.append_attribute("id").set_value(mId);
  for (const auto& level : mLevels) level->fWriteXml(element.append_child("level"));
}

bool PZ_PACK_PROGRESS::fReadBinary(MRV_GF::G_BINARY_FILE& file) {
  file.fReadInt(mId);
  std::uint32_t count = 0;
  file.fReadCount(count, PZ_LEVEL_PROGRESS::kMinRecordSize);
  for (std::uint32_t i = 0; i < count && file.fIsGood(); ++i) {
    auto level = std::make_unique<PZ_LEVEL_PROGRESS>(static_cast<int>(i));
    // A level that fails is not kept. The index given here is replaced by the stored one when the
    // level reads.
    if (level->fReadBinary(file)) mLevels.push_back(std::move(level));
  }
  return file.fIsGood();
}

void PZ_PACK_PROGRESS::fWriteBinary(MRV_GF::G_BINARY_FILE& file) const {
  file.fWriteInt(mId);
  file.fWriteUInt(static_cast<std::uint32_t>(mLevels.size()));
  for (const auto& level : mLevels) level->fWriteBinary(file);
  file.fEndRecord();
}

}  // namespace game
