// What one frame of the real game costs on its busiest screens: the 20 x 20
// level being played (board, clues, controls, the fill effects and the
// pointer's line highlight) and each list screen (packs, levels, trophies,
// the shop over the packs). The whole game runs in this process from the
// build folder's data, as the player starts it, and reaches each screen by
// the routes a player's clicks take. Per frame: CPU time of the process and
// of the main thread, wall time, and draw calls; the process's peak memory
// after each screen. The frame clock is the loop's own, moved on by its
// waits, so frames run back to back with the game's 60 Hz steps. Each screen
// is timed in several rounds; the counters are the medians of the rounds.
// scripts/bench.sh prints them beside the previous run's.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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
#include "tests/support/SdlEvents.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 120;
constexpr int kSettleBudget = 600;
constexpr int kBigPack = 3;        // the pack of 20 x 20 pictures
constexpr int kBigPackLevel = 37;  // its first level
constexpr unsigned kCoins = 100000;

// The loop's clock moves only when the loop waits.
unsigned gNowMs = 1000;
unsigned fFakeNow() { return gNowMs; }
void fFakeSleep(int ms) { gNowMs += static_cast<unsigned>(ms) + (ms == 0 ? 1u : 0u); }

// Set by the draw handler's wrapper: the pass drew a frame, and the wall
// time the game's frame handler took (its update and its drawing, without
// the present).
bool gDrew = false;
double gHandlerMs = 0.0;
int fCountedFrame(void* target, void* argument) {
  gDrew = true;
  const Clock::time_point start = Clock::now();
  const int result = game::fOnFrame(target, argument);
  gHandlerMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return result;
}

MRV_GF::G_WINDOW_MANAGER* fWindows() { return game::fGetWindowManager(); }

double fCpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// A "Vm..." figure of this process in megabytes: "VmHWM" the peak, "VmRSS" now.
double fMemoryMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return -1.0;
}

std::string fShownNames() {
  std::string names;
  for (const MRV_GF::G_WINDOW* window : fWindows()->fGetShown()) names += window->fGetName() + " ";
  return names;
}

void fPush(SDL_Event event) { SDL_PushEvent(&event); }

void fPushMotion(int x, int y) { fPush(sdltest::fMotionEvent(x, y)); }

void fPushButton(uint32_t type, int x, int y) { fPush(sdltest::fButtonEvent(type, SDL_BUTTON_LEFT, x, y)); }

// The game, started once for every benchmark of the run.
class GameUnderBench {
 public:
  static GameUnderBench& fGet() {
    static GameUnderBench game;
    return game;
  }
  bool fOk() const { return mOk; }

  // Frames until the condition holds; false after the budget.
  bool fRunUntil(const std::function<bool()>& until, int budget = kSettleBudget) {
    for (int pass = 0; pass < budget; ++pass) {
      MRV::mcGAME->fFrame();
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
  bool fSettleOn(const char* name) {
    return fRunUntil([name] { return fIsIdleOn(name); });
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
    for (int pass = 0; pass < 10 && !gDrew; ++pass) MRV::mcGAME->fFrame();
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

  // Draws of the next passes, each timed from the pass's start; `each` runs
  // before every pass with the number of frames drawn so far.
  void fMeasure(benchmark::State& state, const std::function<void(int)>& each) {
    std::vector<double> cpu, mainCpu, handler, calls;
    for (int round = 0; round < kRounds; ++round) {
      int frames = 0;
      double drawCalls = 0.0;
      double handlerMs = 0.0;
      const double cpuStart = fCpuMs(CLOCK_PROCESS_CPUTIME_ID);
      const double mainStart = fCpuMs(CLOCK_THREAD_CPUTIME_ID);
      int prepared = -1;
      while (frames < kFramesPerRound) {
        if (each && prepared != frames) each(prepared = frames);
        gDrew = false;
        MRV::mcGAME->fFrame();
        if (!gDrew) continue;
        ++frames;
        drawCalls += MRV::mcRENDERER->fGetDrawCallCount();
        handlerMs += gHandlerMs;
      }
      cpu.push_back((fCpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frames);
      mainCpu.push_back((fCpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / frames);
      handler.push_back(handlerMs / frames);
      calls.push_back(drawCalls / frames);
    }
    state.counters["cpu_ms_per_frame"] = fMedian(cpu);
    state.counters["main_thread_cpu_ms_per_frame"] = fMedian(mainCpu);
    state.counters["frame_handler_ms"] = fMedian(handler);
    state.counters["draw_calls_per_frame"] = fMedian(calls);
    state.counters["peak_mb"] = fMemoryMb("VmHWM");
    state.counters["rss_mb"] = fMemoryMb("VmRSS");
    state.counters["windows_shown"] = static_cast<double>(fWindows()->fGetShown().size());
    state.SetLabel(fShownNames());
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

 private:
  GameUnderBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    mUser = fs::temp_directory_path() / "nonogram-screens-bench";
    fs::remove_all(mUser);
    setenv("XDG_DATA_HOME", mUser.c_str(), 1);
    fs::current_path(fs::canonical("/proc/self/exe").parent_path().parent_path());
    MRV::fSetClockSource(fFakeNow);
    MRV::fSetSleepFunction(fFakeSleep);
    MRV::mcGAME = MRV::MC_GAME::fGetGame();
    game::fSetWindowFactory(&game::fCreateGameWindow);
    game::fRegisterHandlers();
    if (MRV::mcGAME->fInit("") < 0) return;
    delete MRV::DLG_DRAW;
    MRV::DLG_DRAW = MRV::fNewDelegate(fCountedFrame);
    MRV::mcGAME->running = true;
    if (!fRunUntil([] { return game::fIsLoadingFinished() && fIsIdleOn("Title"); }, 5000)) return;
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    game::PZ_PLAYER* player = manager->fCreatePlayer(L"Bench");
    if (player == nullptr) return;
    manager->fSelectPlayer(player);
    player->fGetStatistics().score = kCoins;
    fWindows()->fRefreshAll();
    mOk = true;
  }
  ~GameUnderBench() { fs::remove_all(mUser); }

  static double fMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

  fs::path mUser;
  bool mOk = false;
};

#define BENCH_GAME(game)                         \
  GameUnderBench& game = GameUnderBench::fGet(); \
  if (!game.fOk()) return state.SkipWithError("the game did not start")

void BM_PacksScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game.fOpenPacks()) return state.SkipWithError(("no packs screen: " + fShownNames()).c_str());
  for (auto _ : state) game.fMeasure(state, nullptr);
}

void BM_LevelsScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game.fOpenPacks()) return state.SkipWithError(("no packs screen: " + fShownNames()).c_str());
  auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  const auto* first =
      packs != nullptr ? dynamic_cast<MRV_GF::G_PAGES_ITEM*>(packs->fGetPages()->fGetItem(0)) : nullptr;
  if (first == nullptr) return state.SkipWithError("no pack tile");
  const MRV::MS_VECTOR2 at = first->fGetTransform()->fGetWorld().fGetPosition();
  game.fClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
  if (!game.fSettleOn("Levels")) return state.SkipWithError("no levels screen");
  for (auto _ : state) game.fMeasure(state, nullptr);
}

void BM_TrophiesScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game.fOpenPacks() || !game.fClickControlFor("Packs_Menu", 3, "Trophy"))
    return state.SkipWithError(("no trophy screen: " + fShownNames()).c_str());
  for (auto _ : state) game.fMeasure(state, nullptr);
}

void BM_ShopOverPacks(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game.fOpenPacks() || !game.fClickControlFor("Packs_Menu", 6, "Shop"))
    return state.SkipWithError(("no shop: " + fShownNames()).c_str());
  for (auto _ : state) game.fMeasure(state, nullptr);
}

// The first 20 x 20 level, played: the pointer crosses a new cell every
// frame (the line highlight follows it) and every eighth frame fills a cell
// of the picture, so fill effects run all along.
void BM_Level20x20Played(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game.fOpenPacks()) return state.SkipWithError(("no packs screen: " + fShownNames()).c_str());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fCloseLevelSelectFrame();
  fWindows()->fHide("Pack_Title", true);
  fWindows()->fHide("Packs", true);
  game::PZ_GAMEPLAY* scene = game::fGetScene();
  if (!manager->fStartLevel(kBigPackLevel, kBigPack) || scene == nullptr)
    return state.SkipWithError("no level");
  if (!game.fRunUntil([scene] { return scene->mLoaded && fWindows()->fGetShown().empty(); }))
    return state.SkipWithError(("the level did not settle: " + fShownNames()).c_str());
  const auto& cells = scene->fGetField().fGetCells();
  std::vector<const game::PZ_ELEMENT*> picture;
  for (const game::PZ_ELEMENT* cell : cells)
    if (cell->fIsFilled()) picture.push_back(cell);
  if (cells.size() != 400 || picture.empty()) return state.SkipWithError("not a 20 x 20 picture");
  size_t next = 0;
  const game::PZ_ELEMENT* pressed = nullptr;
  auto play = [&](int frame) {
    const game::PZ_ELEMENT* over = cells[(static_cast<size_t>(frame) * 7) % cells.size()];
    if (frame % 8 == 0 && next < picture.size() / 2) {
      pressed = picture[next++];
      fPushMotion(static_cast<int>(pressed->fGetX()), static_cast<int>(pressed->fGetY()));
      fPushButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(pressed->fGetX()),
                  static_cast<int>(pressed->fGetY()));
    } else if (pressed != nullptr) {
      fPushButton(SDL_MOUSEBUTTONUP, static_cast<int>(pressed->fGetX()), static_cast<int>(pressed->fGetY()));
      pressed = nullptr;
    } else {
      fPushMotion(static_cast<int>(over->fGetX()), static_cast<int>(over->fGetY()));
    }
  };
  for (auto _ : state) game.fMeasure(state, play);
  state.counters["cells_opened"] = static_cast<double>(scene->fGetField().fGetRevealedCount());
}

BENCHMARK(BM_PacksScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelsScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrophiesScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShopOverPacks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level20x20Played)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
