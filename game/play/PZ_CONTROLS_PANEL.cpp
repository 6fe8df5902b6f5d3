#include "game/play/PZ_CONTROLS_PANEL.h"

#include <algorithm>
#include <initializer_list>

#include <pugixml.hpp>

#include "engine/resources/MC_BORROWED_XML.h"

namespace game {

PZ_CONTROLS_PANEL::PZ_CONTROLS_PANEL(cSceneHost* host, PZ_GAMEPLAY* owner, CALLBACK hintCallback,
                                     CALLBACK resetCallback)
    : hintButton(owner, hintCallback), resetButton(owner, resetCallback) {
  pauseButton.fSetHost(host);
  storeButton.fSetHost(host);
  resetButton.fSetHost(host);
}

bool PZ_CONTROLS_PANEL::fLoad(bool storeButtonWanted) {
  const MRV::MC_BORROWED_XML ambient(AMBIENT_FILE);
  if (!ambient.fRoot()) return false;
  if (!hintButton.fLoad() || !pauseButton.fLoad() || !storeButton.fLoad(storeButtonWanted) ||
      !resetButton.fLoad())
    return false;
  return toolSwitch.fLoad(ambient.fRoot().child("check_mode"));
}

void PZ_CONTROLS_PANEL::fShow() {
  toolSwitch.fShow();
  hintButton.fShow();
  pauseButton.fShow();
  storeButton.fShow();
  resetButton.fShow();
}

void PZ_CONTROLS_PANEL::fHide() {
  toolSwitch.fHide();
  hintButton.fHide();
  pauseButton.fHide();
  storeButton.fHide();
  resetButton.fHide();
}

int PZ_CONTROLS_PANEL::fUpdate() {
  toolSwitch.fUpdate();
  hintButton.fUpdate();
  const int answer = resetButton.fUpdate();
  if (answer == 0) {
    pauseButton.fUpdate();
    storeButton.fUpdate();
  }
  return answer;
}

// The tool switch gets the move pass too, so its own hover state follows.
void PZ_CONTROLS_PANEL::fPointerMove() {
  toolSwitch.fPointerMove();
  pauseButton.fPointerMove();
  storeButton.fPointerMove();
  resetButton.fPointerMove();
}

int PZ_CONTROLS_PANEL::fButtonDown(int button) {
  if (const int answer = toolSwitch.fButtonDown(); answer != 0) {
    fTellListeners(&cControlDelegate::fOnToolSwitched);
    return answer;
  }
  if (const int answer = hintButton.fButtonDown(button); answer != 0) {
    fTellListeners(&cControlDelegate::fOnHintPressed);
    return answer;
  }
  if (const int answer = pauseButton.fButtonDown(button); answer != 0) {
    fTellListeners(&cControlDelegate::fOnPausePressed);
    return answer;
  }
  if (const int answer = storeButton.fButtonDown(button); answer != 0) {
    fTellListeners(&cControlDelegate::fOnStorePressed);
    return answer;
  }
  return 0;
}

// The tool switch's release pass lets a check box that flips on release
// (rather than on the press) change the tool.
int PZ_CONTROLS_PANEL::fButtonUp(int button) {
  toolSwitch.fButtonUp();
  pauseButton.fButtonUp(button);
  storeButton.fButtonUp(button);
  if (resetButton.fButtonUp(button) != 0) fTellListeners(&cControlDelegate::fOnResetSelection);
  return 0;
}

// A window over the board takes the releases of the presses held on the
// controls: they end here, so no later release, wherever it falls, completes
// one of them.
void PZ_CONTROLS_PANEL::fCancelPresses() {
  for (MRV::MC_GUI_OBJECT* control : std::initializer_list<MRV::MC_GUI_OBJECT*>{
           toolSwitch.fGetControl(), pauseButton.fGetButton(), storeButton.fGetButton()})
    if (control != nullptr) control->fCancelPress();
}

void PZ_CONTROLS_PANEL::fSetBlocks(bool hint, bool tool, bool store, bool reset) {
  hintButton.fSetBlocked(hint);
  toolSwitch.fSetBlocked(tool);
  storeButton.fSetBlocked(store);
  resetButton.fSetBlocked(reset);
}

void PZ_CONTROLS_PANEL::fAddListener(cControlDelegate* listener) {
  if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
    return;
  listeners.push_back(listener);
}

void PZ_CONTROLS_PANEL::fTellListeners(void (cControlDelegate::*callback)()) {
  for (cControlDelegate* listener : listeners) (listener->*callback)();
}

}  // namespace game
