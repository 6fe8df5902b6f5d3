// The game's services (the window manager, the player list, the text table,
// the game manager...) and the configuration read from "game.xml" are one
// per process. CTest runs each test case in a process of its own; a program
// run whole runs them one after another, so each case ends the services it
// made and forgets the configuration it read: the next starts with neither.
// A fixture whose repository the windows took pictures from ends them in its
// own TearDown, while that repository is still there; this ends whatever is
// left once a case is over.
#include <gtest/gtest.h>

#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"

namespace {

class GameServicesPerCase : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    game::fEndGameServices();
    game::fForgetGameConfig();
  }
};

const bool gRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new GameServicesPerCase);
  return true;
}();

}  // namespace
