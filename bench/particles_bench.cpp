// Updates and draws 10,000 live particles per frame through the renderer on
// an offscreen OpenGL window and reports CPU microseconds per frame; a second
// benchmark times the update alone. Run with SDL_VIDEODRIVER=offscreen when
// there is no display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_RENDERER.h"
#include "bench/BenchWindow.h"

using namespace MRV;

namespace {

// A rectangle emitter over the screen, no gravity so the particles stay on
// it, and a lifetime long enough that all of them live through the run.
void fFill(MC_PARTICLE_SYSTEM_EX& system, int count) {
  system.fSetEmitterRect(512, 384, 1000, 740);
  system.fSetGravity(MS_VECTOR3(0, 0, 0));
  system.fSetVelocity(MS_VECTOR3(0, 1, 0));
  system.fSetSpread(6.2f);
  system.fSetRadialAcceleration(0.5f);
  system.fSetTangentialAcceleration(0.5f);
  system.fGetTemplate().lifetime = 1.0e6f;
  system.fStart();
  system.fEmitCount(count);
  system.fStop();
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::BenchRenderer renderer(state);
  if (!renderer.fOk()) return;
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  std::vector<uint32_t> pixels(64, 0xffffffffu);
  texture->fSetPixels(pixels.data());
  MC_RANDOM random(0);
  {
    MC_PARTICLE_SYSTEM_EX system(texture, nullptr);
    fFill(system, count);
    gFrameStep = 1.0f / 60.0f;
    for (auto _ : state) {
      system.fUpdate();
      renderer->fBeginFrame();
      system.fDraw();
      renderer->fEndFrame();
    }
    state.counters["particles"] = static_cast<double>(system.fGetCount());
  }
}

void BM_ParticlesUpdateOnly(benchmark::State& state) {
  MC_RANDOM random(0);
  MC_PARTICLE_SYSTEM_EX system(nullptr, nullptr);
  fFill(system, static_cast<int>(state.range(0)));
  gFrameStep = 1.0f / 60.0f;
  for (auto _ : state) system.fUpdate();
  state.counters["particles"] = static_cast<double>(system.fGetCount());
}

}  // namespace

BENCHMARK(BM_ParticlesUpdateAndDraw)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);
