#pragma once

#include <memory>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "game/play/PZ_BASE_CONTROL.h"

namespace game {

// The pause button: a click pauses the level and opens the in-game menu.
// Never blocked, so the player can always leave a level. Owned by the
// controls panel.
class PZ_PAUSE : public PZ_BASE_CONTROL {
 public:
  static constexpr const char* FILE = "data/share/main/GameProcess pause.xml";

  PZ_PAUSE();
  ~PZ_PAUSE() override;

  // True only when the file gives the button.
  bool fLoad();

  void fDraw() override;
  int fUpdate() override;
  int fPointerMove() override;
  int fButtonUp(int button) override;
  int fButtonDown(int button) override;
  void fShow() override;
  void fHide() override;

  MRV::MC_GUI_BUTTON5* fGetButton() const { return button.get(); }

 private:
  std::unique_ptr<MRV::MC_GUI_BUTTON5> button;
};

}  // namespace game
