// Races that ThreadSanitizer must report under scripts/tsan.supp: a worker
// fills a picture's pixels and raises a flag with relaxed order, which
// publishes nothing, and the main thread, seeing the flag, hands the same bytes
// to the GL driver, which reads them inside the call. The game decodes
// pictures off the main thread and uploads them on it, which is why such a
// race must stay visible. Two of them:
// - RGBA bytes given to glTexImage2D directly: Mesa's software driver takes
//   them with memcpy, which the sanitizer watches, so one side of the race
//   lies in the driver; a suppression that names the driver's library hides it.
// - Pixels in the game's own layout (BGRA) through the engine's hand-over
//   (fPutPixels): the driver converts them in uninstrumented loops of its own,
//   unseen, so it is the engine's declaration of what it hands over that
//   shows the race.
// Built under ThreadSanitizer only; tests/scripts/tsan_race_test.py runs it
// and reads the report.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "engine/platform/MR_GL_PIXELS.h"

namespace {

constexpr int kSide = 64;

// Not inlined, so that the report names both sides.
__attribute__((noinline)) void fFillPixels(std::vector<unsigned char>& pixels, std::atomic<bool>& filled) {
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
  filled.store(true, std::memory_order_relaxed);
}

__attribute__((noinline)) void fFillPicture(std::vector<unsigned char>& pixels, std::atomic<bool>& filled) {
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 5);
  filled.store(true, std::memory_order_relaxed);
}

// Into a new texture, either straight to the driver or through the engine.
__attribute__((noinline)) GLenum fUploadPixels(const std::vector<unsigned char>& pixels, bool throughEngine) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (throughEngine) {
    MRV::fPutPixels(kSide, kSide, true, pixels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  glFinish();
  const GLenum error = glGetError();
  glDeleteTextures(1, &texture);
  return error;
}

// A worker fills the bytes; the main thread uploads them once it sees the flag.
GLenum fRace(void (*fill)(std::vector<unsigned char>&, std::atomic<bool>&),
             std::vector<unsigned char>& pixels, bool throughEngine) {
  std::atomic<bool> filled{false};
  std::thread worker(fill, std::ref(pixels), std::ref(filled));
  while (!filled.load(std::memory_order_relaxed)) std::this_thread::yield();
  const GLenum error = fUploadPixels(pixels, throughEngine);
  worker.join();
  return error;
}

// An offscreen window with a current OpenGL 3.3 core context, or null.
SDL_GLContext fMakeContext(SDL_Window*& window) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window = SDL_CreateWindow("tsan", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  return window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
}

}  // namespace

int main() {
  SDL_Window* window = nullptr;
  SDL_GLContext context = fMakeContext(window);
  if (context == nullptr) {
    std::fprintf(stderr, "no OpenGL context: %s\n", SDL_GetError());
    return 2;
  }
  // Both live to the end: the sanitizer reports one race an address, and
  // the second picture must not be made where the first was.
  std::vector<unsigned char> first(static_cast<size_t>(kSide) * kSide * 4);
  std::vector<unsigned char> second(first.size());
  const GLenum straight = fRace(fFillPixels, first, false);
  const GLenum engine = fRace(fFillPicture, second, true);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (straight != GL_NO_ERROR || engine != GL_NO_ERROR) {
    std::fprintf(stderr, "an upload failed: GL errors 0x%x, 0x%x\n", straight, engine);
    return 3;
  }
  std::printf("handed over %dx%d pixels the workers filled, twice\n", kSide, kSide);
  return 0;
}
