// Test programs of the whole game build its windows as the game does: before
// main runs, the screens' window factory is handed to the application, as
// the game's entry hands it in.
#include "game/app/GameServices.h"
#include "game/screens/GameWindowFactory.h"

namespace {

const bool gHandedIn = [] {
  game::fSetWindowFactory(&game::fCreateGameWindow);
  return true;
}();

}  // namespace
