#pragma once

#include <memory>

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_CHECKBOX_INTERFACE;
class MC_GUI_SIMPLE_SLIDER;
}  // namespace MRV

namespace game {

class PZ_PLAYER;

// "Options": music (slider 10) and sound (slider 9) volumes, the game's own
// pointer (check box 8) and full screen (check box 7, captioned by label 11).
// Every change applies at once to the current profile; 3 keeps and saves, 4
// puts back what the profile held when the window was shown. 5 opens "Help",
// 6 "Credits". Made by the window factory, owned by the window manager; owns
// the copy of the profile taken at each show.
class PZ_WINDOW_OPTIONS : public MRV_GF::G_WINDOW {
 public:
  explicit PZ_WINDOW_OPTIONS(const pugi::xml_node& node);
  ~PZ_WINDOW_OPTIONS() override;

  int fButtonDown(int button) override;
  int fButtonUp(int button) override;
  int fPointerMove() override;

  void fApply();
  void fRestore();
  void fOpenCredits();
  static void fOnCreditsControl(void* user, int controlId);

  // Full screen can be chosen only on a desktop larger than this.
  static constexpr int MIN_DESKTOP_WIDTH = 1023;
  static constexpr int MIN_DESKTOP_HEIGHT = 767;

 protected:
  void fOnShowBegin() override;
  void fOnResourcesLoaded() override {}
  void fOnResourcesUnloaded() override {}
  void fOnControl(int controlId) override;

 private:
  MRV::MC_GUI_SIMPLE_SLIDER* fSlider(int id) const;
  MRV::MC_GUI_CHECKBOX_INTERFACE* fCheckBox(int id) const;
  void fSetSlider(int id, float value);
  void fSetCheckBox(int id, bool checked);
  bool fIsChecked(int id) const;
  float fSliderValue(int id) const;
  void fShowDesktopChoices();

  PZ_PLAYER* mProfile = nullptr;
  std::unique_ptr<PZ_PLAYER> mBackup;
  bool mFullscreenAtShow = false;
};

}  // namespace game
