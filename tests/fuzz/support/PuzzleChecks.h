#pragma once

// The promises of the puzzle's rules that the level fuzz targets check after
// every stroke: header-only, so the target of the rules alone links nothing
// but the puzzle core.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/play/core/PZ_CLUE_ITEM.h"
#include "game/play/core/PZ_PUZZLE.h"

namespace fuzzcheck {

// A level target's input: the level file up to the first zero byte, the
// strokes after it (none when there is no zero byte).
struct sLevelInput {
  std::size_t levelSize;
  const std::uint8_t* strokes;
  std::size_t strokeSize;
};

inline sLevelInput fSplitInput(const std::uint8_t* data, std::size_t size) {
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  if (end == nullptr) return {size, data, 0};
  const std::size_t levelSize = static_cast<std::size_t>(end - data);
  return {levelSize, end + 1, size - levelSize - 1};
}

// A coordinate a little around the board: strokes may start or end off it.
inline int fCoordinate(std::uint8_t byte, int size) { return static_cast<int>(byte % (size + 4)) - 2; }

// Plays strokes of five bytes each (start row, start column, end row, end
// column, tool) on a board of rows x columns (the puzzle itself or the field
// that shows it); after each one `after` runs the checks.
template <class BOARD, class AFTER>
void fPlayStrokes(BOARD& board, int rows, int columns, const std::uint8_t* strokes, std::size_t size,
                  AFTER after) {
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    const std::uint8_t* s = strokes + i;
    board.fStroke(fCoordinate(s[0], rows), fCoordinate(s[1], columns), fCoordinate(s[2], rows),
                  fCoordinate(s[3], columns), (s[4] & 1) != 0);
    if (s[4] & 2) board.fSetAllBlocked((s[4] & 4) != 0);
    after();
  }
}

// No clue number is crossed before every cell of its run is revealed.
inline void fCheckClues(game::PZ_PUZZLE& puzzle) {
  for (const auto* lines : {&puzzle.fGetClues().fGetRows(), &puzzle.fGetClues().fGetColumns()})
    for (const auto& line : *lines)
      for (const game::PZ_CLUE_ITEM* item : line) {
        if (!item->crossed || item->length == 0) continue;
        for (int r = item->firstRow; r <= item->lastRow; ++r)
          for (int c = item->firstColumn; c <= item->lastColumn; ++c)
            if (!puzzle.fGetCell(r, c)->fIsOpened()) std::abort();
      }
}

// Progress stays within 0..1; a hint target is a filled cell still to open.
inline void fCheckProgressAndHint(const game::PZ_PUZZLE& puzzle, const game::PZ_CELL* hint) {
  const float progress = puzzle.fGetProgress();
  if (progress < 0.0f || progress > 1.0f) std::abort();
  if (hint && (hint->fIsOpened() || hint->fIsBlocked() || !hint->fIsFilled())) std::abort();
}

}  // namespace fuzzcheck
