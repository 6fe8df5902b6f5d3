// The game's side of scripts/bench.sh: the game itself (its libraries and its
// data from the build folder), exec'd afresh for each figure and driven to one
// screen on the wall clock, as a player starts it. Prints "name value" lines.
//   game_probe first-frame   milliseconds from BENCH_T0_NS (the monotonic
//                            clock when the script started this process) to
//                            the first presented and finished frame, and to
//                            the first one that shows something (the loading
//                            screen: a frame with a GL draw in it)
//   game_probe title|levels|level
//                            the screen reached (a key pressed after the first
//                            frame skips the splash; on the title, the
//                            milliseconds from BENCH_T0_NS until it takes
//                            input), then per frame: process and main-thread
//                            CPU, GL draw calls (every draw and copy), presented
//                            frames a second and game seconds a wall second;
//                            on the level both idle and while filling cells
//   game_probe dense         the same per frame on the 20x20 level played
//                            densely (GameDriver::fDenseStep): strokes along
//                            the picture's rows to three quarters of it, with
//                            the numbered stroke marks, struck clue numbers,
//                            hints and bonus coin flights that brings
//   game_probe shop|trophy|packs
//                            the busiest frame (GL draws and copies) of a
//                            screen over or before a level: the shop opened
//                            from the 20x20 level's pause menu and closed
//                            again; a trophy's pop-up coming over that level
//                            played densely (its fifth hint in the player's
//                            life) and shown 5 s while the play goes on; the
//                            pack list moving off for that level, which
//                            opens and is played densely
// The process's peak memory is read by the script when it has ended.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/GameDriver.h"
#include "bench/side_by_side/ProbeClock.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_RENDERER.h"

namespace {

using bench::GameDriver;

constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 240;

using bench::fClockMs;

MRV::MC_DEVICE* fDevice() { return MRV::mcRENDERER->fGetDevice(); }

struct sFrames {
  double cpuMsPerFrame = 0.0;
  double mainMsPerFrame = 0.0;
  double drawsMedian = 0.0;
  double drawsMax = 0.0;
  double presentedFps = 0.0;
  double gamePerWall = 0.0;
};

// `count` drawn frames, `each` before each with its number: process CPU per
// frame (every thread: the driver's rasteriser threads too), the main
// thread's, the GL draw calls of each frame, the frames presented (drawn
// frames the renderer did not leave undrawn as still) a wall second and the
// game's clock against the wall clock.
sFrames fMeasure(int count, const std::function<void(int)>& each) {
  std::vector<double> draws;
  const double cpuStart = fClockMs(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = fClockMs(CLOCK_THREAD_CPUTIME_ID);
  const double wallStart = fClockMs(CLOCK_MONOTONIC);
  const double gameStart = MRV::mcTIMER->total;
  const long skippedStart = MRV::mcRENDERER->fGetSkippedFrameCount();
  int prepared = -1;
  while (static_cast<int>(draws.size()) < count) {
    const int frame = static_cast<int>(draws.size());
    if (each && prepared != frame) each(prepared = frame);
    const long before = fDevice()->fGetCounts().draws;
    GameDriver::gDrew = false;
    MRV::mcGAME->fFrame();
    if (GameDriver::gDrew) draws.push_back(static_cast<double>(fDevice()->fGetCounts().draws - before));
  }
  sFrames result;
  const double wallMs = fClockMs(CLOCK_MONOTONIC) - wallStart;
  result.cpuMsPerFrame = (fClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / count;
  result.mainMsPerFrame = (fClockMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / count;
  const long presented = count - (MRV::mcRENDERER->fGetSkippedFrameCount() - skippedStart);
  result.presentedFps = static_cast<double>(presented) * 1000.0 / wallMs;
  result.gamePerWall = (MRV::mcTIMER->total - gameStart) * 1000.0 / wallMs;
  std::sort(draws.begin(), draws.end());
  result.drawsMedian = draws[draws.size() / 2];
  result.drawsMax = draws.back();
  return result;
}

void fPrint(const char* name, double value) { std::printf("%s %.4f\n", name, value); }

void fPrintFrames(const std::string& prefix, const sFrames& frames) {
  fPrint((prefix + "_cpu_ms_per_frame").c_str(), frames.cpuMsPerFrame);
  fPrint((prefix + "_main_ms_per_frame").c_str(), frames.mainMsPerFrame);
  fPrint((prefix + "_presented_fps").c_str(), frames.presentedFps);
  fPrint((prefix + "_game_per_wall").c_str(), frames.gamePerWall);
  fPrint((prefix + "_draws_median").c_str(), frames.drawsMedian);
  fPrint((prefix + "_draws_max").c_str(), frames.drawsMax);
}

int fFirstFrame() {
  GameDriver game(std::filesystem::temp_directory_path() / "nonogram-probe-first", false);
  if (!game.fStarted()) return 1;
  bool presented = false;
  for (int pass = 0; pass < 100000; ++pass) {
    GameDriver::gDrew = false;
    const long draws = fDevice()->fGetCounts().draws;
    MRV::mcGAME->fFrame();
    if (!GameDriver::gDrew) continue;
    const bool visible = fDevice()->fGetCounts().draws != draws;
    if (presented && !visible) continue;
    fDevice()->fFinish();
    const double ms = bench::fMsSinceExec();
    if (!presented) fPrint("first_frame_ms", ms);
    presented = true;
    if (!visible) continue;
    fPrint("first_visible_ms", ms);
    std::fflush(stdout);
    // The measured part is over; the rest of the start does not count.
    _exit(0);
  }
  return 1;
}

constexpr int kTrophyShownFrames = 300;

// The busiest frame of a scenario over or before the 20x20 level; 0 when it
// ran, else 1 (not reached) or 2 (no such scenario).
int fScenario(const std::string& scenario) {
  GameDriver game(std::filesystem::temp_directory_path() / ("nonogram-probe-" + scenario), false);
  if (!game.fReachTitle(true)) return 1;
  bool ran = false;
  if (scenario == "packs") {
    if (!game.fOpenPacks()) return 1;
    GameDriver::gBusiestDraws = 0;
    ran = game.fStartBigLevel();
    if (ran) game.fPlayDense(game.fDenseFrames());
  } else if (scenario == "shop" || scenario == "trophy") {
    if (!game.fStartBigLevel()) return 1;
    fMeasure(kSettleFrames, nullptr);
    GameDriver::gBusiestDraws = 0;
    ran = scenario == "shop" ? game.fShopOverLevel() : game.fTrophyOverDenseFill(kTrophyShownFrames);
  } else {
    return 2;
  }
  if (!ran) return 1;
  fPrint((scenario + "_draws_max").c_str(), static_cast<double>(GameDriver::gBusiestDraws));
  return 0;
}

int fScreen(const std::string& screen) {
  GameDriver game(std::filesystem::temp_directory_path() / ("nonogram-probe-" + screen), false);
  if (!game.fReachTitle(true)) return 1;
  if (screen == "title") {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - game.fTitleTookInputAt();
    fPrint("title_input_ms", bench::fMsSinceExec() - since.count());
  }
  if (screen == "levels" && !game.fOpenLevels()) return 1;
  const bool level = screen == "level" || screen == "dense";
  if (level && !game.fStartBigLevel()) return 1;
  if (screen != "title" && screen != "levels" && !level) return 2;
  fMeasure(kSettleFrames, nullptr);
  if (screen == "dense") {
    fPrintFrames("dense", fMeasure(game.fDenseFrames(), [&game](int) { game.fDenseStep(); }));
    return 0;
  }
  fPrintFrames("idle", fMeasure(kMeasuredFrames, nullptr));
  if (screen == "level")
    fPrintFrames("filling", fMeasure(kMeasuredFrames, [&game](int f) { game.fPlayStep(f); }));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: game_probe first-frame|title|levels|level|dense|shop|trophy|packs\n");
    return 2;
  }
  const std::string mode = argv[1];
  const bool scenario = mode == "shop" || mode == "trophy" || mode == "packs";
  const int result = mode == "first-frame" ? fFirstFrame() : scenario ? fScenario(mode) : fScreen(mode);
  if (result != 0) std::fprintf(stderr, "game_probe %s: the screen was not reached\n", mode.c_str());
  return result;
}
