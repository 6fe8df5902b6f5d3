#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/MS_POINT2I.h"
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
// The platform keeps its own idea of which buttons are down: a button let go
// while the window was out of sight stays down for it, so it drops the next
// press of that button as no change and reports only its release. While the
// platform holds a button and hears nothing of the pointer (or while a missed
// release is in question), the queue asks the pointer device once a pump
// whether it holds it too. A button the device let go of at one look, still
// held by the platform at the next with no change of it reported between, is a
// missed release: a press of it the game still holds is let go of (a cancel
// message), and the next press of that button the device shows is handed on
// then, at the pointer's position, when the pointer is over the window on the
// screen (before any going-away of the same pump's events); its release is then
// an ordinary release. A press elsewhere is not the game's: its release, if the
// platform reports it, stays a lone release. A press and release that both fall
// between two looks come as the release alone: that is given as the whole
// click it was, a press then the release at the release's position, unless the
// window went away before it in the same pump's events.
// One instance (fGetMessageQueue), used by the main thread only.
class MC_MESSAGE_QUEUE {
 public:
  // Takes the next message out of the queue. False when nothing is left: that ends a pump.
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

  // The pointer device as the queue sees it: its buttons (the platform's button
  // masks), where it is in the window's pixels, and whether it is over the
  // window on the screen.
  struct MS_POINTER_DEVICE {
    uint32_t buttons = 0;
    MS_POINT2I at;
    bool overWindow = false;
  };
  // The buttons the platform holds (its own idea, from the events it took in),
  // and the device's state (one round trip to the display at most); the
  // defaults ask the platform.
  using MT_HELD_QUERY = uint32_t (*)();
  using MT_DEVICE_QUERY = MS_POINTER_DEVICE (*)();
  void fSetPointerQueries(MT_HELD_QUERY held, MT_DEVICE_QUERY device) {
    mHeldByPlatform = held;
    mAskDevice = device;
  }

  // A pump begins: the device may be asked once in it.
  void fStartPump() { mDeviceAsked = false; }

  // Drops every queued message and pending platform event (tests start clean with it).
  void fClear();

 private:
  friend struct MS_EVENT_TRANSLATION;

  void fFill();
  // Compares the platform's buttons with the device's and hands on the press
  // of a button whose release the platform missed (see above).
  void fLookAtTheDevice();
  void fHandOn(uint32_t missed, uint32_t pressed, const MS_POINT2I& at);
  void fPushClose();
  void fPush(int msg, uintptr_t wParam, intptr_t lParam);
  // The window went away (or came back) in the events being translated.
  void fNoteGoingAway();
  void fNoteComingBack() { mGoneInFill = false; }

  std::deque<MS_MESSAGE> mMessages;
  bool mCloseQueued = false;
  MS_POINT2I mCursor;
  int mKeyDownKey = 0;
  std::wstring mKeyDownText;
  MT_MINIMISED_QUERY mIsMinimised = nullptr;
  MT_FOCUSED_QUERY mIsShownWithFocus = nullptr;
  MT_HELD_QUERY mHeldByPlatform = nullptr;
  MT_DEVICE_QUERY mAskDevice = nullptr;
  // The platform's button masks: held by it and up on the device at the last
  // look (a missed release, or a release on its way); held by it after the
  // device let go of them (a missed release); pressed on the device elsewhere
  // than over the window while their release was missed; changed in the
  // platform's reports since the last look.
  uint32_t mSuspected = 0;
  uint32_t mMissedReleases = 0;
  uint32_t mPressedElsewhere = 0;
  uint32_t mReported = 0;
  // The platform reported the pointer (moved, or a button changed) since the last look.
  bool mPointerHeard = false;
  bool mDeviceAsked = false;
  // While translating one batch of events: a going-away came with no return
  // after it; where the first going-away's messages begin.
  static constexpr size_t NONE = SIZE_MAX;
  bool mGoneInFill = false;
  size_t mFirstGoingAway = NONE;
};

MC_MESSAGE_QUEUE& fGetMessageQueue();

// Desktop-style queue access for the engine's pump.
bool fPeekMessage(MS_MESSAGE& out);
void fTranslateMessage(const MS_MESSAGE& message);
intptr_t fDispatchMessage(const MS_MESSAGE& message);
MS_POINT2I fGetCursorPos();

}  // namespace MRV
