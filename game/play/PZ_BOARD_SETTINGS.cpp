#include "game/play/PZ_BOARD_SETTINGS.h"

#include <pugixml.hpp>

#include <climits>
#include <string>
#include <utility>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_XML_VALUES.h"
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

}  // namespace

bool PZ_BOARD_SETTINGS::fLoad(const pugi::xml_node& settings) {
  refusal = fRead(settings);
  if (!refusal.empty()) return false;
  fComputeGeometry();
  fFitPictures();
  return true;
}

// The numbers are judged before anything is computed from them: a board
// that does not fit the play area is refused, so every later sum stays small.
std::string PZ_BOARD_SETTINGS::fRead(const pugi::xml_node& settings) {
  if (!settings) return "it has no \"settings\" element";
  if (const char* missing = fReadAttributes(settings))
    return std::string("its settings lack the attribute \"") + missing + "\"";
  if (const char* missing = fReadPictures(settings))
    return std::string("its settings lack the picture <") + missing + ">";
  return PZ_BOARD_FIT::fProblem(fAxis(true), fAxis(false));
}

// Every level has its own cell size, so the board's pictures are drawn at it,
// whatever size they were drawn for: the block tile covers its block and the
// gap on each side, the stroke marks cover one cell.
void PZ_BOARD_SETTINGS::fFitPictures() {
  blockSprite.fSetSize(static_cast<float>(block.x) * elSize.x - 2.0f * static_cast<float>(shiftBlock.x),
                       static_cast<float>(block.y) * elSize.y - 2.0f * static_cast<float>(shiftBlock.y));
  for (G_SPRITE* mark : {&selection, &selectionYes, &selectionNo}) mark->fSetSize(elSize.x, elSize.y);
}

const char* PZ_BOARD_SETTINGS::fReadAttributes(const pugi::xml_node& settings) {
  if (!fReadPair(settings, "elSize", elSize)) return "elSize";
  if (!fReadPair(settings, "grid", grid)) return "grid";
  if (!fReadPair(settings, "block", block)) return "block";
  if (!fReadPair(settings, "shiftBlock", shiftBlock)) return "shiftBlock";
  if (!fReadPair(settings, "position", position)) return "position";
  const pugi::xml_attribute count = settings.attribute("bonuses");
  if (!count) return "bonuses";
  bonuses = static_cast<uint32_t>(
      MRV_GF::fXmlBoundedInt(settings, "bonuses", 0, MRV::kLargestDataCount, 0, "board settings"));
  return nullptr;
}

const char* PZ_BOARD_SETTINGS::fReadPictures(const pugi::xml_node& settings) {
  const std::pair<const char*, G_SPRITE*> pictures[] = {{"block", &blockSprite},
                                                        {"selection", &selection},
                                                        {"selection_yes", &selectionYes},
                                                        {"selection_no", &selectionNo}};
  for (const auto& [name, sprite] : pictures)
    if (!fReadSprite(settings, name, *sprite)) return name;
  return nullptr;
}

PZ_BOARD_FIT::sAxis PZ_BOARD_SETTINGS::fAxis(bool across) const {
  return across ? PZ_BOARD_FIT::sAxis{elSize.x, grid.x, block.x, shiftBlock.x, position.x}
                : PZ_BOARD_FIT::sAxis{elSize.y, grid.y, block.y, shiftBlock.y, position.y};
}

int PZ_BOARD_SETTINGS::fToPixel(float value) {
  if (!(value > static_cast<float>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

// Only for numbers the fit has taken: the board lies on the screen.
void PZ_BOARD_SETTINGS::fComputeGeometry() {
  const PZ_BOARD_FIT::sAxis across = fAxis(true);
  const PZ_BOARD_FIT::sAxis down = fAxis(false);
  blocks.fSet(PZ_BOARD_FIT::fBlocks(grid.x, block.x), PZ_BOARD_FIT::fBlocks(grid.y, block.y));
  extent.fSet(static_cast<int>(PZ_BOARD_FIT::fExtent(across)), static_cast<int>(PZ_BOARD_FIT::fExtent(down)));
  origin.fSet(static_cast<float>(PZ_BOARD_FIT::fBoard(across).low),
              static_cast<float>(PZ_BOARD_FIT::fBoard(down).low));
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
