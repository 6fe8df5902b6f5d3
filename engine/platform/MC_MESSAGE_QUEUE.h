#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_BUTTON_WATCH.h"
#include "engine/platform/MR_MESSAGES.h"

namespace MRV {

// The process's message queue. When it has no message left it drains the
// platform's pending events into our message records: key presses get the text
// typed with them, focus changes become activate and focus messages, hiding or
// minimising the window a show-window message (wParam 0), showing it again with
// the keyboard's focus it kept one with wParam 1, and the window's close button,
// a quit request and Alt+F4 become one close message per pump at most. A pump
// may stop before the queue is empty; the rest waits for the next pump.
//
// The platform keeps its own idea of which buttons are down and where the
// pointer is: a release it never hears (the window went off the screen while
// the button was held) leaves the button down for it, so it drops the next
// press of that button and reports only its release, at its own old idea of
// the pointer's place. Once a pump the queue may look at the pointer device,
// after the platform took in its events; each button's side of that is an
// MC_BUTTON_WATCH, which says what a look and a report change. A press
// of a button whose release was missed, still held by the game, is let go of
// (a cancel message); the next press the device shows over the window on the
// screen is handed on at the device's place; a press made elsewhere is not
// the game's; a lone release standing for a whole click between two looks is
// given as that click. While a missed release is outstanding, and until the
// platform has reported the button and then the pointer again, every button
// message and the queue's pointer take the device's place, and a look that
// finds the pointer over the window elsewhere than the queue knows gives a
// move there, unless the platform reported a move among the same events: a
// move the platform reports is where the pointer is. The device is asked of
// the window system itself, so its answer is never older than the events;
// its place is kept inside the window and its confining rectangle as the
// platform keeps its own. While another program holds the pointer (its grab
// of it), what the device shows is not the game's: a press is made elsewhere
// and no move is given; a press that another program's grab held from its
// start over the window is the game's only once that program hands it on.
// When a grab of another program's ends with the pointer over the window,
// the queue's pointer goes where the window's own events place it (SDL
// reports no move then, and would place the next press where the pointer
// was before the grab), and the button changes take that place until the
// platform reports a move. One instance (fGetMessageQueue), used by the main thread only.
class MC_MESSAGE_QUEUE {
 public:
  // Takes the next message out of the queue. False when nothing is left:
  // that ends a pump.
  bool fPeek(MS_MESSAGE& out);

  // Messages taken from the platform that no pump has handed on yet.
  bool fHasMessages() const { return !mMessages.empty(); }

  // The latest pointer position the queue has seen, in window pixels.
  MS_POINT2I fGetCursorPos() const { return mCursor; }

  // Text of the key-down message taken out last, when that key was `key`.
  bool fGetKeyText(int key, std::wstring& text) const;

  // Asks whether a window is minimised; the default asks the platform.
  using MT_MINIMISED_QUERY = bool (*)(uint32_t windowId);
  void fSetMinimisedQuery(MT_MINIMISED_QUERY query) { mIsMinimised = query; }
  // Asks whether a window is on the screen (shown, not minimised) with the
  // keyboard's focus; the default asks the platform.
  using MT_FOCUSED_QUERY = bool (*)(uint32_t windowId);
  void fSetShownWithFocusQuery(MT_FOCUSED_QUERY query) { mIsShownWithFocus = query; }

  // Whether a window with these platform window flags is on the screen:
  // neither hidden nor minimised (a platform may minimise a window without
  // hiding it).
  static bool fIsOnTheScreen(uint32_t windowFlags);

  // The pointer device as the queue sees it: its buttons (the platform's button
  // masks), where it is in the window's pixels (kept where the platform keeps
  // its own place), and whether it is over the window on the screen with its
  // events coming to the window (while another program holds the pointer they
  // are that program's, and it is over the window for nobody).
  struct MS_POINTER_DEVICE {
    uint32_t buttons = 0;
    MS_POINT2I at;
    bool overWindow = false;
    // Another program holds a press made over the window, which it may yet
    // hand on to the window (as a window manager does with a click on a
    // window it watches) or keep: whose the press is shows later, and the
    // look waits for it.
    bool pressHeldElsewhere = false;
  };
  // The buttons the platform holds (its own idea, from the events it took in),
  // and the device's state (one round trip to the display); the defaults ask
  // the platform.
  using MT_HELD_QUERY = uint32_t (*)();
  using MT_DEVICE_QUERY = MS_POINTER_DEVICE (*)();
  void fSetPointerQueries(MT_HELD_QUERY held, MT_DEVICE_QUERY device) {
    mHeldByPlatform = held;
    mAskDevice = device;
  }

  // A pump begins: its first filling of the queue looks at the device. A
  // pump also ends when the queue runs dry (fPeek gives false), so a caller
  // that drains the queue without this still gets a look each time; this
  // opens the next pump for a caller that stops before the queue is dry.
  void fStartPump() { mLookedInPump = false; }

  // Drops every queued message and pending platform event (tests start clean with it).
  void fClear();

 private:
  friend struct MS_EVENT_TRANSLATION;
  static constexpr int BUTTONS = 3;  // left, right, middle
  static constexpr size_t NONE = SIZE_MAX;

  // What a look works with: the buttons the platform holds, and the device
  // when it was asked (only while that matters).
  struct MS_LOOK {
    uint32_t held = 0;
    std::optional<MS_POINTER_DEVICE> device;
  };

  void fFill();
  void fUseThePlatformWhereUnset();
  MS_LOOK fReadForTheLook(bool pointerHeard);
  // Takes the look's changes: each button's watch, then what the game is told
  // (see fTell), before `firstGoingAway` (a message index, or NONE);
  // `pointerMoved`: SDL reported a move among the events just taken in.
  void fLook(const MS_LOOK& look, size_t firstGoingAway, bool pointerMoved);
  void fTell(const MS_POINTER_DEVICE& device, uint32_t letGo, uint32_t pressed, size_t firstGoingAway,
             bool pointerMoved);
  bool fAnyOutstanding() const;
  bool fAnyInQuestion() const;
  void fPushClose();
  void fPush(int msg, uintptr_t wParam, intptr_t lParam);

  std::deque<MS_MESSAGE> mMessages;
  bool mCloseQueued = false;
  MS_POINT2I mCursor;
  int mKeyDownKey = 0;
  std::wstring mKeyDownText;
  MT_MINIMISED_QUERY mIsMinimised = nullptr;
  MT_FOCUSED_QUERY mIsShownWithFocus = nullptr;
  MT_HELD_QUERY mHeldByPlatform = nullptr;
  MT_DEVICE_QUERY mAskDevice = nullptr;
  // Left, right and middle, in that order.
  MC_BUTTON_WATCH mWatches[BUTTONS];
  // The platform's idea of the pointer's place may be stale: set by each look
  // that finds a missed release outstanding, and cleared by the platform's
  // next report of a move. A report of the button ends the missed release,
  // so the place comes from the device until the platform has reported the
  // button and then the pointer again.
  bool mPlaceFromDevice = false;
  // SDL's place of the pointer is older than the queue's: set where the
  // window's own events tell the place SDL reports no move to (another
  // program's grab ended with the pointer over the window), and cleared by
  // the platform's next report of a move. The queue's place stands in for
  // SDL's meanwhile, with no look at the device.
  bool mSdlPlaceStale = false;
  // The platform reported the pointer (moved, or a button changed) since the last look.
  bool mPointerHeard = false;
  // This pump's look is made (or was not due).
  bool mLookedInPump = false;
};

MC_MESSAGE_QUEUE& fGetMessageQueue();

// Desktop-style queue access for the engine's pump.
bool fPeekMessage(MS_MESSAGE& out);
void fTranslateMessage(const MS_MESSAGE& message);
intptr_t fDispatchMessage(const MS_MESSAGE& message);
MS_POINT2I fGetCursorPos();

}  // namespace MRV
