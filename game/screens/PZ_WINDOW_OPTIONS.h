#pragma once

#include <memory>

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_CHECKBOX_INTERFACE;
class MC_GUI_SIMPLE_SLIDER;
}  // namespace MRV

namespace game {

class PZ_PLAYER;

// "Options": music and sound volumes (sliders), the game's own pointer and
// full screen (check boxes, the latter with a caption). Every change applies
// at once to the current profile; keep saves it, restore puts back what the
// profile held when the window was shown. Two more buttons open "Help" and
// "Credits", whose close button this window answers. Made by the window
// factory, owned by the window manager; owns the copy of the profile taken at
// each show.
class PZ_WINDOW_OPTIONS : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_KEEP = 3;
  static constexpr int ID_RESTORE = 4;
  static constexpr int ID_HELP = 5;
  static constexpr int ID_CREDITS = 6;
  static constexpr int ID_FULLSCREEN = 7;
  static constexpr int ID_CURSOR = 8;
  static constexpr int ID_SOUND = 9;
  static constexpr int ID_MUSIC = 10;
  static constexpr int ID_FULLSCREEN_CAPTION = 11;
  // The close button of "Credits".
  static constexpr int ID_CREDITS_CLOSE = 1;

  explicit PZ_WINDOW_OPTIONS(const pugi::xml_node& node);
  ~PZ_WINDOW_OPTIONS() override;

  int fButtonDown(int button) override;
  int fButtonUp(int button) override;
  int fPointerMove() override;

  void fApply();
  void fRestore();
  void fOpenCredits();
  static void fOnCreditsControl(void* user, int controlId);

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
  void fChooseFullscreen(bool fullscreen);
  void fRestoreFullscreen();

  PZ_PLAYER* mProfile = nullptr;
  std::unique_ptr<PZ_PLAYER> mBackup;
  bool mFullscreenAtShow = false;
  bool mFullscreenChosenAtShow = false;
};

}  // namespace game
