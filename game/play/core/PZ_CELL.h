#pragma once

namespace game {

// One cell of the puzzle as the rules see it: where it lies on the grid, its
// solution, what the player sees of it, and the flags the rules keep (a bonus
// cell, a cell the tutorial blocked, a cell revealed by a mistake). It knows
// nothing of how it looks. The puzzle owns its cells; the board's cell with
// its pictures (PZ_ELEMENT) is one of them.
class PZ_CELL {
 public:
  // Cell states: solutions are FILLED, EMPTY or GIVEN; HIDDEN is only shown.
  static constexpr int FILLED = 100;
  static constexpr int EMPTY = 101;
  static constexpr int HIDDEN = 102;
  static constexpr int GIVEN = 103;

  // A given cell shows from the start; any other starts hidden.
  PZ_CELL(int solution, int row, int column);
  virtual ~PZ_CELL() = default;
  PZ_CELL(const PZ_CELL&) = delete;
  PZ_CELL& operator=(const PZ_CELL&) = delete;

  int fGetRow() const { return row; }
  int fGetColumn() const { return column; }
  int fGetSolution() const { return solution; }
  int fGetShown() const { return shown; }
  // A given cell is opened from the start and never counts as filled.
  bool fIsFilled() const { return solution == FILLED; }
  bool fIsOpened() const { return shown == solution; }
  void fSetBonus(bool on) { bonus = on; }
  bool fIsBonus() const { return bonus; }
  void fSetBlocked(bool on) { blocked = on; }
  bool fIsBlocked() const { return blocked; }
  // Revealed by a wrong guess: it shows its true state, which the player's
  // tool did not choose.
  bool fIsMistake() const { return mistake; }

  // The reveal with the fill tool (fill) or the cross tool: the cell shows
  // its solution from now on, whatever the tool; 1 a correct guess, 2 a
  // mistake, 0 when it was open already (given cells included).
  int fReveal(bool fill);

 protected:
  void fSetShown(int state) { shown = state; }

 private:
  bool blocked = false;
  int row;
  int column;
  int solution;
  int shown;
  bool bonus = false;
  bool mistake = false;
};

}  // namespace game
