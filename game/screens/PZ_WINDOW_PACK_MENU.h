#pragma once

#include "framework/G_WINDOW.h"

namespace game {

// The menu bar of the level-select frame ("Packs_Menu"): it switches the
// frame's section between packs, trophies and training, opens the help pages,
// the options and the shop above the section, and leads back from the levels
// to the packs, else to the title screen behind the curtain. Made by the
// window factory, owned by the window manager.
class PZ_WINDOW_PACK_MENU : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_PACKS = 2;
  static constexpr int ID_TROPHIES = 3;
  static constexpr int ID_OPTIONS = 4;
  static constexpr int ID_BACK = 5;
  static constexpr int ID_SHOP = 6;
  static constexpr int ID_HELP = 7;
  static constexpr int ID_TRAINING = 8;

  explicit PZ_WINDOW_PACK_MENU(const pugi::xml_node& node) : G_WINDOW(node) {}

  // Hides every section of the frame and its title.
  void fCloseSections(bool immediate);
  void fOnBack();
  // The curtain is fully shown: from the frame to the title screen.
  void fOnFadeToTitle();

 protected:
  void fOnShowStarted() override {}
  void fOnControl(int controlId) override;

 private:
  // Closes the open section and shows the named one, unless it is shown.
  void fSwitchSection(const char* name);
};

}  // namespace game
