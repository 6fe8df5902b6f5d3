/*
 * Reads the line highlight's two bar textures, font, colour and offset from an XML element, then
 * sizes the bars from the board's cell size and extent. fSetBoard fixes each bar's other
 * coordinate at the board origin, and fSetCenter then moves only the coordinate that tracks the
 * hovered cell. The horizontal bar follows the row and the vertical bar follows the column.
 */
#include "game/play/PZ_LINE_HIGHLIGHT.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_BOARD_SETTINGS.h"

namespace game {

PZ_LINE_HIGHLIGHT::PZ_LINE_HIGHLIGHT() {
  // Each bar is placed by its own hot spot, so the single coordinate set in fSetBoard and the one
  // set in fSetCenter both refer to that point.
  horizontalBar.fSetHotSpot(MRV::HS_ML, 0.0f, 0.0f);
  verticalBar.fSetHotSpot(MRV::HS_MU, 0.0f, 0.0f);
}

bool PZ_LINE_HIGHLIGHT::fLoad(const pugi::xml_node& element, const MRV_GF::G_FONT_LIBRARY* fonts) {
  if (!element) return false;
  const pugi::xml_attribute vertical = element.attribute("vertical");
  const pugi::xml_attribute horizontal = element.attribute("horisontal");
  const pugi::xml_attribute fontName = element.attribute("font");
  const pugi::xml_attribute colour = element.attribute("font_color");
  const pugi::xml_attribute offset = element.attribute("shift");
  // Every required attribute is checked before anything is assigned, so a failed load leaves the
  // previous files, font and colour untouched.
  if (!vertical || !horizontal || !fontName || !colour || !offset) return false;
  verticalBar.fSetFile(vertical.as_string());
  horizontalBar.fSetFile(horizontal.as_string());
  font = fonts ? fonts->fFind(fontName.as_string()) : nullptr;
  fontColor.fFromText(colour.as_string());
  // The shift is bounded to plus or minus kLargestDataPixels, and the current shift is passed as
  // the fallback value.
  shift = MRV_GF::fXmlBoundedPoint(element, "shift", -MRV::kLargestDataPixels, MRV::kLargestDataPixels, shift,
                                   "line highlight");
  return true;
}

void PZ_LINE_HIGHLIGHT::fSetBoard(const PZ_BOARD_SETTINGS& board) {
  cellSize = board.elSize;
  extent = board.extent;
  // Sizing must come after the new extent and cell size are stored, because fSizeBars reads them.
  fSizeBars();
  horizontalBar.fSetX(board.origin.x);
  verticalBar.fSetY(board.origin.y);
}

void PZ_LINE_HIGHLIGHT::fSizeBars() {
  // For example, an extent of 400x300 with 40x40 cells gives a 400x40 horizontal bar and a 40x300
  // vertical bar.
  horizontalBar.fSetSize(static_cast<float>(extent.x), cellSize.y);
  horizontalBar.fSetUvFromSize();
  verticalBar.fSetSize(cellSize.x, static_cast<float>(extent.y));
  verticalBar.fSetUvFromSize();
}

void PZ_LINE_HIGHLIGHT::fSetCenter(float x, float y) {
  horizontalBar.fSetY(y);
  verticalBar.fSetX(x);
}

// One texel per pixel needs the textures, so the bars are sized again.
void PZ_LINE_HIGHLIGHT::fLoadResources() {
  horizontalBar.fLoad();
  verticalBar.fLoad();
  fSizeBars();
}

void PZ_LINE_HIGHLIGHT::fUnloadResources() {
  horizontalBar.fUnload();
  verticalBar.fUnload();
}

void PZ_LINE_HIGHLIGHT::fDraw() {
  // `visible` starts false, so nothing is drawn until the scene sets it.
  if (!visible) return;
  horizontalBar.fDraw();
  verticalBar.fDraw();
}

}  // namespace game
