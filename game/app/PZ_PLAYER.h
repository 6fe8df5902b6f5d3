#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"
#include "framework/gPlayer.h"
#include "game/app/PZ_HEART_TIMER.h"
#include "game/app/PZ_PACK_PROGRESS.h"

namespace game {

// The game's player profile: the framework's profile with the player's
// progress through the packs, the statistics the trophies and the result
// window read, the in-game currency and the hearts. The controller keeps one
// as the template read from the edition's player file; every other profile is
// a copy of it, owned by the player list and kept in "players.save".
class PZ_PLAYER : public MRV_GF::gPlayer {
 public:
  // The smallest binary record: the framework's part, the heart timer with
  // nothing queued, the statistics and no packs.
  static constexpr std::uint32_t kMinRecordSize =
      MRV_GF::gPlayer::kMinRecordSize + 1 + 4 + 8 + 4 + 4 + 4 + 8 * 4 + 4 + 4;

  // The runs and totals are updated by the gameplay scene and the hint
  // button; score is the in-game currency.
  struct sStatistics {
    int health = 0;
    std::uint32_t score = 0;
    std::uint32_t hint_use = 0;
    std::uint32_t without_hint_max = 0;
    std::uint32_t without_hint = 0;
    std::uint32_t without_error_max = 0;
    std::uint32_t without_error = 0;
    std::uint32_t bad_level_max = 0;
    std::uint32_t bad_level = 0;
    float min_level_time = 0.0f;
  };

  PZ_PLAYER() : mHeartTimer(this) {}
  explicit PZ_PLAYER(const std::wstring& name) : gPlayer(name), mHeartTimer(this) {}
  explicit PZ_PLAYER(pugi::xml_node node) : mHeartTimer(this) { PZ_PLAYER::fReadXml(node); }
  // A deep copy whose heart timer belongs to the copy.
  PZ_PLAYER(const PZ_PLAYER& other);
  PZ_PLAYER& operator=(const PZ_PLAYER&) = delete;
  ~PZ_PLAYER() override = default;

  // The template's form: the framework's part, then "packs" (a pack that
  // fails to read is dropped), "statisctic" (only when present) and "health".
  // A minimum level time outside its limits is refused (named on stderr).
  void fReadXml(pugi::xml_node node) override;
  void fWriteXml(pugi::xml_node node) const override;
  // The framework's record, then the heart timer, the statistics and the
  // packs; true when the whole record was read. A minimum level time that is
  // negative or not a number becomes 0 (named on stderr).
  bool fReadBinary(MRV_GF::G_BINARY_FILE& file) override;
  void fWriteBinary(MRV_GF::G_BINARY_FILE& file) const override;

  PZ_HEART_TIMER& fGetHeartTimer() { return mHeartTimer; }
  const PZ_HEART_TIMER& fGetHeartTimer() const { return mHeartTimer; }
  sStatistics& fGetStatistics() { return mStatistics; }
  const sStatistics& fGetStatistics() const { return mStatistics; }
  const std::vector<std::unique_ptr<PZ_PACK_PROGRESS>>& fGetPacks() const { return mPacks; }

  // The first pack with that id, or null.
  PZ_PACK_PROGRESS* fFindPack(int packId) const;
  // Null when the pack or the level is missing.
  PZ_LEVEL_PROGRESS* fFindLevel(int packId, int levelId) const;
  bool fIsPackOpen(int packId) const;
  // The pack whose level list the player opened last, kept among the
  // player's items so the players file keeps it; -1 before the first.
  int fGetLastOpenedPack() const;
  void fSetLastOpenedPack(int packId);
  int fCountThreeStarLevels() const;
  int fGetTotalStars() const;
  // The per-frame step of the heart timer, by the engine's frame step.
  void fUpdateTimers();

  // A trophy once earned stays the player's, whatever the value it watches
  // does later. The mark is one of the player's items, under the trophy's
  // name with a prefix no shop item has, so the players file keeps it.
  bool fHasEarnedTrophy(const std::string& name) const;
  void fKeepEarnedTrophy(const std::string& name);

 private:
  void fReadStatistics(pugi::xml_node statistics);
  void fWriteStatistics(pugi::xml_node statistics) const;

  std::vector<std::unique_ptr<PZ_PACK_PROGRESS>> mPacks;
  sStatistics mStatistics;
  PZ_HEART_TIMER mHeartTimer;
};

}  // namespace game
