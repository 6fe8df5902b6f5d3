// Speed of the puzzle field on the largest boards we ship (20 x 20): one fill
// stroke across a whole row with the clue updates it causes, and a whole
// board solved stroke by stroke, reported per stroke. The reference is the
// bare reveal of the same row's cells, without reports or clue rules: what
// the stroke costs above it is the field's own work. Run with
// --benchmark_enable_random_interleaving=true to alternate the repetitions;
// the aggregates give the medians.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/cProcessDelegate.h"
#include "bench/BenchBoard.h"
#include "tests/game/play/LevelText.h"

namespace {

using bench_board::fPicture;
using bench_board::kSize;
using bench_board::QuietScene;
constexpr int kRow = 7;

// A 20 x 20 level loaded as the scene loads it; fReload starts it afresh.
class Board {
 public:
  Board() : level(play_test::fLevelXml(fPicture(), {{"block", "5 5"}})), field(&scene) {
    ok = settings.fLoad(level.fSettings()) && fReload();
  }
  bool fReload() { return field.fLoad(level.fCells(), &settings); }

  MRV::MC_RANDOM generator{0};
  play_test::LevelDocument level;
  game::PZ_BOARD_SETTINGS settings;
  QuietScene scene;
  game::PZ_PROCESS field;
  bool ok = false;
};

void BM_StrokeAcrossRow(benchmark::State& state) {
  Board board;
  if (!board.ok) return state.SkipWithError("level did not load");
  board.field.fSetRevealStep(0.03f);
  for (auto _ : state) {
    state.PauseTiming();
    board.fReload();
    state.ResumeTiming();
    board.field.fStroke(kRow, 0, kRow, kSize - 1, true);
  }
  state.counters["cells"] = kSize;
}
BENCHMARK(BM_StrokeAcrossRow)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareRevealOfRow(benchmark::State& state) {
  Board board;
  if (!board.ok) return state.SkipWithError("level did not load");
  for (auto _ : state) {
    state.PauseTiming();
    board.fReload();
    state.ResumeTiming();
    float delay = 0.0f;
    for (int column = 0; column < kSize; ++column, delay += 0.03f)
      benchmark::DoNotOptimize(board.field.fGetCell(kRow, column)->fOpenAsFilled(delay));
  }
}
BENCHMARK(BM_BareRevealOfRow)->Repetitions(5)->ReportAggregatesOnly(true);

// Every run of filled cells of every row, one stroke each, until the board
// is solved; "stroke" is the time per stroke.
void BM_SolveBoardStrokeByStroke(benchmark::State& state) {
  Board board;
  if (!board.ok) return state.SkipWithError("level did not load");
  int strokes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.fReload();
    state.ResumeTiming();
    for (int row = 0; row < kSize; ++row)
      for (int column = 0; column < kSize; ++column) {
        if (!board.field.fGetCell(row, column)->fIsFilled()) continue;
        int end = column;
        while (end + 1 < kSize && board.field.fGetCell(row, end + 1)->fIsFilled()) ++end;
        board.field.fStroke(row, column, row, end, true);
        column = end;
        ++strokes;
      }
    if (board.field.fGetProgress() < 1.0f) return state.SkipWithError("board not solved");
  }
  state.counters["stroke"] = benchmark::Counter(static_cast<double>(strokes),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveBoardStrokeByStroke)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
