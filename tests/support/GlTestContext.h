#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace MRV {
class MC_DEVICE;
}

// An offscreen SDL window set up for an OpenGL 3.3 core context (double
// buffer, 8-bit colour without alpha, depth 24, stencil 8), for drawing tests.
// The window is destroyed with the object; devices made on it must go first.
class GlTestContext {
 public:
  GlTestContext(int width = 1024, int height = 768);
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  bool fOk() const { return mWindow != nullptr; }
  SDL_Window* fWindow() const { return mWindow; }
  void* fHandle() const { return mWindow; }

 private:
  SDL_Window* mWindow = nullptr;
};

// Pixels read back from a device, packed 0xAARRGGBB, top row first.
struct GlPixels {
  std::vector<uint32_t> argb;
  int width = 0;
  int height = 0;

  static GlPixels fRead(MRV::MC_DEVICE* device);
  uint32_t fAt(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  // The colour without alpha, 0xRRGGBB (the window's back buffer has no alpha).
  uint32_t fRgb(int x, int y) const { return fAt(x, y) & 0xffffff; }
};

// True when every channel of two 0xRRGGBB colours differs by at most tolerance.
bool fNearRgb(uint32_t a, uint32_t b, int tolerance);
