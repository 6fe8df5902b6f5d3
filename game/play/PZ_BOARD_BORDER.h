#pragma once

#include "engine/objects/G_SPRITE.h"
#include "engine/objects/G_SPRITE9.h"

namespace pugi {
class xml_node;
}

namespace game {

struct PZ_BOARD_SETTINGS;

// The board's block tiles, drawn under the cells, and the stretchable frame
// drawn around it. Part of the board decorations.
struct PZ_BOARD_BORDER {
  // A copy of the level's block picture anchored at its top-left corner, and
  // the frame read from "border" and centred on the board; false without it.
  bool fLoad(PZ_BOARD_SETTINGS* board, const pugi::xml_node& border);
  // The frame reaches half its corners past every edge of the board.
  void fLoadResources();
  void fUnloadResources();
  // One tile per block, each gap's width apart.
  void fDrawBlocks();
  void fDrawFrame();

  PZ_BOARD_SETTINGS* settings = nullptr;
  MRV_GF::G_SPRITE blockTile;
  MRV_GF::G_SPRITE9 frame;
};

}  // namespace game
