/*
 * Reads the board decorations from the ambient file and passes the scene's calls on to them. fLoad
 * opens the file and hands its root to fRead. fRead keeps the board's settings and reads the
 * border, rulers, highlight, mistake panel and currency counter in that order, stopping at the
 * first failure. Resource loading, drawing and state changes each forward to the parts concerned.
 */
#include "game/play/PZ_BOARD_AMBIENT.h"

#include <pugixml.hpp>

#include "engine/resources/MC_BORROWED_XML.h"
#include "game/play/PZ_BOARD_SETTINGS.h"

namespace game {

namespace {

// The row ruler stands on the board's bottom-left corner, turned to run up.
constexpr float kUpward = -1.5707964f;

}  // namespace

PZ_BOARD_AMBIENT::PZ_BOARD_AMBIENT(const MRV_GF::G_FONT_LIBRARY* fonts) : fontLibrary(fonts) {}

bool PZ_BOARD_AMBIENT::fLoad(PZ_BOARD_SETTINGS* board) {
  if (!board) return false;
  const MRV::MC_BORROWED_XML document(AMBIENT_FILE);
  return document && fRead(board, document.fRoot());
}

bool PZ_BOARD_AMBIENT::fRead(PZ_BOARD_SETTINGS* board, const pugi::xml_node& root) {
  // A null board is also stored, which clears the old pointer.
  settings = board;
  if (!settings) return false;
  if (!border.fLoad(settings, root.child("border")) || !fLoadRulers(root)) return false;
  if (!highlight.fLoad(root.child("highlight"), fontLibrary)) return false;
  // The highlight takes the board's geometry only after its look has been read.
  highlight.fSetBoard(*settings);
  return mistakes.fLoad(root.child("error_panel"), AMBIENT_FILE) &&
         currency.fLoad(root.child("sunime"), AMBIENT_FILE, fontLibrary);
}

bool PZ_BOARD_AMBIENT::fLoadRulers(const pugi::xml_node& root) {
  const PZ_BOARD_SETTINGS& board = *settings;
  // Rows take the vertical numbers and columns the horizontal ones. Each ruler gets the gap
  // between blocks, the cell size in whole pixels, the line count and the lines per block.
  if (!rowRuler.fLoad(root.child("left_ear"), board.shiftBlock.y, PZ_BOARD_SETTINGS::fToPixel(board.elSize.y),
                      board.grid.y, board.block.y) ||
      !columnRuler.fLoad(root.child("up_ear"), board.shiftBlock.x,
                         PZ_BOARD_SETTINGS::fToPixel(board.elSize.x), board.grid.x, board.block.x))
    return false;
  // The column ruler runs right along the top edge from the board's corner, as long as the board
  // is wide.
  columnRuler.fPlace(board.origin.x, board.origin.y, board.extent.x, 0.0f);
  // The row ruler starts at the bottom-left corner and, turned by kUpward, runs up the board's
  // height; for example, an origin y of 100 and a height of 300 put its start at y 400.
  rowRuler.fPlace(board.origin.x, board.origin.y + static_cast<float>(board.extent.y), board.extent.y,
                  kUpward);
  return true;
}

void PZ_BOARD_AMBIENT::fLoadResources() {
  border.fLoadResources();
  rowRuler.fLoadResources();
  columnRuler.fLoadResources();
  highlight.fLoadResources();
  mistakes.fLoadResources();
  currency.fLoadResources();
}

void PZ_BOARD_AMBIENT::fUnloadResources() {
  border.fUnloadResources();
  rowRuler.fUnloadResources();
  columnRuler.fUnloadResources();
  highlight.fUnloadResources();
  mistakes.fUnloadResources();
  currency.fUnloadResources();
}

void PZ_BOARD_AMBIENT::fDrawBlocks() { border.fDrawBlocks(); }

// Bands first, then each kind of tick over both rulers: the rulers do not
// overlap, so the picture is the same as ruler by ruler, in three batches.
void PZ_BOARD_AMBIENT::fDrawRulers() {
  columnRuler.fDrawBackground();
  rowRuler.fDrawBackground();
  for (const bool blockTicks : {false, true}) {
    columnRuler.fDrawTicks(blockTicks);
    rowRuler.fDrawTicks(blockTicks);
  }
}

void PZ_BOARD_AMBIENT::fDrawHighlight() { highlight.fDraw(); }
void PZ_BOARD_AMBIENT::fDrawFrame() { border.fDrawFrame(); }
void PZ_BOARD_AMBIENT::fDrawErrorPanel() { mistakes.fDraw(); }
void PZ_BOARD_AMBIENT::fDrawCurrency() { currency.fDraw(); }
void PZ_BOARD_AMBIENT::fUpdate() { mistakes.fUpdate(); }

void PZ_BOARD_AMBIENT::fSetHighlight(float x, float y) { highlight.fSetCenter(x, y); }
void PZ_BOARD_AMBIENT::fShowHighlight() { highlight.visible = true; }
void PZ_BOARD_AMBIENT::fHideHighlight() { highlight.visible = false; }

void PZ_BOARD_AMBIENT::fSetAllowedMistakes(int allowed) { mistakes.allowed = allowed; }
void PZ_BOARD_AMBIENT::fAddMistake() { mistakes.fAddMistake(); }
void PZ_BOARD_AMBIENT::fResetMistakes() { mistakes.fReset(); }

void PZ_BOARD_AMBIENT::fAddCurrency(int amount) { currency.value += amount; }
void PZ_BOARD_AMBIENT::fSetCurrency(int value) { currency.value = value; }

// Mistakes are reset through the panel and the currency is set to zero directly; the border,
// rulers and highlight keep their state.
void PZ_BOARD_AMBIENT::fReset() {
  fResetMistakes();
  currency.value = 0;
}

}  // namespace game
