/*
 * Checks levels and packs against the format's rules: shape and size, block layout, filled cells
 * and bonuses, and a proof that line logic alone solves the board. fCheckLevel runs the cheap rule
 * checks first and proves only a level that passed them. fCheckPacks adds id and file uniqueness
 * across packs and collects one Proof per level. When line logic stops, fProveLevel lists the
 * undecided cells and runs a bounded search to tell ambiguous clues from a unique solution that
 * needs guessing.
 */
#include "tools/levels/LevelRules.h"

#include "tools/levels/BoardPlan.h"
#include "tools/levels/BoardSolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace levelkit {

namespace {

std::string fCellList(const Level& level, const std::vector<int>& cells) {
  std::string text;
  // At most 12 cells are listed, as (row,column): with 10 columns, index 23 prints (2,3).
  const size_t shown = std::min<size_t>(cells.size(), 12);
  for (size_t i = 0; i < shown; ++i)
    text += " (" + std::to_string(cells[i] / level.columns) + "," + std::to_string(cells[i] % level.columns) +
            ")";
  if (cells.size() > shown) text += " ...";
  return text;
}

std::string fProofMessage(const Level& level, const Proof& proof) {
  std::string text = "line logic leaves " + std::to_string(proof.undecided.size()) +
                     " cells undecided (row,column):" + fCellList(level, proof.undecided);
  // Counts below 1, such as -1 from a search that gave up, fall through to the last message.
  if (proof.solutions >= 2) return text + "; the clues have more than one solution";
  if (proof.solutions == 1) return text + "; the solution is unique but needs guessing";
  return text + "; a search for a second solution gave up";
}

BoardSolver fSolverFor(const Level& level) {
  BoardSolver solver = BoardSolver::fFromPicture(level.columns, level.rows, level.fFilled());
  for (int r = 0; r < level.rows; ++r) {
    for (int c = 0; c < level.columns; ++c) {
      // Cells the level shows from the start are fixed as empty before solving.
      if (level.fMark(r, c) == kMarkGiven) solver.fSetKnown(r, c, Cell::Empty);
    }
  }
  return solver;
}

}  // namespace

// The time reported is the best of a few runs, so that a busy machine does not blur it.
Proof fProveLevel(const Level& level) {
  Proof proof;
  // Starts far above any real time, so the first run replaces it.
  proof.milliseconds = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    // Each run builds a fresh solver, since fSolve changes the solver's cells.
    BoardSolver solver = fSolverFor(level);
    proof.solved = solver.fSolve() == SolveStatus::Solved;
    proof.milliseconds =
        std::min(proof.milliseconds,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (proof.solved) return proof;
  // The solver is rebuilt and re-solved to read the open cells, because the timed solvers are gone
  // once their loop ends.
  BoardSolver solver = fSolverFor(level);
  solver.fSolve();
  for (int i = 0; i < level.rows * level.columns; ++i) {
    if (solver.fAt(i / level.columns, i % level.columns) == Cell::Unknown) proof.undecided.push_back(i);
  }
  // Stops at two solutions, enough to show ambiguity, or after 200000 guesses with -1.
  proof.solutions = solver.fCountSolutions(2, 200000);
  return proof;
}

namespace {

std::string fLevelMessage(const Level& level, const std::string& message) {
  return level.source + ": level '" + level.name + "': " + message;
}

}  // namespace

std::vector<std::string> fCheckBoardSize(const Level& level) {
  if (level.columns < 1 || level.rows < 1 || level.cells.size() != size_t(level.columns) * level.rows)
    return {fLevelMessage(level, "the picture is not a rectangle of cells")};
  // An empty answer means the board fits.
  const std::string tooLarge = game::PZ_BOARD_FIT::fSizeProblem(level.columns, level.rows);
  if (!tooLarge.empty()) return {fLevelMessage(level, tooLarge)};
  return {};
}

std::vector<std::string> fCheckLevel(const Level& level, Proof* proofOut) {
  std::vector<std::string> errors = fCheckBoardSize(level);
  auto fail = [&](const std::string& message) { errors.push_back(fLevelMessage(level, message)); };
  // The remaining checks index cells by row and column, so a malformed picture stops here with
  // only fCheckBoardSize's message.
  if (level.columns < 1 || level.rows < 1 || level.cells.size() != size_t(level.columns) * level.rows)
    return errors;
  // Both block sides must be the picture's 5, and the divisibility check runs only then, so a
  // level gets at most one block message.
  if (level.blockX != BoardRules::kBlockPicture || level.blockY != BoardRules::kBlockPicture)
    fail("block " + std::to_string(level.blockX) + "x" + std::to_string(level.blockY) +
         " has no block picture; use 5x5");
  else if (level.columns % level.blockX != 0 || level.rows % level.blockY != 0)
    fail("grid " + std::to_string(level.columns) + "x" + std::to_string(level.rows) +
         " is not a whole number of " + std::to_string(level.blockX) + "x" + std::to_string(level.blockY) +
         " blocks");
  const int filled = level.fFilledCount();
  if (filled == 0) fail("no filled cell");
  if (level.bonuses > static_cast<unsigned>(filled))
    fail(std::to_string(level.bonuses) + " bonuses but only " + std::to_string(filled) + " filled cells");
  // A level already refused is not proved: a board too large for the screen
  // could keep the proof busy for minutes.
  if (!errors.empty()) return errors;
  Proof proof = fProveLevel(level);
  if (!proof.solved) fail(fProofMessage(level, proof));
  if (proofOut) *proofOut = proof;
  return errors;
}

std::vector<std::string> fCheckPacks(const std::vector<Pack>& packs, std::vector<Proof>* proofs) {
  std::vector<std::string> errors;
  std::set<int> packIds;
  std::map<int, std::string> levelIds;
  std::set<std::string> files;
  for (const Pack& pack : packs) {
    if (!packIds.insert(pack.id).second)
      errors.push_back(pack.source + ": pack id " + std::to_string(pack.id) + " is used twice");
    if (pack.levels.empty()) errors.push_back(pack.source + ": the pack has no level");
    for (const Level& level : pack.levels) {
      // The map keeps the first source using each id, so a duplicate can name where it was first
      // used.
      const auto [at, fresh] = levelIds.emplace(level.id, level.source);
      if (!fresh)
        errors.push_back(level.source + ": level id " + std::to_string(level.id) + " is already used at " +
                         at->second);
      if (!files.insert(pack.folder + "/" + level.file).second)
        errors.push_back(level.source + ": file " + level.file + " is written twice");
      Proof proof;
      for (std::string& error : fCheckLevel(level, &proof)) errors.push_back(std::move(error));
      // A Proof is pushed for every level, default-constructed when the level was refused before
      // proving, so proofs stay aligned with the levels in pack order.
      if (proofs) proofs->push_back(proof);
    }
  }
  return errors;
}

}  // namespace levelkit
