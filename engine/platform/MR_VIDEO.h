#pragma once

#include <string>

// Start-up of the platform's video layer and questions about the display it found.
// The layer starts itself on first use, so any platform call may come first.
namespace MRV {

// Starts the video layer once; false when it cannot start at all.
bool fInitVideo();

// Name of the video driver in use ("x11", "wayland", "offscreen", "dummy" ...);
// before start-up the driver asked for through SDL_VIDEODRIVER, or "".
std::string fGetVideoDriverName();

// True for the drivers that show nothing on a screen.
bool fIsHeadlessDriver(const std::string& driver);

// False when nobody asked for a driver (SDL_VIDEODRIVER unset) and the only one the
// layer could find shows nothing: a game started that way would run invisibly.
bool fHasDisplay();

// What the platform's video layer last reported as going wrong ("" when nothing).
std::string fGetVideoError();

// True when message boxes must not open a window: NONOGRAM_HEADLESS is set, or the
// driver in use (or asked for) shows nothing.
bool fIsHeadless();

}  // namespace MRV
