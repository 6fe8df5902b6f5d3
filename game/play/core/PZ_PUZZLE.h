#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/play/core/PZ_CELL.h"
#include "game/play/core/PZ_NUMBERCROSS.h"

namespace MRV {
class MC_RANDOM;
}

namespace game {

// The board's state and rules, free of pictures and time: the cells of the
// grid with their solutions and what they show, the straight line a stroke
// covers, the reveal of a cell with the fill or the cross tool (the order in
// which filled cells were revealed, the mistakes, the progress), the picks of
// hint targets and bonus cells from a random source the caller passes in,
// and the clue numbers with their crossing rules. The puzzle field embeds one
// and makes its cells with their pictures; tests and tools drive it alone.
class PZ_PUZZLE {
 public:
  // Makes the cell of a solution at a place; the puzzle owns what it makes.
  using MT_MAKE_CELL = std::function<std::unique_ptr<PZ_CELL>(int solution, int row, int column)>;

  // Without a maker the puzzle makes plain cells.
  explicit PZ_PUZZLE(MT_MAKE_CELL makeCell = nullptr);
  PZ_PUZZLE(const PZ_PUZZLE&) = delete;
  PZ_PUZZLE& operator=(const PZ_PUZZLE&) = delete;

  // The cells of a width by height grid from its solutions, row by row:
  // false, and no cells, when the grid is empty, the solutions do not fill it
  // exactly, one is not FILLED, EMPTY or GIVEN, or no cell is filled (such a
  // board could never be won).
  bool fLoad(int width, int height, const std::vector<int>& solutions);
  // That many distinct filled cells become bonus cells, drawn from the
  // source (the first still left without one): false, and none placed, when
  // the board has fewer filled cells.
  bool fPlaceBonuses(std::uint32_t count, MRV::MC_RANDOM* random);
  void fClear();

  int fGetWidth() const { return width; }
  int fGetHeight() const { return height; }
  // Null outside the grid.
  PZ_CELL* fGetCell(int row, int column) const;
  const std::vector<PZ_CELL*>& fGetCells() const { return cells; }
  // The filled cells in row-major order, and in the order they were revealed.
  const std::vector<PZ_CELL*>& fGetFilled() const { return filled; }
  const std::vector<PZ_CELL*>& fGetRevealed() const { return revealedFilled; }

  // The straight line of a stroke from the start cell towards the end cell:
  // along the start column when it runs further in rows, else along the
  // start row (a tie included); from the start to the end, both included,
  // without cells off the grid.
  std::vector<PZ_CELL*> fGetLine(int startRow, int startColumn, int endRow, int endColumn) const;
  // Reveals the cell with the tool: 1 a correct guess, 2 a mistake (the cell
  // shows its true state either way), 0 when it was open already. A revealed
  // filled cell counts towards progress, and the clue numbers of its row and
  // column are crossed by the rules.
  int fReveal(PZ_CELL& cell, bool fill);
  // Every cell of the line not yet open, revealed in order; each is told to
  // the listener (when there is one) with its result.
  void fStroke(int startRow, int startColumn, int endRow, int endColumn, bool fill,
               const std::function<void(PZ_CELL& cell, int result)>& onReveal = nullptr);

  // A filled cell neither opened nor blocked, drawn from the source (the
  // first of them without one); null when there is none.
  PZ_CELL* fPickHintTarget(MRV::MC_RANDOM* random) const;
  // The first filled cell not opened, blocked or not, made a bonus cell:
  // (row, column), or (-1, -1) when every filled cell is open.
  std::pair<int, int> fTakeFirstUnresolved();
  // Revealed filled cells over filled cells; at 1 the board is solved.
  float fGetProgress() const;
  std::size_t fGetRevealedCount() const { return revealedFilled.size(); }
  std::size_t fGetFilledCount() const { return filled.size(); }
  int fGetMistakes() const { return mistakes; }
  void fSetAllBlocked(bool blocked);

  PZ_NUMBERCROSS& fGetClues() { return clues; }
  const PZ_NUMBERCROSS& fGetClues() const { return clues; }

 private:
  static bool fIsSolution(int type);
  static int fDrawIndex(MRV::MC_RANDOM* random, int count);

  MT_MAKE_CELL makeCell;
  int width = 0;
  int height = 0;
  std::vector<std::unique_ptr<PZ_CELL>> owned;
  std::vector<PZ_CELL*> cells;
  std::vector<PZ_CELL*> filled;
  std::vector<PZ_CELL*> revealedFilled;
  int mistakes = 0;
  PZ_NUMBERCROSS clues;
};

}  // namespace game
