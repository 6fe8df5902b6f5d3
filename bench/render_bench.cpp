// Draws N 16x16 textured quads per frame, in runs of 16 on each of four
// textures, through our renderer and, on the same kind of window, through
// SDL2's own SDL_Renderer (OpenGL backend, batching on), and reports the
// process's CPU microseconds per frame for both and their ratio. Two layouts:
// "shown" 16x16 quads spread over the screen (the whole frame's cost, filling
// included) and "tiny" quads of one pixel at the same places, so the
// rasteriser has almost nothing to fill and what remains is each renderer's
// own cost per quad plus the driver's work per draw and vertex. (Quads outside
// the screen would not do: SDL_Renderer drops them before any work.) Run with SDL_VIDEODRIVER=offscreen when
// there is no display; for side-by-side medians run with
//   --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// LP_NUM_THREADS=0 keeps the software rasteriser on the calling thread, which
// steadies the figures on a busy machine. bench/render_own_cost.py counts, under
// callgrind, the instructions each renderer spends in its own code per quad;
// it sets RENDER_BENCH_WARM_FRAMES, the frames each side draws before the
// timed ones, so that the difference of two counts leaves out what only the
// first frame costs (compiling the driver's shaders).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "bench/BenchWindow.h"

using namespace MRV;

namespace {

constexpr int kTextures = 4;
constexpr int kRun = 16;
const uint32_t kTextureColors[kTextures] = {0xffc08040u, 0xff4080c0u, 0xff80c040u, 0xffc0c0c0u};

// Quad n's place: somewhere on the logical screen.
float fPlaceX(int n) { return static_cast<float>((n * 37) % 1000); }
float fPlaceY(int n) { return static_cast<float>((n * 53) % 750); }
int fTextureOf(int n) { return (n / kRun) % kTextures; }

int fWarmFrames() {
  const char* warm = std::getenv("RENDER_BENCH_WARM_FRAMES");
  return warm ? std::atoi(warm) : 0;
}

void BM_OurRenderer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool shown = state.range(1) != 0;
  bench::BenchRenderer renderer(state);
  if (!renderer.fOk()) return;
  std::vector<MC_TEXTURE*> textures;
  for (uint32_t color : kTextureColors) {
    textures.push_back(renderer->fCreateTexture(16, 16));
    std::vector<uint32_t> pixels(256, color);
    textures.back()->fSetPixels(pixels.data());
  }
  std::vector<MS_TRANSFORM3> transforms(count);
  std::vector<std::unique_ptr<MC_QUAD>> quads;
  for (int i = 0; i < count; ++i) {
    transforms[i].fSetPosition(fPlaceX(i), fPlaceY(i), 0);
    quads.push_back(std::make_unique<MC_QUAD>(textures[fTextureOf(i)], &transforms[i]));
    if (!shown) quads.back()->fSetSize(1, 1);
  }
  // One quad steps to and fro, so no frame repeats the last two and every
  // frame is drawn, as on a screen where something moves.
  int frame = 0;
  auto draw = [&] {
    transforms[0].fSetPosition(fPlaceX(0) + static_cast<float>(frame++ % 3), fPlaceY(0), 0);
    renderer->fBeginFrame();
    for (auto& quad : quads) quad->fDraw();
    renderer->fEndFrame();
  };
  for (int i = fWarmFrames(); i > 0; --i) draw();
  for (auto _ : state) draw();
}

void BM_SdlRenderer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool shown = state.range(1) != 0;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Window* window = bench::fMakeWindow();
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  std::vector<SDL_Texture*> textures;
  for (uint32_t color : kTextureColors) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    std::vector<uint32_t> pixels(256, color);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 64);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Our sprites filter linearly (filter 3), so SDL does the same work.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures.push_back(texture);
  }
  std::vector<SDL_FRect> places(count);
  const float side = shown ? 16.0f : 1.0f;
  for (int i = 0; i < count; ++i) places[i] = {fPlaceX(i), fPlaceY(i), side, side};
  auto draw = [&] {
    SDL_SetRenderDrawColor(sdl, 0x44, 0x44, 0x44, 0xff);
    SDL_RenderClear(sdl);
    for (int i = 0; i < count; ++i) SDL_RenderCopyF(sdl, textures[fTextureOf(i)], nullptr, &places[i]);
    SDL_RenderPresent(sdl);
  };
  for (int i = fWarmFrames(); i > 0; --i) draw();
  for (auto _ : state) draw();
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
}

// {quads, shown}
void fArguments(benchmark::internal::Benchmark* b) {
  for (int shown : {1, 0})
    for (int count : {1000, 10000}) b->Args({count, shown});
  b->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_OurRenderer)->Apply(fArguments);
BENCHMARK(BM_SdlRenderer)->Apply(fArguments);

namespace {

// The console report, plus the per-frame CPU time of every benchmark kept for
// the ratio: the median when repetitions ran, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && !micros.count(run.run_name.str())))
        micros[run.run_name.str()] = run.GetAdjustedCPUTime();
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
  std::printf("\n%8s %7s %16s %16s %14s %14s %8s\n", "quads", "layout", "ours us/frame", "SDL us/frame",
              "ours ns/quad", "SDL ns/quad", "ratio");
  for (int shown : {1, 0}) {
    for (int count : {1000, 10000}) {
      std::string suffix = "/" + std::to_string(count) + "/" + std::to_string(shown) + "/process_time";
      auto ours = reporter.micros.find("BM_OurRenderer" + suffix);
      auto sdl = reporter.micros.find("BM_SdlRenderer" + suffix);
      if (ours == reporter.micros.end() || sdl == reporter.micros.end()) continue;
      std::printf("%8d %7s %16.1f %16.1f %14.0f %14.0f %8.2f\n", count, shown ? "shown" : "tiny",
                  ours->second, sdl->second, ours->second * 1000.0 / count, sdl->second * 1000.0 / count,
                  ours->second / sdl->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
