#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_SPRITE.h"
#include "game/play/core/PZ_BOARD_FIT.h"

namespace pugi {
class xml_node;
}

namespace game {

// The running level's board: its geometry from the level file's "settings"
// element, the pictures of the board, and the open-cell pictures that the
// scene fills once from its effects file. Every picture of the board is drawn
// at the level's cell size (the cells size their copies of the open-cell
// pictures themselves). One record lives in the gameplay
// scene; the field, the clue panels and the decorations read their geometry
// from it.
struct PZ_BOARD_SETTINGS {
  MRV::MS_VECTOR2 position;
  MRV::MS_VECTOR2 elSize;
  MRV::MS_POINT2I shiftBlock;
  MRV::MS_POINT2I block;
  MRV::MS_POINT2I grid;
  uint32_t bonuses = 0;
  MRV::MS_POINT2I blocks;
  MRV::MS_VECTOR2 origin;
  MRV::MS_VECTOR2 cellOrigin;
  MRV::MS_POINT2I extent;
  MRV_GF::G_SPRITE blockSprite;
  MRV_GF::G_ANIMATION openYes;
  MRV_GF::G_ANIMATION openNo;
  MRV_GF::G_SPRITE lockedSprite;
  MRV_GF::G_SPRITE selection;
  MRV_GF::G_SPRITE selectionYes;
  MRV_GF::G_SPRITE selectionNo;

  // Why the last fLoad refused the level; empty after a load that took it.
  std::string refusal;

  // Reads the "settings" element: false when it is missing, at the first
  // missing attribute or picture, or when the numbers lay out no board inside
  // the play area (PZ_BOARD_FIT), with the reason in refusal. On success the
  // derived geometry is computed and the block and selection pictures are
  // sized to the level's cells.
  bool fLoad(const pugi::xml_node& settings);

  // Centre of the cell in that row and column on the logical screen.
  MRV::MS_VECTOR2 fGetCellCenter(int row, int column) const;
  // A board coordinate truncated towards zero to whole pixels, kept inside
  // int so a broken file's absurd numbers cannot overflow.
  static int fToPixel(float value);

 private:
  std::string fRead(const pugi::xml_node& settings);
  // Each answers the name of the first part missing, null when none is.
  const char* fReadAttributes(const pugi::xml_node& settings);
  const char* fReadPictures(const pugi::xml_node& settings);
  PZ_BOARD_FIT::sAxis fAxis(bool across) const;
  void fComputeGeometry();
  void fFitPictures();
};

}  // namespace game
