/*
 * Shows a progress fraction as one cell of a sprite-sheet grid. The constructor sizes the owned
 * sprite to one cell and centres it. Each refresh picks the cell from the fraction, then applies
 * the filled rule with the filled delegate and the armed flag. Drawing and sizing go straight to
 * the sprite.
 */
#include "engine/gui/MC_GUI_ANIMATION_BAR.h"

#include <algorithm>

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

// Grids come from layout files: a sheet without columns, rows or frames is
// read as a single cell rather than dividing by zero.
MC_GUI_ANIMATION_BAR::MC_GUI_ANIMATION_BAR(int id, MC_TEXTURE* texture, int columns, int rows, int frames)
    : MC_BASEPROGRESS(id),
      mColumns(std::max(columns, 1)),
      mRows(std::max(rows, 1)),
      mLastFrame(std::max(frames - 1, 0)) {
  mSprite.reset(fGuiNewSprite(texture, mTransform));
  // The cell size is the sheet size divided by the grid, then truncated: a 300×100 sheet in 4
  // columns and 2 rows gives 75×50.
  mWidth = static_cast<int>(mSprite->fGetWidth() / static_cast<float>(mColumns));
  mHeight = static_cast<int>(mSprite->fGetHeight() / static_cast<float>(mRows));
  mSprite->fSetSize(static_cast<float>(mWidth), static_cast<float>(mHeight));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fShowCell(0);
}

MC_GUI_ANIMATION_BAR::~MC_GUI_ANIMATION_BAR() { delete mFilledDelegate; }

void MC_GUI_ANIMATION_BAR::fShowCell(int cell) {
  mCell = cell;
  mSprite->fSetGridFrame(mColumns, mRows, cell, false);
}

void MC_GUI_ANIMATION_BAR::fSetRotation(float angle) { mTransform->rotation.z = angle; }

// This returns the whole-pixel cell size kept in mWidth and mHeight, while fGetWidth and
// fGetHeight ask the sprite.
MS_VECTOR2 MC_GUI_ANIMATION_BAR::fGetSize() const {
  return MS_VECTOR2(static_cast<float>(mWidth), static_cast<float>(mHeight));
}

void MC_GUI_ANIMATION_BAR::fRefresh() {
  // The cell is the last frame times the fraction, truncated. With 10 frames (last frame 9), a
  // fraction of 0.55 gives 4.95, so cell 4 is shown; cell 9 appears only at a fraction of 1.
  fShowCell(static_cast<int>(static_cast<float>(mLastFrame) * mFraction));
  fApplyFilledRule(mFilledDelegate, mArmed);
}

void MC_GUI_ANIMATION_BAR::fDraw() { mSprite->fDrawWorld(); }

void MC_GUI_ANIMATION_BAR::fSetSize(int width, int height) {
  mWidth = width;
  mHeight = height;
  mSprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
  mSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

float MC_GUI_ANIMATION_BAR::fGetWidth() const { return mSprite->fGetWidth(); }

float MC_GUI_ANIMATION_BAR::fGetHeight() const { return mSprite->fGetHeight(); }

}  // namespace MRV
