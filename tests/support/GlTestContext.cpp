/*
 * Opens a hidden SDL window asking for an OpenGL 3.3 core context for drawing tests, reads a
 * device's pixels back, and compares colours channel by channel. Any SDL failure is printed to
 * standard error and leaves the window null, which fOk reports. The destructor destroys the window
 * before it quits the video subsystem.
 */
#include "tests/support/GlTestContext.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/MC_GL_DEVICE.h"

GlTestContext::GlTestContext(int width, int height) {
  // Set only when absent, so a driver already chosen in the environment wins.
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return;
  }
  // These attributes must be set before SDL_CreateWindow so that the window is made with them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  mWindow = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!mWindow) std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
}

GlTestContext::~GlTestContext() {
  if (mWindow) SDL_DestroyWindow(mWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlPixels GlPixels::fRead(MRV::MC_DEVICE* device) {
  GlPixels pixels;
  device->fReadPixels(pixels.argb, pixels.width, pixels.height);
  return pixels;
}

bool fNearRgb(uint32_t a, uint32_t b, int tolerance) {
  // Shifts 0, 8 and 16 visit blue, green and red, and the top byte is never read. With tolerance
  // 2, 0x102030 against 0x112233 fails on blue: 0x30 against 0x33 differs by 3.
  for (int shift = 0; shift < 24; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xff);
    int cb = static_cast<int>((b >> shift) & 0xff);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}
