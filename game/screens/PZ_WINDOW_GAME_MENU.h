#pragma once

#include "framework/G_WINDOW.h"

namespace game {

// "GP_Menu": the pause menu of a running level. It resumes the level,
// restarts it or leaves it for the level list (each after a question, each
// costing a heart), and opens the options and the shop above itself. Made by
// the window factory, owned by the window manager.
class PZ_WINDOW_GAME_MENU : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_RESUME = 1;
  static constexpr int ID_RESTART = 2;
  static constexpr int ID_LEAVE = 3;
  static constexpr int ID_OPTIONS = 4;
  static constexpr int ID_SHOP = 5;

  explicit PZ_WINDOW_GAME_MENU(const pugi::xml_node& node) : G_WINDOW(node) {}

  void fResume();
  void fAskRestart();
  void fAskCloseLevel();
  void fOpenOptions();
  void fOnRestartAnswer(bool yes);
  void fOnCloseLevelAnswer(bool yes);
  void fOnFadeToLevels();

 protected:
  void fOnShowStarted() override {}
  void fOnHideStarted() override {}
  void fOnControl(int controlId) override;
};

}  // namespace game
