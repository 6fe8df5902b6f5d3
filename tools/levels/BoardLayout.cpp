/*
 * Computes where a level's board, its clue numbers and its stroke counts land on screen, following
 * the game's own board-fit rules so the tools can check a layout before the game sees it. Clues
 * come from the level's filled cells; the board's origin and cell centres come from the game's
 * per-axis spans; the clue panels are laid out from that origin. The results feed the board's
 * outer shape, checks for clue numbers set too close together, and checks that stroke counts stay
 * inside their mark.
 */
#include "tools/levels/BoardLayout.h"

#include "tools/levels/LevelRules.h"
#include "tools/levels/LineSolver.h"

#include <algorithm>
#include <map>

namespace levelkit {

// Empty rectangles never overlap anything; strict comparisons mean rectangles that only share an
// edge (one's right equal to the other's left) do not overlap, since right and bottom lie outside.
bool Rect::fOverlaps(const Rect& other) const {
  return !fEmpty() && !other.fEmpty() && left < other.right && other.left < right && top < other.bottom &&
         other.top < bottom;
}

// Coinciding edges count as inside; an empty rectangle is not treated specially here.
bool Rect::fInside(const Rect& outer) const {
  return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
}

// An empty side is skipped, so a default all-zero Rect can start an accumulation without pulling
// the union out to the origin.
Rect Rect::fUnion(const Rect& other) const {
  if (fEmpty()) return other;
  if (other.fEmpty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

// Coordinates are truncated to whole pixels for messages.
std::string Rect::fText() const {
  return "x " + std::to_string(int(left)) + ".." + std::to_string(int(right)) + ", y " +
         std::to_string(int(top)) + ".." + std::to_string(int(bottom));
}

namespace {

// A line with no filled cells still gets one clue, 0, so every row and column prints a number.
std::vector<int> fShownClues(std::vector<bool> line) {
  Clues clues = fLineClues(line);
  if (clues.empty()) clues.push_back(0);
  return clues;
}

// Cells are stored row-major: row i reads filled[i*columns + k]; column i reads filled[k*columns +
// i].
std::vector<std::vector<int>> fClues(const Level& level, bool rows) {
  const std::vector<bool> filled = level.fFilled();
  const int lines = rows ? level.rows : level.columns;
  const int length = rows ? level.columns : level.rows;
  std::vector<std::vector<int>> clues;
  for (int i = 0; i < lines; ++i) {
    std::vector<bool> line;
    for (int k = 0; k < length; ++k)
      line.push_back(rows ? filled[size_t(i * level.columns + k)] : filled[size_t(k * level.columns + i)]);
    clues.push_back(fShownClues(line));
  }
  return clues;
}

// The board along one axis, by the game's own rule.
game::PZ_BOARD_FIT::sSpan fBoardAlong(const Level& level, const Placement& at, bool across) {
  return game::PZ_BOARD_FIT::fBoard(fBoardAxis(level, at, across));
}

struct Origin {
  float x, y;
};

// The board's top-left corner is the low end of its span along each axis.
Origin fOrigin(const Level& level, const Placement& at) {
  return {static_cast<float>(fBoardAlong(level, at, true).low),
          static_cast<float>(fBoardAlong(level, at, false).low)};
}

// Where the font's middle anchor starts the pen and the line of a number centred on (x, y).
std::pair<int, int> fCentredPen(const FontDigits& font, int value, int x, int y) {
  // The width is halved by integer division and the vertical offset is truncated toward zero, e.g.
  // number width 20 at x 100 gives pen 90; line height 21 gives -10, not -11.
  return {x - font.fNumberWidth(value) / 2,
          y + static_cast<int>(-0.5f * static_cast<float>(font.lineHeight))};
}

// The box of a number centred on (x, y) by the font's middle anchor.
Rect fNumberBox(const FontDigits& font, int value, int x, int y) {
  // Across, the box spans the advance width; down, it spans the ink from the line top, not the
  // whole line.
  const auto [left, lineTop] = fCentredPen(font, value, x, y);
  return {float(left), float(lineTop + font.inkTop), float(left + font.fNumberWidth(value)),
          float(lineTop + font.inkBottom)};
}

// The centres of the cells along one axis, as the game lays them out: from the board's
// first pixel less the block gap, one cell apart, moved by the gap at every block start.
std::vector<float> fCellCentres(const Level& level, const Placement& at, bool across) {
  const game::PZ_BOARD_FIT::sAxis axis = fBoardAxis(level, at, across);
  const float first =
      static_cast<float>(game::PZ_BOARD_FIT::fBoard(axis).low) - static_cast<float>(axis.shift);
  const float cell = static_cast<float>(at.cell);
  std::vector<float> centres;
  for (int k = 0; k < axis.cells; ++k) {
    // A perBlock of 0 means the level has no blocks, so no gaps are added.
    const int gaps = axis.perBlock != 0 ? k / axis.perBlock : 0;
    // Example: low 100, shift 2, cell 32, perBlock 5: centres 114 (k 0), 242 (k 4), then 272 (k
    // 5), the block start taking the shift once more.
    centres.push_back(first + cell / 2.0f + static_cast<float>(k) * cell -
                      static_cast<float>(axis.shift) * static_cast<float>(gaps));
  }
  return centres;
}

// One panel's numbers: lines follow each other `cell` apart (moved by the block gap at
// every block start) starting on the first line's centre; each line's numbers run away
// from the board, the last run nearest to it.
void fPlacePanel(std::vector<ClueNumber>& out, const std::vector<std::vector<int>>& clues, bool rows,
                 int anchorAcross, int anchorAlong, int cell, int perBlock, int shift,
                 const CluePanelLook& panel, const ClueLook& look) {
  // Truncated once at the start; later lines step by whole cells, so positions stay integers.
  int along =
      static_cast<int>(static_cast<float>(anchorAlong) + static_cast<float>(cell) / 2.0f + panel.alongLine);
  for (size_t k = 0; k < clues.size(); ++k) {
    if (perBlock != 0 && int(k) % perBlock == 0) along -= shift;
    int across = static_cast<int>(static_cast<float>(anchorAcross) - panel.fromBoard);
    int order = 0;
    // Clues are walked in reverse so order 0 is the run nearest the board, and each later one
    // steps interval pixels further out.
    for (auto run = clues[k].rbegin(); run != clues[k].rend(); ++run, ++order) {
      ClueNumber number;
      number.row = rows;
      number.line = int(k);
      number.order = order;
      number.value = *run;
      number.x = rows ? across : along;
      number.y = rows ? along : across;
      number.box = fNumberBox(look.digits, number.value, number.x, number.y);
      out.push_back(number);
      across -= panel.interval;
    }
    along += cell;
  }
}

// Lines are shown 1-based.
std::string fName(const ClueNumber& number) {
  return std::to_string(number.value) + " (" + (number.row ? "row " : "column ") +
         std::to_string(number.line + 1) + ")";
}

void fClash(std::vector<std::string>& out, const ClueNumber& a, const ClueNumber& b, float gap,
            const char* where) {
  // A gap of exactly kClueGap passes; the message truncates the gap to whole pixels.
  if (gap >= kClueGap) return;
  out.push_back("the clue numbers " + fName(a) + " and " + fName(b) + " " + where + " are " +
                std::to_string(int(gap)) + " px apart; they need " + std::to_string(kClueGap));
}

}  // namespace

game::PZ_BOARD_FIT::sAxis fBoardAxis(const Level& level, const Placement& at, bool across) {
  // Horizontal axes take columns, blockX and shiftX; vertical ones take rows, blockY and shiftY,
  // in the aggregate order elSize, grid, block, shiftBlock, position.
  return across ? game::PZ_BOARD_FIT::sAxis{double(at.cell), level.columns, level.blockX, at.shiftX, at.x}
                : game::PZ_BOARD_FIT::sAxis{double(at.cell), level.rows, level.blockY, at.shiftY, at.y};
}

std::string fGameRefusal(const Level& level, const Placement& at) {
  return game::PZ_BOARD_FIT::fProblem(fBoardAxis(level, at, true), fBoardAxis(level, at, false));
}

std::vector<std::vector<int>> fRowClues(const Level& level) { return fClues(level, true); }
std::vector<std::vector<int>> fColumnClues(const Level& level) { return fClues(level, false); }

std::vector<ClueNumber> fClueNumbers(const Level& level, const Placement& at, const ClueLook& look) {
  const Origin origin = fOrigin(level, at);
  const int anchorX = static_cast<int>(origin.x);
  const int anchorY = static_cast<int>(origin.y);
  std::vector<ClueNumber> numbers;
  // Row clues stack down the board, so they use the vertical block size and shift; column clues
  // use the horizontal ones. Row numbers come before column numbers in the result.
  fPlacePanel(numbers, fRowClues(level), true, anchorX, anchorY, at.cell, level.blockY, at.shiftY, look.rows,
              look);
  fPlacePanel(numbers, fColumnClues(level), false, anchorY, anchorX, at.cell, level.blockX, at.shiftX,
              look.columns, look);
  return numbers;
}

BoardShape fBoardShape(const Level& level, const Placement& at, const ClueLook& look, float frameReach) {
  const Origin origin = fOrigin(level, at);
  BoardShape shape;
  // The span's high end is the board's far edge; growing by frameReach takes in the frame around
  // the cells.
  shape.board = Rect{origin.x, origin.y, static_cast<float>(fBoardAlong(level, at, true).high),
                     static_cast<float>(fBoardAlong(level, at, false).high)}
                    .fGrown(frameReach);
  // Each panel starts empty, so its rectangle is exactly the union of its number boxes, or stays
  // empty if it has none.
  for (const ClueNumber& number : fClueNumbers(level, at, look))
    (number.row ? shape.rowPanel : shape.columnPanel) =
        (number.row ? shape.rowPanel : shape.columnPanel).fUnion(number.box);
  return shape;
}

// Neighbours are numbers next to each other across lines at the same place in their
// lines (the same height above columns, the same distance left of rows) and numbers next
// to each other within one line.
std::vector<std::string> fClueClashes(const Level& level, const Placement& at, const ClueLook& look) {
  std::vector<std::string> clashes;
  // Numbers arrive line by line, so the stored entry is the number at the same order in the latest
  // earlier line that had one, not always the line right before.
  std::map<std::pair<bool, int>, const ClueNumber*> lastAtPlace;  // (row panel, order)
  std::map<std::pair<bool, int>, const ClueNumber*> lastInLine;   // (row panel, line)
  // Kept const and unchanged so the pointers stored in the maps stay valid for the whole loop.
  const std::vector<ClueNumber> numbers = fClueNumbers(level, at, look);
  for (const ClueNumber& number : numbers) {
    // operator[] inserts a null pointer the first time a key is seen, so the first number at each
    // place is only recorded.
    const ClueNumber*& before = lastAtPlace[{number.row, number.order}];
    if (before && number.row)
      fClash(clashes, *before, number, number.box.top - before->box.bottom, "one above the other");
    if (before && !number.row)
      fClash(clashes, *before, number, number.box.left - before->box.right, "side by side");
    before = &number;
    const ClueNumber*& nearer = lastInLine[{number.row, number.line}];
    // Higher orders lie farther from the board, so a row number sits left of its nearer neighbour
    // and a column number above it.
    if (nearer && number.row)
      fClash(clashes, number, *nearer, nearer->box.left - number.box.right, "in one row");
    if (nearer && !number.row)
      fClash(clashes, number, *nearer, nearer->box.top - number.box.bottom, "in one column");
    nearer = &number;
  }
  return clashes;
}

Rect fStrokeCountInk(const StrokeCountLook& look, int value, float x, float y) {
  const auto [pen, lineTop] =
      fCentredPen(look.digits, value, static_cast<int>(x + static_cast<float>(look.shiftX)),
                  static_cast<int>(y + static_cast<float>(look.shiftY)));
  // Across, the ink runs from first to last as offsets from the pen, unlike the advance-based
  // boxes of clue numbers.
  const auto [first, last] = look.digits.fNumberInk(value);
  return {float(pen + first), float(lineTop + look.digits.inkTop), float(pen + last),
          float(lineTop + look.digits.inkBottom)};
}

std::string fStrokeCountFault(const Level& level, const Placement& at, const StrokeCountLook& look,
                              const Rect& mark) {
  const float ring = static_cast<float>(BoardRules::kMarkRing);
  // The mark's rectangle is given around a cell centre at the origin, so it is shrunk by the ring
  // here and then moved onto each centre.
  const Rect inside = mark.fGrown(-ring);
  const int longest = std::max(level.columns, level.rows);
  const std::vector<float> xs = fCellCentres(level, at, true);
  const std::vector<float> ys = fCellCentres(level, at, false);
  // Rows are scanned outermost and values innermost, so the first failure reported is the lowest
  // row, then column, then value.
  for (size_t row = 0; row < ys.size(); ++row)
    for (size_t column = 0; column < xs.size(); ++column)
      for (int value = 1; value <= longest; ++value) {
        const Rect ink = fStrokeCountInk(look, value, xs[column], ys[row]);
        const Rect room = inside.fMoved(xs[column], ys[row]);
        if (ink.fInside(room)) continue;
        return "the stroke's count " + std::to_string(value) + " on the cell of row " +
               std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " covers " + ink.fText() +
               ", out of its mark's inside " + room.fText() + " (" + std::to_string(at.cell) +
               "-pixel cells): it must fit within the mark's ring";
      }
  // An empty string means every count fits on every cell.
  return "";
}

}  // namespace levelkit
