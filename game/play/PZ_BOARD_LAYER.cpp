#include "game/play/PZ_BOARD_LAYER.h"

#include "engine/render/MC_RENDERER.h"
#include "game/play/PZ_NUMBERCROSS.h"

namespace game {

PZ_BOARD_LAYER::~PZ_BOARD_LAYER() { fRelease(); }

void PZ_BOARD_LAYER::fRelease() {
  if (mLayer != nullptr && MRV::mcRENDERER != nullptr) MRV::mcRENDERER->fFreeRenderTarget(mLayer);
  mLayer = nullptr;
  mValid = false;
}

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
  MRV::MC_RENDERER* renderer = MRV::mcRENDERER;
  if (renderer == nullptr) return;
  if (mLayer == nullptr) {
    mLayer = renderer->fCreateLayer();
    mValid = false;
  }
  bool pending = false;
  const uint64_t state = fClueState(clues, pending);
  if (!mValid || pending || state != mClues || mResets != renderer->fGetResetCount()) {
    // The still parts are first on the screen: what they leave there is kept.
    drawStill();
    const bool kept = mLayer != nullptr && renderer->fKeepLayer(mLayer) == 1;
    // A number whose crossing starts in this drawing is still printed
    // uncrossed this once: the next frame draws the layer again.
    mValid = kept && !pending;
    mClues = state;
    mResets = renderer->fGetResetCount();
  } else if (renderer->fShowLayer(mLayer) != 1) {
    mValid = false;
    drawStill();
  }
}

}  // namespace game
