/*
 * Sets a cell's starting view and settles a reveal: the cell opens to its solution and records
 * whether the tool matched it.
 */
#include "game/play/core/PZ_CELL.h"

namespace game {

PZ_CELL::PZ_CELL(int cellSolution, int cellRow, int cellColumn)
    : row(cellRow),
      column(cellColumn),
      solution(cellSolution),
      shown(cellSolution == GIVEN ? GIVEN : HIDDEN) {}

int PZ_CELL::fReveal(bool fill) {
  if (shown == solution || solution == GIVEN) return 0;
  shown = solution;
  // The fill tool is right only on FILLED, the cross tool only on EMPTY.
  const bool correct = (fill ? FILLED : EMPTY) == solution;
  mistake = !correct;
  return correct ? 1 : 2;
}

}  // namespace game
