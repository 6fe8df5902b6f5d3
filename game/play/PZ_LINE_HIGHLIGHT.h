#pragma once

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_FONT.h"
#include "engine/objects/G_SPRITE.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {
class G_FONT_LIBRARY;
}

namespace game {

struct PZ_BOARD_SETTINGS;

// The bars over the hovered row and column, and the font, colour and offset
// with which the scene numbers the cells of a dragged stroke. Hidden until
// the scene shows it; keeps its last position while hidden. Part of the
// board decorations.
struct PZ_LINE_HIGHLIGHT {
  PZ_LINE_HIGHLIGHT();

  // "vertical", "horisontal", "font", "font_color" and "shift" are all
  // required; a font the library lacks leaves the font null.
  bool fLoad(const pugi::xml_node& element, const MRV_GF::G_FONT_LIBRARY* fonts);
  // Bars as long as the board and one cell thick, starting at its edges.
  void fSetBoard(const PZ_BOARD_SETTINGS& board);
  // The centre of the hovered cell.
  void fSetCenter(float x, float y);
  void fLoadResources();
  void fUnloadResources();
  void fDraw();

  bool visible = false;
  MRV::MS_POINT2I extent;
  MRV::MS_VECTOR2 cellSize;
  MRV::MS_POINT2I shift;
  MRV_GF::G_SPRITE horizontalBar;
  MRV_GF::G_SPRITE verticalBar;
  MRV::MC_FONT* font = nullptr;
  MRV::MS_COLOR fontColor;

 private:
  void fSizeBars();
};

}  // namespace game
