#pragma once

// The framebuffer the game asks of SDL before it makes its window: an OpenGL
// 3.3 core context, double-buffered, with depth and stencil. The drawing
// benchmarks and the comparator windows ask for the same.
#include <SDL2/SDL.h>

#include <cstdlib>

namespace bench {

inline void fRequestGameFramebuffer() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// A shown window of the game's size with that framebuffer, its context
// current and swaps waiting for the display; null when there is none (on
// SDL's offscreen driver unless the environment names another).
inline SDL_Window* fOpenGameSizedWindow(const char* title) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  fRequestGameFramebuffer();
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return nullptr;
  SDL_GL_SetSwapInterval(1);
  return window;
}

}  // namespace bench
