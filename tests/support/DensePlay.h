#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "game/play/PZ_ELEMENT.h"

// Dense play of a square board by a player who knows its picture, frame by
// frame: each run of the picture's cells along a row is one stroke, pressed
// on its first cell (the frame after the pointer came there), dragged on
// over the next cell every `dragFrames` frames
// (the cells of the stroke numbered as it grows) and released on its last;
// then the pointer crosses other cells for `gapFrames` frames; until the
// given share of the picture is filled. Lines finish and strike their clue
// numbers, hints are earned and bonus coins fly, many at once. The
// benchmarks and the tests play it alike.
namespace denseplay {

enum class eButton { None, Press, Release };

// One frame's input: the pointer over the cell, and the button pressed or
// released there.
struct sInput {
  const game::PZ_ELEMENT* cell;
  eButton button;
};

struct sPattern {
  int dragFrames = 2;
  int gapFrames = 4;
  // Of every this many cells of the picture, `filledShare` are filled.
  size_t filledShare = 3;
  size_t ofCells = 4;
};

// Input still in SDL's queue: the game has not taken the last frame's yet.
inline bool fInputPending() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// `cells` row by row, `side` cells a row.
inline std::vector<sInput> fPlan(const std::vector<game::PZ_ELEMENT*>& cells, size_t side,
                                 const sPattern& pattern = {}) {
  std::vector<sInput> plan;
  if (side == 0 || cells.size() != side * side) return plan;
  size_t picture = 0;
  for (const game::PZ_ELEMENT* cell : cells) picture += cell->fIsFilled() ? 1 : 0;
  const size_t fills = picture * pattern.filledShare / pattern.ofCells;
  size_t filled = 0;
  for (size_t row = 0; row < side && filled < fills; ++row)
    for (size_t column = 0; column < side && filled < fills; ++column) {
      const size_t first = row * side + column;
      if (!cells[first]->fIsFilled()) continue;
      size_t last = first;
      while (column + 1 < side && cells[last + 1]->fIsFilled()) {
        ++last;
        ++column;
      }
      plan.push_back({cells[first], eButton::None});
      plan.push_back({cells[first], eButton::Press});
      for (size_t cell = first + 1; cell <= last; ++cell)
        for (int wait = 0; wait < pattern.dragFrames; ++wait) plan.push_back({cells[cell], eButton::None});
      plan.push_back({cells[last], eButton::Release});
      for (int gap = 0; gap < pattern.gapFrames; ++gap)
        plan.push_back({cells[(plan.size() * 7) % cells.size()], eButton::None});
      filled += last - first + 1;
    }
  return plan;
}

}  // namespace denseplay
