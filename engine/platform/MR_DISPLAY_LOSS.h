#pragma once

#include "engine/platform/MR_WINDOW_TYPES.h"

// The window system gone from under the game: its connection to the X server
// closed (the server ended, or another client killed the game's connection)
// or its window destroyed by another client. Xlib would end the process there
// and then, from whichever thread met the error, with the game's other threads
// still running and nothing saved; watched, the loss is only noted, the calls
// on the dead connection or window fail quietly, and the frame loop ends the
// game as a close does (MC_GAME), with its exit save. Only a wait for the
// window to be shown or hidden, which can never end then, ends the game where
// it waits, keeping what it saved before.
namespace MRV {

// Under X11, takes over the errors that tell of the loss of this window or of
// its connection; every other error goes on to the handler it had before.
// Call it once the window is made (the video layer has installed its own
// handlers by then). Nothing under another driver.
void fWatchForDisplayLoss(MT_WINDOW_HANDLE window);

// Whether the window or its connection has been lost: said once on standard
// error when it happens.
bool fIsDisplayLost();

}  // namespace MRV
