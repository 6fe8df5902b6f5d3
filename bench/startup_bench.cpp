// How soon the game shows its first loading-screen frame and how soon its
// title screen takes input, side by side with a bare SDL window with an
// OpenGL context made in the same run, and the peak memory of each. The title
// is timed twice: as the data has it (the splash shows its full time) and
// with a key pressed right after the first frame, which skips the splash.
// Every start runs in a child process of its own (the engine's services are
// made once per process), alternating bare window, game and pressed game;
// medians of the runs. The game starts from the build folder, whose
// "Resources" holds its data.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/render/MC_RENDERER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/screens/GameWindowFactory.h"
#include "tests/support/SdlEvents.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 9;

struct sTimes {
  double firstFrameMs = -1.0;
  // Processor time of the whole process (every thread) up to the first frame:
  // less at the mercy of other work on the machine than the wall clock.
  double firstFrameCpuMs = -1.0;
  double interactiveMs = -1.0;
  double peakMb = 0.0;
};

double fMs(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double fCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool fTitleTakesInput() {
  if (!game::fIsLoadingFinished()) return false;
  const MRV_GF::G_WINDOW* title = game::fGetWindowManager()->fFind("Title");
  return title != nullptr && title->fIsShown() && !title->fIsBusy() &&
         !game::fGetWindowManager()->fIsShown("Fade_Transition");
}

// A key pressed and let go, found by the game's next pump of the events.
void fPushKeyPress() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event = sdltest::fKeyEvent(type, SDL_SCANCODE_SPACE);
    SDL_PushEvent(&event);
  }
}

enum class eRun { BARE, GAME, PRESSED };

// The game in this (child) process: first frame, then frames until the title
// takes input; pressed, a key goes in right after the first frame.
void fRunGame(sTimes& times, Clock::time_point start, bool press) {
  // The game's own start, as its entry makes it before the frame loop.
  game::fSetWindowFactory(&game::fCreateGameWindow);
  if (game::fInitGame() < 0) return;
  MRV::mcGAME->running = true;
  // The loop keeps the game's own pace: passes are bounded by wall time.
  while (MRV::mcGAME->running && fMs(start) < 60000.0) {
    const int draws = MRV::mcGAME->fGetDrawCounter();
    MRV::mcGAME->fFrame();
    if (times.firstFrameMs < 0.0 && MRV::mcGAME->fGetDrawCounter() != draws) {
      times.firstFrameMs = fMs(start);
      times.firstFrameCpuMs = fCpuMs();
      if (press) fPushKeyPress();
    }
    if (fTitleTakesInput()) {
      times.interactiveMs = fMs(start);
      return;
    }
  }
}

// A bare window with a context, cleared and presented once.
void fRunBareWindow(sTimes& times, Clock::time_point start) {
  SDL_Window* window = bench::fMakeWindow();
  if (window == nullptr) return;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return;
  SDL_GL_SwapWindow(window);
  times.firstFrameMs = fMs(start);
  times.firstFrameCpuMs = fCpuMs();
}

// Runs one start in a child; its times come back through a pipe.
sTimes fInChild(eRun run, const fs::path& startFolder) {
  int channel[2];
  sTimes times;
  if (pipe(channel) != 0) return times;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const Clock::time_point start = Clock::now();
    fs::current_path(startFolder);
    if (run == eRun::BARE) {
      fRunBareWindow(times, start);
    } else {
      fRunGame(times, start, run == eRun::PRESSED);
    }
    (void)!write(channel[1], &times, sizeof times);
    _exit(0);
  }
  close(channel[1]);
  (void)!read(channel[0], &times, sizeof times);
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  times.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return times;
}

double fMedian(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_StartUp(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("NONOGRAM_HEADLESS", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const fs::path buildFolder = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const fs::path user = fs::temp_directory_path() / "nonogram-startup-bench";
  setenv("XDG_DATA_HOME", user.c_str(), 1);
  std::vector<double> gameFirst, gameInteractive, pressedInteractive, gamePeak, bareFirst, barePeak;
  std::vector<double> gameFirstCpu, bareFirstCpu;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const sTimes bare = fInChild(eRun::BARE, buildFolder);
      const sTimes played = fInChild(eRun::GAME, buildFolder);
      const sTimes pressed = fInChild(eRun::PRESSED, buildFolder);
      bareFirst.push_back(bare.firstFrameMs);
      bareFirstCpu.push_back(bare.firstFrameCpuMs);
      barePeak.push_back(bare.peakMb);
      for (const sTimes& game : {played, pressed}) {
        gameFirst.push_back(game.firstFrameMs);
        gameFirstCpu.push_back(game.firstFrameCpuMs);
        gamePeak.push_back(game.peakMb);
      }
      gameInteractive.push_back(played.interactiveMs);
      pressedInteractive.push_back(pressed.interactiveMs);
    }
  }
  fs::remove_all(user);
  state.counters["bare_first_frame_ms"] = fMedian(bareFirst);
  state.counters["game_first_frame_ms"] = fMedian(gameFirst);
  state.counters["first_frame_ratio"] = fMedian(gameFirst) / fMedian(bareFirst);
  state.counters["bare_first_frame_cpu_ms"] = fMedian(bareFirstCpu);
  state.counters["game_first_frame_cpu_ms"] = fMedian(gameFirstCpu);
  state.counters["game_title_interactive_ms"] = fMedian(gameInteractive);
  state.counters["pressed_title_interactive_ms"] = fMedian(pressedInteractive);
  state.counters["bare_peak_mb"] = fMedian(barePeak);
  state.counters["game_peak_mb"] = fMedian(gamePeak);
}

BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
