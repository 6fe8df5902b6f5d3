#include "game/play/PZ_CLUE_PANEL.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/gui/MS_FONT_ANCHOR.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_BOARD_SETTINGS.h"

namespace game {

namespace {

// How a refused number of a clue panel's look names its file.
constexpr const char* kFile = "clue panel";

}  // namespace

PZ_CLUE_PANEL::PZ_CLUE_PANEL(bool rows, const MRV_GF::G_FONT_LIBRARY* fonts)
    : isRowPanel(rows ? 1 : 0), fontLibrary(fonts) {}

PZ_CLUE_PANEL::~PZ_CLUE_PANEL() { fDeleteCrossings(); }

// The geometry is kept even when the look cannot be read, so the panel's
// numbers line up with the board the field loads regardless.
bool PZ_CLUE_PANEL::fLoad(const pugi::xml_node& element, int shift, int size, int lines, int perBlock) {
  shiftBlock = shift;
  cellSize = size;
  count = lines;
  block = perBlock;
  if (!element) return false;
  const pugi::xml_attribute name = element.attribute("font");
  const pugi::xml_attribute normal = element.attribute("font_color");
  const pugi::xml_attribute crossed = element.attribute("font_cross");
  const pugi::xml_attribute gap = element.attribute("interval");
  const pugi::xml_attribute first = element.attribute("shift_first");
  if (!name || !normal || !crossed || !gap || !first) return false;
  fontName = name.as_string();
  color = MRV::MS_COLOR(MRV::fHexToColor(normal.as_string()));
  crossColor = MRV::MS_COLOR(MRV::fHexToColor(crossed.as_string()));
  const int far = MRV::kLargestDataPixels;
  interval = MRV_GF::fXmlBoundedInt(element, "interval", -far, far, 0, kFile);
  shiftFirst = MRV::fBoundedVector(first.value(), static_cast<float>(-far), static_cast<float>(far),
                                   shiftFirst, kFile, MRV_GF::fXmlField(element, "shift_first"));
  crossTemplate.fReadXml(element);
  return true;
}

void PZ_CLUE_PANEL::fSetAnchor(int x, int y) { anchor.fSet(static_cast<float>(x), static_cast<float>(y)); }

void PZ_CLUE_PANEL::fSetItems(LINES* newLists) {
  lists = newLists;
  fDeleteCrossings();
}

void PZ_CLUE_PANEL::fLoadResources() {
  font = fontLibrary ? fontLibrary->fFind(fontName) : nullptr;
  crossTemplate.fLoad();
}

void PZ_CLUE_PANEL::fUnloadResources() { crossTemplate.fUnload(); }

void PZ_CLUE_PANEL::fUpdate() {
  for (MRV_GF::G_ANIMATION* crossing : crossings) crossing->fUpdate();
}

void PZ_CLUE_PANEL::fDrawNumbers() {
  if (!font || !lists) return;
  const MRV::MS_FONT_ANCHOR anchor(*font, MRV::HS_MID);
  if (isRowPanel)
    fDrawRows();
  else
    fDrawColumns();
}

void PZ_CLUE_PANEL::fDrawAnimations() {
  for (MRV_GF::G_ANIMATION* crossing : crossings) crossing->MRV::MC_MESH::fDraw();
}

const std::vector<PZ_CLUE_ITEM*>* PZ_CLUE_PANEL::fLine(int k) const {
  return k < static_cast<int>(lists->size()) ? &(*lists)[static_cast<size_t>(k)] : nullptr;
}

// The first line's centre line: half a cell in from the board's corner, so
// that one look file serves boards of every cell size; shift_first moves the
// numbers off that line.
float PZ_CLUE_PANEL::fFirstLine(float corner, float shift) const {
  return corner + static_cast<float>(cellSize) / 2.0f + shift;
}

// Columns left to right; each column's numbers stack upward from the one
// nearest the board, and every block start moves the column by the gap.
void PZ_CLUE_PANEL::fDrawColumns() {
  int x = PZ_BOARD_SETTINGS::fToPixel(fFirstLine(anchor.x, shiftFirst.x));
  for (int k = 0; k < count; ++k) {
    if (block != 0 && k % block == 0) x -= shiftBlock;
    int y = PZ_BOARD_SETTINGS::fToPixel(anchor.y - shiftFirst.y);
    if (const std::vector<PZ_CLUE_ITEM*>* line = fLine(k))
      for (auto item = line->rbegin(); item != line->rend(); ++item) {
        fDrawNumber(*item, x, y);
        y -= interval;
      }
    x += cellSize;
  }
}

// Rows top to bottom; each row's numbers run leftward from the board.
void PZ_CLUE_PANEL::fDrawRows() {
  int y = PZ_BOARD_SETTINGS::fToPixel(fFirstLine(anchor.y, shiftFirst.y));
  for (int k = 0; k < count; ++k) {
    if (block != 0 && k % block == 0) y -= shiftBlock;
    int x = PZ_BOARD_SETTINGS::fToPixel(anchor.x - shiftFirst.x);
    if (const std::vector<PZ_CLUE_ITEM*>* line = fLine(k))
      for (auto item = line->rbegin(); item != line->rend(); ++item) {
        fDrawNumber(*item, x, y);
        x -= interval;
      }
    y += cellSize;
  }
}

// A number crossed since the last draw is still printed in the normal colour
// this once; its crossing animation starts over it now.
void PZ_CLUE_PANEL::fDrawNumber(PZ_CLUE_ITEM* item, int x, int y) {
  font->fSetColor((item->shownCrossed ? crossColor : color).fToARGB());
  font->fPrintW(x, y, L"%i", item->length);
  if (!item->pending) return;
  fStartCrossing(x, y);
  item->pending = false;
  item->shownCrossed = true;
}

// The template's own position from the look file is an offset from the number.
void PZ_CLUE_PANEL::fStartCrossing(int x, int y) {
  auto* crossing = new MRV_GF::G_ANIMATION(crossTemplate);
  crossings.push_back(crossing);
  if (MRV::MS_TRANSFORM3* placement = crossing->fGetTransform())
    placement->fMoveBy(static_cast<float>(x), static_cast<float>(y));
  crossing->fStart(0.0f);
}

void PZ_CLUE_PANEL::fDeleteCrossings() {
  for (MRV_GF::G_ANIMATION* crossing : crossings) delete crossing;
  crossings.clear();
}

}  // namespace game
