#include "game/play/PZ_BOARD_SETTINGS.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/play/fReadPictureAfresh.h"

namespace game {

using MRV::MS_POINT2I;
using MRV::MS_VECTOR2;
using MRV_GF::G_SPRITE;

namespace {

// Every attribute of "settings" is required; a pair with fewer than two
// numbers leaves the value it had.
template <typename PAIR>
bool fReadPair(const pugi::xml_node& node, const char* name, PAIR& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return false;
  value.fFromText(attribute.value());
  return true;
}

bool fReadSprite(const pugi::xml_node& settings, const char* name, G_SPRITE& sprite) {
  const pugi::xml_node element = settings.child(name);
  if (!element) return false;
  fReadPictureAfresh(sprite, element);
  return true;
}

// Blocks needed to hold `cells`: the ceiling of cells / perBlock.
int fBlocksFor(int cells, int perBlock) { return cells / perBlock + (cells % perBlock != 0 ? 1 : 0); }

// The board spans whole blocks plus one gap before, between and after them.
// Worked in double and kept inside int, so absurd numbers in a broken file
// give an absurd board rather than an overflow.
int fExtent(float blockPixels, int blocks, int shift) {
  const double extent =
      static_cast<double>(blockPixels) * blocks - (static_cast<double>(blocks) + 1.0) * shift;
  return static_cast<int>(std::clamp(extent, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

bool PZ_BOARD_SETTINGS::fLoad(const pugi::xml_node& settings) {
  if (!settings || !fReadAttributes(settings) || !fReadPictures(settings)) return false;
  if (!fHasBoardShape()) return false;
  fComputeGeometry();
  fFitPictures();
  return true;
}

// Every level has its own cell size, so the board's pictures are drawn at it,
// whatever size they were drawn for: the block tile covers its block and the
// gap on each side, the stroke marks cover one cell.
void PZ_BOARD_SETTINGS::fFitPictures() {
  blockSprite.fSetSize(static_cast<float>(block.x) * elSize.x - 2.0f * static_cast<float>(shiftBlock.x),
                       static_cast<float>(block.y) * elSize.y - 2.0f * static_cast<float>(shiftBlock.y));
  for (G_SPRITE* mark : {&selection, &selectionYes, &selectionNo}) mark->fSetSize(elSize.x, elSize.y);
}

bool PZ_BOARD_SETTINGS::fReadAttributes(const pugi::xml_node& settings) {
  if (!fReadPair(settings, "elSize", elSize) || !fReadPair(settings, "grid", grid) ||
      !fReadPair(settings, "block", block) || !fReadPair(settings, "shiftBlock", shiftBlock) ||
      !fReadPair(settings, "position", position))
    return false;
  const pugi::xml_attribute count = settings.attribute("bonuses");
  if (!count) return false;
  bonuses = count.as_uint();
  return true;
}

bool PZ_BOARD_SETTINGS::fReadPictures(const pugi::xml_node& settings) {
  return fReadSprite(settings, "block", blockSprite) && fReadSprite(settings, "selection", selection) &&
         fReadSprite(settings, "selection_yes", selectionYes) &&
         fReadSprite(settings, "selection_no", selectionNo);
}

// A board without cells, or blocks of no cells, cannot be laid out or hovered
// (the pointer's cell is found by dividing by the cell size); neither can one
// placed at a number that is no number.
bool PZ_BOARD_SETTINGS::fHasBoardShape() const {
  return grid.x >= 1 && grid.y >= 1 && block.x >= 1 && block.y >= 1 && elSize.x > 0.0f && elSize.y > 0.0f &&
         std::isfinite(elSize.x) && std::isfinite(elSize.y) && std::isfinite(position.x) &&
         std::isfinite(position.y);
}

int PZ_BOARD_SETTINGS::fToPixel(float value) {
  if (!(value > static_cast<float>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

void PZ_BOARD_SETTINGS::fComputeGeometry() {
  blocks.fSet(fBlocksFor(grid.x, block.x), fBlocksFor(grid.y, block.y));
  extent.fSet(fExtent(static_cast<float>(block.x) * elSize.x, blocks.x, shiftBlock.x),
              fExtent(static_cast<float>(block.y) * elSize.y, blocks.y, shiftBlock.y));
  origin.fSet(position.x - static_cast<float>(extent.x) / 2.0f,
              position.y - static_cast<float>(extent.y) / 2.0f);
  cellOrigin.fSet(origin.x - static_cast<float>(shiftBlock.x), origin.y - static_cast<float>(shiftBlock.y));
}

MS_VECTOR2 PZ_BOARD_SETTINGS::fGetCellCenter(int row, int column) const {
  const int gapsX = block.x != 0 ? column / block.x : 0;
  const int gapsY = block.y != 0 ? row / block.y : 0;
  return {cellOrigin.x + elSize.x / 2.0f + static_cast<float>(column) * elSize.x -
              static_cast<float>(shiftBlock.x) * static_cast<float>(gapsX),
          cellOrigin.y + elSize.y / 2.0f + static_cast<float>(row) * elSize.y -
              static_cast<float>(shiftBlock.y) * static_cast<float>(gapsY)};
}

}  // namespace game
