// How long one frame's update pass over a list of animators takes, the work
// every window, grid and scene does each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MS_MESH_DATA.h"

using namespace MRV;

// Animators are built in turn as move, colour and sleep, so 16 gives 6, 5 and 5 and 256 gives 86,
// 85 and 85; their 1e6f spans at 1/60 steps keep them all in the list through the run.
static void BM_UpdatePassOverRunningAnimators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Sized once before any pointer into it is taken: the move animators hold these addresses, so it
  // must not grow afterwards.
  std::vector<MS_TRANSFORM3> targets(static_cast<std::size_t>(count));
  std::vector<MS_VERTEX> vertices(4);
  // One four-vertex mesh shared by every colour animator; it and its vertices outlive the list.
  MS_MESH_DATA mesh(vertices.data(), 4, nullptr, 0);
  MC_BASE_LIST list;
  for (int i = 0; i < count; ++i) {
    MS_TRANSFORM3* t = &targets[static_cast<std::size_t>(i)];
    switch (i % 3) {
      case 0:
        list.fAdd(fNewBotMove(t, 1e6f, 0, 500, 300, 0, 0));
        break;
      case 1:
        list.fAdd(fNewBotColor(&mesh, 1e6f, 0, 0));
        break;
      default:
        list.fAdd(fNewBotSleep(nullptr, nullptr, 1e6f, 0));
        break;
    }
  }
  gFrameStep = 1.0f / 60.0f;
  for (auto _ : state) {
    list.fUpdate();
    // Keeps the writes of each pass from being dropped as unused.
    benchmark::ClobberMemory();
  }
  // Counts animators updated, so the rate is per animator.
  state.SetItemsProcessed(state.iterations() * count);
  list.fDeleteAll();
}
BENCHMARK(BM_UpdatePassOverRunningAnimators)->Arg(16)->Arg(256);

static void BM_AddRunAndReapShortTimers(benchmark::State& state) {
  MC_BASE_LIST list;
  // A full-second step outlasts each 0.5 timer, so one pass ends them all.
  gFrameStep = 1.0f;
  for (auto _ : state) {
    for (int i = 0; i < 64; ++i) list.fAdd(fNewBotSleep(nullptr, nullptr, 0.5f, 0));
    list.fUpdate();  // every timer finishes and is deleted
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_AddRunAndReapShortTimers);
