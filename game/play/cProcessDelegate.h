#pragma once

namespace game {

class PZ_ELEMENT;

// What the puzzle field reports to its owner, the gameplay scene: each cell a
// stroke reveals correctly, each mistake, the end of every stroke, and the
// click sounds of revealed cells (played in the "sounds" group). The field
// never decides a win or a loss itself; the scene implements this and decides.
class cProcessDelegate {
 public:
  virtual ~cProcessDelegate() = default;

  virtual void fOnCellOpened(PZ_ELEMENT* cell) = 0;
  virtual void fOnMistake(PZ_ELEMENT* cell) = 0;
  virtual void fCheckSolved() = 0;
  virtual void fPlaySound(const char* name) = 0;
};

}  // namespace game
