/*
 * Checks the screen hand-over and typed dialog lookup against a per-case ScreenWorld holding a
 * confirm window, an edit-box window and, when asked, a modal fade window. Screen::fStart
 * registers Screen::fOnFade as the hand-over member, and that member ends the hand-over itself
 * while recording how often it ran and whether the curtain was up. With the curtain the member
 * waits for the manager's frames; without it the member runs inside fStart.
 */
#include "game/screens/ScreenHandOver.h"

#include <gtest/gtest.h>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/fMethodCallback.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// Two screens handing over in turn; each member ends its hand-over.
struct Screen {
  int runs = 0;
  bool curtainShownWhenRun = false;
  void fOnFade() {
    ++runs;
    // Read at run time, because the first test needs the curtain still covering the screen while
    // the member runs.
    curtainShownWhenRun = ScreenWorld::fGet().fShown(game::kCurtainWindow);
    // Ending the hand-over here lets the curtain fade out, which the first test expects once
    // fSettle has run.
    game::fEndHandOver();
  }
  void fStart() { game::fStartHandOver(this, &MRV_GF::fMethodCallback<Screen, &Screen::fOnFade>); }
};

void fLoadWorld(bool withCurtain) {
  ScreenWorld& world = ScreenWorld::fGet();
  std::vector<std::string> files = {"confirm.xml", "entry.xml"};
  world.fAdd("confirm.xml",
             screentest::fWindowFile("G_WINDOW_CONFIRM", "Confirm_Exit", screentest::fButton(3, 0, 0)));
  world.fAdd("entry.xml", screentest::fWindowFile("G_WINDOW_EDITBOX", "Players_EditBox", ""));
  if (withCurtain) {
    world.fAdd("fade.xml",
               screentest::fWindowFile("G_WINDOW_SIMPLE", "Fade_Transition", "", "",
                                       R"(_typeOpen="SH_FADE" _typeClose="SH_FADE" _modal="true")"));
    files.push_back("fade.xml");
  }
  world.fLoad(files);
}

TEST(ScreenHandOver, EachHandOverRunsItsOwnMemberOnceUnderTheCurtain) {
  ASSERT_NO_FATAL_FAILURE(fLoadWorld(true));
  ScreenWorld& world = ScreenWorld::fGet();
  Screen title, packMenu;

  title.fStart();
  EXPECT_EQ(title.runs, 0) << "the old screen stays until the curtain covers it";
  EXPECT_TRUE(world.fShown(game::kCurtainWindow));
  world.fSettle();
  EXPECT_EQ(title.runs, 1);
  EXPECT_TRUE(title.curtainShownWhenRun);
  EXPECT_FALSE(world.fShown(game::kCurtainWindow)) << "the curtain fades out after the member";

  packMenu.fStart();
  world.fSettle();
  // Still 1: the second hand-over runs only packMenu's member, not title's as well.
  EXPECT_EQ(title.runs, 1) << "the first member was cleared from the curtain";
  EXPECT_EQ(packMenu.runs, 1);
}

TEST(ScreenHandOver, WithoutACurtainTheScreenChangesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(fLoadWorld(false));
  Screen title;
  title.fStart();
  // No fade window is loaded, so the member has already run once when fStart returns.
  EXPECT_EQ(title.runs, 1);
  EXPECT_FALSE(title.curtainShownWhenRun);
}

TEST(ScreenHandOver, DialogsAreGivenOnlyWhenOfTheAskedClass) {
  ASSERT_NO_FATAL_FAILURE(fLoadWorld(true));
  EXPECT_NE(game::fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Confirm_Exit"), nullptr);
  // The window exists but is an edit box, so a request for a confirm window gets nullptr.
  EXPECT_EQ(game::fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Players_EditBox"), nullptr);
  EXPECT_NE(game::fShowDialog<MRV_GF::G_WINDOW_EDITBOX>("Players_EditBox"), nullptr);
  EXPECT_EQ(game::fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("No_Such_Window"), nullptr);
}

}  // namespace
