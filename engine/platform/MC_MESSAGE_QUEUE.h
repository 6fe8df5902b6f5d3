#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MR_MESSAGES.h"

namespace MRV {

// The process's message queue. When it has no message left it drains the
// platform's pending events into our message records: key presses get the text
// typed with them, focus changes become activate and focus messages, hiding or
// minimising the window a show-window message, and the window's close button, a
// quit request and Alt+F4 become one close message per pump at most. A pump may
// stop before the queue is empty; the rest waits for the next pump.
// The platform keeps its own idea of which buttons are down: a button let go
// while the window was out of sight stays down for it, so it drops the next
// press of that button as no change and reports only its release. When the
// window comes back, the queue notes the buttons the platform holds that the
// pointer device does not, and gives such a button's next lone release as the
// whole click it was: a press, then the release, at the release's position.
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

  // Drops every queued message and pending platform event (tests start clean with it).
  void fClear();

 private:
  friend struct MS_EVENT_TRANSLATION;

  void fFill();
  // Notes the buttons whose release the platform missed (see above).
  void fFindMissedReleases();
  void fPushClose();
  void fPush(int msg, uintptr_t wParam, intptr_t lParam);

  std::deque<MS_MESSAGE> mMessages;
  bool mCloseQueued = false;
  MS_POINT2I mCursor;
  int mKeyDownKey = 0;
  std::wstring mKeyDownText;
  MT_MINIMISED_QUERY mIsMinimised = nullptr;
  // The platform's button masks whose release it missed.
  uint32_t mMissedReleases = 0;
};

MC_MESSAGE_QUEUE& fGetMessageQueue();

// Desktop-style queue access for the engine's pump.
bool fPeekMessage(MS_MESSAGE& out);
void fTranslateMessage(const MS_MESSAGE& message);
intptr_t fDispatchMessage(const MS_MESSAGE& message);
MS_POINT2I fGetCursorPos();

}  // namespace MRV
