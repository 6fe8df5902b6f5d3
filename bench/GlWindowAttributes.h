#pragma once

// The framebuffer the game asks of SDL before it makes its window: an OpenGL
// 3.3 core context, double-buffered, with depth and stencil. The drawing
// benchmarks and the bare comparator window ask for the same.
#include <SDL2/SDL.h>

namespace bench {

inline void fRequestGameFramebuffer() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace bench
