/*
 * Adds the game's own parts to the framework's player record: the pack progress list, the
 * statistics block and the heart timer. The XML and binary forms both put them after the
 * framework's part. The eight unsigned counters go through the kCounters table of member pointers,
 * so reading and writing share one field order. The last opened pack and the earned trophies are
 * kept as item counts of the framework's profile. The star and pack queries walk the pack list.
 */
#include "game/app/PZ_PLAYER.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/platform/MC_TIMER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/XmlValues.h"

namespace game {

namespace {

// The player's item that marks a trophy as earned is named by this and the
// trophy's name.
constexpr const char* kEarnedTrophyPrefix = "earned_trophy:";
// The player's item holding the pack whose levels were opened last, one up:
// an item's count is never negative, and 0 means none yet.
constexpr const char* kLastOpenedPack = "last_opened_pack";

// The eight counters after "health", in file order.
struct sCounter {
  const char* name;
  // A pointer to one counter member of sStatistics, applied with .* to the profile's record.
  std::uint32_t PZ_PLAYER::sStatistics::*field;
};

// This order is the binary layout of the counters; reordering it makes saved files read into the
// wrong fields.
constexpr sCounter kCounters[] = {
    {"score", &PZ_PLAYER::sStatistics::score},
    {"hint_use", &PZ_PLAYER::sStatistics::hint_use},
    {"without_hint_max", &PZ_PLAYER::sStatistics::without_hint_max},
    {"without_hint", &PZ_PLAYER::sStatistics::without_hint},
    {"without_error_max", &PZ_PLAYER::sStatistics::without_error_max},
    {"without_error", &PZ_PLAYER::sStatistics::without_error},
    {"bad_level_max", &PZ_PLAYER::sStatistics::bad_level_max},
    {"bad_level", &PZ_PLAYER::sStatistics::bad_level},
};

}  // namespace

PZ_PLAYER::PZ_PLAYER(const PZ_PLAYER& other)
    : gPlayer(other), mStatistics(other.mStatistics), mHeartTimer(other.mHeartTimer, this) {
  for (const auto& pack : other.mPacks) mPacks.push_back(std::make_unique<PZ_PACK_PROGRESS>(*pack));
}

void PZ_PLAYER::fReadXml(pugi::xml_node node) {
  gPlayer::fReadXml(node);
  // Cleared first, so reading into an existing profile replaces its packs instead of appending to
  // them.
  mPacks.clear();
  const pugi::xml_node packs = node.child("packs");
  for (pugi::xml_node element = MRV_GF::fFirstElement(packs); element;
       element = MRV_GF::fNextElement(element)) {
    auto pack = std::make_unique<PZ_PACK_PROGRESS>();
    if (pack->fReadXml(element)) mPacks.push_back(std::move(pack));
  }
  // The element name must match the one fWriteXml appends, or the statistics written are not read
  // back.
  if (const pugi::xml_node statistics = node.child("statisctic")) fReadStatistics(statistics);
  mHeartTimer.fReadXml(node.child("health"));
}

void PZ_PLAYER::fReadStatistics(pugi::xml_node statistics) {
  // pugixml's as_int and as_uint give 0 for a missing attribute, so an absent counter starts at
  // zero.
  mStatistics.health = statistics.attribute("health").as_int();
  for (const sCounter& counter : kCounters)
    mStatistics.*counter.field = statistics.attribute(counter.name).as_uint();
  mStatistics.min_level_time = MRV_GF::fXmlBoundedFloat(
      statistics, "min_level_time", 0.0f, PZ_LEVEL_PROGRESS::kLongestTime, 0.0f, kPlayerTemplateName);
}

void PZ_PLAYER::fWriteXml(pugi::xml_node node) const {
  gPlayer::fWriteXml(node);
  pugi::xml_node packs = node.append_child("packs");
  for (const auto& pack : mPacks) pack->fWriteXml(packs.append_child("pack"));
  fWriteStatistics(node.append_child("statisctic"));
  mHeartTimer.fWriteXml(node.append_child("health"));
}

void PZ_PLAYER::fWriteStatistics(pugi::xml_node statistics) const {
  statistics.append_attribute("health").set_value(mStatistics.health);
  for (const sCounter& counter : kCounters)
    statistics.append_attribute(counter.name).set_value(mStatistics.*counter.field);
  // fSetNumberAttribute formats with %g in the C locale, so the decimal point does not depend on
  // the user's locale.
  fSetNumberAttribute(statistics, "min_level_time", mStatistics.min_level_time);
}

bool PZ_PLAYER::fReadBinary(MRV_GF::G_BINARY_FILE& file) {
  // When the framework's part fails, nothing further is read and the packs stay as they were.
  if (!gPlayer::fReadBinary(file)) return false;
  mHeartTimer.fReadBinary(file);
  file.fReadInt(mStatistics.health);
  for (const sCounter& counter : kCounters) file.fReadUInt(mStatistics.*counter.field);
  file.fReadFloat(mStatistics.min_level_time);
  mStatistics.min_level_time =
      static_cast<float>(MRV::fClampedFloat(mStatistics.min_level_time, 0.0f, PZ_LEVEL_PROGRESS::kLongestTime,
                                            0.0f, kPlayersFileName, "min_level_time"));
  std::uint32_t count = 0;
  // Packs read here are appended to mPacks, which this method does not clear.
  file.fReadCount(count, PZ_PACK_PROGRESS::kMinRecordSize);
  for (std::uint32_t i = 0; i < count && file.fIsGood(); ++i) {
    auto pack = std::make_unique<PZ_PACK_PROGRESS>();
    // A pack that fails is left out; the loop stops once the stream is no longer good.
    if (pack->fReadBinary(file)) mPacks.push_back(std::move(pack));
  }
  return file.fIsGood();
}

// Writes in the same order fReadBinary reads: framework part, timer, health, counters, time, pack
// count, packs.
void PZ_PLAYER::fWriteBinary(MRV_GF::G_BINARY_FILE& file) const {
  gPlayer::fWriteBinary(file);
  mHeartTimer.fWriteBinary(file);
  file.fWriteInt(mStatistics.health);
  for (const sCounter& counter : kCounters) file.fWriteUInt(mStatistics.*counter.field);
  file.fWriteFloat(mStatistics.min_level_time);
  file.fWriteUInt(static_cast<std::uint32_t>(mPacks.size()));
  for (const auto& pack : mPacks) pack->fWriteBinary(file);
}

PZ_PACK_PROGRESS* PZ_PLAYER::fFindPack(int packId) const {
  for (const auto& pack : mPacks)
    if (pack->fGetId() == packId) return pack.get();
  return nullptr;
}

PZ_LEVEL_PROGRESS* PZ_PLAYER::fFindLevel(int packId, int levelId) const {
  const PZ_PACK_PROGRESS* pack = fFindPack(packId);
  return pack != nullptr ? pack->fFindLevel(levelId) : nullptr;
}

bool PZ_PLAYER::fIsPackOpen(int packId) const {
  const PZ_PACK_PROGRESS* pack = fFindPack(packId);
  return pack != nullptr && pack->fHasUnlockedLevel();
}

// Stored one up: pack 0 is kept as count 1, and the count 0 of a player with none gives -1.
int PZ_PLAYER::fGetLastOpenedPack() const { return fGetItemCount(kLastOpenedPack) - 1; }

void PZ_PLAYER::fSetLastOpenedPack(int packId) {
  // A negative id is ignored, so -1 is never stored and the previous value stays.
  if (packId >= 0) fSetItemCount(kLastOpenedPack, packId + 1);
}

bool PZ_PLAYER::fHasEarnedTrophy(const std::string& name) const {
  // The item's key is the prefix followed by the name, so "gold" is kept as "earned_trophy:gold".
  return fGetItemCount(kEarnedTrophyPrefix + name) > 0;
}

void PZ_PLAYER::fKeepEarnedTrophy(const std::string& name) { fSetItemCount(kEarnedTrophyPrefix + name, 1); }

int PZ_PLAYER::fCountThreeStarLevels() const {
  int count = 0;
  for (const auto& pack : mPacks)
    for (int i = 0; i < pack->fGetLevelCount(); ++i)
      if (pack->fGetLevel(i)->fGetStars() == 3) ++count;
  return count;
}

int PZ_PLAYER::fGetTotalStars() const {
  int total = 0;
  // Each pack's fGetStars also records that pack's sum in its mStarSum.
  for (const auto& pack : mPacks) total += pack->fGetStars();
  return total;
}

// The engine's frame step is loaded atomically once per call.
void PZ_PLAYER::fUpdateTimers() { mHeartTimer.fTick(MRV::gFrameStep.load()); }

}  // namespace game
