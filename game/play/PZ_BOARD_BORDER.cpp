/*
 * Sets up and draws the board's block tiles and frame from the settings kept by fLoad; without
 * those settings, frame sizing and tile drawing are skipped.
 */
#include "game/play/PZ_BOARD_BORDER.h"

#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"
#include "game/play/PZ_BOARD_SETTINGS.h"

namespace game {

bool PZ_BOARD_BORDER::fLoad(PZ_BOARD_SETTINGS* board, const pugi::xml_node& border) {
  settings = board;
  blockTile = settings->blockSprite;
  blockTile.fSetHotSpot(MRV::HS_UL, 0.0f, 0.0f);
  if (!border) return false;
  frame.fReadXml(border);
  // The frame sits at the board's centre: an extent 300 wide at origin x 100 gives x 250. The
  // halving is integer, so an odd extent rounds down.
  frame.fSetPosition(static_cast<float>(settings->extent.x / 2) + settings->origin.x,
                     static_cast<float>(settings->extent.y / 2) + settings->origin.y);
  return true;
}

void PZ_BOARD_BORDER::fLoadResources() {
  blockTile.fLoad();
  frame.fLoad();
  if (!settings) return;
  // An extent of 300 and a minimum width of 40 give a width of 320.
  frame.fSetSize(static_cast<int>(frame.fGetMinWidth() / 2.0f) + settings->extent.x,
                 static_cast<int>(frame.fGetMinHeight() / 2.0f) + settings->extent.y);
}

void PZ_BOARD_BORDER::fUnloadResources() {
  blockTile.fUnload();
  frame.fUnload();
}

void PZ_BOARD_BORDER::fDrawBlocks() {
  if (!settings) return;
  float x = settings->origin.x;
  for (int column = 0; column < settings->blocks.x; ++column) {
    float y = settings->origin.y;
    for (int row = 0; row < settings->blocks.y; ++row) {
      blockTile.fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
      // Tiles step down by one tile plus one gap.
      y += blockTile.fGetHeight() + static_cast<float>(settings->shiftBlock.y);
    }
    x += blockTile.fGetWidth() + static_cast<float>(settings->shiftBlock.x);
  }
}

void PZ_BOARD_BORDER::fDrawFrame() { frame.fDraw(); }

}  // namespace game
