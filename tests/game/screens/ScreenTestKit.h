#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_PLAYER.h"
#include "tests/framework/WindowTestKit.h"
#include "tests/support/GamePerCase.h"

namespace screentest {

// Fills the game's text table with these key and text pairs, as the loading
// task fills it from the spreadsheet.
inline void fLoadTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string xml = "<Workbook><Worksheet><Table>";
  for (const auto& [key, text] : rows) {
    xml += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
  }
  xml += "</Table></Worksheet></Workbook>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str()));
  game::fGetStringTable()->fClear();
  game::fGetStringTable()->fLoad(document);
}

// Controls every test window file may use: a button, a label and an
// undecorated panel, all from the window kit's pictures and font.
constexpr const char* kLabel = R"(FONT="font.xml" FONT_TEXTURE="font.png")";
inline std::string fPosition(int x, int y) {
  return "<POSITION>" + std::to_string(x) + " " + std::to_string(y) + "</POSITION>";
}
inline std::string fButton(int id, int x, int y) {
  return "<BUTTON5 ID=\"" + std::to_string(id) + "\" TEXTURE=\"btn.png\"><POSITION>" + std::to_string(x) +
         " " + std::to_string(y) + "</POSITION></BUTTON5>";
}
// A window file of that class and name, by default shown and hidden at once.
inline std::string fWindowFile(
    const std::string& type, const std::string& name, const std::string& gui, const std::string& extra = "",
    const std::string& attributes = R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")") {
  return "<window _type=\"" + type + "\" _name=\"" + name + "\" " + attributes + "><GUI>" + gui + "</GUI>" +
         extra + "</window>";
}

// The game's window manager over a throw-away resource folder, one per test
// case: made on the case's first call and gone when the case ends, with the
// game's services that read its files (they end with every case). Window
// files are added by name, then fLoad reads them all.
class ScreenWorld {
 public:
  static ScreenWorld& fGet() {
    return gametest::PerCase<ScreenWorld>::fGet([] { return new ScreenWorld(); });
  }

  void fAdd(const std::string& name, const std::string& text) { files.fAdd(name, text); }
  // Lists every added window file in a scenes file and loads the manager,
  // once per case as the game loads it once.
  void fLoad(const std::vector<std::string>& windowFiles) {
    ASSERT_TRUE(game::fGetWindowManager()->fGetAll().empty()) << "the windows load once per case";
    std::string scenes = "<scenes>";
    for (const std::string& file : windowFiles) scenes += "<w file=\"" + file + "\"/>";
    files.fAdd("scenes.xml", scenes + "</scenes>");
    files.fAdd("fonts.xml", R"(<fonts><font name="small" texture="font.png" xml="font.xml"/></fonts>)");
    files.fOpen();
    ASSERT_TRUE(game::fGetFontLibrary()->fLoad("fonts.xml"));
    ASSERT_TRUE(game::fGetWindowManager()->fLoad("scenes.xml"));
  }

  MRV_GF::G_WINDOW* fWindow(const std::string& name) { return game::fGetWindowManager()->fFind(name); }
  bool fShown(const std::string& name) { return game::fGetWindowManager()->fIsShown(name); }

  // Frames of the manager until no window is opening or closing.
  void fSettle(int frames = 40) {
    for (int i = 0; i < frames; ++i) game::fGetWindowManager()->fUpdate();
  }

  // A left click on the control of that id, routed through the manager as
  // the game routes it: the pointer moves there, then the press and release.
  void fClick(const std::string& window, int id) {
    MRV_GF::G_WINDOW* target = fWindow(window);
    ASSERT_NE(target, nullptr) << window;
    MRV::MC_GUI_OBJECT* control = target->fGetGuiRoot()->fFindById(id);
    ASSERT_NE(control, nullptr) << window << " " << id;
    const MRV::MS_VECTOR2 at = control->fGetTransform()->fGetWorld().fGetPosition();
    fClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  void fClickAt(int x, int y) {
    input.fMoveTo(x, y);
    game::fGetWindowManager()->fPointerMove();
    input.fPress();
    game::fGetWindowManager()->fButtonDown(1);
    input.fRelease();
    game::fGetWindowManager()->fButtonUp(1);
  }

  // A profile added straight to the player list (the first one becomes current).
  game::PZ_PLAYER* fAddPlayer(const std::wstring& name) {
    auto* player = new game::PZ_PLAYER(name);
    EXPECT_TRUE(game::fGetPlayerList()->fAdd(player));
    return player;
  }

  guitest::InputDriver input;
  windowtest::WindowFiles files;

 private:
  ScreenWorld() { MRV::gFrameStep = 0.125f; }
};

}  // namespace screentest
