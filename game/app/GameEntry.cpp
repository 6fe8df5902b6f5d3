// Registers the game's entry with the engine before main runs. This file is
// part of the executable itself, so the registration cannot be dropped.
#include "engine/SERVICE/MC_ENTRY_POINT.h"
#include "game/app/AppCallbacks.h"

namespace {

const MRV::MC_ENTRY_POINT gEntryPoint(game::fGameEntry, "", "");

}  // namespace
