#include "tools/levels/BoardPlan.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace levelkit {

// The controls' places enclose what the look files draw (data/GameProcess):
//   pause.xml, ambient.xml "check_mode", reset_selection.xml, hint_button.xml and
//   store_button.xml: the buttons of the left column, x 24..140 with the hint's glow;
//   ambient.xml "sunime": the coin counter right-aligned at (1000, 40), with room for
//   five digits and its coin to the left;
//   ambient.xml "error_panel": the mistake slots and their panel, x 425..725, y 708..764;
//   tutorial.xml: the message panel and the skip button along the top, y 20..140.
const ScreenPlan& fGameScreen() {
  static const ScreenPlan screen = [] {
    ScreenPlan plan;
    using Fit = game::PZ_BOARD_FIT;
    plan.playArea = {float(Fit::kPlayAcross.low), float(Fit::kPlayDown.low), float(Fit::kPlayAcross.high),
                     float(Fit::kPlayDown.high)};
    plan.middle = {144, 8, 1016, 700};
    plan.tutorialMiddle = {144, 148, 1016, 700};
    plan.controls = {{"the buttons on the left", {0, 0, 144, 768}},
                     {"the coin counter", {840, 0, 1024, 76}},
                     {"the mistake panel", {416, 700, 736, 768}}};
    plan.tutorialControls = {{"the tutorial panel", {152, 0, 1024, 148}}};
    plan.clearance = 6;
    plan.smallestCell = Fit::kSmallestCell;
    plan.largestCell = 64;
    plan.frameReach = 8;
    return plan;
  }();
  return screen;
}

std::set<int> fReadTutorialLevels(const std::string& path) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) throw std::runtime_error(path + ": cannot read the tutorial file");
  std::set<int> ids;
  for (pugi::xml_node level : document.document_element().children("level"))
    ids.insert(level.attribute("id").as_int());
  return ids;
}

std::vector<std::string> fCheckPlacement(const BoardShape& shape, const Rect& playArea,
                                         const std::vector<ScreenArea>& controls) {
  std::vector<std::string> faults;
  const std::pair<const char*, Rect> parts[] = {{"the board with its frame", shape.board},
                                                {"the row clue panel", shape.rowPanel},
                                                {"the column clue panel", shape.columnPanel}};
  for (const auto& [name, rect] : parts) {
    if (rect.fEmpty()) continue;
    if (!rect.fInside(playArea))
      faults.push_back(std::string(name) + " (" + rect.fText() + ") reaches out of the play area (" +
                       playArea.fText() + ")");
    for (const ScreenArea& control : controls) {
      if (rect.fOverlaps(control.rect))
        faults.push_back(std::string(name) + " (" + rect.fText() + ") lies over " + control.name + " (" +
                         control.rect.fText() + ")");
    }
  }
  return faults;
}

namespace {

BoardShape fMoved(const BoardShape& shape, float dx, float dy) {
  return {shape.board.fMoved(dx, dy), shape.rowPanel.fMoved(dx, dy), shape.columnPanel.fMoved(dx, dy)};
}

// Offsets along one axis that put an edge of one of the shape's parts against an edge of
// the play area or of a control (with the clearance), plus the one that centres the shape
// on `middle`. Offsets are whole pixels, rounded away from the edge they meet.
std::vector<float> fOffsets(const BoardShape& shape, const std::vector<Rect>& fences, const Rect& playArea,
                            bool across, float middle) {
  auto low = [across](const Rect& r) { return across ? r.left : r.top; };
  auto high = [across](const Rect& r) { return across ? r.right : r.bottom; };
  const Rect bounds = shape.fBounds();
  std::vector<float> offsets = {std::round(middle - (low(bounds) + high(bounds)) / 2.0f)};
  for (const Rect& part : {shape.board, shape.rowPanel, shape.columnPanel}) {
    if (part.fEmpty()) continue;
    offsets.push_back(std::ceil(low(playArea) - low(part)));
    offsets.push_back(std::floor(high(playArea) - high(part)));
    for (const Rect& fence : fences) {
      offsets.push_back(std::ceil(high(fence) - low(part)));
      offsets.push_back(std::floor(low(fence) - high(part)));
    }
  }
  return offsets;
}

// The move of the shape whose middle comes nearest to `middle`'s, or false when no move
// clears the controls.
bool fBestPlace(const BoardShape& shape, const ScreenPlan& screen, const std::vector<ScreenArea>& controls,
                const Rect& middle, float& bestX, float& bestY) {
  std::vector<ScreenArea> fenced = controls;
  std::vector<Rect> fences;
  for (ScreenArea& control : fenced) {
    control.rect = control.rect.fGrown(screen.clearance);
    fences.push_back(control.rect);
  }
  const float middleX = (middle.left + middle.right) / 2.0f;
  const float middleY = (middle.top + middle.bottom) / 2.0f;
  const Rect bounds = shape.fBounds();
  double best = std::numeric_limits<double>::max();
  for (float x : fOffsets(shape, fences, screen.playArea, true, middleX)) {
    for (float y : fOffsets(shape, fences, screen.playArea, false, middleY)) {
      if (!fCheckPlacement(fMoved(shape, x, y), screen.playArea, fenced).empty()) continue;
      const double dx = (bounds.left + bounds.right) / 2.0 + x - middleX;
      const double dy = (bounds.top + bounds.bottom) / 2.0 + y - middleY;
      if (dx * dx + dy * dy >= best) continue;
      best = dx * dx + dy * dy;
      bestX = x;
      bestY = y;
    }
  }
  return best < std::numeric_limits<double>::max();
}

}  // namespace

BoardPlan fPlanBoard(const Level& level, const ClueLook& look, const ScreenPlan& screen, bool tutorial) {
  std::vector<ScreenArea> controls = screen.controls;
  if (tutorial)
    controls.insert(controls.end(), screen.tutorialControls.begin(), screen.tutorialControls.end());
  BoardPlan plan;
  std::string firstClash;
  for (int cell = screen.largestCell; cell >= screen.smallestCell; cell -= screen.cellStep) {
    // Placed on 0, 0 first, then moved as a whole: with even cells the board's corner
    // stays on whole pixels, so moving it moves every number alike.
    Placement at;
    at.cell = cell;
    const BoardShape shape = fBoardShape(level, at, look, screen.frameReach);
    float x = 0, y = 0;
    if (!fBestPlace(shape, screen, controls, tutorial ? screen.tutorialMiddle : screen.middle, x, y))
      continue;
    const std::vector<std::string> clashes = fClueClashes(level, at, look);
    if (!clashes.empty()) {
      if (firstClash.empty()) firstClash = "at " + std::to_string(cell) + " px cells " + clashes.front();
      continue;
    }
    plan.placed = true;
    plan.at = at;
    plan.at.x += x;
    plan.at.y += y;
    return plan;
  }
  plan.why = !firstClash.empty()
                 ? firstClash
                 : "the board and its clues fit the play area clear of the controls at no cell "
                   "size from " +
                       std::to_string(screen.largestCell) + " down to " +
                       std::to_string(screen.smallestCell) + " px";
  return plan;
}

}  // namespace levelkit
