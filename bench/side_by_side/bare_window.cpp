// The comparator of scripts/bench.sh: a bare SDL2 + OpenGL 3.3 window of the
// game's size and framebuffer (depth and stencil as the game asks), that only
// clears and presents. Exec'd afresh for each figure; prints "name value".
//   bare_window first-frame   milliseconds from BENCH_T0_NS to the first
//                             presented and finished frame
//   bare_window loop          process and main-thread CPU per frame and the
//                             presented frames a second of a clear-and-swap
//                             loop paced at 60 frames a second, as the game paces
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "bench/GlWindowAttributes.h"
#include "bench/side_by_side/PacedLoop.h"
#include "bench/side_by_side/ProbeClock.h"

namespace {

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
  SDL_Window* window = bench::fOpenGameSizedWindow("bare");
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
  bench::fRunPacedLoop([window] { fClearAndSwap(window); });
  std::printf("idle_draws_median 0\n");
  return 0;
}
