#pragma once

#include <string>
#include <vector>

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_FONT.h"
#include "engine/objects/G_ANIMATION.h"
#include "game/play/cCluePanel.h"

namespace MRV_GF {
class G_FONT_LIBRARY;
}

namespace game {

// One of the two clue-number panels of the puzzle field: the row panel prints
// each row's numbers left of the board, the column panel each column's
// numbers above it, the run nearest the board closest to it, each line's
// numbers on its centre line whatever the level's cell size. A number is
// printed in the normal colour until it is crossed, then in the cross colour,
// and the moment it becomes crossed a one-shot copy of the crossing animation
// starts over it and stays there until the next level. Owned by the field;
// the font belongs to the font library it is given.
class PZ_CLUE_PANEL : public cCluePanel {
 public:
  PZ_CLUE_PANEL(bool isRowPanel, const MRV_GF::G_FONT_LIBRARY* fonts);
  PZ_CLUE_PANEL(const PZ_CLUE_PANEL&) = delete;
  PZ_CLUE_PANEL& operator=(const PZ_CLUE_PANEL&) = delete;
  ~PZ_CLUE_PANEL() override;

  bool fLoad(const pugi::xml_node& element, int shiftBlock, int cellSize, int count, int block) override;
  void fSetAnchor(int x, int y) override;
  void fSetItems(LINES* lists) override;
  void fLoadResources() override;
  void fUnloadResources() override;
  void fUpdate() override;
  void fDrawNumbers() override;
  void fDrawAnimations() override;

  MRV::MC_FONT* fGetFont() const { return font; }
  const std::vector<MRV_GF::G_ANIMATION*>& fGetCrossings() const { return crossings; }

 private:
  float fFirstLine(float corner, float shift) const;
  void fDrawColumns();
  void fDrawRows();
  void fDrawNumber(PZ_CLUE_ITEM* item, int x, int y);
  void fStartCrossing(int x, int y);
  void fDeleteCrossings();
  const std::vector<PZ_CLUE_ITEM*>* fLine(int k) const;

  int isRowPanel;
  MRV::MC_FONT* font = nullptr;
  LINES* lists = nullptr;
  std::vector<MRV_GF::G_ANIMATION*> crossings;
  MRV::MS_COLOR crossColor{0xFFFFFFFFu};
  MRV::MS_COLOR color{0xFFFFCC00u};
  std::string fontName;
  MRV_GF::G_ANIMATION crossTemplate;
  MRV::MS_VECTOR2 shiftFirst;
  int interval = 10;
  MRV::MS_VECTOR2 anchor;
  int shiftBlock = 0;
  int cellSize = 0;
  int count = 0;
  int block = 0;
  const MRV_GF::G_FONT_LIBRARY* fontLibrary;
};

}  // namespace game
