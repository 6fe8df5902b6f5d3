// The comparator of scripts/bench.sh: a bare SDL2 + OpenGL 3.3 window of the
// game's size and framebuffer (depth and stencil as the game asks), that only
// clears and presents. Exec'd afresh for each figure; prints "name value".
//   bare_window first-frame   milliseconds from BENCH_T0_NS to the first
//                             presented and finished frame
//   bare_window loop          process CPU per frame of a clear-and-swap loop
//                             paced at 60 frames a second, as the game paces
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/GlWindowAttributes.h"
#include "bench/side_by_side/ProbeClock.h"

namespace {

constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 240;

using bench::fClockMs;

SDL_Window* fOpen() {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  bench::fRequestGameFramebuffer();
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return nullptr;
  SDL_GL_SetSwapInterval(1);
  return window;
}

void fClearAndSwap(SDL_Window* window) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  glClearColor(0.27f, 0.27f, 0.27f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "first-frame" && mode != "loop") {
    std::fprintf(stderr, "usage: bare_window first-frame|loop\n");
    return 2;
  }
  SDL_Window* window = fOpen();
  if (window == nullptr) {
    std::fprintf(stderr, "bare_window: no OpenGL 3.3 window: %s\n", SDL_GetError());
    return 1;
  }
  if (mode == "first-frame") {
    fClearAndSwap(window);
    glFinish();
    std::printf("first_frame_ms %.4f\n", bench::fMsSinceExec());
    return 0;
  }
  const auto period = std::chrono::nanoseconds(1000000000LL / 60);
  auto due = std::chrono::steady_clock::now();
  double cpuStart = 0.0;
  for (int frame = 0; frame < kSettleFrames + kMeasuredFrames; ++frame) {
    if (frame == kSettleFrames) cpuStart = fClockMs(CLOCK_PROCESS_CPUTIME_ID);
    fClearAndSwap(window);
    due += period;
    std::this_thread::sleep_until(due);
  }
  std::printf("idle_cpu_ms_per_frame %.4f\n",
              (fClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / kMeasuredFrames);
  std::printf("idle_draws_median 0\n");
  return 0;
}
