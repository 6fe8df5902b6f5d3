#pragma once

#include <string>

#include "engine/core/MS_DELEGATE.h"

// The table of delegates through which the engine calls the game, and the last
// engine error text. Every slot is null until someone stores a delegate in it;
// the one who stores a delegate frees it.
namespace MRV {

extern MS_DELEGATE* DLG_UPDATE;            // each executed update step
extern MS_DELEGATE* DLG_DRAW;              // each drawn frame, inside the begun frame
extern MS_DELEGATE* DLG_ON_INIT;           // last step of engine start-up; its result is start-up's
extern MS_DELEGATE* DLG_FRAME;             // one pass of the frame loop (hosts that drive the loop)
extern MS_DELEGATE* DLG_ON_DEACTIVATE;     // the window lost the focus or went out of sight
extern MS_DELEGATE* DLG_ON_ACTIVATE;       // the window is back: the focus regained or kept, or a press in it
extern MS_DELEGATE* DLG_KEY_DOWN;          // key or mouse button pressed; argument = key code
extern MS_DELEGATE* DLG_KEY_UP;            // key or mouse button released; argument = key code
extern MS_DELEGATE* DLG_MOUSE_MOVE;        // the pointer moved
extern MS_DELEGATE* DLG_LET_GO;            // no mouse button held any more; a held press lost its release
extern MS_DELEGATE* DLG_ENTRY;             // the game's entry; its result is the process exit code
extern MS_DELEGATE* DLG_ON_START;          // the frame loop is about to start
extern MS_DELEGATE* DLG_ON_EXIT;           // the frame loop has ended
extern MS_DELEGATE* DLG_ON_CLOSE;          // the window was asked to close
extern MS_DELEGATE* DLG_ERROR;             // an engine error; the text is in gLastError
extern MS_DELEGATE* DLG_RELEASE_RESOURCE;  // give back a loaded resource; argument = its object

// Text of the last engine error, written just before DLG_ERROR is invoked.
// The loader's worker can raise errors while the main thread runs, so code that
// may run off the main thread goes through fSetLastError / fGetLastError.
extern std::string gLastError;

void fSetLastError(const std::string& text);
std::string fGetLastError();

}  // namespace MRV
