// How evenly the real frame loop runs over ten seconds of wall time: frames
// per second, the spread of the intervals between frames (the intervals of
// the draw handler: a frame that repeats the screen is not presented), and
// game seconds per wall second (the game advances by the frame step in its
// draw handler, so 1.0 means the game runs at wall-clock speed). Runs the
// engine on the offscreen driver unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/MR_GLOBALS.h"
#include "engine/SERVICE/MC_GAME.h"
#include "engine/platform/MC_TIMER.h"
#include "game/app/AppCallbacks.h"

using namespace MRV;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRunSeconds = 10.0;

Clock::time_point gStart;
int gDraws = 0;
std::vector<Clock::time_point> gDrawTimes;
std::vector<double> gDrawSteps;

// The game's frame settings without its data: 60 updates and draws, largest step 1/30 s.
int fBenchInit(void*, void*) {
  mcGAME->fSetUpdateRate(60);
  mcGAME->fSetDrawRate(60);
  mcTIMER->largestStep = 1.0f / 30.0f;
  return 1;
}

int fCountingFrame(void*, void*) {
  ++gDraws;
  gDrawTimes.push_back(Clock::now());
  gDrawSteps.push_back(gFrameStep.load());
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
  DLG_ON_INIT = fNewDelegate(fBenchInit);
  DLG_DRAW = fNewDelegate(fCountingFrame);
  DLG_ON_CLOSE = fNewDelegate(game::fOnClose);
  if (mcGAME->fInit("") < 0) {
    mcGAME->fRelease();
    state.SkipWithError("the engine did not start");
    return;
  }
  double wallSeconds = 0.0;
  for (auto _ : state) {
    gDraws = 0;
    gDrawTimes.clear();
    gDrawSteps.clear();
    gStart = Clock::now();
    mcGAME->fRun();
    wallSeconds = std::chrono::duration<double>(Clock::now() - gStart).count();
  }
  std::vector<double> intervals;
  for (size_t i = 1; i < gDrawTimes.size(); ++i)
    intervals.push_back(std::chrono::duration<double, std::milli>(gDrawTimes[i] - gDrawTimes[i - 1]).count());
  std::sort(intervals.begin(), intervals.end());
  if (!intervals.empty()) {
    state.counters["interval_ms_median"] = intervals[intervals.size() / 2];
    state.counters["interval_ms_p99"] = intervals[intervals.size() * 99 / 100];
    state.counters["interval_ms_max"] = intervals.back();
    state.counters["intervals_over_25ms"] =
        static_cast<double>(intervals.end() - std::upper_bound(intervals.begin(), intervals.end(), 25.0));
    // Frames per second between the first and the last draw.
    double span = std::chrono::duration<double>(gDrawTimes.back() - gDrawTimes.front()).count();
    state.counters["frames_per_second"] = static_cast<double>(intervals.size()) / span;
    // Game time over the same span: the steps of every draw after the first.
    double game = 0.0;
    for (size_t i = 1; i < gDrawSteps.size(); ++i) game += gDrawSteps[i];
    state.counters["game_seconds_per_wall_second"] = game / span;
  }
  state.counters["draws_per_second"] = gDraws / wallSeconds;
  state.counters["measured_draw_rate"] = mcGAME->drawRate;
  state.counters["measured_update_rate"] = mcGAME->updateRate;
  // The engine's services (the sound device among them) go, as at a run's end.
  mcGAME->fRelease();
}

BENCHMARK(BM_FrameLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
