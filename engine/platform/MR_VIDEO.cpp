#include "engine/platform/MR_VIDEO.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/platform/MR_STOP_SIGNALS.h"
#include "engine/platform/MR_SYSTEM.h"

namespace MRV {

namespace {

// The driver asked for on purpose, or null when nobody asked.
const char* fRequestedDriver() {
  const char* name = std::getenv("SDL_VIDEODRIVER");
  return (name && *name) ? name : nullptr;
}

}  // namespace

bool fInitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    return true;
  }
  // The window's close button must not also raise a quit event: one close per pump.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click-to-focus window manager hands the window the press that gave it
  // the focus right after the focus; SDL would drop that press (and so the
  // whole click), so the player's first click back would do nothing.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL now turns SIGTERM and SIGINT into a close; a hang-up goes the same
  // way. A box up in any thread hears each of them too.
  fTakeHangUpAsTerminate();
  fSurviveABrokenConnection();
  fHearStopSignals();
  return true;
}

std::string fGetVideoDriverName() {
  if (const char* current = SDL_GetCurrentVideoDriver()) {
    return current;
  }
  const char* requested = fRequestedDriver();
  return requested ? requested : "";
}

bool fIsHeadlessDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

bool fHasDisplay() {
  if (fRequestedDriver() != nullptr) {
    return true;
  }
  if (!fInitVideo()) {
    return false;
  }
  return !fIsHeadlessDriver(fGetVideoDriverName());
}

std::string fGetVideoError() { return SDL_GetError(); }

bool fIsHeadless() {
  return std::getenv("NONOGRAM_HEADLESS") != nullptr || fIsHeadlessDriver(fGetVideoDriverName());
}

}  // namespace MRV
