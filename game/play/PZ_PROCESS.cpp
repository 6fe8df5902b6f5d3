#include "game/play/PZ_PROCESS.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/MC_RANDOM.h"
#include "engine/objects/MC_BASE.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/cProcessDelegate.h"

namespace game {

namespace {

// Hint targets and bonus cells come from the engine's one generator, so the
// same actions draw the same cells in every run.
int fDrawIndex(int count) { return MRV::mcRANDOM ? MRV::mcRANDOM->fGetInt(0, count) : 0; }

bool fIsSolutionType(int type) {
  return type == PZ_ELEMENT::FILLED || type == PZ_ELEMENT::EMPTY || type == PZ_ELEMENT::GIVEN;
}

}  // namespace

PZ_PROCESS::PZ_PROCESS(cProcessDelegate* owner) : scene(owner) {}

PZ_PROCESS::~PZ_PROCESS() { fClear(); }

void PZ_PROCESS::fSetCluePanels(std::unique_ptr<cCluePanel> rows, std::unique_ptr<cCluePanel> columns) {
  rowPanel = std::move(rows);
  columnPanel = std::move(columns);
}

bool PZ_PROCESS::fLoad(const pugi::xml_node& elements, PZ_BOARD_SETTINGS* boardSettings) {
  fClear();
  sweeping = false;
  settings = boardSettings;
  if (!settings || !fLoadPanels()) return false;
  if (!elements || !fCreateCells(elements) || !fIsPlayable()) {
    fClear();
    return false;
  }
  fPlaceBonuses();
  clues.fBuild(&cells, settings->grid.x, settings->grid.y);
  if (rowPanel) rowPanel->fSetItems(&clues.fGetRows());
  if (columnPanel) columnPanel->fSetItems(&clues.fGetColumns());
  return true;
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

// One cell per child, row-major. A child with a type that is no solution, or
// more children than the grid holds, makes the file unusable.
bool PZ_PROCESS::fCreateCells(const pugi::xml_node& elements) {
  const MRV::MS_POINT2I grid = settings->grid;
  if (grid.x < 1 || grid.y < 1) return false;
  const int64_t capacity = static_cast<int64_t>(grid.x) * grid.y;
  int row = 0;
  int column = 0;
  for (pugi::xml_node child = elements.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const int type = child.attribute("type").as_int(0);
    if (!fIsSolutionType(type) || static_cast<int64_t>(cells.size()) >= capacity) return false;
    PZ_ELEMENT* cell = new PZ_ELEMENT(type, row, column);
    cells.push_back(cell);
    cell->fSetSize(settings->elSize.x, settings->elSize.y);
    const MRV::MS_VECTOR2 centre = settings->fGetCellCenter(row, column);
    cell->fSetPosition(centre.x, centre.y);
    if (cell->fIsFilled()) filled.push_back(cell);
    if (++column == grid.x) {
      column = 0;
      ++row;
    }
  }
  return static_cast<int64_t>(cells.size()) == capacity;
}

// A board without filled cells can never be won, and more bonuses than
// filled cells cannot be placed.
bool PZ_PROCESS::fIsPlayable() const { return !filled.empty() && settings->bonuses <= filled.size(); }

// Distinct filled cells, drawn at load time.
void PZ_PROCESS::fPlaceBonuses() {
  std::vector<PZ_ELEMENT*> candidates = filled;
  for (uint32_t i = 0; i < settings->bonuses && !candidates.empty(); ++i) {
    const int index = fDrawIndex(static_cast<int>(candidates.size()));
    candidates[static_cast<size_t>(index)]->fSetBonus(true);
    candidates.erase(candidates.begin() + index);
  }
}

std::vector<PZ_ELEMENT*> PZ_PROCESS::fGetLineCells(int startRow, int startColumn, int endRow,
                                                   int endColumn) const {
  std::vector<PZ_ELEMENT*> line;
  const int dr = endRow - startRow;
  const int dc = endColumn - startColumn;
  const bool alongColumn = std::abs(dr) > std::abs(dc);
  const int steps = alongColumn ? std::abs(dr) : std::abs(dc);
  const int direction = (alongColumn ? dr : dc) < 0 ? -1 : 1;
  for (int k = 0; k <= steps; ++k) {
    PZ_ELEMENT* cell = alongColumn ? fGetCell(startRow + k * direction, startColumn)
                                   : fGetCell(startRow, startColumn + k * direction);
    if (cell) line.push_back(cell);
  }
  return line;
}

PZ_ELEMENT* PZ_PROCESS::fGetCell(int row, int column) const {
  if (cells.empty() || !settings) return nullptr;
  if (row < 0 || column < 0 || row >= settings->grid.y || column >= settings->grid.x) return nullptr;
  const size_t index =
      static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(settings->grid.x);
  return index < cells.size() ? cells[index] : nullptr;
}

// Each unopened cell of the line opens one reveal step after the previous
// one; opened cells are passed over without a pause.
bool PZ_PROCESS::fStroke(int startRow, int startColumn, int endRow, int endColumn, bool fill) {
  float delay = 0.0f;
  for (PZ_ELEMENT* cell : fGetLineCells(startRow, startColumn, endRow, endColumn)) {
    if (cell->fIsOpened()) continue;
    fRevealCell(cell, fill, delay);
    delay += revealStep;
  }
  if (scene) scene->fCheckSolved();
  return true;
}

void PZ_PROCESS::fRevealCell(PZ_ELEMENT* cell, bool fill, float delay) {
  const int result = fill ? cell->fOpenAsFilled(delay) : cell->fOpenAsEmpty(delay);
  // A cross-tool mistake on a filled cell reveals it too, and counts.
  if (cell->fIsFilled()) revealedFilled.push_back(cell);
  if (result != 1 && result != 2) return;
  const char* sound = "errorclick";
  if (result == 1) {
    if (scene) scene->fOnCellOpened(cell);
    sound = cell->fIsFilled() ? "fulltileclick" : "emptytileclick";
  } else if (scene) {
    scene->fOnMistake(cell);
  }
  clues.fUpdate(cell->fGetRow(), cell->fGetColumn());
  if (delay == 0.0f && scene) scene->fPlaySound(sound);
  cell->fSetRevealSound(sound);
}

PZ_ELEMENT* PZ_PROCESS::fGetHintTarget() const {
  std::vector<PZ_ELEMENT*> candidates;
  for (PZ_ELEMENT* cell : filled)
    if (!cell->fIsOpened() && !cell->fIsBlocked()) candidates.push_back(cell);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(fDrawIndex(static_cast<int>(candidates.size())))];
}

std::pair<int, int> PZ_PROCESS::fTakeFirstUnresolved() {
  for (PZ_ELEMENT* cell : filled)
    if (!cell->fIsOpened()) {
      cell->fSetBonus(true);
      return {cell->fGetRow(), cell->fGetColumn()};
    }
  return {-1, -1};
}

float PZ_PROCESS::fGetProgress() const {
  return static_cast<float>(static_cast<unsigned>(revealedFilled.size())) /
         static_cast<float>(static_cast<unsigned>(filled.size()));
}

void PZ_PROCESS::fSetAllBlocked(bool blocked) {
  for (PZ_ELEMENT* cell : cells) cell->fSetBlocked(blocked);
}

// A segment at 45 degrees, centred on the board's top-left corner, moves
// diagonally across the board; each filled cell starts its animation as the
// segment passes over it. A speed that is not positive moves it in 1 second,
// as the movers do.
float PZ_PROCESS::fStartWinSweep(float speed, const MRV::MS_DELEGATE* onDone) {
  if (!settings) return 0.0f;
  sweeping = true;
  for (PZ_ELEMENT* cell : filled) cell->fSetSweepStarted(false);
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
  for (PZ_ELEMENT* cell : filled) cell->fSetEffects(endAnimation);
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
  for (PZ_ELEMENT* cell : filled) {
    if (cell->fIsEndEffectPlaying() || cell->fIsSweepStarted() || !fIsInSweep(cell)) continue;
    cell->fStartEndEffect();
    cell->fSetSweepStarted(true);
  }
}

// Cell passes back to front; during the sweep the end animations are drawn
// twice, which brightens them.
void PZ_PROCESS::fDraw() {
  for (PZ_ELEMENT* cell : cells) cell->fDrawYes();
  for (PZ_ELEMENT* cell : cells) cell->fDrawNo();
  for (PZ_ELEMENT* cell : cells) cell->fDrawLocked();
  for (PZ_ELEMENT* cell : cells) cell->fDrawEndEffect();
  if (sweeping)
    for (PZ_ELEMENT* cell : cells) cell->fDrawEndEffect();
  for (PZ_ELEMENT* cell : cells) cell->fDrawMistake();
  if (rowPanel) rowPanel->fDrawNumbers();
  if (columnPanel) columnPanel->fDrawNumbers();
  if (rowPanel) rowPanel->fDrawAnimations();
  if (columnPanel) columnPanel->fDrawAnimations();
}

void PZ_PROCESS::fClear() {
  for (PZ_ELEMENT* cell : cells) delete cell;
  cells.clear();
  filled.clear();
  revealedFilled.clear();
  clues.fClear();
  sweepMovers.fDeleteAll();
}

void PZ_PROCESS::fRevealAll() {
  const std::vector<PZ_ELEMENT*> targets = filled;
  for (PZ_ELEMENT* cell : targets)
    fStroke(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
}

}  // namespace game
