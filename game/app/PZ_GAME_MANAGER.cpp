// The controller's data, its loading on the worker, the frame and input
// dispatch, the scene and sound operations and the trophy pop-ups.
#include "game/app/PZ_GAME_MANAGER.h"

#include <pugixml.hpp>

#include <utility>

#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "engine/resources/MC_BORROWED_XML.h"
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
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/cTrophyPopup.h"
#include "framework/fMethodCallback.h"

using namespace MRV;
using namespace MRV_GF;

namespace game {

namespace {

constexpr float kPlaylistInterval = 2.5f;

constexpr const char* kFontsFile = "data/share/font fonts.xml";
constexpr const char* kSoundFile = "data/share/main/other sound.xml";
constexpr const char* kPacksFile = "data/share/main/other packs_description.xml";
constexpr const char* kCursorFile = "data/share/main/other gCursor.xml";
constexpr const char* kDefaultPlayerName = "player";
constexpr const char* kTrophyPopup = "Trophy_Get";
constexpr const char* kResultWindow = "GP_Finish";

// Reads one document of the repository and releases it after the reader ran;
// false when it is missing.
template <class READER>
bool fWithXml(const std::string& name, READER reader) {
  const MC_BORROWED_XML document(name);
  if (!document) return false;
  reader(*document.fGet());
  return true;
}

// Every profile's hearts recomputed as it loads: a heart missing with no
// refill under way (a profile of an older game) is counted from the load,
// whichever player is chosen later.
void fRecomputeHearts(const G_PLAYER_LIST<PZ_PLAYER>& players) {
  for (const std::wstring& name : players.fGetNames()) players.fFind(name)->fGetHeartTimer().fUpdate();
}

}  // namespace

PZ_GAME_MANAGER* PZ_GAME_MANAGER::fGetGameManager() {
  return fProcessObject<PZ_GAME_MANAGER>([] { return new PZ_GAME_MANAGER(); });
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
  if (!userFolder.empty()) fLoadPlayers(userFolder);
  fRecomputeHearts(*mPlayerList);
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
  sounds->fLoadGroup(MUSIC);
  sounds->fLoadGroup(SOUNDS);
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
  fTellPendingNotices();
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

// The scene and the tutorial lie under every window: while a modal window is
// up, presses, releases and keys are its alone. Asked again before each of
// them, as a release the scene takes may open one (its pause button).
bool PZ_GAME_MANAGER::fSceneHearsButtons() const {
  return mScene != nullptr && !mWindowManager->fIsModalShown();
}

bool PZ_GAME_MANAGER::fTutorialHearsButtons() const {
  return fSceneHearsButtons() && mScene->mLoaded && mTutorial != nullptr;
}

// A mouse button's press first lets everything under the pointer follow it:
// a control shown or enabled under a pointer that has not moved since (a
// shop's Buy enabled again by its purchase, a tutorial step's button, a board
// come up under the pointer) takes the click. The tutorial hears of a press
// before the scene, so a step can block the cells it wants untouched before
// the scene acts.
int PZ_GAME_MANAGER::fOnMouseDown(int code) {
  if (code == VK_LBUTTON || code == VK_RBUTTON || code == VK_MBUTTON) fOnMouseMove();
  if (fTutorialHearsButtons()) mTutorial->fButtonDown(code);
  if (fSceneHearsButtons()) mScene->fButtonDown(code);
  mWindowManager->fButtonDown(code);
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseUp(int code) {
  if (fSceneHearsButtons()) mScene->fButtonUp(code);
  if (fTutorialHearsButtons()) mTutorial->fButtonUp(code);
  mWindowManager->fButtonUp(code);
  return 1;
}

// The one place a lost release is made up for: the release went to another
// window of the game or, while the game was away, to another program. The
// windows' controls (their page items' too), the board and its controls, and
// the tutorial all end what they hold.
void PZ_GAME_MANAGER::fLetGoOfPresses() {
  mWindowManager->fCancelPresses();
  if (mScene != nullptr) mScene->fLetGoOfPresses();
  if (mTutorial) mTutorial->fCancelPress();
}

// ---------------------------------------------------------------- scene and sound

// The window coming up over the board takes the releases from here on: a
// press held on the board, the scene's or the tutorial's, ends with it.
void PZ_GAME_MANAGER::fPauseScene() {
  if (mScene == nullptr) return;
  mScene->fPause();
  if (mTutorial) mTutorial->fCancelPress();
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
  fForgetWinResult();
  if (mScene == nullptr) return;
  mScene->fUnloadLevel();
  if (fGetEdition().free) mAdPlacements.fShow("larkspire_fs");
}

void PZ_GAME_MANAGER::fPlaySound(const char* name) { fGetSoundGroups()->fPlay(SOUNDS, name); }

void PZ_GAME_MANAGER::fPlaySoundDelayed(const char* name, float delay) {
  fGetSoundGroups()->fPlayDelayed(SOUNDS, name, delay);
}

void PZ_GAME_MANAGER::fPlayMusicSound(const char* name) { fGetSoundGroups()->fPlay(MUSIC, name); }

void PZ_GAME_MANAGER::fStartMusic() { fGetSoundGroups()->fStartPlaylist(MUSIC, kPlaylistInterval); }

// ---------------------------------------------------------------- trophy pop-ups

// Trophies pop up one at a time, in the order they were earned. Those of a
// win wait for its result: the finished picture is held in view first as
// long as the result would hold it, and the result comes after the last
// pop-up. A level under a pop-up pauses while it is open; a scene already
// paused (by the pause menu) gets no callbacks, and stale ones of an earlier
// pop-up are cleared so closing this pop-up cannot resume a scene that
// another window paused.
void PZ_GAME_MANAGER::fUpdateTrophyPopups() {
  if (mWinPopupsHeld) return;
  if (mPopupDelay > 0.0f) {
    mPopupDelay -= gFrameStep.load();
    return;
  }
  if (mWindowManager->fIsShown(kTrophyPopup)) return;
  if (mPopupQueue.empty()) {
    fShowResultAfterPopups();
    return;
  }
  G_WINDOW* window = mWindowManager->fFind(kTrophyPopup);
  auto* popup = dynamic_cast<cTrophyPopup*>(window);
  if (popup == nullptr) {
    fShowResultAfterPopups();
    return;
  }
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
  popup->fSetTrophy(mPopupQueue.front());
  mPopupQueue.erase(mPopupQueue.begin());
}

// Without a pop-up window the trophies cannot be shown: the result comes at once.
void PZ_GAME_MANAGER::fShowWinResult() {
  mWinPopupsHeld = false;
  if (mPopupQueue.empty() || dynamic_cast<cTrophyPopup*>(mWindowManager->fFind(kTrophyPopup)) == nullptr) {
    mWindowManager->fShow(kResultWindow, false);
    return;
  }
  const G_WINDOW* result = mWindowManager->fFind(kResultWindow);
  mPopupDelay = result != nullptr ? result->fGetDelay(true) : 0.0f;
  mResultAfterPopups = true;
}

void PZ_GAME_MANAGER::fShowResultAfterPopups() {
  if (!mResultAfterPopups) return;
  mResultAfterPopups = false;
  if (mScene != nullptr && mScene->mLoaded) mWindowManager->fShow(kResultWindow, false);
}

// A won level left or played again before its result came: its trophies pop
// up where the player is, and no result follows them.
void PZ_GAME_MANAGER::fForgetWinResult() {
  mWinPopupsHeld = false;
  mResultAfterPopups = false;
}

}  // namespace game
