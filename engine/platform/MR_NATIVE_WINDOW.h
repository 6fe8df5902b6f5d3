#pragma once

#include <cstdint>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MR_WINDOW_TYPES.h"

union SDL_Event;

// What the game's window asks of the window system beyond what SDL asks for
// it, through the window system's own calls where SDL has none.
namespace MRV {

// Gives the window the program's icon (MR_PROGRAM_ICON): under X11 every
// size it has, so each desktop picks the size it shows; under another video
// driver the one picture SDL takes, the large one. Call it before the window
// is first shown; nothing without an icon.
void fGiveProgramIcon(MT_WINDOW_HANDLE window);

// Under X11, marks a window that is not on the screen as full screen
// (_NET_WM_STATE_FULLSCREEN), so that a window manager shows it full screen
// from the moment it first maps it, never first at its made size in a frame
// with a title bar. SDL would ask only once the window is on the screen.
// Nothing under another driver, or for a window the server has on the
// screen already (the window manager's then to change).
void fMarkFullScreenBeforeShowing(MT_WINDOW_HANDLE window);

// The pointer as the X server has it at this moment, seen from one window.
struct MS_X11_POINTER {
  uint32_t buttons = 0;     // the left, middle and right buttons down, as SDL's button masks
  bool sameScreen = false;  // on the window's screen; the place is the window's pixel then
  MS_POINT2I at;
  // As of the same moment; NO_OTHER_CLIENT for a window whose events are not
  // followed (fFollowTheWindowsEvents).
  ePointerHolder holder = ePointerHolder::NO_OTHER_CLIENT;
};

// Asks the X server itself where the pointer is and which buttons are down,
// for the window: one round trip. SDL's own global answer under X11 comes
// from a cache that only raw input refreshes, so a pointer moved by other
// input (a warp: a remote desktop's server, a tablet's driver, a tool that
// places it) leaves it stale; this answer is never older than the events
// taken in before it. False under another driver.
bool fAskTheXServer(MT_WINDOW_HANDLE window, MS_X11_POINTER& out);

// Under X11, follows the window's own X events that SDL reads and drops
// (MC_X11_WINDOW_EVENTS): another client's hold on the pointer shows only in
// them. Nothing under another driver, or for the window followed already.
// Call it with SDL's queue just drained: it may set SDL's event filter, which
// drops what SDL has queued.
void fFollowTheWindowsEvents(MT_WINDOW_HANDLE window);

// Whether an event of SDL's queue tells, in its order among SDL's own, that
// another client's grab of the pointer ended with the pointer over the
// window; `at`, the window's pixel the pointer is on then. SDL 2.26 reports
// no move then and keeps its place of the pointer from before the grab, for
// its reports of the buttons too, until the pointer moves. Such events come
// only for a window whose events are followed, under X11.
bool fIsPointerBack(const SDL_Event& event, MS_POINT2I& at);

// The size of the window's inside as the X server has it now: one round
// trip. SDL's own record, right after a switch, is what it asked for (a
// full-screen window is the display's size there), and takes the size the
// window manager gave only once SDL's pump reads the window manager's
// ConfigureNotify, a frame or more later; what was given may differ (full
// screen on one of the monitors SDL takes for one display). The server's
// answer is right at once. False under another driver.
bool fAskTheXServerTheSize(MT_WINDOW_HANDLE window, MS_POINT2I& size);

// The frame taken where a window manager runs but does not tell the frame
// it puts around a window: a title bar's worth above.
constexpr MS_FRAME_EXTENTS kUntoldFrame{0, 0, 32, 0};

// Under X11, the frame the window manager puts around the window, as it
// tells it (_NET_FRAME_EXTENTS). For a window not yet on the screen it is
// asked for first (_NET_REQUEST_FRAME_EXTENTS) where the window manager
// says it answers that, and its answer is awaited for up to two seconds.
// Nothing frames a window on a screen without a window manager; where one
// runs but tells nothing, kUntoldFrame. False under another driver.
bool fAskTheFrame(MT_WINDOW_HANDLE window, MS_FRAME_EXTENTS& frame);

// Under X11 with a window manager that tells it (_NET_WORKAREA, for the
// desktop shown), the part of the screen it leaves to windows, its panels
// and docks kept out. False where none tells it, and under another driver.
bool fAskTheWorkArea(MT_WINDOW_HANDLE window, MS_DISPLAY_BOUNDS& area);

// Under X11 with no window manager on the screen, does for the window what
// one would do as it goes into or out of full screen, which SDL only asks of
// a window manager: going in, the window takes the place and size of the
// display and is raised, and is marked full screen (_NET_WM_STATE); coming
// out, the mark is taken off again. Nothing under another driver or while a
// window manager runs (one that names itself on the screen, as window
// managers of today do).
void fStandInForAWindowManager(MT_WINDOW_HANDLE window, bool fullScreen, const MS_DISPLAY_BOUNDS& display);

}  // namespace MRV
