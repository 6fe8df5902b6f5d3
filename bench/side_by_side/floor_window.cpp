// The floor of scripts/bench.sh: the least a game of this kind holds and
// does. A window of the game's size and framebuffer with an OpenGL 3.3
// context, an OpenAL Soft device and context, and one 1024 x 768 picture
// drawn as a textured quad every frame. Exec'd afresh for each figure; prints
// "name value" like the bare window; the script reads its peak memory when it
// has ended.
//   floor_window first-frame   milliseconds from BENCH_T0_NS to the first
//                              presented and finished frame showing the picture
//   floor_window loop          process and main-thread CPU per frame of a
//                              draw-and-swap loop paced at 60 frames a second
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/GlWindowAttributes.h"
#include "bench/side_by_side/PacedLoop.h"
#include "bench/side_by_side/ProbeClock.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 vUv;
void main() { vUv = uv; gl_Position = vec4(position, 0.0, 1.0); })";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, vUv); })";

// The window, its context, the sound context and the quad's GL objects.
struct sFloor {
  SDL_Window* window = nullptr;
  ALCdevice* sound = nullptr;
  GLuint program = 0;
  GLuint vertexArray = 0;
};

GLuint fCompile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

bool fOpenSound(sFloor& floor) {
  floor.sound = alcOpenDevice(nullptr);
  if (floor.sound == nullptr) return false;
  ALCcontext* context = alcCreateContext(floor.sound, nullptr);
  return context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE;
}

// A picture of the screen's size (a gradient, so every texel differs from
// its neighbours as a real picture's do), and the quad covering the window.
void fMakeQuad(sFloor& floor) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<size_t>(y) * kWidth + x] = 0xff000000u | static_cast<uint32_t>(x & 0xff) << 16 |
                                                    static_cast<uint32_t>(y & 0xff) << 8 |
                                                    static_cast<uint32_t>((x + y) & 0xff);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  const float quad[] = {-1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0, -1, 1, 0, 0};
  GLuint buffer = 0;
  glGenVertexArrays(1, &floor.vertexArray);
  glBindVertexArray(floor.vertexArray);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  floor.program = glCreateProgram();
  glAttachShader(floor.program, fCompile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(floor.program, fCompile(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(floor.program);
  glUseProgram(floor.program);
}

void fDrawAndSwap(const sFloor& floor) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  glClearColor(0.27f, 0.27f, 0.27f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  SDL_GL_SwapWindow(floor.window);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "first-frame" && mode != "loop") {
    std::fprintf(stderr, "usage: floor_window first-frame|loop\n");
    return 2;
  }
  sFloor floor;
  if (!fOpenSound(floor)) {
    std::fprintf(stderr, "floor_window: no OpenAL context\n");
    return 1;
  }
  floor.window = bench::fOpenGameSizedWindow("floor");
  if (floor.window == nullptr) {
    std::fprintf(stderr, "floor_window: no OpenGL 3.3 window: %s\n", SDL_GetError());
    return 1;
  }
  fMakeQuad(floor);
  if (mode == "first-frame") {
    fDrawAndSwap(floor);
    glFinish();
    std::printf("first_frame_ms %.4f\n", bench::fMsSinceExec());
    return 0;
  }
  bench::fRunPacedLoop([&floor] { fDrawAndSwap(floor); });
  return 0;
}
