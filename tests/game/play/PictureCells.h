#pragma once

// Cells made straight from a picture (X filled, . empty, G given), row by
// row, for the rules that need no board: the clue model and its crossings.

#include <memory>
#include <string>
#include <vector>

#include "game/play/PZ_ELEMENT.h"

namespace play_test {

class PictureCells {
 public:
  explicit PictureCells(const std::vector<std::string>& picture)
      : width(picture.empty() ? 0 : static_cast<int>(picture.front().size())),
        height(static_cast<int>(picture.size())) {
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        const char mark = picture[static_cast<size_t>(r)][static_cast<size_t>(c)];
        const int solution = mark == 'X'   ? game::PZ_ELEMENT::FILLED
                             : mark == 'G' ? game::PZ_ELEMENT::GIVEN
                                           : game::PZ_ELEMENT::EMPTY;
        owned.push_back(std::make_unique<game::PZ_ELEMENT>(solution, r, c));
        cells.push_back(owned.back().get());
      }
  }

  game::PZ_ELEMENT* fAt(int row, int column) const {
    return cells[static_cast<size_t>(column + row * width)];
  }
  // Reveals the cell as what it is.
  void fOpen(int row, int column) const {
    game::PZ_ELEMENT* cell = fAt(row, column);
    if (cell->fIsFilled())
      cell->fOpenAsFilled(0);
    else
      cell->fOpenAsEmpty(0);
  }

  const int width;
  const int height;
  std::vector<game::PZ_ELEMENT*> cells;

 private:
  std::vector<std::unique_ptr<game::PZ_ELEMENT>> owned;
};

}  // namespace play_test
