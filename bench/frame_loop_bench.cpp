// How fast the real frame loop runs: draws per second and game seconds per wall
// second (the game advances by the frame step in its draw handler, so 1.0 means
// the game runs at wall-clock speed). Runs the engine on the offscreen driver
// unless SDL_VIDEODRIVER names another, for a few seconds of wall time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "engine/core/MR_GLOBALS.h"
#include "engine/SERVICE/MC_GAME.h"
#include "engine/platform/MC_TIMER.h"
#include "game/app/AppCallbacks.h"

using namespace MRV;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRunSeconds = 3.0;

Clock::time_point gStart;
int gDraws = 0;
double gGameSeconds = 0.0;

int fCountingFrame(void*, void*) {
  ++gDraws;
  gGameSeconds += gFrameStep.load();
  if (std::chrono::duration<double>(Clock::now() - gStart).count() >= kRunSeconds) {
    mcGAME->running = false;
  }
  return 1;
}

void BM_FrameLoop(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("NONOGRAM_HEADLESS", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nonogram-frame-loop-bench";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);

  mcGAME = MC_GAME::fGetGame();
  DLG_ON_INIT = fNewDelegate(game::fOnInit);  // 60 updates and draws, largest step 1/30 s
  DLG_DRAW = fNewDelegate(fCountingFrame);
  DLG_ON_CLOSE = fNewDelegate(game::fOnClose);
  if (mcGAME->fInit("") < 0) {
    state.SkipWithError("the engine did not start");
    return;
  }
  double wallSeconds = 0.0;
  for (auto _ : state) {
    gDraws = 0;
    gGameSeconds = 0.0;
    gStart = Clock::now();
    mcGAME->fRun();
    wallSeconds = std::chrono::duration<double>(Clock::now() - gStart).count();
  }
  state.counters["draws_per_second"] = gDraws / wallSeconds;
  state.counters["game_seconds_per_wall_second"] = gGameSeconds / wallSeconds;
  state.counters["measured_draw_rate"] = mcGAME->drawRate;
  state.counters["measured_update_rate"] = mcGAME->updateRate;
}

BENCHMARK(BM_FrameLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
