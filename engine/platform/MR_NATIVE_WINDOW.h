#pragma once

#include "engine/platform/MC_WINDOW.h"

// What the game's window asks of the window system beyond what SDL asks for
// it, through the window system's own calls where SDL has none.
namespace MRV {

// Gives the window the program's icon (MR_PROGRAM_ICON): under X11 every
// size it has, so each desktop picks the size it shows; under another video
// driver the one picture SDL takes, the large one. Call it before the window
// is first shown; nothing without an icon.
void fGiveProgramIcon(MT_WINDOW_HANDLE window);

}  // namespace MRV
