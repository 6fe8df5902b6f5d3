// A race that ThreadSanitizer must report under scripts/tsan.supp: a worker
// fills a picture's pixels and raises a flag with relaxed order, which
// publishes nothing, and the main thread, seeing the flag, hands the same bytes
// to glTexImage2D. The driver copies them inside that call, so one side of the
// race lies in the GL driver; a suppression that names the driver's library
// hides it. The game decodes pictures off the main thread and uploads them on
// it, which is why this race must stay visible. Built under ThreadSanitizer
// only; tests/scripts/tsan_upload_race_test.py runs it and reads the report.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kSide = 64;

// Not inlined, so that the report names both sides.
__attribute__((noinline)) void fFillPixels(std::vector<unsigned char>& pixels, std::atomic<bool>& filled) {
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
  filled.store(true, std::memory_order_relaxed);
}

__attribute__((noinline)) GLenum fUploadPixels(const std::vector<unsigned char>& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // RGBA bytes into an RGBA8 texture: Mesa's software driver takes them with
  // memcpy, which the sanitizer watches. Bytes the driver converts as it reads
  // them (BGRA, say) go through its own uninstrumented loops, unseen either way.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glFinish();
  const GLenum error = glGetError();
  glDeleteTextures(1, &texture);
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
  std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 4);
  std::atomic<bool> filled{false};
  std::thread worker(fFillPixels, std::ref(pixels), std::ref(filled));
  while (!filled.load(std::memory_order_relaxed)) std::this_thread::yield();
  const GLenum error = fUploadPixels(pixels);
  worker.join();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (error != GL_NO_ERROR) {
    std::fprintf(stderr, "the upload failed: GL error 0x%x\n", error);
    return 3;
  }
  std::printf("uploaded %dx%d pixels the worker filled\n", kSide, kSide);
  return 0;
}
