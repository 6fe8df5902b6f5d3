#pragma once

#include <vector>

#include "game/play/PZ_HINT_BUTTON.h"
#include "game/play/PZ_PAUSE.h"
#include "game/play/PZ_RESET_SELECTION.h"
#include "game/play/PZ_STORE_BUTTON.h"
#include "game/play/PZ_TOOL_SWITCH.h"
#include "game/play/cControlDelegate.h"

namespace game {

class PZ_GAMEPLAY;
class cSceneHost;

// The in-game controls around the board: the tool switch, the hint, pause,
// store and reset buttons. The gameplay scene embeds one, hands it every
// pointer event before it looks at the board, and calls its draw steps in
// its own order. The tutorial blocks controls through it and listens to it.
class PZ_CONTROLS_PANEL {
 public:
  static constexpr const char* AMBIENT_FILE = "data/share/main/GameProcess ambient.xml";
  using CALLBACK = void (*)(PZ_GAMEPLAY* owner);

  // The host is the game the buttons open their windows through.
  PZ_CONTROLS_PANEL(cSceneHost* host, PZ_GAMEPLAY* owner, CALLBACK hintCallback, CALLBACK resetCallback);
  PZ_CONTROLS_PANEL(const PZ_CONTROLS_PANEL&) = delete;
  PZ_CONTROLS_PANEL& operator=(const PZ_CONTROLS_PANEL&) = delete;

  // Reads every control's file; false at the first one missing. The store
  // flag is the edition's: off gives the store button without a button.
  bool fLoad(bool storeButton);
  void fShow();
  void fHide();
  int fUpdate();
  void fPointerMove();
  int fButtonDown(int button);
  int fButtonUp(int button);
  // Ends every press held on a control without its release: the tool switch
  // keeps its tool, and no button acts.
  void fCancelPresses();

  void fDrawHintButton() { hintButton.fDraw(); }
  void fDrawStoreButton() { storeButton.fDraw(); }
  void fDrawResetButton() { resetButton.fDraw(); }
  void fDrawToolSwitch() { toolSwitch.fDraw(); }
  void fDrawPauseButton() { pauseButton.fDraw(); }

  bool fIsFillTool() const { return toolSwitch.fIsChecked(); }
  void fSelectFillTool() { toolSwitch.fSetChecked(true); }
  void fArmResetButton() { resetButton.fArm(); }
  void fDisarmResetButton() { resetButton.fDisarm(); }
  void fSetBlocks(bool hint, bool tool, bool store, bool reset);
  void fAddListener(cControlDelegate* listener);

  PZ_TOOL_SWITCH& fGetToolSwitch() { return toolSwitch; }
  PZ_HINT_BUTTON& fGetHintButton() { return hintButton; }
  PZ_PAUSE& fGetPauseButton() { return pauseButton; }
  PZ_STORE_BUTTON& fGetStoreButton() { return storeButton; }
  PZ_RESET_SELECTION& fGetResetButton() { return resetButton; }
  const std::vector<cControlDelegate*>& fGetListeners() const { return listeners; }

 private:
  void fTellListeners(void (cControlDelegate::*callback)());

  std::vector<cControlDelegate*> listeners;
  PZ_TOOL_SWITCH toolSwitch;
  PZ_HINT_BUTTON hintButton;
  PZ_PAUSE pauseButton;
  PZ_STORE_BUTTON storeButton;
  PZ_RESET_SELECTION resetButton;
};

}  // namespace game
