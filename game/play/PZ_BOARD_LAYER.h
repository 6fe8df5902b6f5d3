#pragma once

#include <cstdint>
#include <functional>

#include "engine/objects/G_KEPT_LAYER.h"

namespace game {

class PZ_NUMBERCROSS;

// The board's still parts (the pack's background, the block tiles, the clue
// rulers and their ticks and the clue numbers), drawn first in a
// frame and kept as a layer (a copy of the screen's pixels), then shown from
// it, one copy a frame, until they change: a level is loaded or shown again,
// a clue is crossed or uncrossed, or the device was reset. None of what the
// scene draws after them (highlight, cells, selection, frame, controls) overlaps
// them, so the picture is the one of drawing them in place. Owned by the scene.
class PZ_BOARD_LAYER {
 public:
  // Shows the still parts from the layer, or draws them with `drawStill` and
  // keeps the layer when they changed (straight, when no layer can be made).
  void fDraw(PZ_NUMBERCROSS& clues, const std::function<void()>& drawStill);
  // The next frame draws the layer again.
  void fInvalidate() { mLayer.fInvalidate(); }
  // Frees the layer's picture (the board is hidden); the next frame makes it again.
  void fRelease() { mLayer.fRelease(); }

 private:
  // Changes whenever what the clue numbers show changes; a crossing still
  // to start (started when its number is drawn) never matches.
  static uint64_t fClueState(PZ_NUMBERCROSS& clues, bool& pending);

  MRV_GF::G_KEPT_LAYER mLayer;
};

}  // namespace game
