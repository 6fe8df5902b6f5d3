// The game's side of scripts/bench.sh: the game itself (its libraries and its
// data from the build folder), exec'd afresh for each figure and driven to one
// screen on the wall clock, as a player starts it. Prints "name value" lines.
//   game_probe first-frame   milliseconds from BENCH_T0_NS (the monotonic
//                            clock when the script started this process) to
//                            the first presented and finished frame
//   game_probe title|levels|level
//                            the screen reached (a key skips the splash), then
//                            per frame: process CPU and GL draw calls; on the
//                            level both idle and while filling cells
// The process's peak memory is read by the script when it has ended.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/GameDriver.h"
#include "bench/side_by_side/ProbeClock.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_RENDERER.h"

namespace {

using bench::GameDriver;

constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 240;

using bench::fClockMs;

MRV::MC_GL_DEVICE* fDevice() { return static_cast<MRV::MC_GL_DEVICE*>(MRV::mcRENDERER->fGetDevice()); }

struct sFrames {
  double cpuMsPerFrame = 0.0;
  double drawsMedian = 0.0;
  double drawsMax = 0.0;
};

// `count` drawn frames, `each` before each with its number: process CPU per
// frame (every thread: the driver's rasteriser threads too) and the GL draw
// calls of each frame.
sFrames fMeasure(int count, const std::function<void(int)>& each) {
  std::vector<double> draws;
  const double cpuStart = fClockMs(CLOCK_PROCESS_CPUTIME_ID);
  int prepared = -1;
  while (static_cast<int>(draws.size()) < count) {
    const int frame = static_cast<int>(draws.size());
    if (each && prepared != frame) each(prepared = frame);
    const long before = fDevice()->fGetDrawCount();
    GameDriver::gDrew = false;
    MRV::mcGAME->fFrame();
    if (GameDriver::gDrew) draws.push_back(static_cast<double>(fDevice()->fGetDrawCount() - before));
  }
  sFrames result;
  result.cpuMsPerFrame = (fClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / count;
  std::sort(draws.begin(), draws.end());
  result.drawsMedian = draws[draws.size() / 2];
  result.drawsMax = draws.back();
  return result;
}

void fPrint(const char* name, double value) { std::printf("%s %.4f\n", name, value); }

void fPrintFrames(const std::string& prefix, const sFrames& frames) {
  fPrint((prefix + "_cpu_ms_per_frame").c_str(), frames.cpuMsPerFrame);
  fPrint((prefix + "_draws_median").c_str(), frames.drawsMedian);
  fPrint((prefix + "_draws_max").c_str(), frames.drawsMax);
}

int fFirstFrame() {
  GameDriver game(std::filesystem::temp_directory_path() / "nonogram-probe-first", false);
  if (!game.fStarted()) return 1;
  for (int pass = 0; pass < 100000; ++pass) {
    GameDriver::gDrew = false;
    MRV::mcGAME->fFrame();
    if (!GameDriver::gDrew) continue;
    fDevice()->fFinish();
    fPrint("first_frame_ms", bench::fMsSinceExec());
    std::fflush(stdout);
    // The measured part is over; the rest of the start does not count.
    _exit(0);
  }
  return 1;
}

int fScreen(const std::string& screen) {
  GameDriver game(std::filesystem::temp_directory_path() / ("nonogram-probe-" + screen), false);
  if (!game.fReachTitle(true)) return 1;
  if (screen == "levels" && !game.fOpenLevels()) return 1;
  if (screen == "level" && !game.fStartBigLevel()) return 1;
  if (screen != "title" && screen != "levels" && screen != "level") return 2;
  fMeasure(kSettleFrames, nullptr);
  fPrintFrames("idle", fMeasure(kMeasuredFrames, nullptr));
  if (screen == "level")
    fPrintFrames("filling", fMeasure(kMeasuredFrames, [&game](int f) { game.fPlayStep(f); }));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: game_probe first-frame|title|levels|level\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int result = mode == "first-frame" ? fFirstFrame() : fScreen(mode);
  if (result != 0) std::fprintf(stderr, "game_probe %s: the screen was not reached\n", mode.c_str());
  return result;
}
