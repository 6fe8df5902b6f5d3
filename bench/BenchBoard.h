#pragma once

#include <string>
#include <vector>

#include "game/play/cProcessDelegate.h"

// What the board benchmarks share: a 20 x 20 picture and a scene that ignores
// the field's reports.
namespace bench_board {

constexpr int kSize = 20;

// A scene that takes the reports and does nothing with them.
class QuietScene : public game::cProcessDelegate {
 public:
  void fOnCellOpened(game::PZ_ELEMENT*) override {}
  void fOnMistake(game::PZ_ELEMENT*) override {}
  void fCheckSolved() override {}
  void fPlaySound(const char*) override {}
};

// A picture with runs of several lengths in every row and column.
inline std::vector<std::string> fPicture() {
  std::vector<std::string> rows;
  for (int r = 0; r < kSize; ++r) {
    std::string row;
    for (int c = 0; c < kSize; ++c) row += ((r * 7 + c * 3 + r * c) % 5 < 3) ? 'X' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace bench_board
