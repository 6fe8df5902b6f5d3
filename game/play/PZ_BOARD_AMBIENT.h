#pragma once

#include "game/play/PZ_BOARD_BORDER.h"
#include "game/play/PZ_CLUE_RULER.h"
#include "game/play/PZ_CURRENCY_COUNTER.h"
#include "game/play/PZ_ERROR_PANEL.h"
#include "game/play/PZ_LINE_HIGHLIGHT.h"

namespace MRV_GF {
class G_FONT_LIBRARY;
}

namespace game {

struct PZ_BOARD_SETTINGS;

// Everything the gameplay scene draws around and under the puzzle: block
// tiles and frame, the two rulers, the row and column highlight, the mistake
// panel and the currency counter, read from "ambient.xml" at every level
// load together with the level's board geometry. One lives in the scene,
// which calls each operation at its moment; the fonts belong to the library
// it is given.
class PZ_BOARD_AMBIENT {
 public:
  static constexpr const char* AMBIENT_FILE = "data/share/main/GameProcess ambient.xml";

  explicit PZ_BOARD_AMBIENT(const MRV_GF::G_FONT_LIBRARY* fonts);
  PZ_BOARD_AMBIENT(const PZ_BOARD_AMBIENT&) = delete;
  PZ_BOARD_AMBIENT& operator=(const PZ_BOARD_AMBIENT&) = delete;

  // False when the file or one of its required parts is missing; the scene
  // then abandons the level.
  bool fLoad(PZ_BOARD_SETTINGS* board);
  // The same from the root element of an ambient document already at hand.
  bool fRead(PZ_BOARD_SETTINGS* board, const pugi::xml_node& root);
  void fLoadResources();
  void fUnloadResources();

  void fDrawBlocks();
  void fDrawRulers();
  void fDrawHighlight();
  void fDrawFrame();
  void fDrawErrorPanel();
  void fDrawCurrency();
  void fUpdate();

  void fSetHighlight(float x, float y);
  void fShowHighlight();
  void fHideHighlight();

  void fSetAllowedMistakes(int allowed);
  void fAddMistake();
  void fResetMistakes();

  void fAddCurrency(int amount);
  void fSetCurrency(int value);
  // At level unload: no signs, no currency.
  void fReset();

  PZ_ERROR_PANEL& fGetMistakes() { return mistakes; }
  PZ_LINE_HIGHLIGHT& fGetHighlight() { return highlight; }
  PZ_CURRENCY_COUNTER& fGetCurrency() { return currency; }
  PZ_CLUE_RULER& fGetRowRuler() { return rowRuler; }
  PZ_CLUE_RULER& fGetColumnRuler() { return columnRuler; }
  PZ_BOARD_BORDER& fGetBorder() { return border; }

 private:
  bool fLoadRulers(const pugi::xml_node& root);

  PZ_BOARD_SETTINGS* settings = nullptr;
  PZ_BOARD_BORDER border;
  PZ_CLUE_RULER rowRuler;
  PZ_CLUE_RULER columnRuler;
  PZ_LINE_HIGHLIGHT highlight;
  PZ_ERROR_PANEL mistakes;
  PZ_CURRENCY_COUNTER currency;
  const MRV_GF::G_FONT_LIBRARY* fontLibrary;
};

}  // namespace game
