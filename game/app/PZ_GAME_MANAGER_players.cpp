// The controller's players (made, selected, saved, their hearts spent), the
// trophies recomputed and awarded, and the shutdown.
#include "game/app/PZ_GAME_MANAGER.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/platform/MC_WINDOW.h"
#include "framework/G_FONT_LIBRARY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_SAFE_FORMAT.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gShopItems.h"
#include "framework/gTrophies.h"
#include "game/app/DisplaySetup.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/MainThread.h"

using namespace MRV;
using namespace MRV_GF;

namespace game {

namespace {

constexpr const char* kAllTrophy = "tr_all_trophy";
constexpr const char* kPackTrophyPrefix = "tr_pack_";
constexpr const char* kSaveFailedNotice = "Confirm_SaveFailed";
constexpr const char* kPlayersLostNotice = "Confirm_PlayersLost";
// The trophies that make up the all-trophy set on the PC, after the pack trophies.
constexpr const char* kPcSetTrophies[] = {"pc_tr_without_hint", "tr_without_error", "tr_hint_use",
                                          "tr_stars_1",         "tr_stars_2",       "tr_stars_3"};

gTrophyEvent fEvent(const gTrophyValue& value) { return gTrophyEvent{std::string(), value}; }

// No room left for the file: the disk is full, or the user's share of it.
bool fIsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// The save-failed notice's message for what stopped the save (an error
// number, or G_PLAYERS_FILE's kFolderRemoved).
std::wstring fSaveFailureText(const MC_STRING_TABLE& texts, int error) {
  if (fIsDiskFull(error)) return texts.fGetWideText("msg_save_full");
  switch (error) {
    case G_PLAYERS_FILE::kFolderRemoved:
      return texts.fGetWideText("msg_save_removed");
    case EACCES:
    case EPERM:
    case EROFS:
      return texts.fGetWideText("msg_save_read_only");
    default:
      return fFormatIfMatching(texts.fGetWideText("msg_save_error"), "s", G_WINDOW_CONFIRM::MESSAGE_CAPACITY,
                               pugi::as_wide(G_PLAYERS_FILE::fDescribeError(error)).c_str());
  }
}

// The save-failed notice's message when the players were saved but the
// settings file was not: something else has its name (EINVAL), a full disk
// (in the words the players' notice uses), or what the system says.
std::wstring fSettingsFailureText(const MC_STRING_TABLE& texts, int error) {
  if (error == EINVAL) return texts.fGetWideText("msg_settings_not_a_file");
  if (fIsDiskFull(error)) return texts.fGetWideText("msg_settings_full");
  return fFormatIfMatching(texts.fGetWideText("msg_settings_error"), "s", G_WINDOW_CONFIRM::MESSAGE_CAPACITY,
                           pugi::as_wide(G_PLAYERS_FILE::fDescribeError(error)).c_str());
}

// The players-lost notice's message: how many players were lost, when the
// damaged file tells it, and the name the file is kept under beside the
// players file (its whole path, which may be wider than any notice, is on
// stderr), or that it could not be kept aside.
std::wstring fPlayersLostText(const MC_STRING_TABLE& texts, const std::string& file, std::uint32_t count) {
  constexpr int kCapacity = G_WINDOW_CONFIRM::MESSAGE_CAPACITY;
  const std::wstring lost = count == 0   ? texts.fGetWideText("msg_players_lost_some")
                            : count == 1 ? texts.fGetWideText("msg_players_lost_one")
                                         : fFormatIfMatching(texts.fGetWideText("msg_players_lost_count"),
                                                             "d", kCapacity, static_cast<int>(count));
  const std::string name = file.substr(file.rfind('/') + 1);
  if (name == G_PLAYERS_FILE::kFileName)
    return fFormatIfMatching(texts.fGetWideText("msg_players_lost_in_place"), "s", kCapacity, lost.c_str());
  return fFormatIfMatching(texts.fGetWideText("msg_players_lost"), "ss", kCapacity, lost.c_str(),
                           pugi::as_wide(name).c_str());
}

}  // namespace

// ---------------------------------------------------------------- players

PZ_PLAYER* PZ_GAME_MANAGER::fCreatePlayer(const std::wstring& name) {
  auto player = std::make_unique<PZ_PLAYER>(mTemplate);
  player->fSetName(name);
  if (!mPlayerList->fAdd(player.get())) return nullptr;
  return player.release();
}

// The cursor follows the list's selection: it reads the player through
// fGetCurrentPlayer, which holds only once the list has the player as current.
// The hearts are recomputed from the clock: a player read from the players
// file, or not selected for a while, gets the refills that ended meanwhile
// and the true countdown of the next.
void PZ_GAME_MANAGER::fSelectPlayer(PZ_PLAYER* player) {
  mCurrentPlayer = player;
  if (player != nullptr) player->fGetHeartTimer().fUpdate();
  const PZ_PLAYER* volumes = player != nullptr ? player : &mTemplate;
  G_SOUND_GROUPS* sounds = fGetSoundGroups();
  sounds->fSetVolume(MUSIC, volumes->fGetMusicVolume());
  sounds->fSetVolume(SOUNDS, volumes->fGetSoundVolume());
  fRefreshTrophies(player);
  mPlayerList->fSelect(player);
  mDisplayPending = true;
  fApplyCursorAndDisplay();
  mWindowManager->fRefreshAll();
}

// With the game's cursor off the system cursor shows; no player, or the
// player's flag on, shows the game's own.
void PZ_GAME_MANAGER::fApplyCursorAndDisplay() {
  if (!mDisplayPending || !fIsMainThread()) return;
  mDisplayPending = false;
  const PZ_PLAYER* player = fGetCurrentPlayer();
  const bool gameCursor = player == nullptr || player->fGetGameCursor();
  if (!fIsMobilePlatform()) {
    if (mcWINDOW != nullptr) mcWINDOW->fShowCursor(!gameCursor);
    fSetEnabled(gameCursor);
  }
  fSetupDisplay();
}

void PZ_GAME_MANAGER::fLoadPlayers(const std::string& folder) {
  if (mPlayerList->fLoad(folder)) {
    mLostPlayersFile = mPlayerList->fGetLostPlayersFile();
    mLostPlayerCount = mPlayerList->fGetLostPlayerCount();
    if (mPlayerList->fIsRecoveryUnsaved()) {
      mSaveError = mPlayerList->fGetSaveError();
      mSaveFailurePending = true;
    }
  }
  // Told as the title first shows, before any play is lost unknowingly.
  if (fIsUserFolderReadOnly()) {
    mSaveError = EACCES;
    mSaveFailurePending = true;
  }
}

void PZ_GAME_MANAGER::fSave() {
  const std::string folder = fGetUserFolder();
  const std::string lostBefore = mPlayerList->fGetLostPlayersFile();
  const bool playersSaved = folder.empty() || mPlayerList->fSave(folder);
  fTellLostPlayersFileMoved(lostBefore);
  const int settingsError = fSaveUserConfig();
  if (playersSaved && settingsError == 0) {
    mToldSaveFailure = false;
    mSaveFailurePending = false;
  } else if (!mToldSaveFailure && !mShuttingDown) {
    // The players' failure is the one told: it is the one that loses play.
    mOnlySettingsUnsaved = playersSaved;
    mSaveError = playersSaved ? settingsError : mPlayerList->fGetSaveError();
    mSaveFailurePending = true;
    if (fIsMainThread()) fTellSaveFailed();
  }
}

// The start told that the damaged file stays where it is; a save that has
// now kept it aside tells its new name once, in the same notice.
void PZ_GAME_MANAGER::fTellLostPlayersFileMoved(const std::string& before) {
  const std::string& now = mPlayerList->fGetLostPlayersFile();
  if (now == before) return;
  mLostPlayersFile = now;
  mLostPlayerCount = mPlayerList->fGetLostPlayerCount();
}

void PZ_GAME_MANAGER::fTellSaveFailed() {
  auto* notice = dynamic_cast<G_WINDOW_CONFIRM*>(fShow(kSaveFailedNotice, false));
  mToldSaveFailure = notice != nullptr;
  if (notice == nullptr) return;
  notice->fSetMessage(mOnlySettingsUnsaved ? fSettingsFailureText(*mStringTable, mSaveError)
                                           : fSaveFailureText(*mStringTable, mSaveError));
  mSaveFailurePending = false;
}

void PZ_GAME_MANAGER::fTellPendingNotices() {
  if (!fIsMainThread() || mShuttingDown || mWindowManager->fIsShown(kPlayersLostNotice) ||
      mWindowManager->fIsShown(kSaveFailedNotice)) {
    return;
  }
  if (!mLostPlayersFile.empty()) {
    auto* notice = dynamic_cast<G_WINDOW_CONFIRM*>(fShow(kPlayersLostNotice, false));
    if (notice == nullptr) return;
    notice->fSetMessage(fPlayersLostText(*mStringTable, mLostPlayersFile, mLostPlayerCount));
    mLostPlayersFile.clear();
  } else if (mSaveFailurePending && !mToldSaveFailure) {
    fTellSaveFailed();
  }
}

// The PC has no notification service: the refill reminder is not scheduled.
void PZ_GAME_MANAGER::fSpendHeart() {
  PZ_PLAYER* player = fGetCurrentPlayer();
  if (!fGetEdition().heart || player == nullptr) return;
  if (player->fGetHeartTimer().fSpendHeart()) fSave();
}

const gShopItem* PZ_GAME_MANAGER::fFindStoreItem(const std::string& key) const {
  const PZ_PLAYER* player = mPlayerList->fGetCurrent();
  return player != nullptr ? mShopItems->fFindAvailable(key, player->fGetItemCount(key)) : nullptr;
}

// ---------------------------------------------------------------- trophies

bool PZ_GAME_MANAGER::fCheckTrophy(const std::string& name, const gTrophyValue& value) {
  return fGetTrophies()->fCheck(name, fEvent(value));
}

// Only rebuilds the flags: no currency, no pop-up, no save. The trophies the
// player has earned stay unlocked whatever their values are now (coins spent
// below a coin trophy's mark do not take it back, nor pay it again later);
// the others are checked against the player's values, and every unlocked
// trophy is kept as earned.
void PZ_GAME_MANAGER::fRefreshTrophies(PZ_PLAYER* player) {
  if (player == nullptr) return;
  gTrophies* trophies = fGetTrophies();
  trophies->fResetAll();
  for (const auto& trophy : trophies->fGetAll())
    if (player->fHasEarnedTrophy(trophy->fGetName())) trophy->fUnlock();
  fReportTrophyValues(player);
  fCheckTrophy(kAllTrophy, gTrophyValue::fFromBool(fAllOtherTrophiesUnlocked()));
  for (const auto& trophy : trophies->fGetAll())
    if (trophy->fIsUnlocked()) player->fKeepEarnedTrophy(trophy->fGetName());
}

void PZ_GAME_MANAGER::fReportTrophyValues(PZ_PLAYER* player) {
  for (std::size_t n = 1; n <= mPacks.size(); ++n) {
    const PZ_PACK_PROGRESS* pack = player->fFindPack(static_cast<int>(n) - 1);
    fCheckTrophy(kPackTrophyPrefix + std::to_string(n),
                 gTrophyValue::fFromFloat(pack != nullptr ? pack->fGetCompletedRatio() : 0.0f));
  }
  const PZ_PLAYER::sStatistics& stats = player->fGetStatistics();
  fCheckTrophy("pc_tr_without_hint", gTrophyValue::fFromUInt(stats.without_hint_max));
  fCheckTrophy("tr_without_error", gTrophyValue::fFromUInt(stats.without_error_max));
  fCheckTrophy("m_tr_without_error", gTrophyValue::fFromUInt(stats.without_error_max));
  fCheckTrophy("tr_hint_use", gTrophyValue::fFromUInt(stats.hint_use));
  fCheckTrophy("m_tr_time", gTrophyValue::fFromFloat(stats.min_level_time));
  fCheckTrophy("m_tr_lifes", gTrophyValue::fFromInt(player->fGetItemCount("health")));
  const int threeStars = player->fCountThreeStarLevels();
  for (const char* name : {"tr_stars_1", "tr_stars_2", "tr_stars_3"}) {
    fCheckTrophy(name, gTrophyValue::fFromInt(threeStars));
  }
  for (const char* name : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"}) {
    fCheckTrophy(name, gTrophyValue::fFromUInt(stats.score));
  }
}

// The coin trophies are not part of the set.
bool PZ_GAME_MANAGER::fAllOtherTrophiesUnlocked() const {
  const gTrophies* trophies = fGetTrophies();
  for (std::size_t n = 1; n <= mPacks.size(); ++n) {
    if (!trophies->fIsUnlocked(kPackTrophyPrefix + std::to_string(n))) return false;
  }
  for (const char* name : kPcSetTrophies) {
    if (!trophies->fIsUnlocked(name)) return false;
  }
  return true;
}

// The caller saves afterwards.
void PZ_GAME_MANAGER::fAwardTrophy(gTrophy* trophy) {
  if (trophy == nullptr) return;
  if (PZ_PLAYER* player = mPlayerList->fGetCurrent()) {
    player->fKeepEarnedTrophy(trophy->fGetName());
    player->fGetStatistics().score += static_cast<std::uint32_t>(trophy->bonus);
    fSubmitLeaderboards();
  }
  mPopupQueue.push_back(trophy);
  gTrophies* trophies = fGetTrophies();
  gTrophy* all = trophies->fFind(kAllTrophy);
  if (all == nullptr || all->fIsUnlocked()) return;
  if (fCheckTrophy(kAllTrophy, gTrophyValue::fFromBool(fAllOtherTrophiesUnlocked()))) fAwardTrophy(all);
}

// The identifiers are looked up as a platform service would need them; the PC
// has no leaderboard service, so nothing leaves the game.
void PZ_GAME_MANAGER::fSubmitLeaderboards() {
  const PZ_PLAYER* player = mPlayerList->fGetCurrent();
  if (player == nullptr) return;
  const G_LEADERBOARDS* boards = fGetLeaderboards();
  (void)boards->fGetId("Score");
  (void)boards->fGetId("Stars");
  (void)player->fGetTotalStars();
}

// ---------------------------------------------------------------- shutdown

void PZ_GAME_MANAGER::fShutdown() {
  if (!fIsMobilePlatform()) G_CURSOR::fUnload();
  fUnloadLevel();
  fHideScene();
  fUnloadStartWindows();
  mWindowManager->fUnloadAll(true);
  mFontLibrary->fReleaseTextures();
  G_SOUND_GROUPS* sounds = fGetSoundGroups();
  sounds->fUnloadGroup(MUSIC);
  sounds->fUnloadGroup(SOUNDS);
  sounds->fClearGroup(MUSIC);
  sounds->fClearGroup(SOUNDS);
  mShuttingDown = true;
  fSave();
}

}  // namespace game
