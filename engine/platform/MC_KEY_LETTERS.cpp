#include "engine/platform/MC_KEY_LETTERS.h"

#include <SDL2/SDL.h>
#include <X11/Xutil.h>

#include <cstring>
#include <string>

#include "engine/platform/MR_KEY_SYMBOLS.h"

namespace MRV {

namespace {

// The symbol Xlib gives the press now: what SDL is about to type. Looked up
// on a copy, through Xlib's own copy of the mapping, as SDL's lookup is.
std::uint32_t fSymbolNow(const XKeyEvent& press) {
  XKeyEvent copy = press;
  char text[32];
  KeySym symbol = NoSymbol;
  XLookupString(&copy, text, sizeof text, &symbol, nullptr);
  return static_cast<std::uint32_t>(symbol);
}

// What the look through the connection's queue carries from event to event.
struct MS_REMAP_SCAN {
  unsigned int keycode;
  bool found;
};

// Looks at each queued event and takes none.
Bool fScanForRemap(Display*, XEvent* event, XPointer scan) {
  MS_REMAP_SCAN& state = *reinterpret_cast<MS_REMAP_SCAN*>(scan);
  const XMappingEvent& changed = event->xmapping;
  if (event->type == MappingNotify && changed.request == MappingKeyboard &&
      state.keycode >= static_cast<unsigned int>(changed.first_keycode) &&
      state.keycode < static_cast<unsigned int>(changed.first_keycode + changed.count))
    state.found = true;
  return False;
}

// Whether a change of the key's mapping waits among the events Xlib has read
// after the press: Xlib's own copy of the mapping may be that change's
// already, whether or not the watch has heard of it yet.
bool fRemappedAfter(Display* display, unsigned int keycode) {
  MS_REMAP_SCAN scan{keycode, false};
  XEvent taken;
  XCheckIfEvent(display, &taken, fScanForRemap, reinterpret_cast<XPointer>(&scan));
  return scan.found;
}

}  // namespace

void MC_KEY_LETTERS::fFollow(Display* display, Window window) {
  if (display == mDisplay && window == mWindow) return;
  mWatch.reset();
  mDisplay = display;
  mWindow = window;
  mDropSdlText = false;
  if (display != nullptr && window != 0)
    mWatch = std::make_unique<MC_KEY_MAP_WATCH>(XDisplayString(display), static_cast<std::uint32_t>(window));
}

// SDL takes in each event whole before it reads the next: the text SDL
// gives after a press and before the next event is that press's.
void MC_KEY_LETTERS::fTakeEvent(const XEvent& event) {
  mDropSdlText = false;
  if (event.type == KeyPress && event.xany.window == mWindow && mWindow != 0) fTakePress(event.xkey);
}

// The look through Xlib's queue comes before Xlib's own look-up, which
// takes in the changes that look read.
void MC_KEY_LETTERS::fTakePress(const XKeyEvent& press) {
  if (!mWatch) return;
  const MC_KEY_MAP_WATCH::sPress heard =
      mWatch->fTakePress(static_cast<std::uint32_t>(press.time), static_cast<std::uint8_t>(press.keycode));
  if (!heard.known || !(heard.remappedSince || fRemappedAfter(mDisplay, press.keycode))) return;
  const std::uint32_t then = fSymbolOfPress(heard.symbols, press.state);
  if (then == fSymbolNow(press)) return;
  fPushText(fTextOfSymbol(then));
  mDropSdlText = true;
}

// Pushed while SDL reads the press, before SDL's own events of it, as SDL
// sends a key's text: to the window with the keyboard's focus, and only
// while SDL takes text at all.
void MC_KEY_LETTERS::fPushText(const std::string& text) {
  if (text.empty() || SDL_EventState(SDL_TEXTINPUT, SDL_QUERY) != SDL_ENABLE) return;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_Window* focused = SDL_GetKeyboardFocus();
  typed.text.windowID = focused != nullptr ? SDL_GetWindowID(focused) : 0;
  std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
  SDL_PushEvent(&typed);
}

bool MC_KEY_LETTERS::fKeep(const SDL_Event& event) {
  if (event.type != SDL_TEXTINPUT || !mDropSdlText) return true;
  mDropSdlText = false;
  return false;
}

std::vector<std::uint32_t> MC_KEY_LETTERS::fSymbolsNow(std::uint8_t keycode) const {
  return mWatch ? mWatch->fSymbolsNow(keycode) : std::vector<std::uint32_t>{};
}

}  // namespace MRV
