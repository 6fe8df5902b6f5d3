/*
 * Exercises the title screen and its greeting window through the shared screen world. fLoadTitle
 * registers the texts and window files, loads them, shows Title and Title_Top and settles; every
 * test starts with it, and fTop is only usable after it. The tests cover Play with and without a
 * player, the exit confirmation, and the greeting's second line: its hit rectangle, its highlight
 * colour and the press tracking that decides when a release opens the players. A greeting window
 * with no anchor control and no usable font must still move, release and draw.
 */
#include "game/screens/PZ_WINDOW_TITLE.h"

#include <gtest/gtest.h>

#include "engine/SERVICE/MC_GAME.h"
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"
#include "game/screens/ScreenHandOver.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// The title screen with the windows it opens; "Players" is a plain window
// here, only to be seen opening. The greeting hangs from control 1 at
// (0, -300) of the centred window, shifted by (10, 5).
void fLoadTitle() {
  // The width checks later depend on these strings: 22 characters of the change-player text give
  // 176 pixels, and 15 of the choose-player text give 120.
  screentest::fLoadTexts({{"label_hello_player_with_name", "Hello, %s!"},
                          {"label_hello_player", "Hello!"},
                          {"label_change_player", "Not you? Change player"},
                          {"label_choose_player", "Choose a player"}});
  ScreenWorld& world = ScreenWorld::fGet();
  // Three buttons 80 pixels apart vertically; the tests reach them only through ID_PLAY and
  // ID_EXIT.
  world.fAdd("title.xml",
             screentest::fWindowFile("PZ_WINDOW_TITLE", "Title",
                                     screentest::fButton(1, 0, 0) + screentest::fButton(2, 0, 80) +
                                         screentest::fButton(3, 0, 160)));
  // Both fonts share one style, so the unlit line colour the tests expect, 0xFF112233, comes from
  // this fntColor, and the lit one from text_color_highlight.
  const std::string style = R"(fntName="small" fntColor="0xFF112233" fntHotSpot="HS_MID")";
  world.fAdd("top.xml", screentest::fWindowFile(
                            "PZ_WINDOW_TITLE_TOP", "Title_Top",
                            R"(<IMAGE ID="1" TEXTURE="pic.png" ENABLE="false">)" +
                                screentest::fPosition(0, -300) + "</IMAGE>",
                            R"(<SETTINGS text_color_highlight="0xFFFF8000" shift="10 5"><font_med )" + style +
                                "/><font_big " + style + "/></SETTINGS>",
                            R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" layer="10")"));
  // No controls, so there is no control 1 to hang the greeting from, and its only font names an
  // unknown font; the last test uses it.
  world.fAdd("bare.xml", screentest::fWindowFile("PZ_WINDOW_TITLE_TOP", "Top_Without_Anchor", "",
                                                 R"(<SETTINGS><font_med fntName="missing"/></SETTINGS>)"));
  // A modal fading window on layer 100, above every other window loaded here.
  world.fAdd("fade.xml", screentest::fWindowFile(
                             "G_WINDOW_SIMPLE", "Fade_Transition", "", "",
                             R"(_typeOpen="SH_FADE" _typeClose="SH_FADE" _modal="true" layer="100")"));
  world.fAdd("players.xml", screentest::fWindowFile("G_WINDOW_SIMPLE", "Players", "", "",
                                                    R"(_typeOpen="SH_MOMENTAL" layer="20")"));
  // The name entry that Play opens when there is no player; modal, on layer 40.
  world.fAdd("entry.xml", screentest::fWindowFile("G_WINDOW_EDITBOX", "Players_EditBox", "", "",
                                                  R"(_typeOpen="SH_MOMENTAL" _modal="true" layer="40")"));
  // Buttons 3 and 4 are the two answers; the exit test expects 3 to end the run and 4 to keep it
  // going.
  world.fAdd("exit.xml",
             screentest::fWindowFile("G_WINDOW_CONFIRM", "Confirm_Exit",
                                     screentest::fButton(3, -100, 0) + screentest::fButton(4, 100, 0), "",
                                     R"(_typeOpen="SH_MOMENTAL" _modal="true" layer="40")"));
  // Wrapped so a failed load stops fLoadTitle; callers wrap fLoadTitle the same way so the test
  // stops too.
  ASSERT_NO_FATAL_FAILURE(
      world.fLoad({"title.xml", "top.xml", "bare.xml", "fade.xml", "players.xml", "entry.xml", "exit.xml"}));
  // Both windows are shown before settling, so their opening has finished before a test acts.
  game::fGetWindowManager()->fShow("Title", true);
  game::fGetWindowManager()->fShow("Title_Top", true);
  world.fSettle();
}

// Dereferences the cast result unchecked, so it is valid only after fLoadTitle has loaded
// Title_Top as a PZ_WINDOW_TITLE_TOP.
game::PZ_WINDOW_TITLE_TOP& fTop() {
  return *dynamic_cast<game::PZ_WINDOW_TITLE_TOP*>(ScreenWorld::fGet().fWindow("Title_Top"));
}

TEST(TitleScreen, PlayWithAPlayerFadesToThePacksAndWithoutOneAsksForAName) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld& world = ScreenWorld::fGet();
  // With no player yet, Play asks for a name instead of starting the hand-over.
  world.fClick("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  EXPECT_TRUE(world.fShown("Players_EditBox"));
  EXPECT_FALSE(world.fShown(game::kCurtainWindow));
  // Cancelling leaves the title as it was.
  game::PZ_WINDOW_TITLE::fOnNewPlayerForPlay(world.fWindow("Title"), false, L"Ann");
  EXPECT_FALSE(world.fShown(game::kCurtainWindow));
  // The entry is closed and settled so the second Play click starts from the bare title.
  game::fGetWindowManager()->fHide("Players_EditBox", true);
  world.fSettle();

  world.fAddPlayer(L"Ann");
  // The check is on whole names: "Anna" is free although it begins with "Ann".
  EXPECT_FALSE(game::PZ_WINDOW_TITLE::fIsNameFree(nullptr, L"Ann"));
  EXPECT_TRUE(game::PZ_WINDOW_TITLE::fIsNameFree(nullptr, L"Anna"));
  world.fClick("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  // With a player, Play raises the curtain at once; settling runs the hand-over that lowers it
  // again.
  EXPECT_TRUE(world.fShown(game::kCurtainWindow));
  EXPECT_FALSE(world.fShown("Players_EditBox"));
  world.fSettle();
  EXPECT_FALSE(world.fShown(game::kCurtainWindow)) << "the hand-over ran and uncovered the new screen";
}

TEST(TitleScreen, ExitAsksAndOnlyYesEndsTheRun) {
  // The application service comes first: it brings its own input state, and
  // the controls read the one they find when they are made.
  MRV::mcGAME = MRV::MC_GAME::fGetGame();
  // Starting from true lets the "no" answer be seen keeping the run and the "yes" answer ending
  // it.
  MRV::mcGAME->running = true;
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld& world = ScreenWorld::fGet();
  // The "no" answer comes first, so the run is still going when the second round opens the dialog
  // again.
  for (const auto& [answer, running] : {std::pair{4, true}, std::pair{3, false}}) {
    world.fClick("Title", game::PZ_WINDOW_TITLE::ID_EXIT);
    world.fSettle();
    ASSERT_TRUE(world.fShown("Confirm_Exit"));
    world.fClick("Confirm_Exit", answer);
    world.fSettle();
    EXPECT_FALSE(world.fShown("Confirm_Exit"));
    EXPECT_EQ(MRV::mcGAME->running, running) << answer;
  }
  // The global is cleared so later tests do not find this game service.
  MRV::mcGAME = nullptr;
}

TEST(TitleGreeting, GreetsTheCurrentPlayerAfterEveryRefresh) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  // With no player, a refresh picks the nameless greeting and clears the name.
  game::fGetWindowManager()->fRefreshAll();
  EXPECT_EQ(fTop().fGetGreetingFormat(), L"Hello!");
  EXPECT_EQ(fTop().fGetPlayerName(), L"");
  ScreenWorld::fGet().fAddPlayer(L"Ann");
  game::fGetWindowManager()->fRefreshAll();
  EXPECT_EQ(fTop().fGetGreetingFormat(), L"Hello, %s!");
  EXPECT_EQ(fTop().fGetPlayerName(), L"Ann");
}

// The tiny font is 8 pixels a character and 16 a line: the change-player
// text is 176 wide, so half width 88, half height 8; P = (522, 89), y0 =
// 94.6, L = 16: the rectangle is (434, 86) to (610, 118), edges outside.
TEST(TitleGreeting, TheChangePlayerLineLightsStrictlyInsideItsRectangle) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld::fGet().fAddPlayer(L"Ann");
  // Filled as left, top, right, bottom, the order compared below.
  int rect[4];
  fTop().fGetHitRect(rect);
  EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{434, 86, 610, 118}));
  struct Case {
    int x, y;
    bool lit;
  } cases[] = {{522, 100, true}, {434, 100, false}, {435, 100, true}, {609, 100, true}, {610, 100, false},
               {522, 86, false}, {522, 87, true},   {522, 117, true}, {522, 118, false}};
  ScreenWorld& world = ScreenWorld::fGet();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    world.input.fMoveTo(c.x, c.y);
    // A pointer move returns 0 whether or not it lights the line, so windows below still see it.
    EXPECT_EQ(fTop().fPointerMove(), 0);
    EXPECT_EQ(fTop().fIsHighlighted(), c.lit);
    EXPECT_EQ(fTop().fGetLineColor().fToARGB(), c.lit ? 0xFFFF8000u : 0xFF112233u);
  }
}

TEST(TitleGreeting, AReleaseOnTheLitLineOpensThePlayersFlowAndStopsThere) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAddPlayer(L"Ann");
  // (100, 600) lies far outside the line's rectangle.
  world.input.fMoveTo(100, 600);
  fTop().fPointerMove();
  EXPECT_EQ(fTop().fButtonUp(1), 0) << "a release elsewhere goes on to the windows below";

  world.input.fMoveTo(522, 100);
  fTop().fPointerMove();
  // Button 2 released over the lit line is not taken either.
  EXPECT_EQ(fTop().fButtonUp(2), 0) << "only the left button";
  fTop().fDeactivate();
  EXPECT_FALSE(fTop().fIsHighlighted()) << "deactivation drops the highlight";
  // This move lights the line again before the click.
  fTop().fPointerMove();
  world.fClickAt(522, 100);
  EXPECT_TRUE(world.fShown("Players"));
}

// The line opens the players only at the release of a press begun on it:
// a press slid onto it from elsewhere, or one whose release the game lost
// (the presses are let go of), opens nothing; a fresh click still does.
TEST(TitleGreeting, OnlyAPressBegunOnTheLineAndNotCutOpensThePlayers) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAddPlayer(L"Ann");
  // Input goes through the window manager rather than fTop, so press tracking across windows is
  // what is tested.
  auto* windows = game::fGetWindowManager();
  struct Case {
    const char* name;
    int pressX, pressY;
    bool letGo;
  } cases[] = {{"slid onto the line", 100, 600, false}, {"cut by a lost release", 522, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.input.fMoveTo(c.pressX, c.pressY);
    windows->fPointerMove();
    world.input.fPress();
    windows->fButtonDown(1);
    // The press is dropped after it began on the line, as when its release is lost.
    if (c.letGo) windows->fCancelPresses();
    world.input.fMoveTo(522, 100);
    windows->fPointerMove();
    // Asserted so that a failure below can only come from the press rule, not from the hover.
    ASSERT_TRUE(fTop().fIsHighlighted());
    world.input.fRelease();
    windows->fButtonUp(1);
    world.fSettle();
    EXPECT_FALSE(world.fShown("Players"));
  }
  // After both refused cases, a fresh click on the line still opens the list.
  world.fClickAt(522, 100);
  EXPECT_TRUE(world.fShown("Players"));
}

// "Not you?" needs a player to name: with players but none chosen the line
// offers to choose one and opens the list; with no player there is no line.
TEST(TitleGreeting, TheSecondLineFollowsThePlayersThereAre) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  ScreenWorld& world = ScreenWorld::fGet();
  int rect[4];
  world.input.fMoveTo(522, 100);
  EXPECT_EQ(fTop().fPointerMove(), 0);
  EXPECT_FALSE(fTop().fIsHighlighted()) << "no player: no line to light";
  // With no player the release is not taken and nothing opens.
  EXPECT_EQ(fTop().fButtonUp(1), 0);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Players_EditBox"));
  EXPECT_FALSE(world.fShown("Players"));

  world.fAddPlayer(L"Ann");
  world.fAddPlayer(L"Bob");
  fTop().fGetHitRect(rect);
  EXPECT_EQ(rect[2] - rect[0], 176) << "\"Not you? Change player\", 22 characters of 8 pixels";
  // Removing the current player leaves Bob but no one chosen.
  ASSERT_TRUE(game::fGetPlayerList()->fRemove(L"Ann"));
  ASSERT_EQ(game::fGetPlayerList()->fGetCurrent(), nullptr);
  fTop().fGetHitRect(rect);
  EXPECT_EQ(rect[2] - rect[0], 120) << "\"Choose a player\", 15 characters";
  fTop().fPointerMove();
  EXPECT_TRUE(fTop().fIsHighlighted());
  fTop().fButtonDown(1);
  // A press begun on the lit line is taken at its release: 1 is returned.
  EXPECT_EQ(fTop().fButtonUp(1), 1);
  world.fSettle();
  EXPECT_TRUE(world.fShown("Players")) << "the list, to choose from";
  EXPECT_FALSE(world.fShown("Players_EditBox"));
}

TEST(TitleGreeting, WithoutAnchorOrFontsNothingIsDrawnOrLit) {
  ASSERT_NO_FATAL_FAILURE(fLoadTitle());
  MRV_GF::G_WINDOW* bare = ScreenWorld::fGet().fWindow("Top_Without_Anchor");
  ASSERT_NE(bare, nullptr);
  // Shown so that it takes part in input and drawing like the real top window.
  game::fGetWindowManager()->fShow("Top_Without_Anchor", true);
  ScreenWorld::fGet().input.fMoveTo(512, 384);
  EXPECT_EQ(bare->fPointerMove(), 0);
  EXPECT_EQ(bare->fButtonUp(1), 0);
  // Drawing must simply return without an anchor or font.
  bare->fDraw();
}

}  // namespace
