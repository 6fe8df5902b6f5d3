#pragma once

#include <memory>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "game/play/PZ_BASE_CONTROL.h"

namespace game {

// The shop button: shown in the hint button's place while the player holds
// no hint, it opens the shop on a press and pauses the level. Editions
// without an in-game shop read a file without a button, which only draws
// its background. Owned by the controls panel.
class PZ_STORE_BUTTON : public PZ_BASE_CONTROL {
 public:
  static constexpr const char* FILE = "data/share/main/GameProcess store_button.xml";
  static constexpr const char* EMPTY_FILE = "data/share/main/GameProcess store_button_empty.xml";

  PZ_STORE_BUTTON();
  ~PZ_STORE_BUTTON() override;

  // The edition's store flag chooses the file: off reads the empty one.
  bool fLoad(bool storeButton);
  bool fLoadFile(const char* name);
  void fSetHintCount(int n);
  void fSlideIn();
  void fSlideOut();

  void fDraw() override;
  int fUpdate() override;
  int fPointerMove() override;
  int fButtonUp(int button) override;
  int fButtonDown(int button) override;
  void fShow() override;
  void fHide() override;

  int fGetHintCount() const { return hintCount; }
  MRV::MC_GUI_BUTTON5* fGetButton() const { return button.get(); }

 private:
  int hintCount = 0;
  float speed = 1.0f;
  float shownX = 0.0f, shownY = 0.0f;
  float hiddenX = 0.0f, hiddenY = 0.0f;
  std::unique_ptr<MRV::MC_GUI_BUTTON5> button;
  MRV::MC_BASE_LIST bots;
};

}  // namespace game
