#include "game/app/PZ_GAME_MANAGER.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

#include "engine/core/MR_STRINGS.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gShopItems.h"
#include "framework/gTrophies.h"
#include "game/app/DisplaySetup.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/MainThread.h"
#include "game/app/cLevelList.h"
#include "game/app/cTrophyPopup.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "framework/fMethodCallback.h"

using namespace MRV;
using namespace MRV_GF;

namespace game {

namespace {

constexpr const char* kSounds = "sounds";
constexpr const char* kMusic = "music";
constexpr float kPlaylistInterval = 2.5f;

constexpr const char* kFontsFile = "data/share/font fonts.xml";
constexpr const char* kStringsFile = "strings.xml";
constexpr const char* kSoundFile = "data/share/main/other sound.xml";
constexpr const char* kPacksFile = "data/share/main/other packs_description.xml";
constexpr const char* kCursorFile = "data/share/main/other gCursor.xml";
constexpr const char* kDefaultPlayerName = "player";
constexpr const char* kTrophyPopup = "Trophy_Get";
constexpr const char* kAllTrophy = "tr_all_trophy";
constexpr const char* kPackTrophyPrefix = "tr_pack_";
constexpr const char* kSaveFailedNotice = "Confirm_SaveFailed";

// The windows whose textures are loaded while the game loads and released at exit.
constexpr const char* kPcStartWindows[] = {"Title", "Title_Top"};
constexpr const char* kStartWindows[] = {"Options",    "Confirm_Exit", "Players", "Packs",
                                         "Packs_Menu", "Trophy",       "Levels"};
// The windows of the level-select frame and its lists, in the order they are hidden.
constexpr const char* kFrameWindows[] = {"Back",  "Level_Title", "Levels",    "Sumie",
                                         "Stars", "Heart",       "Packs_Menu"};
// The trophies that make up the all-trophy set on the PC, after the pack trophies.
constexpr const char* kPcSetTrophies[] = {"pc_tr_without_hint", "tr_without_error", "tr_hint_use",
                                          "tr_stars_1",         "tr_stars_2",       "tr_stars_3"};

// Reads one document of the repository and releases it after the reader ran;
// false when it is missing.
template <class READER>
bool fWithXml(const std::string& name, READER reader) {
  pugi::xml_document* document = mcREPOSITORY != nullptr ? mcREPOSITORY->fGetXml(name) : nullptr;
  if (document == nullptr) return false;
  reader(*document);
  mcREPOSITORY->fReleaseXml(document);
  return true;
}

gTrophyEvent fEvent(const gTrophyValue& value) { return gTrophyEvent{std::string(), value}; }

}  // namespace

PZ_GAME_MANAGER* PZ_GAME_MANAGER::fGetGameManager() {
  static PZ_GAME_MANAGER manager;
  return &manager;
}

PZ_GAME_MANAGER::PZ_GAME_MANAGER() : PZ_GAME_MANAGER(fGetWindowManager()) {}

PZ_GAME_MANAGER::PZ_GAME_MANAGER(G_WINDOW_MANAGER* windows) : mWindowManager(windows) {
  mPlayerList = fGetPlayerList();
  mFontLibrary = fGetFontLibrary();
  mStringTable = fGetStringTable();
  mShopItems = fGetShopItems();
}

PZ_GAME_MANAGER::~PZ_GAME_MANAGER() = default;

PZ_PLAYER* PZ_GAME_MANAGER::fGetCurrentPlayer() const {
  return mCurrentPlayer != nullptr && mPlayerList->fGetCurrent() == mCurrentPlayer ? mCurrentPlayer : nullptr;
}

void PZ_GAME_MANAGER::fSetTutorial(std::unique_ptr<cLevelTutorial> tutorial) {
  mTutorial = std::move(tutorial);
}

// ---------------------------------------------------------------- loading

// Each file the game cannot go without, when it fails, names itself and the
// reason on stderr.
bool PZ_GAME_MANAGER::fLoad() {
  const std::string userFolder = fGetUserFolder();
  if (!userFolder.empty()) mPlayerList->fLoad(userFolder);
  if (!mFontLibrary->fLoad(kFontsFile)) return fStartStoppedBy(kFontsFile);
  const bool texts = fWithXml(kStringsFile, [this](const pugi::xml_document& document) {
    mStringTable->fLoad(document, 0, 0);
    mHeartNotification = mStringTable->fGetWideText("m_notification_health");
  });
  if (!texts) return fStartStoppedBy(kStringsFile);
  const PZ_EDITION& edition = fGetEdition();
  if (!fWithXml(edition.player, [this](const pugi::xml_document& document) {
        mTemplate.fReadXml(document.document_element());
      })) {
    return fStartStoppedBy(edition.player);
  }
  if (edition.default_player && mPlayerList->fGetCount() == 0) {
    fSelectPlayer(fCreatePlayer(pugi::as_wide(kDefaultPlayerName)));
  }
  if (!fWithXml(edition.tutorial, [this](const pugi::xml_document& document) {
        if (mTutorial) mTutorial->fLoad(document.child("tutorial"));
      })) {
    return fStartStoppedBy(edition.tutorial);
  }
  G_SOUND_GROUPS* sounds = fGetSoundGroups();
  if (!fWithXml(kSoundFile,
                [sounds](const pugi::xml_document& document) { sounds->fLoad(document.child("sound")); })) {
    return fStartStoppedBy(kSoundFile);
  }
  sounds->fLoadGroup(kMusic);
  sounds->fLoadGroup(kSounds);
  if (!fWithXml(edition.store, [this](const pugi::xml_document& document) {
        mShopItems->fLoad(document.document_element());
      })) {
    return fStartStoppedBy(edition.store);
  }
  if (!fGetTrophies()->fLoad(edition.trophies)) return fStartStoppedBy(edition.trophies);
  fGetLeaderboards()->fLoad(edition.leaderboard);
  if (!fLoadPackDescriptions()) return fStartStoppedBy(kPacksFile);
  if (!fReadXmlResource(kCursorFile)) return fStartStoppedBy(kCursorFile);
  return mWindowManager->fLoad(edition.scenes) || fStartStoppedBy(edition.scenes);
}

bool PZ_GAME_MANAGER::fLoadPackDescriptions() {
  return fWithXml(kPacksFile, [this](const pugi::xml_document& document) {
    for (std::unique_ptr<PZ_PACK_DESCRIPTION>& pack :
         PZ_PACK_DESCRIPTION::fLoadAll(document.document_element())) {
      mPacks.push_back(std::move(pack));
    }
  });
}

// ---------------------------------------------------------------- frames and input

int PZ_GAME_MANAGER::fUpdate() {
  fApplyCursorAndDisplay();
  if (mScene != nullptr) {
    mScene->fUpdate();
    if (mTutorial) mTutorial->fUpdate();
  }
  mWindowManager->fUpdate();
  if (mContinuation != nullptr) fRunContinuationOnceFrameGone();
  fUpdateTrophyPopups();
  if (PZ_PLAYER* player = fGetCurrentPlayer()) player->fUpdateTimers();
  return 1;
}

int PZ_GAME_MANAGER::fDraw() {
  if (mScene != nullptr && mScene->mLoaded) {
    mScene->fDraw();
    if (mTutorial) mTutorial->fDraw();
  }
  mWindowManager->fDraw();
  if (!fIsMobilePlatform()) G_CURSOR::fDraw();
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseMove() {
  if (mScene != nullptr) {
    mScene->fPointerMove();
    if (mScene->mLoaded && mTutorial) mTutorial->fPointerMove();
  }
  mWindowManager->fPointerMove();
  return 1;
}

// The tutorial hears of a press before the scene, so a step can block the
// cells it wants untouched before the scene acts.
int PZ_GAME_MANAGER::fOnMouseDown(int code) {
  if (mScene != nullptr) {
    if (mScene->mLoaded && mTutorial) mTutorial->fButtonDown(code);
    mScene->fButtonDown(code);
  }
  mWindowManager->fButtonDown(code);
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseUp(int code) {
  if (mScene != nullptr) {
    mScene->fButtonUp(code);
    if (mScene->mLoaded && mTutorial) mTutorial->fButtonUp(code);
  }
  mWindowManager->fButtonUp(code);
  return 1;
}

// ---------------------------------------------------------------- scene and sound

void PZ_GAME_MANAGER::fPauseScene() {
  if (mScene != nullptr) mScene->fPause();
}

void PZ_GAME_MANAGER::fResumeScene() {
  if (mScene != nullptr) mScene->fResume();
}

void PZ_GAME_MANAGER::fSendSceneEvent(const std::string& event, const std::string& id) {
  if (mScene != nullptr) mScene->fOnEvent(event, id);
}

bool PZ_GAME_MANAGER::fShowScene() {
  if (mScene != nullptr) mScene->fShow();
  return true;
}

bool PZ_GAME_MANAGER::fHideScene() {
  if (mScene == nullptr) return true;
  mScene->fHide();
  if (mTutorial) mTutorial->fHide();
  return true;
}

// A free edition's full-screen advert after a level shows nothing on the PC:
// the placements are never loaded here.
void PZ_GAME_MANAGER::fUnloadLevel() {
  if (mScene == nullptr) return;
  mScene->fUnloadLevel();
  if (fGetEdition().free) mAdPlacements.fShow("larkspire_fs");
}

void PZ_GAME_MANAGER::fPlaySound(const char* name) { fGetSoundGroups()->fPlay(kSounds, name); }

void PZ_GAME_MANAGER::fPlaySoundDelayed(const char* name, float delay) {
  fGetSoundGroups()->fPlayDelayed(kSounds, name, delay);
}

void PZ_GAME_MANAGER::fPlayMusicSound(const char* name) { fGetSoundGroups()->fPlay(kMusic, name); }

void PZ_GAME_MANAGER::fStartMusic() { fGetSoundGroups()->fStartPlaylist(kMusic, kPlaylistInterval); }

// ---------------------------------------------------------------- trophy pop-ups

// The trophy awarded last is shown first, one pop-up at a time. A level under
// the pop-up pauses while it is open; a scene already paused (by the pause
// menu) gets no callbacks, and stale ones of an earlier pop-up are cleared so
// closing this pop-up cannot resume a scene that another window paused.
void PZ_GAME_MANAGER::fUpdateTrophyPopups() {
  if (mPopupDelay > 0.0f) {
    mPopupDelay -= gFrameStep.load();
    return;
  }
  if (mPopupQueue.empty() || mWindowManager->fIsShown(kTrophyPopup)) return;
  G_WINDOW* window = mWindowManager->fFind(kTrophyPopup);
  auto* popup = dynamic_cast<cTrophyPopup*>(window);
  if (popup == nullptr) return;
  if (mScene != nullptr && !mScene->mPaused) {
    window->fSetEventCallback(WE_SHOW_BEGIN, this,
                              &MRV_GF::fMethodCallback<PZ_GAME_MANAGER, &PZ_GAME_MANAGER::fPauseScene>);
    window->fSetEventCallback(WE_HIDDEN, this,
                              &MRV_GF::fMethodCallback<PZ_GAME_MANAGER, &PZ_GAME_MANAGER::fResumeScene>);
  } else {
    window->fSetEventCallback(WE_SHOW_BEGIN, nullptr, nullptr);
    window->fSetEventCallback(WE_HIDDEN, nullptr, nullptr);
  }
  mWindowManager->fShow(kTrophyPopup, false);
  popup->fSetTrophy(mPopupQueue.back());
  mPopupQueue.pop_back();
}

// ---------------------------------------------------------------- screens

G_WINDOW* PZ_GAME_MANAGER::fShow(const char* name, bool immediate) {
  return mWindowManager->fShow(name, immediate);
}

G_WINDOW* PZ_GAME_MANAGER::fHide(const char* name, bool immediate) {
  return mWindowManager->fHide(name, immediate);
}

void PZ_GAME_MANAGER::fOpenTitleScreen() {
  fShow("Title", false);
  fShow("Title_Top", false);
}

void PZ_GAME_MANAGER::fCloseTitleScreen() {
  fHide("Title", true);
  fHide("Title_Top", true);
}

void PZ_GAME_MANAGER::fOpenOptions() { fShow("Options", false); }

void PZ_GAME_MANAGER::fOpenTrophyScreen() {
  mWindowManager->fRefreshAll();
  fShow("Trophy_Title", false);
  fShow("Trophy", false);
}

void PZ_GAME_MANAGER::fCloseTrophyScreen(bool immediate) {
  fHide("Trophy_Title", immediate);
  fHide("Trophy", immediate);
}

void PZ_GAME_MANAGER::fOpenLevelSelectFrame() {
  fShow("Back", true);
  fShow("Packs_Menu", true);
  if (mWindowManager->fFind("Sumie") != nullptr) fShow("Sumie", true);
  if (mWindowManager->fFind("Stars") != nullptr) fShow("Stars", true);
  if (fGetEdition().heart && mWindowManager->fFind("Heart") != nullptr) fShow("Heart", true);
}

void PZ_GAME_MANAGER::fCloseLevelSelectFrame() { fCloseLevelSelectFrameThen(nullptr, nullptr); }

// The continuation waits for every frame window that was on screen and runs
// after the manager's update in which the last of them has left the screen,
// so whatever it shows finds them closed, not still closing: a level that
// cannot start shows its list and menu again. With none of them on screen it
// runs after the next update, so the caller's curtain always lifts.
void PZ_GAME_MANAGER::fCloseLevelSelectFrameThen(void* user, MT_CONTINUATION callback) {
  std::vector<G_WINDOW*> closing;
  for (const char* name : kFrameWindows) {
    if (G_WINDOW* window = fHide(name, true)) closing.push_back(window);
  }
  if (callback == nullptr) return;
  mContinuationUser = user;
  mContinuation = callback;
  mContinuationWaits = std::move(closing);
}

void PZ_GAME_MANAGER::fRunContinuationOnceFrameGone() {
  const std::vector<G_WINDOW*>& shown = mWindowManager->fGetShown();
  std::erase_if(mContinuationWaits, [&shown](const G_WINDOW* window) {
    return std::find(shown.begin(), shown.end(), window) == shown.end();
  });
  if (!mContinuationWaits.empty()) return;
  const MT_CONTINUATION continuation = std::exchange(mContinuation, nullptr);
  void* user = std::exchange(mContinuationUser, nullptr);
  continuation(user);
}

void PZ_GAME_MANAGER::fOpenPacksScreen() {
  mAdPlacements.fShow("larkspire_fs");
  fOpenLevelSelectFrame();
  fShow("Pack_Title", true);
  fShow("Packs", true);
}

// Without a current player the list gets no pack record, which it shows as empty.
void PZ_GAME_MANAGER::fOpenLevelsScreen(short packId, bool immediate) {
  fOpenLevelSelectFrame();
  fShow("Level_Title", immediate);
  G_WINDOW* levels = fShow("Levels", immediate);
  auto* list = dynamic_cast<cLevelList*>(levels);
  if (list == nullptr) return;
  PZ_PLAYER* player = mPlayerList->fGetCurrent();
  list->fSetPack(player != nullptr ? player->fFindPack(packId) : nullptr);
  const PZ_PACK_DESCRIPTION* description = fFindPack(packId);
  list->fNamePack(description != nullptr ? description->fGetName() : std::wstring());
  fSetCurrentPack(packId);
}

bool PZ_GAME_MANAGER::fPreloadStartWindows() {
  mWindowManager->fUnloadAll(false);
  if (!fIsMobilePlatform()) {
    G_CURSOR::fLoad();
    for (const char* name : kPcStartWindows) mWindowManager->fLoadResources(name);
  }
  for (const char* name : kStartWindows) mWindowManager->fLoadResources(name);
  return true;
}

void PZ_GAME_MANAGER::fUnloadStartWindows() {
  if (!fIsMobilePlatform()) {
    for (const char* name : kPcStartWindows) mWindowManager->fUnloadResources(name);
  }
  for (const char* name : kStartWindows) mWindowManager->fUnloadResources(name);
}

// ---------------------------------------------------------------- levels

// The level catalogue is the template: a level known only to the current
// player's records does not start.
bool PZ_GAME_MANAGER::fStartLevel(int levelId, short packId) {
  mCurrentLevel = nullptr;
  if (mScene == nullptr) return false;
  fSetCurrentPack(packId);
  if (mCurrentPack == nullptr) return false;
  PZ_PACK_PROGRESS* pack = mTemplate.fFindPack(packId);
  mCurrentLevel = pack != nullptr ? pack->fFindLevel(levelId) : nullptr;
  if (mCurrentLevel == nullptr) return false;
  if (!mScene->fLoadLevel(mCurrentPack->fGetPath() + " " + mCurrentLevel->fGetFile())) return false;
  fShowScene();
  fSetBlocks(false, false, false, false, false);
  fStartLevelTutorial();
  fPlaySound("levelshow");
  return true;
}

void PZ_GAME_MANAGER::fRestartLevel() {
  if (mScene == nullptr) return;
  mScene->fRestartLevel();
  fSetBlocks(false, false, false, false, false);
  fStartLevelTutorial();
}

// The level id is the one of the level the scene has loaded: the template's
// record of the level started last carries the same id.
void PZ_GAME_MANAGER::fStartLevelTutorial() {
  if (mScene == nullptr || !mTutorial) return;
  PZ_PLAYER* player = mPlayerList->fGetCurrent();
  if (player != nullptr && player->fGetPassedTutorial()) return;
  const int levelId = mScene->mLoaded && mCurrentLevel != nullptr ? mCurrentLevel->fGetId() : -1;
  if (!mTutorial->fStartLevel(levelId)) return;
  mTutorial->fShow();
  if (auto* scene = dynamic_cast<PZ_GAMEPLAY*>(mScene)) scene->fAddControlListener(mTutorial.get());
}

void PZ_GAME_MANAGER::fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) {
  if (auto* scene = dynamic_cast<PZ_GAMEPLAY*>(mScene)) scene->fSetBlocks(cells, hint, tool, store, reset);
}

// ---------------------------------------------------------------- packs

PZ_PACK_DESCRIPTION* PZ_GAME_MANAGER::fFindPack(short id) const {
  for (const std::unique_ptr<PZ_PACK_DESCRIPTION>& pack : mPacks) {
    if (pack->fGetId() == static_cast<std::uint16_t>(id)) return pack.get();
  }
  return nullptr;
}

void PZ_GAME_MANAGER::fSetCurrentPack(short id) { mCurrentPack = fFindPack(id); }

// Counts are written as whole numbers: through a float, large ones would
// come out rounded or in exponent form ("1.23457e+06").
std::wstring PZ_GAME_MANAGER::fGetPackStarsToPassText(short packId) const {
  const PZ_PACK_DESCRIPTION* pack = fFindPack(packId);
  return pack != nullptr ? fIntToWideString(pack->stars2pass) : std::wstring();
}

std::wstring PZ_GAME_MANAGER::fGetPackStarsText(short packId) const {
  const PZ_PLAYER* player = mPlayerList->fGetCurrent();
  const PZ_PACK_PROGRESS* pack = player != nullptr ? player->fFindPack(packId) : nullptr;
  if (pack == nullptr) return {};
  return fIntToWideString(pack->fGetStars()) + L"/" + fIntToWideString(pack->fGetLevelCount() * 3);
}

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
  sounds->fSetVolume(kMusic, volumes->fGetMusicVolume());
  sounds->fSetVolume(kSounds, volumes->fGetSoundVolume());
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

void PZ_GAME_MANAGER::fSave() {
  const std::string folder = fGetUserFolder();
  const bool saved = folder.empty() || mPlayerList->fSave(folder);
  fSaveUserConfig();
  if (saved) {
    mToldSaveFailure = false;
  } else if (!mToldSaveFailure && !mShuttingDown && fIsMainThread()) {
    mToldSaveFailure = fShow(kSaveFailedNotice, false) != nullptr;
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
  sounds->fUnloadGroup(kMusic);
  sounds->fUnloadGroup(kSounds);
  sounds->fClearGroup(kMusic);
  sounds->fClearGroup(kSounds);
  mShuttingDown = true;
  fSave();
}

}  // namespace game
