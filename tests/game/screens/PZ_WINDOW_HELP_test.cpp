/*
 * Tests the help window and its help pages. fLoadHelp writes a page list of one-by-one pages and a
 * dots texture, then loads and shows "Help". The test clicks the previous, next and close buttons
 * and checks the current page, the dot in step with it, and whether each page button is enabled. A
 * window with no page list is checked too, as is a help page built straight from an element, with
 * or without a size or a layout.
 */
#include "game/screens/PZ_WINDOW_HELP.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_PAGES_DOTS.h"
#include "game/screens/gHelpItem.h"
#include "game/screens/gPages_Help.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// Each page is 300 by 200, and its layout has one label, id 1, showing the given text key.
std::string fPage(const std::string& key) {
  return std::string("<page size=\"300 200\"><GUI><WLABEL ID=\"1\" ") + screentest::kLabel + " TEXT=\"" +
         key + "\"/></GUI></page>";
}

// "Help" with its three buttons over a page list of these pages; an empty
// page list means a window file without "gPages".
game::PZ_WINDOW_HELP& fLoadHelp(const std::string& pages) {
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAdd("dots.png", "TEX 32 16");
  // One column and one row put each page element on its own page, so three elements make three
  // pages.
  world.fAdd("pages.xml", "<list cols=\"1\" rows=\"1\">" + pages + "</list>");
  // The page list sits at (10, -20), with the dots drawn from dots.png. For an empty page string
  // both are left out.
  const std::string extra = pages.empty() ? "" : R"(<gPages file="pages.xml" pos_x="10" pos_y="-20"/>
                                               <IOS_PAGE_NUMBER file="dots.png"/>)";
  world.fAdd("help.xml",
             screentest::fWindowFile("PZ_WINDOW_HELP", "Help",
                                     screentest::fButton(2, 0, 200) + screentest::fButton(3, -300, 0) +
                                         screentest::fButton(4, 300, 0),
                                     extra));
  EXPECT_NO_FATAL_FAILURE(world.fLoad({"help.xml"}));
  auto* help = dynamic_cast<game::PZ_WINDOW_HELP*>(world.fWindow("Help"));
  EXPECT_NE(help, nullptr);
  game::fGetWindowManager()->fShow("Help", true);
  world.fSettle();
  return *help;
}

// A button counts as enabled in any state other than BS_DISABLED.
bool fEnabled(const game::PZ_WINDOW_HELP& help, int id) {
  return dynamic_cast<MRV::MC_GUI_BUTTON5*>(help.fGetGuiRoot()->fFindById(id))->fGetState() !=
         MRV::BS_DISABLED;
}

TEST(HelpWindow, PageButtonsFollowThePagesAndTheDotsMoveWithThem) {
  // Only "help_1" gets a text, so the first page's label reads "Fill the runs".
  screentest::fLoadTexts({{"help_1", "Fill the runs"}});
  game::PZ_WINDOW_HELP& help = fLoadHelp(fPage("help_1") + fPage("help_2") + fPage("help_3"));
  ASSERT_NE(help.fGetPages(), nullptr);
  ASSERT_NE(help.fGetDots(), nullptr);
  EXPECT_EQ(help.fGetPages()->fGetPageCount(), 3);
  EXPECT_EQ(help.fGetDots()->fGetCount(), 3u);
  EXPECT_EQ(help.fGetPages()->fGetGrid().position.x, 10.0f);
  EXPECT_EQ(help.fGetPages()->fGetGrid().position.y, -20.0f);
  auto* first = static_cast<game::gHelpItem*>(help.fGetPages()->fGetItem(0));
  EXPECT_EQ(static_cast<MRV::MC_GUI_WLABEL*>(first->fGetGui()->fFindById(1))->fGetText(), L"Fill the runs");

  struct Step {
    int click;  // 0: the state at opening
    int page;
    bool prev, next;
  };
  constexpr int kNext = game::PZ_WINDOW_HELP::ID_NEXT;
  constexpr int kPrev = game::PZ_WINDOW_HELP::ID_PREV;
  // The fourth step clicks "next" on the last page: the page stays at 2 and "next" stays disabled.
  const Step steps[] = {{0, 0, false, true},     {kNext, 1, true, true}, {kNext, 2, true, false},
                        {kNext, 2, true, false}, {kPrev, 1, true, true}, {kPrev, 0, false, true}};
  ScreenWorld& world = ScreenWorld::fGet();
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "click " << step.click << " to page " << step.page);
    // Step 0 only checks the state at opening, without a click.
    if (step.click != 0) world.fClick("Help", step.click);
    EXPECT_EQ(help.fGetPages()->fGetCurrentPage(), step.page);
    // The dots move in step with the current page.
    EXPECT_EQ(help.fGetDots()->fGetCurrent(), step.page);
    EXPECT_EQ(fEnabled(help, game::PZ_WINDOW_HELP::ID_PREV), step.prev);
    EXPECT_EQ(fEnabled(help, game::PZ_WINDOW_HELP::ID_NEXT), step.next);
  }
  world.fClick("Help", game::PZ_WINDOW_HELP::ID_CLOSE);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Help"));
}

TEST(HelpWindow, OnePageDisablesBothButtons) {
  game::PZ_WINDOW_HELP& help = fLoadHelp(fPage("help_1"));
  // With a single page there is neither a page before nor a page after, so both buttons are
  // disabled.
  EXPECT_FALSE(fEnabled(help, game::PZ_WINDOW_HELP::ID_PREV));
  EXPECT_FALSE(fEnabled(help, game::PZ_WINDOW_HELP::ID_NEXT));
  EXPECT_EQ(help.fGetDots()->fGetCount(), 1u);
}

TEST(HelpWindow, WithoutPagesOnlyTheCloseButtonWorks) {
  game::PZ_WINDOW_HELP& help = fLoadHelp("");
  EXPECT_EQ(help.fGetPages(), nullptr);
  EXPECT_EQ(help.fGetDots(), nullptr);
  ScreenWorld& world = ScreenWorld::fGet();
  // With no page list, "next" and "previous" do nothing, and the window stays open.
  world.fClick("Help", game::PZ_WINDOW_HELP::ID_NEXT);
  world.fClick("Help", game::PZ_WINDOW_HELP::ID_PREV);
  EXPECT_TRUE(world.fShown("Help"));
  world.fClick("Help", game::PZ_WINDOW_HELP::ID_CLOSE);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Help"));
}

// A size without a layout gives 300 by 200 and no GUI root. A layout without a size gives 0 by 0
// with a GUI root.
TEST(HelpItem, SizeAndLayoutAreBothOptional) {
  struct Case {
    const char* element;
    int width, height;
    bool gui;
  } cases[] = {
      {R"(<page size="300 200"/>)", 300, 200, false},
      {R"(<page><GUI/></page>)", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element));
    game::gHelpItem item(document.document_element(), 2);
    EXPECT_EQ(item.fGetWidth(), c.width);
    EXPECT_EQ(item.fGetHeight(), c.height);
    EXPECT_EQ(item.fGetGui() != nullptr, c.gui);
    // The index passed to the constructor, here 2, is kept as given.
    EXPECT_EQ(item.fGetIndex(), 2);
    // Loading, drawing and unloading run in both cases, with or without a layout.
    item.fLoadResources();
    item.fDraw();
    item.fUnloadResources();
  }
}

}  // namespace
