#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "game/play/cCluePanel.h"
#include "game/play/core/PZ_PUZZLE.h"

namespace pugi {
class xml_node;
}

namespace game {

class PZ_ELEMENT;
class cProcessDelegate;
struct PZ_BOARD_SETTINGS;

// The board of the running level, embedded in the gameplay scene: it reads
// the level's cells into its puzzle (the board's state and rules: cells, clue
// model, strokes, hint and bonus picks), owns the two clue panels, shows the
// player's strokes cell by cell one reveal step apart and reports every
// correct cell, mistake and end of stroke to the scene, and plays the
// diagonal sweep of end-of-level animations over a won board. It never
// decides a win or a loss itself. Its random picks come from the engine's
// generator.
class PZ_PROCESS {
 public:
  // Where the clue panels' look is read at every level load.
  static constexpr const char* NUMBERS_FILE = "data/share/main/GameProcess numbers.xml";

  explicit PZ_PROCESS(cProcessDelegate* scene);
  PZ_PROCESS(const PZ_PROCESS&) = delete;
  PZ_PROCESS& operator=(const PZ_PROCESS&) = delete;
  virtual ~PZ_PROCESS();

  // The row panel and the column panel, owned from now on. Without panels
  // the field plays without clue numbers and reads no "numbers.xml".
  void fSetCluePanels(std::unique_ptr<cCluePanel> rows, std::unique_ptr<cCluePanel> columns);

  // Builds the level's cells from "gElements": false (and no cells) when the
  // panels cannot load, the node is missing, or the cells do not make a
  // playable board of the settings' grid (see the loader).
  bool fLoad(const pugi::xml_node& elements, PZ_BOARD_SETTINGS* boardSettings);
  // Why the last fLoad refused the level; empty after one that took it.
  const std::string& fGetRefusal() const { return refusal; }
  // Applies the fill tool (fill) or the cross tool to the stroke's cells.
  bool fStroke(int startRow, int startColumn, int endRow, int endColumn, bool fill);
  // The straight line from the start cell towards the end cell, along the
  // axis with the larger distance (a tie goes along the row).
  std::vector<PZ_ELEMENT*> fGetLineCells(int startRow, int startColumn, int endRow, int endColumn) const;
  PZ_ELEMENT* fGetCell(int row, int column) const;
  // A random filled cell that is neither opened nor blocked; null when none.
  PZ_ELEMENT* fGetHintTarget() const;
  // The first filled cell not opened, made a bonus cell: (row, column), or
  // (-1, -1) when every filled cell is opened.
  std::pair<int, int> fTakeFirstUnresolved();
  float fGetProgress() const;
  // The two counts of the progress, for callers that need exact arithmetic.
  std::size_t fGetRevealedCount() const { return puzzle.fGetRevealedCount(); }
  std::size_t fGetFilledCount() const { return puzzle.fGetFilledCount(); }
  void fSetAllBlocked(bool blocked);

  // Starts the winning sweep and returns how long it runs, in seconds;
  // onDone (kept as a copy) fires when it has crossed the board.
  float fStartWinSweep(float speed, const MRV::MS_DELEGATE* onDone);
  bool fIsInSweep(const PZ_ELEMENT* cell) const;
  bool fIsSweeping() const { return sweeping; }
  const MRV::MS_TRANSFORM3& fGetSweepA() const { return sweepA; }
  const MRV::MS_TRANSFORM3& fGetSweepB() const { return sweepB; }

  void fSetCellEffects(const MRV_GF::G_ANIMATION& endAnimation);
  void fLoadResources(PZ_BOARD_SETTINGS* boardSettings);
  void fUnloadResources();
  void fUpdate();
  // The cells, then the clue numbers, then their crossing animations; the
  // scene draws the numbers with the board's still parts and the rest apart.
  void fDraw();
  void fDrawCells();
  void fDrawClueNumbers();
  void fDrawClueAnimations();
  void fClear();
  void fRevealAll();

  void fSetRevealStep(float seconds) { revealStep = seconds; }
  float fGetRevealStep() const { return revealStep; }
  const std::vector<PZ_ELEMENT*>& fGetCells() const { return cells; }
  PZ_NUMBERCROSS& fGetClues() { return puzzle.fGetClues(); }
  PZ_PUZZLE& fGetPuzzle() { return puzzle; }

 private:
  std::string fLoadParts(const pugi::xml_node& elements);
  bool fLoadPanels();
  bool fCreateCells(const pugi::xml_node& elements);
  void fShowReveal(PZ_ELEMENT& cell, int result, float delay);
  void fStartSweepEffects();
  std::vector<PZ_ELEMENT*> fFilled() const;

  bool sweeping = false;
  cProcessDelegate* scene;
  PZ_PUZZLE puzzle;
  // The puzzle's cells, every one of them made here with its pictures.
  std::vector<PZ_ELEMENT*> cells;
  std::unique_ptr<cCluePanel> rowPanel;
  std::unique_ptr<cCluePanel> columnPanel;
  PZ_BOARD_SETTINGS* settings = nullptr;
  float revealStep = 0.0f;
  MRV::MS_TRANSFORM3 sweepA;
  MRV::MS_TRANSFORM3 sweepB;
  MRV::MC_BASE_LIST sweepMovers;
  std::string refusal;
};

}  // namespace game
