#pragma once

#include <vector>

#include "game/play/core/PZ_CLUE_ITEM.h"

namespace pugi {
class xml_node;
}

namespace game {

// What the puzzle field asks of its two clue-number panels (the row panel
// left of the board and the column panel above it): their look from
// "numbers.xml" and their geometry at every level load, the clue lists to
// draw, and their per-frame update and drawing. The field owns its panels.
class cCluePanel {
 public:
  using LINES = std::vector<std::vector<PZ_CLUE_ITEM*>>;

  virtual ~cCluePanel() = default;

  // The panel's element of "numbers.xml" and its geometry along the axis on
  // which its lines follow each other; false when the element is unusable.
  virtual bool fLoad(const pugi::xml_node& element, int shiftBlock, int cellSize, int count, int block) = 0;
  virtual void fSetAnchor(int x, int y) = 0;
  virtual void fSetItems(LINES* lists) = 0;
  virtual void fLoadResources() = 0;
  virtual void fUnloadResources() = 0;
  virtual void fUpdate() = 0;
  virtual void fDrawNumbers() = 0;
  virtual void fDrawAnimations() = 0;
};

}  // namespace game
