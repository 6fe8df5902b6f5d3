#pragma once

// Puzzles made straight from a picture (X filled, . empty, G given), row by
// row: the puzzle's own cells for the clue model alone, and a whole puzzle
// for the board's rules.

#include <memory>
#include <string>
#include <vector>

#include "game/play/core/PZ_CELL.h"
#include "game/play/core/PZ_PUZZLE.h"

namespace play_test {

inline int fSolution(char mark) {
  return mark == 'X' ? game::PZ_CELL::FILLED : mark == 'G' ? game::PZ_CELL::GIVEN : game::PZ_CELL::EMPTY;
}

// The solutions of a picture, row by row.
inline std::vector<int> fSolutions(const std::vector<std::string>& picture) {
  std::vector<int> solutions;
  for (const std::string& row : picture)
    for (char mark : row) solutions.push_back(fSolution(mark));
  return solutions;
}

class PictureCells {
 public:
  explicit PictureCells(const std::vector<std::string>& picture)
      : width(picture.empty() ? 0 : static_cast<int>(picture.front().size())),
        height(static_cast<int>(picture.size())) {
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        owned.push_back(std::make_unique<game::PZ_CELL>(
            fSolution(picture[static_cast<size_t>(r)][static_cast<size_t>(c)]), r, c));
        cells.push_back(owned.back().get());
      }
  }

  game::PZ_CELL* fAt(int row, int column) const { return cells[static_cast<size_t>(column + row * width)]; }
  // Reveals the cell as what it is.
  void fOpen(int row, int column) const {
    game::PZ_CELL* cell = fAt(row, column);
    cell->fReveal(cell->fIsFilled());
  }

  const int width;
  const int height;
  std::vector<game::PZ_CELL*> cells;

 private:
  std::vector<std::unique_ptr<game::PZ_CELL>> owned;
};

// A puzzle loaded from a picture.
struct PicturePuzzle {
  explicit PicturePuzzle(const std::vector<std::string>& picture) {
    const int width = picture.empty() ? 0 : static_cast<int>(picture.front().size());
    loaded = puzzle.fLoad(width, static_cast<int>(picture.size()), fSolutions(picture));
  }
  game::PZ_CELL* fAt(int row, int column) const { return puzzle.fGetCell(row, column); }
  // "row,column" of every cell given, in order.
  static std::vector<std::string> fPlaces(const std::vector<game::PZ_CELL*>& cells) {
    std::vector<std::string> places;
    for (const game::PZ_CELL* cell : cells)
      places.push_back(std::to_string(cell->fGetRow()) + "," + std::to_string(cell->fGetColumn()));
    return places;
  }

  game::PZ_PUZZLE puzzle;
  bool loaded = false;
};

}  // namespace play_test
