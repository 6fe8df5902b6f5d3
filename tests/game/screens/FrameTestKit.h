#pragma once

// The level-select frame of the game in a throw-away resource folder: the
// game's window manager loads a scenes file of small window files (every
// section, the curtain, the shop and the options as plain momental windows
// unless a test gives a file of its own), and the real pointer clicks their
// buttons through the manager as the game's input does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "tests/framework/WindowTestKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace frametest {

constexpr const char* kMomental = R"( _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")";

// A window file: the root with its class, name and more attributes, then the
// inner elements.
inline std::string fWindowXml(const std::string& type, const std::string& name, const std::string& inner = "",
                              const std::string& attributes = kMomental) {
  return "<window _type=\"" + type + "\" _name=\"" + name + "\"" + attributes + ">" + inner + "</window>";
}

class FrameTest : public windowtest::WindowTest {
 protected:
  // Every window the frame's code names, as a plain window unless replaced.
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"Fade_Transition",
                             "Back",
                             "Packs_Menu",
                             "Sumie",
                             "Pack_Title",
                             "Packs",
                             "Level_Title",
                             "Levels",
                             "Trophy_Title",
                             "Trophy",
                             "Training",
                             "Options",
                             "Shop",
                             "Title",
                             "Title_Top",
                             "GP_Menu",
                             "Confirm_NoHealth",
                             "Confirm_Buy_Pack",
                             "Confirm_NoMoney",
                             "Confirm_PackLock"})
      windows[name] = fWindowXml("G_WINDOW_SIMPLE", name);
  }
  // Writes the window files and the scenes file, opens the repository and
  // loads the windows into the game's window manager; `before` runs between
  // the two (to register more groups or load a catalogue the windows read).
  void fOpen(const std::function<void()>& before = {}) {
    std::string scenes = "<scenes>";
    for (const auto& [name, xml] : windows) {
      files.fAdd("w_" + name + ".xml", xml);
      scenes += "<w file=\"w_" + name + ".xml\"/>";
    }
    files.fAdd("scenes.xml", scenes + "</scenes>");
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
    if (before) before();
    ASSERT_TRUE(manager->fLoad("scenes.xml"));
  }
  // Frames of the controller, which updates the windows and then runs what
  // waits for them, until no shown window is opening or closing.
  void fSettle(int limit = 40) {
    for (int i = 0; i < limit; ++i) {
      const auto& stack = manager->fGetShown();
      if (std::none_of(stack.begin(), stack.end(), [](const MRV_GF::G_WINDOW* w) { return w->fIsBusy(); }))
        return;
      game::PZ_GAME_MANAGER::fGetGameManager()->fUpdate();
    }
  }
  void fShow(std::initializer_list<const char*> names) {
    for (const char* name : names) manager->fShow(name, false);
    fSettle();
  }
  // A left click at a logical point, through the manager. The pointer
  // arrives in two moves, as a real one does: a control it leaves reports
  // that first and stops the pass.
  void fClick(int x, int y) {
    for (int step = 0; step < 2; ++step) {
      input.fMoveTo(x, y);
      manager->fPointerMove();
    }
    input.fPress(1);
    manager->fButtonDown(1);
    input.fRelease(1);
    manager->fButtonUp(1);
  }
  std::vector<std::string> fShown() const {
    std::vector<std::string> names;
    for (const MRV_GF::G_WINDOW* window : manager->fGetShown()) names.push_back(window->fGetName());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool fIsShown(const char* name) const { return manager->fIsShown(name); }

  std::map<std::string, std::string> windows;
  MRV_GF::G_WINDOW_MANAGER* manager = game::fGetWindowManager();
};

}  // namespace frametest
