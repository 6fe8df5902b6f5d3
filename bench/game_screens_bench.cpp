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
// Every frame is drawn, though the game leaves a frame that repeats the
// screen undrawn: the side-by-side table measures that.
// scripts/bench.sh prints them beside the previous run's.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/GameDriver.h"
#include "engine/render/MC_RENDERER.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 120;

using bench::GameDriver;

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

double fMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

long fGlDraws() { return MRV::mcRENDERER->fGetDevice()->fGetCounts().draws; }

// The game, started once for every benchmark of the run, on the loop's clock.
GameDriver* fGame() {
  // Still frames drawn too: what is timed is the drawing of each screen.
  GameDriver::gDrawStillFrames = true;
  static GameDriver game(fs::temp_directory_path() / "nonogram-screens-bench", true);
  static const bool ready = game.fReachTitle(false);
  return ready ? &game : nullptr;
}

// Draws of the next passes, each timed from the pass's start; `each` runs
// before every pass with the number of frames drawn so far.
void fMeasure(benchmark::State& state, const std::function<void(int)>& each) {
  std::vector<double> cpu, mainCpu, handler, calls, glCalls;
  for (int round = 0; round < kRounds; ++round) {
    int frames = 0;
    double drawCalls = 0.0;
    double handlerMs = 0.0;
    const double cpuStart = fCpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = fCpuMs(CLOCK_THREAD_CPUTIME_ID);
    const long glStart = fGlDraws();
    int prepared = -1;
    while (frames < kFramesPerRound) {
      if (each && prepared != frames) each(prepared = frames);
      GameDriver::gDrew = false;
      MRV::mcGAME->fFrame();
      if (!GameDriver::gDrew) continue;
      ++frames;
      drawCalls += MRV::mcRENDERER->fGetDrawCallCount();
      handlerMs += GameDriver::gHandlerMs;
    }
    cpu.push_back((fCpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frames);
    mainCpu.push_back((fCpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / frames);
    handler.push_back(handlerMs / frames);
    calls.push_back(drawCalls / frames);
    glCalls.push_back(static_cast<double>(fGlDraws() - glStart) / frames);
  }
  state.counters["cpu_ms_per_frame"] = fMedian(cpu);
  state.counters["main_thread_cpu_ms_per_frame"] = fMedian(mainCpu);
  state.counters["frame_handler_ms"] = fMedian(handler);
  state.counters["draw_calls_per_frame"] = fMedian(calls);
  state.counters["gl_draw_calls_per_frame"] = fMedian(glCalls);
  state.counters["peak_mb"] = fMemoryMb("VmHWM");
  state.counters["rss_mb"] = fMemoryMb("VmRSS");
  state.counters["windows_shown"] = static_cast<double>(GameDriver::fWindows()->fGetShown().size());
  state.SetLabel(GameDriver::fShownNames());
}

#define BENCH_GAME(game)      \
  GameDriver* game = fGame(); \
  if (game == nullptr) return state.SkipWithError("the game did not start")

void BM_PacksScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game->fOpenPacks())
    return state.SkipWithError(("no packs screen: " + GameDriver::fShownNames()).c_str());
  for (auto _ : state) fMeasure(state, nullptr);
}

void BM_LevelsScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game->fOpenLevels())
    return state.SkipWithError(("no levels screen: " + GameDriver::fShownNames()).c_str());
  for (auto _ : state) fMeasure(state, nullptr);
}

void BM_TrophiesScreen(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game->fOpenPacks() || !game->fClickControlFor("Packs_Menu", 3, "Trophy"))
    return state.SkipWithError(("no trophy screen: " + GameDriver::fShownNames()).c_str());
  for (auto _ : state) fMeasure(state, nullptr);
}

void BM_ShopOverPacks(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game->fOpenPacks() || !game->fClickControlFor("Packs_Menu", 6, "Shop"))
    return state.SkipWithError(("no shop: " + GameDriver::fShownNames()).c_str());
  for (auto _ : state) fMeasure(state, nullptr);
}

// The first 20 x 20 level, played (see GameDriver::fPlayStep).
void BM_Level20x20Played(benchmark::State& state) {
  BENCH_GAME(game);
  if (!game->fStartBigLevel())
    return state.SkipWithError(("no 20 x 20 level: " + GameDriver::fShownNames()).c_str());
  for (auto _ : state) fMeasure(state, [game](int frame) { game->fPlayStep(frame); });
  state.counters["cells_opened"] = static_cast<double>(game::fGetScene()->fGetField().fGetRevealedCount());
}

BENCHMARK(BM_PacksScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelsScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrophiesScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShopOverPacks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level20x20Played)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
