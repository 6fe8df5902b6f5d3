// The gameplay scene's input: the pointer over the board, strokes, the
// correct cells with their coins and earned hints, the hint, the selection's
// pictures and the shop's events during a level.
#include "game/play/PZ_GAMEPLAY.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_FONT.h"
#include "engine/gui/MS_FONT_ANCHOR.h"
#include "engine/platform/MC_INPUT.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PlayerValueKeys.h"
#include "game/play/cSceneHost.h"

namespace game {

// ---- pointer and strokes ----

int PZ_GAMEPLAY::fPointerMove() {
  if (!mLoaded || mPaused) return -1;
  controls.fPointerMove();
  if (MRV::gMousePosition == nullptr) return -1;
  const int x = MRV::gMousePosition->x;
  const int y = MRV::gMousePosition->y;
  const auto left = static_cast<int>(board.cellOrigin.x);
  const auto top = static_cast<int>(board.cellOrigin.y);
  if (left <= x && x <= left + board.extent.x && top <= y && y <= top + board.extent.y) {
    pointerOverBoard = true;
    fUpdateHoverCell(x - left, y - top);
    return -1;
  }
  pointerOverBoard = false;
  if (!dragging) {
    hoverRow = hoverColumn = -1;
    ambient.fHideHighlight();
  }
  return -1;
}

// The cell along one axis under an offset from the first cell's edge,
// following the cells as drawn: every block is followed by a gap of -shift
// pixels. An offset in a gap picks the block's last cell, the nearest one.
int PZ_GAMEPLAY::fCellAlong(float offset, float cellSize, int shift, int block) {
  if (cellSize <= 0.0f || block < 1) return 0;
  const float blockSpan = static_cast<float>(block) * cellSize - static_cast<float>(shift);
  const int blockIndex = blockSpan > 0.0f ? static_cast<int>(offset / blockSpan) : 0;
  const float inBlock = offset - static_cast<float>(blockIndex) * (blockSpan > 0.0f ? blockSpan : 0.0f);
  const int cell = std::min(static_cast<int>(inBlock / cellSize), block - 1);
  return blockIndex * block + cell;
}

void PZ_GAMEPLAY::fUpdateHoverCell(int x, int y) {
  const int oldRow = hoverRow;
  const int oldColumn = hoverColumn;
  hoverRow = fCellAlong(static_cast<float>(y), board.elSize.y, board.shiftBlock.y, board.block.y);
  hoverColumn = fCellAlong(static_cast<float>(x), board.elSize.x, board.shiftBlock.x, board.block.x);
  hoverRow = std::min(hoverRow, board.grid.y - 1);
  hoverColumn = std::min(hoverColumn, board.grid.x - 1);
  if (dragging) {
    // The stroke stays on its start row or column: the longer way wins, a
    // tie goes along the row.
    if (std::abs(hoverRow - startRow) > std::abs(hoverColumn - startColumn)) {
      hoverColumn = startColumn;
    } else {
      hoverRow = startRow;
    }
  }
  if (hoverRow != oldRow || hoverColumn != oldColumn) fOnHoverChanged();
}

void PZ_GAMEPLAY::fOnHoverChanged() {
  if (!pointerOverBoard) return;
  fUpdateSelection();
  if (const PZ_ELEMENT* cell = field.fGetCell(hoverRow, hoverColumn)) {
    ambient.fShowHighlight();
    ambient.fSetHighlight(cell->fGetX(), cell->fGetY());
  }
}

void PZ_GAMEPLAY::fUpdateSelection() {
  selection.clear();
  if (dragging) selection = field.fGetLineCells(startRow, startColumn, hoverRow, hoverColumn);
}

// An ended level takes no strokes, whatever left its input open; its controls
// (the pause button) still answer. A press while a stroke is held begins
// nothing: the held stroke keeps its tool, start and marks, and only the
// release of its own button applies it.
int PZ_GAMEPLAY::fButtonDown(int button) {
  if (!mLoaded || mPaused || inputLocked) return 0;
  controls.fButtonDown(button);
  if (finished || !pointerOverBoard || fIsStrokeHeld()) return 0;
  const PZ_ELEMENT* cell = field.fGetCell(hoverRow, hoverColumn);
  if (cell == nullptr) return -1;
  if (cell->fHitTest(button) != MRV::RC_HANDLED) return 0;
  const int switchTool = controls.fIsFillTool() ? 1 : 0;
  tool = button == 1 ? switchTool : 1 - switchTool;
  dragging = true;
  strokeButton = button;
  startRow = hoverRow;
  startColumn = hoverColumn;
  controls.fArmResetButton();
  return MRV::RC_HANDLED;
}

// A stroke is applied only by the release of the button that began it: the
// other button's click (on the hint button, say) leaves it held. Whatever
// locks or covers the board ends a held stroke before, so no release the
// board ignores is left to a later one.
int PZ_GAMEPLAY::fButtonUp(int button) {
  if (!mLoaded || mPaused || inputLocked) return 0;
  controls.fButtonUp(button);
  if (finished) {
    // A stroke held while the level ended is not applied.
    fResetSelection();
    return 0;
  }
  if (startRow == -1 || startColumn == -1 || button != strokeButton) return 0;
  const int row = startRow;
  const int column = startColumn;
  dragging = false;
  startRow = startColumn = -1;
  fUpdateSelection();
  controls.fDisarmResetButton();
  field.fStroke(row, column, hoverRow, hoverColumn, tool == 1);
  return 0;
}

// The stroke's marks go, and the highlight no longer keeps to the stroke's
// line: it follows the pointer, none when it is off the board.
void PZ_GAMEPLAY::fEndHeldStroke() {
  if (!fIsStrokeHeld()) return;
  fResetSelection();
  fPointerMove();
}

// The board takes no press or release while locked: a stroke held now ends
// unapplied, its marks with it.
void PZ_GAMEPLAY::fLockInput() {
  inputLocked = true;
  fEndHeldStroke();
}

void PZ_GAMEPLAY::fResetSelection() {
  selection.clear();
  dragging = false;
  startRow = startColumn = hoverRow = hoverColumn = -1;
  controls.fDisarmResetButton();
}

// ---- correct cells, bonuses and earned hints ----

void PZ_GAMEPLAY::fOnCellOpened(PZ_ELEMENT* cell) {
  if (!cell->fIsFilled()) return;
  fEarn(currencyPerCell);
  if (cell->fIsBonus()) fLaunchBonus(cell);
  fGrantEarnedHint();
}

void PZ_GAMEPLAY::fLaunchBonus(PZ_ELEMENT* cell) { bonusFlights.fLaunch(*cell, effects); }

void PZ_GAMEPLAY::fEarn(int amount) {
  result.earned += amount;
  ambient.fAddCurrency(amount);
}

// A coin paid ahead at the win is already in the earnings: it only moves the
// counter as it lands.
void PZ_GAMEPLAY::fOnBonusLanded(void* scene, int amount, bool paidAhead) {
  auto* self = static_cast<PZ_GAMEPLAY*>(scene);
  if (paidAhead) {
    self->ambient.fAddCurrency(amount);
  } else {
    self->fEarn(amount);
  }
}

// Hints are earned at the fractions 1/(maxHints+1), 2/(maxHints+1) ... of the
// filled cells, counted exactly so a fraction equal to a threshold grants
// nothing: revealed / filled > (granted + 1) / (maxHints + 1).
void PZ_GAMEPLAY::fGrantEarnedHint() {
  if (static_cast<unsigned>(result.hintsAvailable) >= maxHints) return;
  const double progress =
      static_cast<double>(field.fGetRevealedCount()) / static_cast<double>(field.fGetFilledCount());
  const double threshold = (result.hintsGranted + 1) * (1.0 / (static_cast<double>(maxHints) + 1.0));
  if (!(progress > threshold)) return;
  result.hintsGranted += 1;
  result.hintsAvailable += 1;
  fTellHintCount();
}

// ---- hints ----

// The button slides away before it asks: a level that has ended meanwhile
// gets no hint, and keeps it uncounted.
void PZ_GAMEPLAY::fUseHint() {
  PZ_ELEMENT* target = finished ? nullptr : field.fGetHintTarget();
  if (target == nullptr) {
    // Nothing left to hint: the button that slid away comes back.
    fTellHintCount();
    return;
  }
  fLockInput();
  hintFlight.fLaunch(target, effects, this, &PZ_GAMEPLAY::fOnHintArrived);
  if (result.hintsAvailable != 0) {
    result.hintsAvailable -= 1;
    result.hintsUsed += 1;
  }
  fTellHintCount();
}

// A level that ended while the hint flew stays as it ended: its board stays
// locked and the hint opens nothing.
void PZ_GAMEPLAY::fOnHintArrived(void* user, PZ_ELEMENT* cell) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  scene->hintFlight.fLand();
  if (scene->finished) return;
  scene->inputLocked = false;
  scene->field.fStroke(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
  scene->host.fOnHintUsed();
}

void PZ_GAMEPLAY::fDrawEffects() {
  hintFlight.fDraw();
  bonusFlights.fDraw();
}

void PZ_GAMEPLAY::fOnEvent(const std::string& event, const std::string& id) {
  if (!mLoaded || event != "buy") return;
  if (id == KEY_REFILL_HINT) {
    result.hintsAvailable += host.fGetPlayerItem(KEY_START_HINT);
    fTellHintCount();
  } else if (id == KEY_ERRORS) {
    fSetAllowedMistakes(host.fGetPlayerItem(KEY_ERRORS));
  }
}

// ---- selection pictures ----

// The fill tool's picture for a fill, the cross tool's for a cross, drawn at
// the cell's centre; with the highlight's font each cell of a dragged stroke
// is numbered from 1, and the hovered cell shows the stroke's length.
void PZ_GAMEPLAY::fDrawSelection() {
  if (highlightFont != nullptr) {
    highlightFont->fSetSpriteHotSpot(MRV::HS_MID);
    highlightFont->fSetColor(ambient.fGetHighlight().fontColor.fToARGB());
  }
  const int count = static_cast<int>(selection.size());
  for (int i = 0; i + 1 < count; ++i) fDrawSelectionMark(selection[static_cast<size_t>(i)], tool == 1, i + 1);
  const PZ_ELEMENT* hovered = field.fGetCell(hoverRow, hoverColumn);
  if (hovered == nullptr) return;
  fDrawSelectionMark(hovered, fMarksFill(), selection.empty() ? 0 : count);
}

bool PZ_GAMEPLAY::fMarksFill() const { return fIsStrokeHeld() ? tool == 1 : controls.fIsFillTool(); }

void PZ_GAMEPLAY::fDrawSelectionMark(const PZ_ELEMENT* cell, bool fill, int number) {
  const MRV::MS_VECTOR2 centre = cell->fGetCenter();
  (fill ? board.selectionYes : board.selectionNo).fDrawAt(centre.x, centre.y, 0.0f, 1.0f, 1.0f);
  if (highlightFont == nullptr || number == 0) return;
  const MRV::MS_POINT2I& shift = ambient.fGetHighlight().shift;
  // The font is shared: the number is centred on its cell here (one digit or
  // two alike), whatever anchor another screen left on it.
  const MRV::MS_FONT_ANCHOR anchor(*highlightFont, MRV::HS_MID);
  highlightFont->fPrintW(static_cast<int>(centre.x + static_cast<float>(shift.x)),
                         static_cast<int>(centre.y + static_cast<float>(shift.y)), L"%i", number);
}

}  // namespace game
