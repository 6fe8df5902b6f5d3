#include "game/app/PZ_GAME_MANAGER.h"

#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gShopItems.h"
#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "game/play/PZ_GAMEPLAY.h"

using namespace MRV_GF;

namespace game {

namespace {

constexpr const char* kSounds = "sounds";
constexpr const char* kMusic = "music";
constexpr float kPlaylistInterval = 2.5f;

}  // namespace

PZ_GAME_MANAGER* PZ_GAME_MANAGER::fGetGameManager() {
  static PZ_GAME_MANAGER manager;
  return &manager;
}

PZ_GAME_MANAGER::PZ_GAME_MANAGER() {
  mFontLibrary = fGetFontLibrary();
  mStringTable = fGetStringTable();
  mShopItems = fGetShopItems();
}

PZ_GAME_MANAGER::~PZ_GAME_MANAGER() = default;

PZ_PLAYER* PZ_GAME_MANAGER::fGetPlayerTemplate() {
  return nullptr;
}

void PZ_GAME_MANAGER::fSetTutorial(std::unique_ptr<cLevelTutorial> tutorial) {
  mTutorial = std::move(tutorial);
}

bool PZ_GAME_MANAGER::fLoad() {
  return false;
}

bool PZ_GAME_MANAGER::fLoadPackDescriptions() {
  return false;
}

int PZ_GAME_MANAGER::fUpdate() {
  if (mScene != nullptr) {
    mScene->fUpdate();
    if (mTutorial) mTutorial->fUpdate();
  }
  if (mWindowManager != nullptr) mWindowManager->fUpdate();
  fUpdateTrophyPopups();
  return 1;
}

int PZ_GAME_MANAGER::fDraw() {
  if (mScene != nullptr && mScene->mLoaded) {
    mScene->fDraw();
    if (mTutorial) mTutorial->fDraw();
  }
  if (mWindowManager != nullptr) mWindowManager->fDraw();
  G_CURSOR::fDraw();
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseMove() {
  if (mScene != nullptr) {
    mScene->fPointerMove();
    if (mScene->mLoaded && mTutorial) mTutorial->fPointerMove();
  }
  if (mWindowManager != nullptr) mWindowManager->fPointerMove();
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseDown(int code) {
  if (mScene != nullptr) {
    if (mScene->mLoaded && mTutorial) mTutorial->fButtonDown(code);
    mScene->fButtonDown(code);
  }
  if (mWindowManager != nullptr) mWindowManager->fButtonDown(code);
  return 1;
}

int PZ_GAME_MANAGER::fOnMouseUp(int code) {
  if (mScene != nullptr) {
    mScene->fButtonUp(code);
    if (mScene->mLoaded && mTutorial) mTutorial->fButtonUp(code);
  }
  if (mWindowManager != nullptr) mWindowManager->fButtonUp(code);
  return 1;
}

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
  if (mScene != nullptr) {
    mScene->fHide();
    if (mTutorial) mTutorial->fHide();
  }
  return true;
}

void PZ_GAME_MANAGER::fUnloadLevel() {
  if (mScene != nullptr) mScene->fUnloadLevel();
}

void PZ_GAME_MANAGER::fPlaySound(const char* name) {
  fGetSoundGroups()->fPlay(kSounds, name);
}

void PZ_GAME_MANAGER::fPlaySoundDelayed(const char* name, float delay) {
  fGetSoundGroups()->fPlayDelayed(kSounds, name, delay);
}

void PZ_GAME_MANAGER::fPlayMusicSound(const char* name) {
  fGetSoundGroups()->fPlay(kMusic, name);
}

void PZ_GAME_MANAGER::fStartMusic() {
  fGetSoundGroups()->fStartPlaylist(kMusic, kPlaylistInterval);
}

void PZ_GAME_MANAGER::fUpdateTrophyPopups() {}

void PZ_GAME_MANAGER::fOpenTitleScreen() {}
void PZ_GAME_MANAGER::fCloseTitleScreen() {}
void PZ_GAME_MANAGER::fOpenOptions() {}
void PZ_GAME_MANAGER::fOpenTrophyScreen() {}
void PZ_GAME_MANAGER::fCloseTrophyScreen(bool) {}
void PZ_GAME_MANAGER::fOpenLevelSelectFrame() {}
void PZ_GAME_MANAGER::fCloseLevelSelectFrame() {}
void PZ_GAME_MANAGER::fCloseLevelSelectFrameThen(void* user, MT_CONTINUATION callback) {
  if (callback != nullptr) callback(user);
}
void PZ_GAME_MANAGER::fOpenPacksScreen() {}
void PZ_GAME_MANAGER::fOpenLevelsScreen(short, bool) {}
bool PZ_GAME_MANAGER::fPreloadStartWindows() {
  return true;
}
void PZ_GAME_MANAGER::fUnloadStartWindows() {}

bool PZ_GAME_MANAGER::fStartLevel(int, short) {
  mCurrentLevel = nullptr;
  return false;
}

void PZ_GAME_MANAGER::fRestartLevel() {
  if (mScene == nullptr) return;
  mScene->fRestartLevel();
  fSetBlocks(false, false, false, false, false);
  fStartLevelTutorial();
}

void PZ_GAME_MANAGER::fStartLevelTutorial() {}
void PZ_GAME_MANAGER::fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) {
  auto* scene = dynamic_cast<PZ_GAMEPLAY*>(mScene);
  if (scene == nullptr) return;
  scene->fGetControls().fSetBlocks(hint, tool, store, reset);
  scene->fGetField().fSetAllBlocked(cells);
}

PZ_PACK_DESCRIPTION* PZ_GAME_MANAGER::fFindPack(short) const {
  return nullptr;
}

void PZ_GAME_MANAGER::fSetCurrentPack(short id) {
  mCurrentPack = fFindPack(id);
}

std::wstring PZ_GAME_MANAGER::fGetPackStarsToPassText(short) const {
  return {};
}

std::wstring PZ_GAME_MANAGER::fGetPackStarsText(short) const {
  return {};
}

PZ_PLAYER* PZ_GAME_MANAGER::fCreatePlayer(const std::wstring&) {
  return nullptr;
}

void PZ_GAME_MANAGER::fSelectPlayer(PZ_PLAYER* player) {
  mCurrentPlayer = player;
}

void PZ_GAME_MANAGER::fSave() {}
void PZ_GAME_MANAGER::fSpendHeart() {}

const gShopItem* PZ_GAME_MANAGER::fFindStoreItem(const std::string&) const {
  return nullptr;
}

void PZ_GAME_MANAGER::fRefreshTrophies(PZ_PLAYER*) {}

bool PZ_GAME_MANAGER::fAllOtherTrophiesUnlocked() const {
  return false;
}

void PZ_GAME_MANAGER::fAwardTrophy(gTrophy* trophy) {
  if (trophy != nullptr) mPopupQueue.push_back(trophy);
}

void PZ_GAME_MANAGER::fSubmitLeaderboards() {}

void PZ_GAME_MANAGER::fShutdown() {
  G_CURSOR::fUnload();
  fUnloadLevel();
  fHideScene();
  fUnloadStartWindows();
  if (mWindowManager != nullptr) mWindowManager->fUnloadAll(true);
  mFontLibrary->fReleaseTextures();
  fSave();
}

}  // namespace game
