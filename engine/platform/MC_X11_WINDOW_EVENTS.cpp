#include "engine/platform/MC_X11_WINDOW_EVENTS.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace MRV {

namespace {

constexpr unsigned int kButtonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// The grab a crossing of mode NotifyGrab tells of: one a press set off while
// a button was down, one taken with none down otherwise.
ePointerHolder fGrabBegun(const XCrossingEvent& crossing) {
  return (crossing.state & kButtonMasks) != 0 ? ePointerHolder::ANOTHER_CLIENTS_PRESS
                                              : ePointerHolder::ANOTHER_CLIENT;
}

// What the scan of the connection's queue carries from event to event.
struct MS_QUEUE_SCAN {
  Window window;
  ePointerHolder holder;
};

// Looks at each queued event and takes none.
Bool fScanQueued(Display*, XEvent* event, XPointer scan) {
  MS_QUEUE_SCAN& state = *reinterpret_cast<MS_QUEUE_SCAN*>(scan);
  state.holder = MC_X11_WINDOW_EVENTS::fAfter(state.holder, *event, state.window);
  return False;
}

}  // namespace

// SDL's filter and the window-system events both go when SDL's event loop
// ends (and its filter with it); a new loop is filtered again.
void MC_X11_WINDOW_EVENTS::fFollow(Display* display, Window window) {
  SDL_EventFilter filter = nullptr;
  void* owner = nullptr;
  const bool filtering =
      SDL_GetEventFilter(&filter, &owner) == SDL_TRUE && filter == fFilter && owner == this;
  if (!filtering) SDL_SetEventFilter(fFilter, this);
  if (SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  mLetters.fFollow(display, window);
  if (filtering && display == mDisplay && window == mWindow) return;
  mDisplay = display;
  mWindow = window;
  mHolder = ePointerHolder::NO_OTHER_CLIENT;
}

// The connection's queue is looked through without taking anything, so
// SDL's next pump reads every event as before.
ePointerHolder MC_X11_WINDOW_EVENTS::fHolderNow(Display* display, Window window) const {
  if (display != mDisplay || window != mWindow || window == 0) return ePointerHolder::NO_OTHER_CLIENT;
  MS_QUEUE_SCAN scan{mWindow, mHolder};
  XEvent taken;
  XCheckIfEvent(display, &taken, fScanQueued, reinterpret_cast<XPointer>(&scan));
  return scan.holder;
}

// Another client's grab ended over the window: the place the window's
// enter carries is where the pointer is, whatever SDL keeps.
void MC_X11_WINDOW_EVENTS::fTake(const XEvent& event) {
  mLetters.fTakeEvent(event);
  mHolder = fAfter(mHolder, event, mWindow);
  if (event.type == EnterNotify && event.xcrossing.mode == NotifyUngrab && event.xany.window == mWindow &&
      mWindow != 0)
    fTellPointerBack(event.xcrossing);
}

uint32_t MC_X11_WINDOW_EVENTS::fPointerBackType() {
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

// Pushed while SDL reads the enter, before SDL's own events of it and of
// the events after it.
void MC_X11_WINDOW_EVENTS::fTellPointerBack(const XCrossingEvent& crossing) {
  const uint32_t type = fPointerBackType();
  if (type == static_cast<uint32_t>(-1)) return;
  SDL_Event back{};
  back.type = type;
  back.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(crossing.x));
  back.user.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(crossing.y));
  SDL_PushEvent(&back);
}

bool MC_X11_WINDOW_EVENTS::fIsPointerBack(const SDL_Event& event, MS_POINT2I& at) {
  if (event.type != fPointerBackType()) return false;
  at = MS_POINT2I(static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1)),
                  static_cast<int>(reinterpret_cast<intptr_t>(event.user.data2)));
  return true;
}

ePointerHolder MC_X11_WINDOW_EVENTS::fAfter(ePointerHolder holder, const XEvent& event, Window window) {
  if (event.xany.window != window) return holder;
  switch (event.type) {
    case LeaveNotify:
      if (event.xcrossing.mode == NotifyGrab) return fGrabBegun(event.xcrossing);
      return ePointerHolder::NO_OTHER_CLIENT;
    case EnterNotify:
      // A grab whose window is the game's enters it: SDL's own hold on a
      // press, which changes nothing of who else holds the pointer.
      return event.xcrossing.mode == NotifyGrab ? holder : ePointerHolder::NO_OTHER_CLIENT;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      return ePointerHolder::NO_OTHER_CLIENT;
    default:
      return holder;
  }
}

// Every other event goes on to SDL's queue, but SDL's text of a press whose
// letter the key letters put in its place; the window-system events stay
// out of it (nothing else reads them).
int MC_X11_WINDOW_EVENTS::fFilter(void* self, SDL_Event* event) {
  auto& events = *static_cast<MC_X11_WINDOW_EVENTS*>(self);
  if (event->type != SDL_SYSWMEVENT) return events.mLetters.fKeep(*event) ? 1 : 0;
  const SDL_SysWMmsg* message = event->syswm.msg;
  if (message != nullptr && message->subsystem == SDL_SYSWM_X11) events.fTake(message->msg.x11.event);
  return 0;
}

MC_X11_WINDOW_EVENTS& fGetX11WindowEvents() {
  static MC_X11_WINDOW_EVENTS events;
  return events;
}

}  // namespace MRV
