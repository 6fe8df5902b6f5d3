#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/MC_KEY_MAP_WATCH.h"

union SDL_Event;

namespace MRV {

// Puts the letter a key press of the game's window typed where SDL would
// type the wrong one or none. SDL takes a press's letter from Xlib, which
// looks it up in the keyboard's mapping as it is when SDL reads the press,
// at the game's next frame: a key remapped after its press (mapped for the
// moment of its press only, or remapped again between two presses of one
// frame) gives SDL its later letter, or none. Each press SDL is about to
// take in comes here first; where the press's key was remapped since (as the
// watch of the mapping, MC_KEY_MAP_WATCH, heard it, or as a change among the
// events Xlib has read after the press shows) and its letter at the moment
// of the press is not the one Xlib gives now, that letter goes among SDL's
// events in the press's place, as SDL's own text (which the message queue
// turns into a key press of its own), and SDL's text of the press is
// dropped. Every other press is left as SDL takes it: Xlib has its letter
// right, in every group and level of the keyboard. Owned by the following
// of the game's window's events (MC_X11_WINDOW_EVENTS), on the thread that
// pumps SDL's events.
class MC_KEY_LETTERS {
 public:
  // Watches that window's presses from now on: a new watch for another
  // window (or display), the one there is for the same.
  void fFollow(Display* display, Window window);
  // Each of the connection's events, for any window, as SDL reads it and
  // before SDL takes it in: a press of the window followed is looked at.
  void fTakeEvent(const XEvent& event);
  // Each of SDL's own events before it is queued: false for SDL's text of a
  // press whose letter was put in its place.
  bool fKeep(const SDL_Event& event);
  // The key's symbols as the watch last heard them; empty without a watch,
  // or while a change of the key waits for its answer.
  std::vector<std::uint32_t> fSymbolsNow(std::uint8_t keycode) const;

 private:
  void fTakePress(const XKeyEvent& press);
  static void fPushText(const std::string& text);

  Display* mDisplay = nullptr;
  Window mWindow = 0;
  std::unique_ptr<MC_KEY_MAP_WATCH> mWatch;
  // SDL's text of the press being taken in is not the press's letter.
  bool mDropSdlText = false;
};

}  // namespace MRV
