#include "game/play/PZ_BOARD_LAYER.h"

#include "game/play/core/PZ_NUMBERCROSS.h"

namespace game {

uint64_t PZ_BOARD_LAYER::fClueState(PZ_NUMBERCROSS& clues, bool& pending) {
  uint64_t state = 0;
  uint64_t index = 0;
  pending = false;
  for (const auto* lines : {&clues.fGetRows(), &clues.fGetColumns()}) {
    for (const PZ_NUMBERCROSS::LINE& line : *lines) {
      for (const PZ_CLUE_ITEM* item : line) {
        ++index;
        pending = pending || item->pending;
        // Each crossed number adds its own position's weight, so crossing
        // one and uncrossing another still changes the state.
        if (item->shownCrossed) state += index * 2654435761u;
      }
    }
  }
  return state ^ index;
}

void PZ_BOARD_LAYER::fDraw(PZ_NUMBERCROSS& clues, const std::function<void()>& drawStill) {
  bool pending = false;
  const uint64_t state = fClueState(clues, pending);
  // A number whose crossing starts in this drawing is still printed
  // uncrossed this once: that frame draws them and keeps nothing.
  mLayer.fDraw(pending ? ~state : state, !pending, drawStill);
}

}  // namespace game
