// Solving time of the line-logic proof, one benchmark per shipped level (the target is
// at most 1 ms for a 20x20 board).
#include "tools/levels/BoardSolver.h"
#include "tools/levels/PackSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

void fProve(benchmark::State& state, levelkit::Level level) {
  const std::vector<bool> filled = level.fFilled();
  for (auto _ : state) {
    levelkit::BoardSolver solver = levelkit::BoardSolver::fFromPicture(level.columns, level.rows, filled);
    for (int i = 0; i < level.rows * level.columns; ++i) {
      if (level.cells[i] == levelkit::kMarkGiven)
        solver.fSetKnown(i / level.columns, i % level.columns, levelkit::Cell::Empty);
    }
    benchmark::DoNotOptimize(solver.fSolve());
  }
}

// Registers the benchmarks before benchmark_main runs them.
const bool gRegistered = [] {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(NONOGRAM_SOURCE_DIR "/tools/levels/packs"))
    sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  for (const auto& source : sources) {
    const levelkit::Pack pack = levelkit::fReadPackFile(source.string());
    for (const levelkit::Level& level : pack.levels) {
      const std::string name = "Prove/" + pack.folder + "/" + level.name + "/" +
                               std::to_string(level.columns) + "x" + std::to_string(level.rows);
      benchmark::RegisterBenchmark(name.c_str(), fProve, level)->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
