#include "game/play/PZ_PROCESS.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/MC_RANDOM.h"
#include "engine/objects/MC_BASE.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/cProcessDelegate.h"

namespace game {

namespace {

PZ_ELEMENT* fElement(PZ_CELL* cell) { return static_cast<PZ_ELEMENT*>(cell); }

}  // namespace

// Hint targets and bonus cells come from the engine's one generator, so the
// same actions draw the same cells in every run.
PZ_PROCESS::PZ_PROCESS(cProcessDelegate* owner)
    : scene(owner), puzzle([](int solution, int row, int column) -> std::unique_ptr<PZ_CELL> {
        return std::make_unique<PZ_ELEMENT>(solution, row, column);
      }) {}

PZ_PROCESS::~PZ_PROCESS() { fClear(); }

void PZ_PROCESS::fSetCluePanels(std::unique_ptr<cCluePanel> rows, std::unique_ptr<cCluePanel> columns) {
  rowPanel = std::move(rows);
  columnPanel = std::move(columns);
}

bool PZ_PROCESS::fLoad(const pugi::xml_node& elements, PZ_BOARD_SETTINGS* boardSettings) {
  fClear();
  sweeping = false;
  settings = boardSettings;
  refusal = fLoadParts(elements);
  if (!refusal.empty()) {
    fClear();
    return false;
  }
  if (rowPanel) rowPanel->fSetItems(&puzzle.fGetClues().fGetRows());
  if (columnPanel) columnPanel->fSetItems(&puzzle.fGetClues().fGetColumns());
  return true;
}

std::string PZ_PROCESS::fLoadParts(const pugi::xml_node& elements) {
  if (!settings) return "it has no board settings";
  if (!fLoadPanels()) return std::string("the clue look ") + NUMBERS_FILE + " is missing or lacks a part";
  if (!elements) return "it has no \"gElements\" element";
  if (!fCreateCells(elements))
    return "its cells are not " + std::to_string(settings->grid.x) + "x" + std::to_string(settings->grid.y) +
           " cells of type 100, 101 or 103 with one filled at least";
  if (!puzzle.fPlaceBonuses(settings->bonuses, MRV::mcRANDOM))
    return std::to_string(settings->bonuses) + " bonuses are more than its " +
           std::to_string(puzzle.fGetFilledCount()) + " filled cells";
  return {};
}

bool PZ_PROCESS::fLoadPanels() {
  if (!rowPanel || !columnPanel) return true;
  const MRV::MC_BORROWED_XML numbers(NUMBERS_FILE);
  if (!numbers) return false;
  const pugi::xml_node root = numbers.fRoot();
  const PZ_BOARD_SETTINGS& board = *settings;
  const bool loaded =
      rowPanel->fLoad(root.child("numbersLeft"), board.shiftBlock.y,
                      PZ_BOARD_SETTINGS::fToPixel(board.elSize.y), board.grid.y, board.block.y) &&
      columnPanel->fLoad(root.child("numbersUp"), board.shiftBlock.x,
                         PZ_BOARD_SETTINGS::fToPixel(board.elSize.x), board.grid.x, board.block.x);
  if (!loaded) return false;
  const int x = PZ_BOARD_SETTINGS::fToPixel(board.origin.x);
  const int y = PZ_BOARD_SETTINGS::fToPixel(board.origin.y);
  rowPanel->fSetAnchor(x, y);
  columnPanel->fSetAnchor(x, y);
  return true;
}

// One cell per child, row-major: the children must fill the settings' grid
// exactly with solutions, and fill at least one cell; a child with a type
// that is no solution, or more children than the grid holds, makes the file
// unusable.
bool PZ_PROCESS::fCreateCells(const pugi::xml_node& elements) {
  const MRV::MS_POINT2I grid = settings->grid;
  if (grid.x < 1 || grid.y < 1) return false;
  const int64_t capacity = static_cast<int64_t>(grid.x) * grid.y;
  std::vector<int> solutions;
  for (pugi::xml_node child = elements.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (static_cast<int64_t>(solutions.size()) >= capacity) return false;
    solutions.push_back(child.attribute("type").as_int(0));
  }
  if (!puzzle.fLoad(grid.x, grid.y, solutions)) return false;
  for (PZ_CELL* cell : puzzle.fGetCells()) {
    PZ_ELEMENT* element = fElement(cell);
    element->fSetSize(settings->elSize.x, settings->elSize.y);
    const MRV::MS_VECTOR2 centre = settings->fGetCellCenter(cell->fGetRow(), cell->fGetColumn());
    element->fSetPosition(centre.x, centre.y);
    cells.push_back(element);
  }
  return true;
}

std::vector<PZ_ELEMENT*> PZ_PROCESS::fGetLineCells(int startRow, int startColumn, int endRow,
                                                   int endColumn) const {
  std::vector<PZ_ELEMENT*> line;
  for (PZ_CELL* cell : puzzle.fGetLine(startRow, startColumn, endRow, endColumn))
    line.push_back(fElement(cell));
  return line;
}

PZ_ELEMENT* PZ_PROCESS::fGetCell(int row, int column) const { return fElement(puzzle.fGetCell(row, column)); }

// Each unopened cell of the line shows one reveal step after the previous
// one; opened cells are passed over without a pause.
bool PZ_PROCESS::fStroke(int startRow, int startColumn, int endRow, int endColumn, bool fill) {
  float delay = 0.0f;
  puzzle.fStroke(startRow, startColumn, endRow, endColumn, fill, [this, &delay](PZ_CELL& cell, int result) {
    fShowReveal(*fElement(&cell), result, delay);
    delay += revealStep;
  });
  if (scene) scene->fCheckSolved();
  return true;
}

// The scene hears of the cell as it is revealed; its click plays at once for
// the stroke's first cell, else when the cell shows.
void PZ_PROCESS::fShowReveal(PZ_ELEMENT& cell, int result, float delay) {
  if (result != 1 && result != 2) return;
  cell.fShowAfter(delay);
  const char* sound = "errorclick";
  if (result == 1) {
    if (scene) scene->fOnCellOpened(&cell);
    sound = cell.fIsFilled() ? "fulltileclick" : "emptytileclick";
  } else if (scene) {
    scene->fOnMistake(&cell);
  }
  if (delay == 0.0f && scene) scene->fPlaySound(sound);
  cell.fSetRevealSound(sound);
}

PZ_ELEMENT* PZ_PROCESS::fGetHintTarget() const { return fElement(puzzle.fPickHintTarget(MRV::mcRANDOM)); }

std::pair<int, int> PZ_PROCESS::fTakeFirstUnresolved() { return puzzle.fTakeFirstUnresolved(); }

float PZ_PROCESS::fGetProgress() const { return puzzle.fGetProgress(); }

void PZ_PROCESS::fSetAllBlocked(bool blocked) { puzzle.fSetAllBlocked(blocked); }

std::vector<PZ_ELEMENT*> PZ_PROCESS::fFilled() const {
  std::vector<PZ_ELEMENT*> filled;
  for (PZ_CELL* cell : puzzle.fGetFilled()) filled.push_back(fElement(cell));
  return filled;
}

// A segment at 45 degrees, centred on the board's top-left corner, moves
// diagonally across the board; each filled cell starts its animation as the
// segment passes over it. A speed that is not positive moves it in 1 second,
// as the movers do.
float PZ_PROCESS::fStartWinSweep(float speed, const MRV::MS_DELEGATE* onDone) {
  if (!settings) return 0.0f;
  sweeping = true;
  for (PZ_ELEMENT* cell : fFilled()) cell->fSetSweepStarted(false);
  const float x0 = settings->cellOrigin.x;
  const float y0 = settings->cellOrigin.y;
  const int e = std::max(settings->extent.x, settings->extent.y);
  const float h = static_cast<float>(e / 2);
  sweepA.fSetPosition(x0 + h, y0 - h, 0.0f);
  sweepB.fSetPosition(x0 - h, y0 + h, 0.0f);
  const float moverSpeed = speed > 0.0f ? speed : 0.0f;
  const float offset = static_cast<float>(e);
  sweepMovers.fAdd(MRV::fNewBotMoveOn(&sweepA, 0.0f, moverSpeed, offset, offset, 0.0f, 0.0f));
  MRV::MC_BASE* last = MRV::fNewBotMoveOn(&sweepB, 0.0f, moverSpeed, offset, offset, 0.0f, 0.0f);
  if (onDone) last->fMessage(MRV::MSG_SET_DELEGATE, 0, 0, 0, const_cast<MRV::MS_DELEGATE*>(onDone));
  sweepMovers.fAdd(last);
  return moverSpeed > 0.0f ? offset * std::sqrt(2.0f) / moverSpeed : 1.0f;
}

// Inside the thin ellipse whose foci are the segment's two ends.
bool PZ_PROCESS::fIsInSweep(const PZ_ELEMENT* cell) const {
  const MRV::MS_VECTOR2 p = cell->fGetCenter();
  const MRV::MS_VECTOR2 a = sweepA.fGetPosition();
  const MRV::MS_VECTOR2 b = sweepB.fGetPosition();
  return a.fGetDistance(b) * 1.005f >= p.fGetDistance(b) + p.fGetDistance(a);
}

void PZ_PROCESS::fSetCellEffects(const MRV_GF::G_ANIMATION& endAnimation) {
  for (PZ_ELEMENT* cell : fFilled()) cell->fSetEffects(endAnimation);
}

void PZ_PROCESS::fLoadResources(PZ_BOARD_SETTINGS* boardSettings) {
  if (boardSettings)
    for (PZ_ELEMENT* cell : cells) cell->fLoadResources(*boardSettings);
  if (rowPanel) rowPanel->fLoadResources();
  if (columnPanel) columnPanel->fLoadResources();
}

void PZ_PROCESS::fUnloadResources() {
  for (PZ_ELEMENT* cell : cells) cell->fUnloadResources();
  if (rowPanel) rowPanel->fUnloadResources();
  if (columnPanel) columnPanel->fUnloadResources();
}

void PZ_PROCESS::fUpdate() {
  if (rowPanel) rowPanel->fUpdate();
  if (columnPanel) columnPanel->fUpdate();
  if (sweeping) {
    sweepMovers.fUpdate();
    fStartSweepEffects();
  }
  for (PZ_ELEMENT* cell : cells) cell->fUpdate(scene);
}

void PZ_PROCESS::fStartSweepEffects() {
  for (PZ_ELEMENT* cell : fFilled()) {
    if (cell->fIsEndEffectPlaying() || cell->fIsSweepStarted() || !fIsInSweep(cell)) continue;
    cell->fStartEndEffect();
    cell->fSetSweepStarted(true);
  }
}

// Cell passes back to front; during the sweep the end animations are drawn
// twice, which brightens them.
void PZ_PROCESS::fDraw() {
  fDrawCells();
  fDrawClueNumbers();
  fDrawClueAnimations();
}

void PZ_PROCESS::fDrawCells() {
  for (PZ_ELEMENT* cell : cells) cell->fDrawYes();
  for (PZ_ELEMENT* cell : cells) cell->fDrawNo();
  for (PZ_ELEMENT* cell : cells) cell->fDrawLocked();
  for (PZ_ELEMENT* cell : cells) cell->fDrawEndEffect();
  if (sweeping)
    for (PZ_ELEMENT* cell : cells) cell->fDrawEndEffect();
  for (PZ_ELEMENT* cell : cells) cell->fDrawMistake();
}

void PZ_PROCESS::fDrawClueNumbers() {
  if (rowPanel) rowPanel->fDrawNumbers();
  if (columnPanel) columnPanel->fDrawNumbers();
}

void PZ_PROCESS::fDrawClueAnimations() {
  if (rowPanel) rowPanel->fDrawAnimations();
  if (columnPanel) columnPanel->fDrawAnimations();
}

void PZ_PROCESS::fClear() {
  cells.clear();
  puzzle.fClear();
  sweepMovers.fDeleteAll();
}

void PZ_PROCESS::fRevealAll() {
  for (PZ_ELEMENT* cell : fFilled())
    fStroke(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
}

}  // namespace game
