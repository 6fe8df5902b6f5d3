// Speed of the engine's lowest layer: the random generator that particle
// systems draw from by the thousand each frame, and the wide formatter that
// fills numbers into on-screen texts.
#include <benchmark/benchmark.h>

#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_WIDE_FORMAT.h"

namespace {

using namespace MRV;

void BM_RandomInt(benchmark::State& state) {
  MC_RANDOM random(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(random.fGetInt(0, 1024));
  }
}
BENCHMARK(BM_RandomInt);

void BM_RandomFloat(benchmark::State& state) {
  MC_RANDOM random(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(random.fGetFloat(-1.0f, 1.0f));
  }
}
BENCHMARK(BM_RandomFloat);

void BM_WideFormatIntegers(benchmark::State& state) {
  wchar_t buffer[128];
  int level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fWideSprintf(buffer, 128, L"Level %d of %03d: %i coins", ++level, 250, -1234567));
  }
}
BENCHMARK(BM_WideFormatIntegers);

void BM_WideFormatText(benchmark::State& state) {
  wchar_t buffer[512];
  const wchar_t* name = L"Player with a rather long name";
  for (auto _ : state) {
    benchmark::DoNotOptimize(fWideSprintf(buffer, 512, L"Delete the player %40s?", name));
  }
}
BENCHMARK(BM_WideFormatText);

void BM_WideFormatReal(benchmark::State& state) {
  wchar_t buffer[64];
  double seconds = 0.0;
  for (auto _ : state) {
    seconds += 0.016;
    benchmark::DoNotOptimize(fWideSprintf(buffer, 64, L"%.2f s", seconds));
  }
}
BENCHMARK(BM_WideFormatReal);

}  // namespace
