// Draws N small textured quads per frame through our renderer and, on the same
// kind of context, through SDL2's own SDL_Renderer (OpenGL backend, batching
// on), and reports CPU microseconds per frame for both and their ratio. Run
// with SDL_VIDEODRIVER=offscreen when there is no display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "bench/BenchWindow.h"

using namespace MRV;

namespace {

// Quad n's place: a 16x16 sprite somewhere on the logical screen.
float fPlaceX(int n) { return static_cast<float>((n * 37) % 1000); }
float fPlaceY(int n) { return static_cast<float>((n * 53) % 750); }

void BM_OurRenderer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::BenchRenderer renderer(state);
  if (!renderer.fOk()) return;
  MC_TEXTURE* texture = renderer->fCreateTexture(16, 16);
  std::vector<uint32_t> pixels(256, 0xffc08040u);
  texture->fSetPixels(pixels.data());
  std::vector<MS_TRANSFORM3> transforms(count);
  std::vector<std::unique_ptr<MC_QUAD>> quads;
  for (int i = 0; i < count; ++i) {
    transforms[i].fSetPosition(fPlaceX(i), fPlaceY(i), 0);
    quads.push_back(std::make_unique<MC_QUAD>(texture, &transforms[i]));
  }
  for (auto _ : state) {
    renderer->fBeginFrame();
    for (auto& quad : quads) quad->fDraw();
    renderer->fEndFrame();
  }
}

void BM_SdlRenderer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Window* window = bench::fMakeWindow();
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  std::vector<uint32_t> pixels(256, 0xffc08040u);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 64);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Our sprites filter linearly (filter 3), so SDL does the same work.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  std::vector<SDL_FRect> places(count);
  for (int i = 0; i < count; ++i) places[i] = {fPlaceX(i), fPlaceY(i), 16, 16};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0x44, 0x44, 0x44, 0xff);
    SDL_RenderClear(sdl);
    for (const SDL_FRect& place : places) SDL_RenderCopyF(sdl, texture, nullptr, &place);
    SDL_RenderPresent(sdl);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
}

}  // namespace

BENCHMARK(BM_OurRenderer)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlRenderer)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

namespace {

// The console report, plus the per-frame CPU time of every run kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) micros[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> micros;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%8s %16s %16s %8s\n", "quads", "ours us/frame", "SDL us/frame", "ratio");
  for (int count : {1000, 10000, 50000}) {
    std::string suffix = "/" + std::to_string(count);
    auto ours = reporter.micros.find("BM_OurRenderer" + suffix);
    auto sdl = reporter.micros.find("BM_SdlRenderer" + suffix);
    if (ours == reporter.micros.end() || sdl == reporter.micros.end()) continue;
    std::printf("%8d %16.1f %16.1f %8.2f\n", count, ours->second, sdl->second, ours->second / sdl->second);
  }
  benchmark::Shutdown();
  return 0;
}
