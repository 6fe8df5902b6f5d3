#pragma once

// A puzzle field loaded from a picture, as the gameplay scene would load it,
// with a recording stand-in for the scene and the engine's generator seeded
// with 0 for the test's life.

#include <string>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "game/play/LevelText.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/RecordingProcessListener.h"

namespace play_test {

class SeededGenerator {
 public:
  SeededGenerator() : generator(0) {}
  ~SeededGenerator() { MRV::mcRANDOM = nullptr; }

 private:
  MRV::MC_RANDOM generator;
};

struct FieldBoard {
  explicit FieldBoard(const std::vector<std::string>& picture, const Attributes& attributes = {})
      : level(fLevelXml(picture, attributes)), field(&listener) {
    loaded = settings.fLoad(level.fSettings()) && field.fLoad(level.fCells(), &settings);
  }

  game::PZ_ELEMENT* fAt(int row, int column) const { return field.fGetCell(row, column); }
  // "row,column" of every cell given, in order.
  static std::vector<std::string> fPlaces(const std::vector<game::PZ_ELEMENT*>& cells) {
    std::vector<std::string> places;
    for (const game::PZ_ELEMENT* cell : cells)
      places.push_back(std::to_string(cell->fGetRow()) + "," + std::to_string(cell->fGetColumn()));
    return places;
  }

  SeededGenerator generator;
  LevelDocument level;
  game::PZ_BOARD_SETTINGS settings;
  RecordingProcessListener listener;
  game::PZ_PROCESS field;
  bool loaded = false;
};

}  // namespace play_test
