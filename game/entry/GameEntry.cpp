// The one place the game is put together: the layers below know nothing of
// the ones above them, so the entry hands the application the screens'
// window factory, then runs the game. Registered with the engine before main
// runs; this file is part of the executable itself, so the registration
// cannot be dropped.
#include "engine/SERVICE/MC_ENTRY_POINT.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/screens/GameWindowFactory.h"

namespace {

int fEntry(void* target, void* argument) {
  game::fSetWindowFactory(&game::fCreateGameWindow);
  return game::fGameEntry(target, argument);
}

const MRV::MC_ENTRY_POINT gEntryPoint(fEntry, "", "");

}  // namespace
