#include "game/app/AppCallbacks.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MS_COLOR.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/DisplaySetup.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/cSplashPreload.h"
#include "game/play/PZ_CLUE_PANEL.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_TUTORIAL.h"

using namespace MRV;

namespace game {

namespace {

constexpr int kRate = 60;
constexpr float kLargestStep = 1.0f / 30.0f;
constexpr uint32_t kClearColor = 0xff444444u;
constexpr const char* kGameConfigFile = "game.xml";
constexpr const char* kResourceListFile = "data/share/main/other resource_list.xml";

// The resource groups of start-up, in the order they are registered; the
// archives are opened with the game's archive password.
struct MS_GROUP {
  const char* name;
  bool archive;
};
constexpr MS_GROUP kGroups[] = {
    {"", false}, {"data", false}, {"data/share/main/other", true}, {"data/share/image/gui", true}};
// Atlases of pictures drawn together (written by the image generator); a
// missing one leaves its pictures to their own files.
constexpr const char* kAtlases[] = {
    "data/share/image/game board_atlas.xml", "data/share/image/game stroke_atlas.xml",
    "data/share/image/gui gui_atlas.xml",    "data/share/image/gui menu_atlas.xml",
    "data/share/image/gui shop_atlas.xml",   "data/share/image/gui trophy_atlas.xml",
    "data/share/image/gui packs_atlas.xml"};
// Unloaded at exit in this order.
constexpr const char* kGroupsUnloaded[] = {"data/share/main/other", "data/share/image/gui", "data", ""};

// The slots this game fills, in the order it fills them; the activation pair
// stays registered after exit.
struct MS_HANDLER {
  MS_DELEGATE** slot;
  MT_DELEGATE_FN function;
  bool releasedOnExit;
};

const MS_HANDLER kHandlers[] = {
    {&DLG_UPDATE, fOnUpdate, true},
    {&DLG_DRAW, fOnFrame, true},
    {&DLG_ON_INIT, fOnInit, true},
    {&DLG_KEY_DOWN, fOnKeyDown, true},
    {&DLG_KEY_UP, fOnKeyUp, true},
    {&DLG_MOUSE_MOVE, fOnMouseMove, true},
    {&DLG_LET_GO, fOnLetGo, true},  // presses whose releases were lost
    {&DLG_ON_EXIT, fOnExit, true},
    {&DLG_ON_CLOSE, fOnClose, true},
    {&DLG_ON_DEACTIVATE, fOnDeactivate, false},
    {&DLG_ON_ACTIVATE, fOnActivate, false},
};

// What the handlers share for the whole run.
G_LOADER_SCREEN* gLoader = nullptr;
bool gLoadingFinished = false;
PZ_GAMEPLAY* gScene = nullptr;
// Set by the exit handler: the activation pair stays registered, and must
// not reach the game that has been shut down.
bool gShutDown = false;

void fReplace(MS_DELEGATE*& slot, MS_DELEGATE* replacement) {
  delete slot;
  slot = replacement;
}

// The loader must not go while its worker may still run.
void fDeleteLoader() {
  if (gLoader == nullptr) return;
  gLoader->fWaitThread();
  delete gLoader;
  gLoader = nullptr;
}

// A file the edition names for opening at exit is opened only when it is a
// relative path without "..", inside the start folder, and names an existing
// regular file; the opener gets it as one argument, never through a shell.
void fOpenStartFile(const std::string& value, bool (*open)(const std::string&)) {
  if (value.empty()) return;
  const std::filesystem::path relative(value);
  if (relative.is_absolute()) return;
  for (const std::filesystem::path& part : relative) {
    if (part == "..") return;
  }
  const std::string base = mcFILESYSTEM != nullptr ? mcFILESYSTEM->fGetBasePath() : std::string();
  std::error_code error;
  if (base.empty() || !std::filesystem::is_regular_file(base + value, error)) return;
  open(base + value);
}

// Volumes come from the current player, or from the template without one.
void fRestoreVolumes() {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  const PZ_PLAYER* player = manager->fGetCurrentPlayer();
  const PZ_PLAYER* volumes = player != nullptr ? player : manager->fGetPlayerTemplate();
  fGetSoundGroups()->fSetVolume("music", volumes->fGetMusicVolume());
  fGetSoundGroups()->fSetVolume("sounds", volumes->fGetSoundVolume());
}

}  // namespace

G_LOADER_SCREEN* fGetLoaderScreen() { return gLoader; }

bool fIsLoadingFinished() { return gLoadingFinished; }

PZ_GAMEPLAY* fGetScene() { return gScene; }

void fRegisterHandlers() {
  // A start after an exit in the same process (the tests make them) is live again.
  gShutDown = false;
  for (const MS_HANDLER& handler : kHandlers) {
    fReplace(*handler.slot, fNewDelegate(handler.function));
  }
}

int fInitGame() {
  mcGAME = MC_GAME::fGetGame();
  // "game.xml" is read once, here: the folder held is the one saved to. A
  // second copy of the game on the same players ends here, before it has
  // made a window or read or written any of them.
  fReadGameConfig(kGameConfigFile);
  if (!fHoldUserFolder()) return RC_STARTUP_FAILED;
  // The window is made in the display mode the player chose: a start in
  // full screen is never on the screen as a window first.
  fReadUserConfig();
  fFitTheDesktop();
  fApplyDisplayMode();
  fRegisterHandlers();
  // The window carries the game's title from its first appearance; the
  // title is read before the splash thread starts reading files of its own.
  const std::string title = fEarlyWindowTitle();
  fGetSplashPreload().fStart();
  const int result = mcGAME->fInit(title);
  // A start that failed before the init handler ran has not waited yet.
  fGetSplashPreload().fWait();
  if (result < 0) return result;
  mcRENDERER->fSetClearColor(MS_COLOR(kClearColor));
  return result;
}

int fGameEntry(void*, void*) {
  if (fInitGame() < 0) {
    return RC_EXIT_FAILED;
  }
  mcGAME->fRun();
  return RC_EXIT_OK;
}

int fOnUpdate(void*, void*) {
  return RC_OK;  // the game advances in its frame handler
}

int fOnInit(void*, void*) {
  // Before the display is set up again from the settings.
  fFollowTheStartMode();
  mcGAME->fSetUpdateRate(kRate);
  mcGAME->fSetDrawRate(kRate);
  mcTIMER->largestStep = kLargestStep;
  // The splash thread reads files too: the main thread's reading starts after it.
  fGetSplashPreload().fWait();
  for (const MS_GROUP& group : kGroups) {
    mcREPOSITORY->fLoad(group.name, group.archive ? fGetArchivePassword() : "");
  }
  if (!fLoadGameConfig(kGameConfigFile) || !fLoadResourceList(kResourceListFile)) {
    // No exit handler follows a failed start: what was loaded goes now, while
    // the engine that made it is still there.
    fUnloadResources();
    return RC_STARTUP_FAILED;
  }
  for (const char* atlas : kAtlases) mcREPOSITORY->fLoadAtlas(atlas);
  gLoadingFinished = false;
  gLoader = new G_LOADER_SCREEN(fLoadingTask, fGetWindowManager());
  gLoader->fLoadResources();
  gLoader->fStart();
  return RC_OK;
}

int fLoadingTask(MC_LOADER* loader) {
  loader->fSetProgress(10);
  int result = RC_STARTUP_FAILED;
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  // The tutorial must exist before the controller reads its file.
  manager->fSetTutorial(std::make_unique<PZ_TUTORIAL>(manager, fGetStringTable()));
  if (manager->fLoad()) {
    loader->fSetProgress(40);
    gScene = new PZ_GAMEPLAY(*manager, fGetFontLibrary(), fGetStringTable(), fGetEdition().store_button);
    // The clue numbers beside the board: rows on the left, columns on top.
    gScene->fGetField().fSetCluePanels(std::make_unique<PZ_CLUE_PANEL>(true, fGetFontLibrary()),
                                       std::make_unique<PZ_CLUE_PANEL>(false, fGetFontLibrary()));
    manager->fSetScene(gScene);
    if (manager->fPreloadStartWindows()) {
      loader->fSetProgress(70);
      fGetWindowManager()->fRefreshAll();
      // What the load read and let go lies between what it keeps: the first
      // screen's pictures come after it has gone back to the system.
      fReturnFreePages();
      manager->fOpenTitleScreen();
      result = RC_OK;
    }
  }
  loader->fSetProgress(100);
  return result;
}

// The task's result is read only once its thread has ended; a failed load
// still hands over, and this frame is the last.
int fOnFrame(void*, void*) {
  if (gLoadingFinished) {
    PZ_GAME_MANAGER::fGetGameManager()->fUpdate();
    fGetSoundGroups()->fUpdate();
    PZ_GAME_MANAGER::fGetGameManager()->fDraw();
  } else if (gLoader != nullptr) {
    gLoader->fUpdate();
    gLoader->fDraw();
    if (gLoader->fIsDone()) {
      if (gLoader->fWaitThread() < 0) mcGAME->running = false;
      fOnLoadingFinished();
      gLoadingFinished = true;
      gLoader->fUnloadResources();
      fDeleteLoader();
      // So does what the loading screen held.
      fReturnFreePages();
    }
  }
  fDrawEars();
  return RC_OK;
}

void fOnLoadingFinished() {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(fGetPlayerList()->fGetCurrent());
  manager->fStartMusic();
  if (mcWINDOW != nullptr) mcWINDOW->fSetTitle(fGetWindowTitle(*fGetStringTable()));
}

int fOnKeyDown(void*, void* argument) {
  const int code = static_cast<int>(reinterpret_cast<intptr_t>(argument));
  if (gLoadingFinished) {
    PZ_GAME_MANAGER::fGetGameManager()->fOnMouseDown(code);
  } else if (gLoader != nullptr) {
    gLoader->fOnClick();
  }
  return RC_OK;
}

int fOnKeyUp(void*, void* argument) {
  if (gLoadingFinished) {
    PZ_GAME_MANAGER::fGetGameManager()->fOnMouseUp(static_cast<int>(reinterpret_cast<intptr_t>(argument)));
  }
  return RC_OK;
}

int fOnMouseMove(void*, void*) {
  if (gLoadingFinished) PZ_GAME_MANAGER::fGetGameManager()->fOnMouseMove();
  return RC_OK;
}

// Nothing holds a press during loading: the loading screen acts on presses.
int fOnLetGo(void*, void*) {
  if (gLoadingFinished && !gShutDown) PZ_GAME_MANAGER::fGetGameManager()->fLetGoOfPresses();
  return RC_OK;
}

int fOnExit(void*, void*) {
  gShutDown = true;
  if (!gLoadingFinished && gLoader != nullptr) {
    // The players must have been read before the exit saves them.
    gLoader->fStartWaitingTask();
    gLoader->fWaitThread();
  }
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  manager->fShutdown();
  fDeleteLoader();
  manager->fSetScene(nullptr);
  delete gScene;
  gScene = nullptr;
  mcREPOSITORY->fCollectGarbage();
  fUnloadResources();
  for (const char* group : kGroupsUnloaded) mcREPOSITORY->fUnload(group);
  // The engine invokes none of these after exit; this handler's own record goes
  // too, which is safe because the invocation no longer reads it.
  for (const MS_HANDLER& handler : kHandlers) {
    if (handler.releasedOnExit) fReplace(*handler.slot, nullptr);
  }
  fOpenStartFile(fGetEdition().url_file, fOpenUrl);
  fOpenStartFile(fGetEdition().exe_file, fShellOpen);
  return RC_OK;
}

int fOnClose(void*, void*) {
  mcGAME->running = false;
  return RC_OK;
}

// The window out of the player's reach (the focus elsewhere, or hidden or
// minimised) silences the game; a level being played pauses under the pause
// menu; the players are saved in every case. The presses held then have
// already ended with the input's let-go (fOnLetGo).
int fOnDeactivate(void*, void*) {
  if (!gLoadingFinished || gShutDown) return 0;
  fGetSoundGroups()->fSetVolume("music", 0.0f);
  fGetSoundGroups()->fSetVolume("sounds", 0.0f);
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  if (gScene != nullptr && gScene->mLoaded && !gScene->mPaused && gScene->fGetField().fGetProgress() < 1.0f) {
    manager->fPauseScene();
    fGetWindowManager()->fShow("GP_Menu", false);
  }
  manager->fSave();
  return 0;
}

// Without a player the template's volumes are used, as when no player is selected.
int fOnActivate(void*, void*) {
  if (!gLoadingFinished || gShutDown) return 0;
  fRestoreVolumes();
  if (PZ_PLAYER* player = PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer()) {
    player->fGetHeartTimer().fUpdate();
  }
  return 0;
}

}  // namespace game
