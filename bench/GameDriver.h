#pragma once

// Drives the real game in this process for the game benchmarks: starts it
// from the build folder's data with a fresh player folder, and reaches each
// screen by the routes a player's clicks take (clicks go in through SDL's
// queue). The screens benchmark runs it on the loop's own clock, moved on by
// its waits; the game probe runs it on the wall clock, as a player sees it.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MR_CLOCK.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/render/MC_RENDERER.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "tests/support/DensePlay.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/WindowAtRest.h"

namespace bench {

namespace fs = std::filesystem;

class GameDriver {
 public:
  static constexpr int kSettleBudget = 600;
  static constexpr int kBigPack = 3;        // the pack of 20 x 20 pictures
  static constexpr int kBigPackLevel = 37;  // its first level
  static constexpr size_t kBigSide = 20;    // its cells a side
  static constexpr unsigned kCoins = 100000;
  // Controls the scenarios click: the pause menu's shop button, the shop's
  // close button, the trophy pop-up's button, and the hint button beside the
  // board; a trophy comes with the fifth hint a player uses.
  static constexpr int kMenuShop = 5;
  static constexpr int kShopClose = 1;
  static constexpr int kTrophyClose = 1;
  static constexpr int kHintX = 90;
  static constexpr int kHintY = 660;
  static constexpr unsigned kHintsBeforeTrophy = 4;

  // Set by the draw handler's wrapper: the pass drew a frame, and the wall
  // time the game's frame handler took (its update and its drawing, without
  // the present).
  static inline bool gDrew = false;
  // Every frame drawn to the end, still or not: for timing what drawing a
  // screen costs, where the game would leave a still frame undrawn.
  static inline bool gDrawStillFrames = false;
  static inline double gHandlerMs = 0.0;
  // The most GL draws and copies one frame sent since the last forgetting,
  // of every pass the driver ran itself.
  static inline long gBusiestDraws = 0;

  // One pass of the game's loop; a pass draws at most one frame, and the
  // device's count over it is that frame's.
  static int fPass() {
    MRV::MC_DEVICE* device = MRV::mcRENDERER->fGetDevice();
    const long before = device->fGetCounts().draws;
    const int result = MRV::mcGAME->fFrame();
    gBusiestDraws = std::max(gBusiestDraws, MRV::mcRENDERER->fGetDevice()->fGetCounts().draws - before);
    return result;
  }

  // Starts the game; on the loop's clock when fakeClock. `userFolder` holds
  // the player's files and is removed again when the driver goes.
  GameDriver(const fs::path& userFolder, bool fakeClock) : mUser(userFolder) {
    gWallClock = !fakeClock;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    fs::remove_all(mUser);
    setenv("XDG_DATA_HOME", mUser.c_str(), 1);
    fs::current_path(fs::canonical("/proc/self/exe").parent_path().parent_path());
    if (fakeClock) {
      MRV::fSetClockSource(fFakeNow);
      MRV::fSetSleepFunction(fFakeSleep);
    }
    // The game's own start, as its entry makes it before the frame loop.
    game::fSetWindowFactory(&game::fCreateGameWindow);
    if (game::fInitGame() < 0) return;
    delete MRV::DLG_DRAW;
    MRV::DLG_DRAW = MRV::fNewDelegate(fCountedFrame);
    MRV::mcGAME->running = true;
    mStarted = true;
  }
  // The game ends as a run of the program ends: its exit handler, then the
  // engine's services (the sound device, the renderer, the window) released.
  ~GameDriver() {
    if (mStarted) {
      if (MRV::DLG_ON_EXIT != nullptr) MRV::fInvokeDelegate(MRV::DLG_ON_EXIT);
      MRV::mcGAME->fRelease();
    }
    fs::remove_all(mUser);
  }
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  bool fStarted() const { return mStarted; }
  // When fReachTitle saw the title take input.
  std::chrono::steady_clock::time_point fTitleTookInputAt() const { return mTitleTookInput; }

  // Frames until the title takes input (a key skips the splash when
  // `skipSplash`), then a player with coins to spend.
  bool fReachTitle(bool skipSplash) {
    if (!mStarted) return false;
    if (skipSplash) {
      fDrawOnce();
      fPushKey();
    }
    if (!fRunUntil([] { return game::fIsLoadingFinished() && fIsIdleOn("Title"); }, 5000)) return false;
    mTitleTookInput = std::chrono::steady_clock::now();
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    game::PZ_PLAYER* player = manager->fCreatePlayer(L"Bench");
    if (player == nullptr) return false;
    manager->fSelectPlayer(player);
    player->fGetStatistics().score = kCoins;
    fWindows()->fRefreshAll();
    return true;
  }

  static MRV_GF::G_WINDOW_MANAGER* fWindows() { return game::fGetWindowManager(); }

  static std::string fShownNames() {
    std::string names;
    for (const MRV_GF::G_WINDOW* window : fWindows()->fGetShown()) names += window->fGetName() + " ";
    return names;
  }

  // Passes until the condition holds; false after the budget: that many
  // passes on the loop's clock, that many 60 Hz frames' time on the wall clock.
  bool fRunUntil(const std::function<bool()>& until, int budget = kSettleBudget) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budget * 1000 / 60);
    for (int pass = 0; gWallClock ? std::chrono::steady_clock::now() < deadline : pass < budget; ++pass) {
      fPass();
      if (until()) return true;
    }
    return false;
  }
  // The window is shown, done moving, and no other window or curtain moves.
  static bool fIsIdleOn(const char* name) {
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(name);
    if (window == nullptr || !window->fIsShown()) return false;
    const auto& stack = fWindows()->fGetShown();
    return std::none_of(stack.begin(), stack.end(), [](const MRV_GF::G_WINDOW* w) { return w->fIsBusy(); }) &&
           !fWindows()->fIsShown("Fade_Transition");
  }
  // The window is idle and it and its controls have come to rest: a
  // control's place read before then may not be where a click finds it.
  bool fSettleOn(const char* name) {
    if (!fRunUntil([name] { return fIsIdleOn(name); })) return false;
    WindowAtRest rest(*fWindows()->fFind(name));
    return fRunUntil([name, &rest] {
      const bool still = rest.fAfterPass();
      return still && fIsIdleOn(name);
    });
  }

  static void fPushMotion(int x, int y) { fPush(sdltest::fMotionEvent(x, y)); }
  static void fPushButton(uint32_t type, int x, int y) {
    fPush(sdltest::fButtonEvent(type, SDL_BUTTON_LEFT, x, y));
  }
  static void fPushKey() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) fPush(sdltest::fKeyEvent(type, SDL_SCANCODE_SPACE));
  }

  // A left click as the mouse gives it, each event followed by a drawn
  // frame: the game reads its input when it draws.
  void fClickAt(int x, int y) {
    fPushMotion(x, y);
    fDrawOnce();
    fPushButton(SDL_MOUSEBUTTONDOWN, x, y);
    fDrawOnce();
    fPushButton(SDL_MOUSEBUTTONUP, x, y);
    fDrawOnce();
  }
  static void fDrawOnce() {
    gDrew = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (int pass = 0; !gDrew && (gWallClock ? std::chrono::steady_clock::now() < deadline : pass < 10);
         ++pass)
      fPass();
  }
  bool fClickControl(const char* window, int id) {
    const MRV_GF::G_WINDOW* shown = fWindows()->fFind(window);
    const MRV::MC_GUI_OBJECT* control = shown != nullptr ? shown->fGetGuiRoot()->fFindById(id) : nullptr;
    if (control == nullptr) return false;
    const MRV::MS_VECTOR2 at = control->fGetTransform()->fGetWorld().fGetPosition();
    fClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    return true;
  }

  // Clicks the control until the target window settles: a click right after
  // another one is at times not taken, so it is given three tries.
  bool fClickControlFor(const char* window, int id, const char* target) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!fClickControl(window, id)) return false;
      if (fSettleOn(target)) return true;
    }
    return false;
  }

  // Hides whatever list or dialog is up and opens the level select frame on
  // the packs, as the title's play button does.
  bool fOpenPacks() {
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    if (fWindows()->fIsShown("Shop") && !fClickControlFor("Shop", 1, "Packs_Menu")) return false;
    if (!fIsIdleOn("Packs")) {
      if (fIsIdleOn("Packs_Menu")) {
        return fClickControlFor("Packs_Menu", 2, "Packs");
      } else if (fIsIdleOn("Title")) {
        return fClickControlFor("Title", 1, "Packs");
      } else {
        manager->fOpenPacksScreen();
      }
    }
    return fSettleOn("Packs");
  }

  // The first pack's level list, by a click on its tile.
  bool fOpenLevels() {
    if (!fOpenPacks()) return false;
    auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
    const auto* first =
        packs != nullptr ? dynamic_cast<MRV_GF::G_PAGES_ITEM*>(packs->fGetPages()->fGetItem(0)) : nullptr;
    if (first == nullptr) return false;
    const MRV::MS_VECTOR2 at = first->fGetTransform()->fGetWorld().fGetPosition();
    fClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    return fSettleOn("Levels");
  }

  // The first 20 x 20 level, started from the packs the way a level tile
  // starts one: the level-select frame closes, the level starts once the
  // frame has left the screen, and the screens left behind give back their
  // pictures. Then settled with no window over it; its cells, and the filled
  // ones of its picture.
  bool fStartBigLevel() {
    if (!fOpenPacks()) return false;
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    fWindows()->fHide("Pack_Title", true);
    fWindows()->fHide("Packs", true);
    mBigLevelStart = 0;
    manager->fCloseLevelSelectFrameThen(this, &GameDriver::fOnFrameGone);
    if (!fRunUntil([this] { return mBigLevelStart != 0; }) || mBigLevelStart < 0) return false;
    game::PZ_GAMEPLAY* scene = game::fGetScene();
    if (scene == nullptr) return false;
    if (!fRunUntil([scene] { return scene->mLoaded && fWindows()->fGetShown().empty(); })) return false;
    mCells = scene->fGetField().fGetCells();
    mPicture.clear();
    for (const game::PZ_ELEMENT* cell : mCells)
      if (cell->fIsFilled()) mPicture.push_back(cell);
    mNextFill = 0;
    mPressed = nullptr;
    mDense = denseplay::fPlan(mCells, kBigSide);
    mDenseNext = 0;
    return mCells.size() == kBigSide * kBigSide && !mPicture.empty();
  }

  // The shop opened over the level from the pause menu, and closed again back
  // to the menu, as a player does.
  bool fShopOverLevel() {
    fClickAt(56, 56);
    return fSettleOn("GP_Menu") && fClickControlFor("GP_Menu", kMenuShop, "Shop") &&
           fClickControlFor("Shop", kShopClose, "GP_Menu");
  }

  // Dense play with a trophy's pop-up over it: a third of the dense plan,
  // then the player's fifth hint in life (a trophy), its pop-up shown for
  // `shownFrames` drawn frames while the plan's input goes on, then taken
  // away with its button, and the plan played to its end. False when the
  // level has no hint to give or the pop-up never came.
  bool fTrophyOverDenseFill(int shownFrames) {
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    game::PZ_GAMEPLAY* scene = game::fGetScene();
    if (scene == nullptr || manager->fGetCurrentPlayer() == nullptr ||
        scene->fGetResult().hintsAvailable <= 0)
      return false;
    manager->fGetCurrentPlayer()->fGetStatistics().hint_use = kHintsBeforeTrophy;
    fPlayDense(static_cast<int>(mDense.size() / 3));
    // The hand leaves the board between two strokes.
    while (mDenseHeld && mDenseNext < mDense.size()) fPlayDense(1);
    fClickAt(kHintX, kHintY);
    if (!fRunUntil([] { return fWindows()->fIsShown("Trophy_Get"); })) return false;
    fPlayDense(shownFrames);
    if (!fClickControl("Trophy_Get", kTrophyClose) ||
        !fRunUntil([] { return !fWindows()->fIsShown("Trophy_Get"); }))
      return false;
    fPlayDense(fDenseFrames());
    return true;
  }
  // That many drawn frames of dense play (its input as fDenseStep gives it).
  void fPlayDense(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      fDenseStep();
      fDrawOnce();
    }
  }

  // Input before the frame numbered `frame` of a played level: the pointer
  // crosses a new cell every frame (the line highlight follows it) and every
  // eighth frame fills a cell of the picture, so fill effects run all along.
  void fPlayStep(int frame) {
    const game::PZ_ELEMENT* over = mCells[(static_cast<size_t>(frame) * 7) % mCells.size()];
    if (frame % 8 == 0 && mNextFill < mPicture.size() / 2) {
      mPressed = mPicture[mNextFill++];
      fPushMotion(static_cast<int>(mPressed->fGetX()), static_cast<int>(mPressed->fGetY()));
      fPushButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(mPressed->fGetX()),
                  static_cast<int>(mPressed->fGetY()));
    } else if (mPressed != nullptr) {
      fPushButton(SDL_MOUSEBUTTONUP, static_cast<int>(mPressed->fGetX()),
                  static_cast<int>(mPressed->fGetY()));
      mPressed = nullptr;
    } else {
      fPushMotion(static_cast<int>(over->fGetX()), static_cast<int>(over->fGetY()));
    }
  }

  // Dense play from the level's start (denseplay::fPlan): strokes along the
  // picture's rows until three quarters of it are filled, then frames for
  // the last flights and strikes to end. A frame's input waits while the
  // last one's is still in SDL's queue (a pass may draw before it pumps), so
  // that a release is never taken where the next move has taken the pointer.
  static constexpr int kDenseTail = 180;
  int fDenseFrames() const { return static_cast<int>(mDense.size()) + kDenseTail; }
  void fDenseStep() {
    if (mDenseNext >= mDense.size() || denseplay::fInputPending()) return;
    const denseplay::sInput& input = mDense[mDenseNext++];
    if (input.button != denseplay::eButton::None) mDenseHeld = input.button == denseplay::eButton::Press;
    const int x = static_cast<int>(input.cell->fGetX());
    const int y = static_cast<int>(input.cell->fGetY());
    fPushMotion(x, y);
    if (input.button != denseplay::eButton::None)
      fPushButton(input.button == denseplay::eButton::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, x, y);
  }

 private:
  static void fPush(SDL_Event event) { SDL_PushEvent(&event); }

  // The loop's clock moves only when the loop waits.
  static inline unsigned gNowMs = 1000;
  static unsigned fFakeNow() { return gNowMs; }
  static void fFakeSleep(int ms) { gNowMs += static_cast<unsigned>(ms) + (ms == 0 ? 1u : 0u); }

  // The level-select frame has left the screen: the big level starts, and
  // every closed window releases its textures, as after a level tile's click.
  static void fOnFrameGone(void* driver) {
    auto* self = static_cast<GameDriver*>(driver);
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    self->mBigLevelStart = manager->fStartLevel(kBigPackLevel, kBigPack) ? 1 : -1;
    if (self->mBigLevelStart > 0) fWindows()->fUnloadAll(false);
  }

  static int fCountedFrame(void* target, void* argument) {
    gDrew = true;
    const auto start = std::chrono::steady_clock::now();
    const int result = game::fOnFrame(target, argument);
    if (gDrawStillFrames) MRV::mcRENDERER->fDrawHeld();
    gHandlerMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  static inline bool gWallClock = false;
  fs::path mUser;
  bool mStarted = false;
  std::chrono::steady_clock::time_point mTitleTookInput;
  // 0 until the big level's start has run, then 1 when it started, -1 when not.
  int mBigLevelStart = 0;
  std::vector<game::PZ_ELEMENT*> mCells;
  std::vector<const game::PZ_ELEMENT*> mPicture;
  size_t mNextFill = 0;
  const game::PZ_ELEMENT* mPressed = nullptr;
  std::vector<denseplay::sInput> mDense;
  size_t mDenseNext = 0;
  bool mDenseHeld = false;
};

}  // namespace bench
