#pragma once

// Listener of the in-game controls: told after a control has acted on a press
// (or, for the reset button, on the release that cancelled a stroke). The
// tutorial derives from it to follow the player's use of the controls; the
// controls panel keeps the listeners without owning them.
class cControlDelegate {
 public:
  virtual void fOnStorePressed() {}
  virtual void fOnHintPressed() {}
  virtual void fOnToolSwitched() {}
  virtual void fOnPausePressed() {}
  virtual void fOnResetSelection() {}

 protected:
  ~cControlDelegate() = default;
};
