#pragma once

#include <SDL2/SDL.h>

// The platform events a user's typing and mouse make, built as SDL would
// send them, for whatever drives the real game through SDL's queue: the
// tests, the benchmarks and the soak driver. Building only; pushing (and
// how a failed push is reported) is the caller's.
namespace sdltest {

inline SDL_Event fKeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  return event;
}

// The text a key typed, as SDL sends it right after that key's press.
inline SDL_Event fTextEvent(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
  return event;
}

inline SDL_Event fButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event fMotionEvent(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

}  // namespace sdltest
