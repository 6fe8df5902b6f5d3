#pragma once

// The window and renderer the drawing benchmarks run on: an OpenGL 3.3 core
// window, on the offscreen driver unless SDL_VIDEODRIVER names another.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/GlWindowAttributes.h"
#include "engine/render/MC_RENDERER.h"

namespace bench {

// A hidden 1024 by 768 window ready for an OpenGL 3.3 core context, or null.
inline SDL_Window* fMakeWindow() {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  fRequestGameFramebuffer();
  return SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

// The engine's renderer on its own window, installed as mcRENDERER for the
// object's life, presenting without pacing so frames are timed, not waited
// for. When the window or device cannot be made the benchmark is skipped and
// fOk() is false.
class BenchRenderer {
 public:
  explicit BenchRenderer(benchmark::State& state) {
    mWindow = fMakeWindow();
    if (!mWindow) {
      state.SkipWithError("no window");
      return;
    }
    mRenderer = std::make_unique<MRV::MC_RENDERER>();
    MRV::mcRENDERER = mRenderer.get();
    if (mRenderer->fCreateDevice(mWindow, 0.1f, 0.0f) != 1) {
      state.SkipWithError("no device");
      return;
    }
    mRenderer->fGetDevice()->fSetPresentPacing(false);
    mOk = true;
  }
  ~BenchRenderer() {
    if (mOk) mRenderer->fRelease();
    mRenderer.reset();
    MRV::mcRENDERER = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
  }
  BenchRenderer(const BenchRenderer&) = delete;
  BenchRenderer& operator=(const BenchRenderer&) = delete;

  bool fOk() const { return mOk; }
  MRV::MC_RENDERER* operator->() const { return mRenderer.get(); }

 private:
  SDL_Window* mWindow = nullptr;
  std::unique_ptr<MRV::MC_RENDERER> mRenderer;
  bool mOk = false;
};

}  // namespace bench
