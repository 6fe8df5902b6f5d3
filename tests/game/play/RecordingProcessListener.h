#pragma once

// A stand-in for the gameplay scene: writes down every report of the field
// and every sound it asks for, in order, as short texts ("open 2,3",
// "mistake 0,1", "check", "sound fulltileclick").

#include <string>
#include <vector>

#include "game/play/PZ_ELEMENT.h"
#include "game/play/cProcessDelegate.h"

namespace play_test {

class RecordingProcessListener : public game::cProcessDelegate {
 public:
  void fOnCellOpened(game::PZ_ELEMENT* cell) override { events.push_back("open " + fPlace(cell)); }
  void fOnMistake(game::PZ_ELEMENT* cell) override { events.push_back("mistake " + fPlace(cell)); }
  void fCheckSolved() override { events.push_back("check"); }
  void fPlaySound(const char* name) override { events.push_back(std::string("sound ") + name); }

  // The events since the last call.
  std::vector<std::string> fTake() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

  std::vector<std::string> events;

 private:
  static std::string fPlace(const game::PZ_ELEMENT* cell) {
    return std::to_string(cell->fGetRow()) + "," + std::to_string(cell->fGetColumn());
  }
};

}  // namespace play_test
