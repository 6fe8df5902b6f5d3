#pragma once

// The promises of the puzzle's rules that the level fuzz targets check after
// every stroke: header-only, so the target of the rules alone links nothing
// but the puzzle core.

#include <cstdint>
#include <cstdlib>

#include "game/play/core/PZ_CLUE_ITEM.h"
#include "game/play/core/PZ_PUZZLE.h"

namespace fuzzcheck {

// A coordinate a little around the board: strokes may start or end off it.
inline int fCoordinate(std::uint8_t byte, int size) { return static_cast<int>(byte % (size + 4)) - 2; }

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
