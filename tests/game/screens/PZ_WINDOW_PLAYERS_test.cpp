/*
 * Tests for the players window, driven through the shared ScreenWorld. The PlayersWindow fixture
 * builds and loads three windows: the profile list with a list box limited to maxRow rows and four
 * buttons, a yes/no delete question, and a name entry box. Each test calls fLoad, adds profiles,
 * then calls fOpen. The tests cover how the list and its selection fill, when Delete and New are
 * enabled, how deleting clears the current player in both the player list and the game manager,
 * select and close, and the rules of fIsNameFree.
 */
#include "game/screens/PZ_WINDOW_PLAYERS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_LISTBOX.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
#include "game/screens/ScreenHandOver.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

class PlayersWindow : public ::testing::Test {
 protected:
  // maxRow is written into MAX_ROW. With 3 rows and three profiles, New is expected to be
  // disabled.
  void fLoad(int maxRow) {
    ScreenWorld& world = ScreenWorld::fGet();
    const std::string list =
        R"(<LISTBOX ID="4" LIST_TEXTURE="sel.png" PANEL_TEXTURE="list.png" SLIDER12_TEXTURE="s13.png"
        FONT="font.xml" FONT_TEXTURE="font.png" VISIBLE_COUNT="6" MAX_ROW=")" +
        std::to_string(maxRow) + "\"/>";
    world.fAdd("players.xml", screentest::fWindowFile(
                                  "PZ_WINDOW_PLAYERS", "Players",
                                  list + screentest::fButton(5, 300, -100) + screentest::fButton(6, 300, 0) +
                                      screentest::fButton(8, 0, 250) + screentest::fButton(9, 300, -250)));
    // The question's buttons 3 and 4 are the ones fDeleteSelected clicks as ID_YES or ID_NO.
    world.fAdd("del.xml",
               screentest::fWindowFile("PZ_WINDOW_CONFIRM_EX", "Players_Confirm_Del",
                                       screentest::fButton(3, -100, 100) + screentest::fButton(4, 100, 100)));
    world.fAdd("entry.xml",
               screentest::fWindowFile(
                   "G_WINDOW_EDITBOX", "Players_EditBox",
                   R"(<LINEBOX ID="2" TEXTURE="line.png" FONT="font.xml" FONT_TEXTURE="font.png"/>)"));
    ASSERT_NO_FATAL_FAILURE(world.fLoad({"players.xml", "del.xml", "entry.xml"}));
  }
  void fOpen() {
    game::fGetWindowManager()->fShow("Players", true);
    ScreenWorld::fGet().fSettle();
  }
  MRV::MC_GUI_LISTBOX& fList() {
    // static_cast does not check the type, so this relies on the list box loaded by fLoad.
    return *static_cast<MRV::MC_GUI_LISTBOX*>(
        ScreenWorld::fGet().fWindow("Players")->fGetGuiRoot()->fFindById(game::PZ_WINDOW_PLAYERS::ID_LIST));
  }
  std::vector<std::wstring> fItems() {
    std::vector<std::wstring> items;
    for (int i = 0; i < fList().fGetItemCount(); ++i) items.push_back(fList().fGetItem(i));
    return items;
  }
  std::wstring fSelected() {
    const wchar_t* text = fList().fGetSelectedText();
    return text ? text : L"<none>";
  }
  bool fEnabled(int id) {
    auto* button = static_cast<MRV::MC_GUI_BUTTON5*>(
        ScreenWorld::fGet().fWindow("Players")->fGetGuiRoot()->fFindById(id));
    // Any state other than BS_DISABLED counts as enabled.
    return button->fGetState() != MRV::BS_DISABLED;
  }
  // The question about the selected profile, answered.
  void fDeleteSelected(bool yes) {
    ScreenWorld& world = ScreenWorld::fGet();
    world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE);
    world.fSettle();
    // Without the question there is nothing to answer, so the helper stops here and its callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(world.fShown("Players_Confirm_Del"));
    world.fClick("Players_Confirm_Del",
                 yes ? game::PZ_WINDOW_CONFIRM_EX::ID_YES : game::PZ_WINDOW_CONFIRM_EX::ID_NO);
    world.fSettle();
  }
};

TEST_F(PlayersWindow, OpensOnTheCurrentProfileWithTheButtonsItAllows) {
  ASSERT_NO_FATAL_FAILURE(fLoad(3));
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAddPlayer(L"Ann");
  game::PZ_PLAYER* bob = world.fAddPlayer(L"Bob");
  world.fAddPlayer(L"Cid");
  // Bob is made current before opening, so the list opens with him selected.
  ASSERT_TRUE(game::fGetPlayerList()->fSelect(bob));
  fOpen();
  EXPECT_EQ(fItems(), (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid"}));
  EXPECT_EQ(fSelected(), L"Bob");
  EXPECT_TRUE(fEnabled(game::PZ_WINDOW_PLAYERS::ID_DELETE));
  EXPECT_FALSE(fEnabled(game::PZ_WINDOW_PLAYERS::ID_NEW)) << "as many profiles as the list box holds";

  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(false));
  EXPECT_EQ(fItems().size(), 3u) << "no keeps every profile";
  // After Bob is deleted, the list selects Ann but makes no one current, in either the player list
  // or the game manager.
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(true));
  EXPECT_EQ(fItems(), (std::vector<std::wstring>{L"Ann", L"Cid"}));
  EXPECT_EQ(fSelected(), L"Ann") << "the first name, which is not made current";
  EXPECT_EQ(game::fGetPlayerList()->fGetCurrent(), nullptr);
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), nullptr)
      << "the controller must not keep the deleted profile";
  EXPECT_TRUE(fEnabled(game::PZ_WINDOW_PLAYERS::ID_NEW)) << "a deletion makes room again";
}

TEST_F(PlayersWindow, DeletingTheLastProfileLeavesNothingToDeleteAndSelectCloses) {
  ASSERT_NO_FATAL_FAILURE(fLoad(6));
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAddPlayer(L"Ann");
  // The game manager takes the list's current profile, so both hold the profile that is then
  // deleted.
  game::PZ_GAME_MANAGER::fGetGameManager()->fSelectPlayer(game::fGetPlayerList()->fGetCurrent());
  fOpen();
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(true));
  EXPECT_TRUE(fItems().empty());
  EXPECT_EQ(fSelected(), L"<none>");
  EXPECT_FALSE(fEnabled(game::PZ_WINDOW_PLAYERS::ID_DELETE));
  EXPECT_EQ(game::fGetPlayerList()->fGetCount(), 0);
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), nullptr);
  // No settle is needed here: with nothing selected, the question is never shown.
  world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE);
  EXPECT_FALSE(world.fShown("Players_Confirm_Del")) << "nothing selected, nothing asked";
  world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_SELECT);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Players"));
}

TEST_F(PlayersWindow, SelectMakesTheChosenProfileCurrentAndNewAsksForAShortName) {
  ASSERT_NO_FATAL_FAILURE(fLoad(6));
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAddPlayer(L"Ann");
  game::PZ_PLAYER* bob = world.fAddPlayer(L"Bob");
  fOpen();
  fList().fSelectByText(L"Bob");
  // The selection becomes current during the click itself, before settling; the window is gone
  // only after settling.
  world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_SELECT);
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), bob);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Players"));

  fOpen();
  world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  auto* entry = dynamic_cast<MRV_GF::G_WINDOW_EDITBOX*>(world.fWindow("Players_EditBox"));
  ASSERT_TRUE(world.fShown("Players_EditBox"));
  auto* line =
      static_cast<MRV::MC_GUI_LINEBOX*>(entry->fGetGuiRoot()->fFindById(MRV_GF::G_WINDOW_EDITBOX::ID_LINE));
  // New names are limited to 15 characters.
  EXPECT_EQ(line->fGetMaxLength(), 15u);
  // Called with nullptr as its first argument. The comparison keeps case, so "bob" is free while
  // "Bob" is taken.
  EXPECT_FALSE(game::PZ_WINDOW_PLAYERS::fIsNameFree(nullptr, L"Bob"));
  EXPECT_TRUE(game::PZ_WINDOW_PLAYERS::fIsNameFree(nullptr, L"bob")) << "names are compared exactly";
}

// A name is free only when no stored name is the same once the spaces at the
// ends of both are left out: a name kept with a space at its end (as names
// were before they were trimmed) shows the same as the name without it.
TEST_F(PlayersWindow, ANameLooksTakenWhateverSpacesStandAtTheEnds) {
  ASSERT_NO_FATAL_FAILURE(fLoad(6));
  ScreenWorld& world = ScreenWorld::fGet();
  // Stored names keep their spaces: one has a trailing space, the other two leading spaces.
  world.fAddPlayer(L"Zo\u00eb ");
  world.fAddPlayer(L"  Ana");
  // In the cases below, " Ana " and "Zoë" match once trimmed, "An a" differs by its inner space,
  // "Zo" is only part of a name, and a leading no-break space is expected to be trimmed too.
  const struct {
    const wchar_t* name;
    bool free;
  } cases[] = {
      {L"Zo\u00eb", false}, {L"Zo\u00eb ", false}, {L"Ana", false},       {L" Ana ", false},
      {L"Zo", true},        {L"An a", true},       {L"\u00a0Ana", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::PZ_WINDOW_PLAYERS::fIsNameFree(nullptr, c.name), c.free)
        << ::testing::PrintToString(std::wstring(c.name));
  }
}

// Close leaves as it came: the current player stays whatever the list
// selects, and the window goes.
TEST_F(PlayersWindow, CloseKeepsTheCurrentPlayerWhateverIsSelected) {
  ASSERT_NO_FATAL_FAILURE(fLoad(6));
  ScreenWorld& world = ScreenWorld::fGet();
  game::PZ_PLAYER* ann = world.fAddPlayer(L"Ann");
  world.fAddPlayer(L"Bob");
  game::PZ_GAME_MANAGER::fGetGameManager()->fSelectPlayer(ann);
  fOpen();
  // Bob is selected but never confirmed, so closing must leave Ann current.
  fList().fSelectByText(L"Bob");
  world.fClick("Players", game::PZ_WINDOW_PLAYERS::ID_CLOSE);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Players"));
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), ann);
}

}  // namespace
