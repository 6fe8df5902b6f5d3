#pragma once

#include "engine/platform/MR_WINDOW_TYPES.h"

// The window system gone from under the game: its connection to the X server
// closed (the server ended, or another client killed the game's connection)
// or its window destroyed by another client. Xlib would end the process there
// and then, from whichever thread met the error, with the game's other threads
// still running and nothing saved; watched, the loss is only noted, the calls
// on the dead connection or window fail quietly (and so do those on whatever
// ids the failed calls left behind), and the frame loop ends the game as a
// close does (MC_GAME), with its exit save. A frame that cannot come back
// once the window system is gone (a wait in SDL for word from the server that
// can no longer come, or the software GL stuck on a size it read from the
// dead connection) leaves the frame loop without a pass: the watch of the
// loop ends the game there, keeping what it saved before.
namespace MRV {

// Under X11, takes over the errors that tell of the loss of this window or of
// its connection; before a loss every other error goes on to the handler it
// had before, after it every error of that connection is part of the loss.
// Call it once the window is made (the video layer has installed its own
// handlers by then). Nothing under another driver.
void fWatchForDisplayLoss(MT_WINDOW_HANDLE window);

// Whether the window or its connection has been lost: said once on standard
// error when it happens.
bool fIsDisplayLost();

// Asks the X server about the window (one round trip, as a sync): a loss that
// has come about by then is noted before this returns. Whether the window
// and its connection are still there; under another driver, whether no loss
// has been noted.
bool fIsWindowStillThere(MT_WINDOW_HANDLE window);

// Told at the end of each pass of the frame loop, with whether the loop goes
// on. Once the window system is lost, a loop that goes on and makes no pass
// for a few looks of the watch ends the process at once with the failed
// status, without the exit handlers; once the loop has ended, the game's own
// end is left to run.
void fNoteFramePass(bool goingOn);

}  // namespace MRV
