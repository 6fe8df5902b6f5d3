/*
 * Holds the grid's cells and applies reveals to them. fLoad validates the solutions and makes each
 * cell through the maker. It keeps ownership in owned and plain pointers in cells (row-major) and
 * filled, then builds the clue numbers over cells. A failed load leaves the puzzle empty. fReveal
 * is where the revealed order, the mistake count and the clue crossings are updated after a cell
 * opens.
 */
#include "game/play/core/PZ_PUZZLE.h"

#include <cstdlib>

#include "engine/core/MC_RANDOM.h"

namespace game {

PZ_PUZZLE::PZ_PUZZLE(MT_MAKE_CELL maker) : makeCell(std::move(maker)) {
  if (!makeCell) {
    makeCell = [](int solution, int row, int column) {
      return std::make_unique<PZ_CELL>(solution, row, column);
    };
  }
}

bool PZ_PUZZLE::fIsSolution(int type) {
  return type == PZ_CELL::FILLED || type == PZ_CELL::EMPTY || type == PZ_CELL::GIVEN;
}

bool PZ_PUZZLE::fLoad(int gridWidth, int gridHeight, const std::vector<int>& solutions) {
  // Cleared first, so a failed load leaves no cells from a previous level.
  fClear();
  if (gridWidth < 1 || gridHeight < 1) return false;
  if (solutions.size() != static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight))
    return false;
  // Every solution is checked before any cell is made, so one bad value builds nothing.
  for (const int type : solutions)
    if (!fIsSolution(type)) return false;
  width = gridWidth;
  height = gridHeight;
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    // Row-major: with width 4, index 6 is row 1, column 2.
    const int row = static_cast<int>(i / static_cast<std::size_t>(width));
    const int column = static_cast<int>(i % static_cast<std::size_t>(width));
    owned.push_back(makeCell(solutions[i], row, column));
    cells.push_back(owned.back().get());
    if (cells.back()->fIsFilled()) filled.push_back(cells.back());
  }
  if (filled.empty()) {
    fClear();
    return false;
  }
  // The clues hold a pointer to this member vector and read the cells as they change.
  clues.fBuild(&cells, width, height);
  return true;
}

// Distinct filled cells: each draw picks among the cells still left.
bool PZ_PUZZLE::fPlaceBonuses(std::uint32_t count, MRV::MC_RANDOM* random) {
  // Checked before any draw, so a failure places nothing. Erasing each drawn cell from the
  // candidates keeps the picks distinct.
  if (count > filled.size()) return false;
  std::vector<PZ_CELL*> candidates = filled;
  for (std::uint32_t i = 0; i < count; ++i) {
    const int index = fDrawIndex(random, static_cast<int>(candidates.size()));
    candidates[static_cast<std::size_t>(index)]->fSetBonus(true);
    candidates.erase(candidates.begin() + index);
  }
  return true;
}

int PZ_PUZZLE::fDrawIndex(MRV::MC_RANDOM* random, int count) {
  // Without a source the first candidate is taken; a drawn index is used as it comes.
  return random != nullptr ? random->fGetInt(0, count) : 0;
}

void PZ_PUZZLE::fClear() {
  clues.fClear();
  cells.clear();
  filled.clear();
  revealedFilled.clear();
  owned.clear();
  mistakes = 0;
  width = 0;
  height = 0;
}

PZ_CELL* PZ_PUZZLE::fGetCell(int row, int column) const {
  if (row < 0 || column < 0 || row >= height || column >= width) return nullptr;
  return cells[static_cast<std::size_t>(column) +
               static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
}

std::vector<PZ_CELL*> PZ_PUZZLE::fGetLine(int startRow, int startColumn, int endRow, int endColumn) const {
  std::vector<PZ_CELL*> line;
  const int dr = endRow - startRow;
  const int dc = endColumn - startColumn;
  // From (2,3) to (5,4) the rows differ by 3 and the columns by 1, so the line runs down column 3:
  // (2,3), (3,3), (4,3), (5,3).
  const bool alongColumn = std::abs(dr) > std::abs(dc);
  const int steps = alongColumn ? std::abs(dr) : std::abs(dc);
  const int direction = (alongColumn ? dr : dc) < 0 ? -1 : 1;
  for (int k = 0; k <= steps; ++k) {
    PZ_CELL* cell = alongColumn ? fGetCell(startRow + k * direction, startColumn)
                                : fGetCell(startRow, startColumn + k * direction);
    if (cell) line.push_back(cell);
  }
  return line;
}

// A cross-tool mistake on a filled cell reveals it too, and counts.
int PZ_PUZZLE::fReveal(PZ_CELL& cell, bool fill) {
  const int result = cell.fReveal(fill);
  // An already open cell changes no count and leaves the clues alone.
  if (result == 0) return 0;
  if (cell.fIsFilled()) revealedFilled.push_back(&cell);
  if (result == 2) ++mistakes;
  clues.fUpdate(cell.fGetRow(), cell.fGetColumn());
  return result;
}

void PZ_PUZZLE::fStroke(int startRow, int startColumn, int endRow, int endColumn, bool fill,
                        const std::function<void(PZ_CELL& cell, int result)>& onReveal) {
  for (PZ_CELL* cell : fGetLine(startRow, startColumn, endRow, endColumn)) {
    // Open cells are skipped, so the listener only ever receives 1 or 2.
    if (cell->fIsOpened()) continue;
    const int result = fReveal(*cell, fill);
    if (onReveal) onReveal(*cell, result);
  }
}

PZ_CELL* PZ_PUZZLE::fPickHintTarget(MRV::MC_RANDOM* random) const {
  std::vector<PZ_CELL*> candidates;
  for (PZ_CELL* cell : filled)
    if (!cell->fIsOpened() && !cell->fIsBlocked()) candidates.push_back(cell);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(fDrawIndex(random, static_cast<int>(candidates.size())))];
}

std::pair<int, int> PZ_PUZZLE::fTakeFirstUnresolved() {
  for (PZ_CELL* cell : filled)
    if (!cell->fIsOpened()) {
      cell->fSetBonus(true);
      return {cell->fGetRow(), cell->fGetColumn()};
    }
  return {-1, -1};
}

float PZ_PUZZLE::fGetProgress() const {
  // After a successful load, filled holds at least one cell, so the divisor is at least 1.
  return static_cast<float>(static_cast<unsigned>(revealedFilled.size())) /
         static_cast<float>(static_cast<unsigned>(filled.size()));
}

void PZ_PUZZLE::fSetAllBlocked(bool blocked) {
  for (PZ_CELL* cell : cells) cell->fSetBlocked(blocked);
}

}  // namespace game
