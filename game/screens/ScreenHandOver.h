#pragma once

#include <string>

#include "framework/G_WINDOW.h"

// Steps every screen shares: the curtain of the screen hand-over and the
// dialogs opened by name.
namespace game {

constexpr const char* kCurtainWindow = "Fade_Transition";

// Shows the curtain and registers the member to run once it covers the
// screen. Without a curtain window the member runs at once, so the screen
// still changes, only without the fade.
void fStartHandOver(void* user, MRV_GF::G_WINDOW::MT_EVENT_FN member);
// The last step of a hand-over member: the curtain fades out and forgets the
// member, so the next hand-over is not answered by this one.
void fEndHandOver();

// True when no profile has this name, spaces at the ends of either name left
// out: the name entry's validator.
bool fIsPlayerNameFree(const std::wstring& name);

// Shows the named window, animated; null when the scenes file has none.
MRV_GF::G_WINDOW* fShowWindow(const std::string& name);
// Hides the named window, animated.
void fHideWindow(const std::string& name);

// Shows the named dialog (animated) and gives it when it is of class T,
// else null.
template <class T>
T* fShowDialog(const std::string& name) {
  return dynamic_cast<T*>(fShowWindow(name));
}

}  // namespace game
