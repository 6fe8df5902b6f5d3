/*
 * Checks the game's window factory on window documents built in memory. The root's _type must name
 * a known class exactly, and a _name must be present, or no window is made. Each window made gets
 * the game's click sound, and wide labels at any depth are translated once while narrow ones keep
 * their text.
 */
#include "game/screens/GameWindowFactory.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/gui/MC_GUI_LABEL.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/WindowTestKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

class WindowFactory : public windowtest::OpenWindowTest {
 protected:
  // The factory hands back a new window or null; the unique_ptr owns it, so each case frees its
  // window.
  std::unique_ptr<MRV_GF::G_WINDOW> fBuild(const std::string& rootAttributes, const std::string& gui = "") {
    const std::string xml = "<window " + rootAttributes + "><GUI>" + gui + "</GUI></window>";
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    return std::unique_ptr<MRV_GF::G_WINDOW>(game::fCreateGameWindow(document));
  }
  std::wstring fLabel(const MRV_GF::G_WINDOW& window, int id) {
    auto* label = dynamic_cast<MRV::MC_GUI_WLABEL*>(window.fGetGuiRoot()->fFindById(id));
    // A missing id, or a control that is not a wide label, reads as "<no label>", so a failed
    // check prints a difference instead of dereferencing null.
    return label != nullptr ? label->fGetText() : L"<no label>";
  }
};

TEST_F(WindowFactory, TheTypeNamePicksTheClassExactly) {
  struct Case {
    const char* attributes;
    const char* expectedClass;  // null: no window
  } cases[] = {
      {R"(_type="G_WINDOW_SIMPLE" _name="Credits")", typeid(G_WINDOW_SIMPLE).name()},
      {R"(_type="G_WINDOW_CONFIRM" _name="Confirm_Exit")", typeid(MRV_GF::G_WINDOW_CONFIRM).name()},
      {R"(_type="G_WINDOW_EDITBOX" _name="Players_EditBox")", typeid(MRV_GF::G_WINDOW_EDITBOX).name()},
      {R"(_type="G_WINDOW_SIMPLE" _name="")", typeid(G_WINDOW_SIMPLE).name()},
      {R"(_type="g_window_simple" _name="Credits")", nullptr},
      {R"(_type="PZ_WINDOW_UP_PANEL" _name="Top")", nullptr},
      {R"(_type="" _name="Top")", nullptr},
      {R"(_name="Credits")", nullptr},
      {R"(_type="G_WINDOW_SIMPLE")", nullptr},
  };
  // Matching is case-sensitive: a lower-case type, an unknown type, an empty type or a missing
  // attribute give null, while an empty _name still builds a window.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::unique_ptr<MRV_GF::G_WINDOW> window = fBuild(c.attributes);
    if (c.expectedClass == nullptr) {
      EXPECT_EQ(window, nullptr);
    } else {
      ASSERT_NE(window, nullptr);
      EXPECT_STREQ(typeid(*window).name(), c.expectedClass);
      EXPECT_EQ(window->clickSoundHook, &game::fPlayClickSound);
    }
  }
}

TEST_F(WindowFactory, WideLabelsAtEveryDepthAreTranslatedOnce) {
  // "OK" is itself a key, so a label translated twice would read "translated twice"; label 3
  // reading OK shows a single pass, even inside the panel's context.
  screentest::fLoadTexts({{"btn_ok", "OK"}, {"label_title", "Pixel Cross"}, {"OK", "translated twice"}});
  const std::string label = R"(FONT="font.xml" FONT_TEXTURE="font.png")";
  const std::unique_ptr<MRV_GF::G_WINDOW> window =
      fBuild(R"(_type="G_WINDOW_SIMPLE" _name="Credits")",
             "<WLABEL ID=\"1\" " + label +
                 " TEXT=\"label_title\"/>"
                 "<PANEL ID=\"2\" TEXTURE=\"pic.png\"><CONTEXT><WLABEL ID=\"3\" " +
                 label +
                 " TEXT=\"btn_ok\"/></CONTEXT></PANEL>"
                 "<WLABEL ID=\"4\" " +
                 label +
                 " TEXT=\"no_such_key\"/>"
                 "<LABEL ID=\"5\" FONT=\"font.xml\" TEXTURE=\"font.png\" TEXT=\"btn_ok\"/>");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(fLabel(*window, 1), L"Pixel Cross");
  EXPECT_EQ(fLabel(*window, 3), L"OK");
  EXPECT_EQ(fLabel(*window, 4), L"etwas");
  // A narrow label is not a key.
  const MRV::MC_GUI_OBJECT* narrow = window->fGetGuiRoot()->fFindById(5);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(static_cast<const MRV::MC_GUI_LABEL*>(narrow)->fGetText(), "btn_ok");
}

}  // namespace
