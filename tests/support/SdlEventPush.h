#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/support/SdlEvents.h"

// Test helpers that put platform events on SDL's queue, where the engine's
// real message pump finds them as if the user had typed or moved the mouse.
namespace sdltest {

inline void fPushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event = fKeyEvent(type, scancode, mod, repeat);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The text a key typed, as SDL sends it right after that key's press.
inline void fPushText(const char* utf8) {
  SDL_Event event = fTextEvent(utf8);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

inline void fPushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event = fButtonEvent(type, button, x, y);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

inline void fPushMotion(int x, int y) {
  SDL_Event event = fMotionEvent(x, y);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The window manager's word about a window (closed, shown, resized ...).
inline void fPushWindowEvent(SDL_WindowEventID id, Uint32 windowId = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  event.window.windowID = windowId;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The application is asked to quit.
inline void fPushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

}  // namespace sdltest
