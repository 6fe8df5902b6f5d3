/*
 * Records a played level in the current player's progress. Each report (win, loss or hint) first
 * runs fFind, which looks up the player, pack record and level record afresh from the player list
 * and from the controller's current pack and level. A win then updates the statistics, the level's
 * stars and best time and what the win unlocks, in that order. It next hands the result to the
 * "GP_Finish" window and only after that tests trophies, each through fTestTrophy, which asks the
 * trophy collection and awards through the controller.
 */
#include "game/app/PZ_LEVEL_BOOKKEEPING.h"

#include <algorithm>
#include <cstdint>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gTrophies.h"
#include "framework/gTrophy.h"
#include "framework/gTrophyValue.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/cLevelResultView.h"

namespace game {

PZ_LEVEL_BOOKKEEPING::PZ_LEVEL_BOOKKEEPING(PZ_GAME_MANAGER& owner) : game(owner) {}

// On false, packId and levelId are left as the caller passed them.
bool PZ_LEVEL_BOOKKEEPING::fFindRecords(int& packId, int& levelId) {
  if (!fFind()) return false;
  packId = pack->fGetId();
  levelId = level->fGetId();
  return true;
}

// Pack and level are cleared before the lookup, so a failed lookup never leaves an earlier level's
// records behind. The player stays set when only the pack or level is missing, which fRecordLoss
// and fCountHintUse rely on.
bool PZ_LEVEL_BOOKKEEPING::fFind() {
  pack = nullptr;
  level = nullptr;
  player = fGetPlayerList()->fGetCurrent();
  if (player == nullptr) return false;
  const PZ_PACK_DESCRIPTION* description = game.fGetCurrentPack();
  pack = description != nullptr ? player->fFindPack(description->fGetId()) : nullptr;
  if (pack == nullptr) return false;
  const PZ_LEVEL_PROGRESS* started = game.fGetCurrentLevel();
  level = started != nullptr ? pack->fFindLevel(started->fGetId()) : nullptr;
  return level != nullptr;
}

// Any count other than 0 or 1 gives 1, a negative one included.
int PZ_LEVEL_BOOKKEEPING::fStars(int mistakes) { return mistakes == 0 ? 3 : mistakes == 1 ? 2 : 1; }

void PZ_LEVEL_BOOKKEEPING::fRecordWin(const PZ_LEVEL_RESULT& result) {
  if (!fFind()) return;
  fRecordWinStatistics(result);
  // fSetStars only raises the stars, so replaying a 3-star level with mistakes keeps its 3.
  level->fSetStars(fStars(result.mistakes));
  level->fSetBestTime(result.time);
  fUnlockAfterWin();
  fHandOverResult(result);
  // Trophy names count packs from 1: pack id 0 tests "tr_pack_1".
  fTestTrophy("tr_pack_" + std::to_string(pack->fGetId() + 1),
              MRV_GF::gTrophyValue::fFromFloat(pack->fGetCompletedRatio()));
  fTestWinTrophies();
}

void PZ_LEVEL_BOOKKEEPING::fRecordWinStatistics(const PZ_LEVEL_RESULT& result) {
  PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  // A run counts consecutive wins. For example, a run of 4 with a best of 4 becomes 5 and 5 after
  // a win with no hint. A win with a hint resets the run to 0 and keeps the best at 5.
  if (result.hintsUsed == 0) {
    statistics.without_hint += 1;
    statistics.without_hint_max = std::max(statistics.without_hint_max, statistics.without_hint);
  } else {
    statistics.without_hint = 0;
  }
  if (result.mistakes == 0) {
    statistics.without_error += 1;
    statistics.without_error_max = std::max(statistics.without_error_max, statistics.without_error);
  } else {
    statistics.without_error = 0;
  }
  // Any win ends the run of lost levels.
  statistics.bad_level = 0;
  statistics.score += static_cast<std::uint32_t>(result.earned);
  // The stored time wins a tie, and a stored 0 is kept.
  if (result.time < statistics.min_level_time) statistics.min_level_time = result.time;
}

// The next level of the pack, then packs: by the edition's star rule every
// following pack is tested against the total stars (it only ever opens);
// without it the next pack opens after the pack's last level.
void PZ_LEVEL_BOOKKEEPING::fUnlockAfterWin() {
  // Worked out before anything is unlocked, and used by both pack rules below.
  const bool last = pack->fIsLastLevel(level);
  if (!last) {
    // A level id with no record in the pack unlocks nothing.
    if (PZ_LEVEL_PROGRESS* next = pack->fFindLevel(level->fGetId() + 1)) next->fSetLock(false);
  }
  if (!fGetEdition().pack_logic_stars) {
    if (!last) return;
    // The next pack is the one with the next id; its level at index 0 is opened.
    const PZ_PACK_PROGRESS* nextPack = player->fFindPack(pack->fGetId() + 1);
    PZ_LEVEL_PROGRESS* first = nextPack != nullptr ? nextPack->fGetLevel(0) : nullptr;
    if (first != nullptr) first->fSetLock(false);
    return;
  }
  const int total = player->fGetTotalStars();
  // Pack ids are walked upward from the next one; the first id with no record ends the loop, so
  // packs past a gap in ids are not tested.
  for (int id = pack->fGetId() + 1;; ++id) {
    PZ_PACK_PROGRESS* following = player->fFindPack(id);
    if (following == nullptr) break;
    following->fApplyStarsLock(total, game.fFindPack(static_cast<short>(id)));
  }
}

// The result window gets the win's figures before its trophies are tested:
// its coins in hand are this level's, and each trophy's pop-up shows its own
// bonus.
void PZ_LEVEL_BOOKKEEPING::fHandOverResult(const PZ_LEVEL_RESULT& result) {
  MRV_GF::G_WINDOW_MANAGER* windows = game.fGetWindows();
  // Without a window manager, or with no "GP_Finish" window of this view type, nothing is handed
  // over.
  auto* finish = dynamic_cast<cLevelResultView*>(windows != nullptr ? windows->fFind("GP_Finish") : nullptr);
  if (finish != nullptr) finish->fSetResult(&result);
}

void PZ_LEVEL_BOOKKEEPING::fTestWinTrophies() {
  const PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  fTestTrophy("pc_tr_without_hint", MRV_GF::gTrophyValue::fFromUInt(statistics.without_hint_max));
  fTestTrophy("tr_without_error", MRV_GF::gTrophyValue::fFromUInt(statistics.without_error_max));
  fTestTrophy("m_tr_without_error", MRV_GF::gTrophyValue::fFromUInt(statistics.without_error_max));
  fTestTrophy("m_tr_time", MRV_GF::gTrophyValue::fFromFloat(statistics.min_level_time));
  const auto threeStars = MRV_GF::gTrophyValue::fFromInt(player->fCountThreeStarLevels());
  // The same three-star count goes to all three trophies; each trophy's own condition decides
  // which are earned.
  for (const char* name : {"tr_stars_1", "tr_stars_2", "tr_stars_3"}) fTestTrophy(name, threeStars);
  const auto score = MRV_GF::gTrophyValue::fFromUInt(statistics.score);
  for (const char* name : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"}) fTestTrophy(name, score);
}

// A trophy that a value has just earned is awarded through the controller.
// The trophy is found by its name; its condition answers events without one.
void PZ_LEVEL_BOOKKEEPING::fTestTrophy(const std::string& name, const MRV_GF::gTrophyValue& value) {
  MRV_GF::gTrophies* trophies = fGetTrophies();
  // The event carries an empty name, so only the value decides.
  if (trophies == nullptr || !trophies->fCheck(name, MRV_GF::gTrophyEvent{std::string(), value})) return;
  if (MRV_GF::gTrophy* trophy = trophies->fFind(name)) game.fAwardTrophy(trophy);
}

void PZ_LEVEL_BOOKKEEPING::fRecordLoss() {
  // The lookup's result is ignored: the loss is counted whenever there is a current player, even
  // without pack or level records.
  fFind();
  if (player == nullptr) return;
  PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  statistics.bad_level += 1;
  statistics.bad_level_max = std::max(statistics.bad_level_max, statistics.bad_level);
  statistics.without_error = 0;
  statistics.without_hint = 0;
}

void PZ_LEVEL_BOOKKEEPING::fCountHintUse() {
  // As with a loss, a hint is counted for any current player, whether or not the level's records
  // are found.
  fFind();
  if (player == nullptr) return;
  PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  statistics.hint_use += 1;
  fTestTrophy("tr_hint_use", MRV_GF::gTrophyValue::fFromUInt(statistics.hint_use));
}

}  // namespace game
