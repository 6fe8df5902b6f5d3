#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_KEY_LETTERS.h"
#include "engine/platform/MR_WINDOW_TYPES.h"

union SDL_Event;

namespace MRV {

// Follows the game window's own X events that SDL reads and drops, through
// SDL's event filter (SDL passes each X event it reads on as a window-system
// event, which the filter takes and keeps out of SDL's queue). What it
// follows for now is who holds the pointer: another client's grab of the
// pointer takes every pointer event away from the window, which hears of it
// only by crossing events of the modes NotifyGrab and NotifyUngrab. A grab
// begun while the pointer is over the window shows as the window's
// LeaveNotify of mode NotifyGrab, its state carrying the buttons down when it
// began (a press over the window, for a grab that press set off); an enter or
// leave of mode NotifyUngrab or NotifyNormal, or any pointer event the window
// gets, says the pointer's events come to the window under the pointer again
// (under another client's grab the window gets none). The window's enter
// of mode NotifyUngrab, the grab ended with the pointer over the window,
// carries where the pointer is then, which SDL keeps out of its own reports
// (SDL reports no move, and places the next press where the pointer was
// before the grab): the filter puts an event of the game's own in SDL's
// queue, in order among SDL's, which tells the message queue that place.
// It also hands the window's key presses, and SDL's text of them, to the
// window's key letters (MC_KEY_LETTERS), which put right the letter of a
// key remapped after its press.
// One instance (fGetX11WindowEvents), which the message queue sets following
// the game's window; used by the thread that pumps SDL's events.
class MC_X11_WINDOW_EVENTS {
 public:
  // Follows that window of that connection from now on; a window not
  // followed before starts with no other client holding the pointer. Sets
  // SDL's event filter when it is not this one's, which drops what SDL has
  // queued: call it with SDL's queue drained.
  void fFollow(Display* display, Window window);
  // Who holds the pointer as of the events the connection has read, those
  // SDL takes in at its next pump included: as of an answer the server just
  // gave. NO_OTHER_CLIENT for a window not followed.
  ePointerHolder fHolderNow(Display* display, Window window) const;

  // One of the connection's events, for any window; the filter hands SDL's
  // on as it reads them.
  void fTake(const XEvent& event);
  // Who holds the pointer after one event, for the window followed.
  static ePointerHolder fAfter(ePointerHolder holder, const XEvent& event, Window window);

  // Whether an event of SDL's queue is the filter's word that another
  // client's grab ended with the pointer over the window; `at`, the window's
  // pixel the pointer is on then.
  static bool fIsPointerBack(const SDL_Event& event, MS_POINT2I& at);

  // The key's symbols as the window's key letters last heard them (see
  // MC_KEY_LETTERS::fSymbolsNow).
  std::vector<std::uint32_t> fKeySymbolsNow(std::uint8_t keycode) const {
    return mLetters.fSymbolsNow(keycode);
  }

 private:
  static int fFilter(void* self, SDL_Event* event);
  // The SDL event type (a user event) of that word.
  static uint32_t fPointerBackType();
  static void fTellPointerBack(const XCrossingEvent& crossing);

  Display* mDisplay = nullptr;
  Window mWindow = 0;
  ePointerHolder mHolder = ePointerHolder::NO_OTHER_CLIENT;
  MC_KEY_LETTERS mLetters;
};

MC_X11_WINDOW_EVENTS& fGetX11WindowEvents();

}  // namespace MRV
