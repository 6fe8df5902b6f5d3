// The controller's screen navigation (the windows of each screen opened and
// closed together), the level start and restart with its tutorial, and the
// pack catalogue.
#include "game/app/PZ_GAME_MANAGER.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/MR_STRINGS.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/cLevelList.h"
#include "game/play/PZ_GAMEPLAY.h"

using namespace MRV;
using namespace MRV_GF;

namespace game {

namespace {

// The title screen's windows: their textures are loaded while the game loads,
// so the first screen is drawn whole in its first frame.
constexpr const char* kPcStartWindows[] = {"Title", "Title_Top"};
// The windows reached from the title, released at exit. Their textures are
// loaded when each is first shown (the window manager loads a window's
// resources as it shows it, in time for the frame that first draws it): a
// player who never opens one never holds its pictures.
constexpr const char* kStartWindows[] = {"Options",    "Confirm_Exit", "Players", "Packs",
                                         "Packs_Menu", "Trophy",       "Levels"};
// The windows of the level-select frame and its lists, in the order they are hidden.
constexpr const char* kFrameWindows[] = {"Back",  "Level_Title", "Levels",    "Sumie",
                                         "Stars", "Heart",       "Packs_Menu"};

}  // namespace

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
  if (player != nullptr) player->fSetLastOpenedPack(packId);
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
  fForgetWinResult();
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

}  // namespace game
