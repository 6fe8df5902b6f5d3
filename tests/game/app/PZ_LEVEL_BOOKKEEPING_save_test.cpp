// A won level reaches the player's file on disk: the level is played to its
// win through the message pump, the controller records it and saves, and a
// fresh player list reads the folder's "players.save" back. So does a passed
// tutorial.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/G_PLAYER_LIST.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "support/ServiceTestFiles.h"
#include "tests/game/app/RecordedStage.h"

namespace fs = std::filesystem;

namespace {

using PLAYERS = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

// The stage with the game's configuration read, so the controller knows the
// per-user folder; that folder lies in a temporary folder of the test's own.
class SavedWin : public app_test::RecordedStage {
 protected:
  void SetUp() override {
    userData = fMakeServiceTestFolder("pz-saved-win");
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome = old;
    setenv("XDG_DATA_HOME", userData.c_str(), 1);
    look.tree.fWrite("Resources/game.xml",
                     "<config><company value='QuietGrid'/><product value='Board'/><edition value='pc'/>"
                     "<lang value='en'/></config>");
    look.tree.fWrite("Resources/data/data.xml", "<data><ear><ear_tile/><ear_line/></ear></data>");
    // Every feature switch off, as the stage's scene was built.
    look.tree.fWrite("Resources/data/share/main/other/editions.xml",
                     "<editions><edition type='pc'><platform type='win'/><scenes file='w scenes.xml'/>"
                     "<store file=''/><tutorial file=''/><trophies file=''/><ad file=''/><player file=''/>"
                     "<heart param='false'/><pack_logic_stars param='false'/><store_button param='false'/>"
                     "<free param='false'/><default_player param='false'/><url_file param=''/>"
                     "<exe_file param=''/></edition></editions>");
    // The stage registers the folder of the pack catalogue, editions.xml's.
    ASSERT_NO_FATAL_FAILURE(RecordedStage::SetUp());
    for (const char* group : {"", "data"}) look.repository->fLoad(group);
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    folder = game::fGetUserFolder();
    ASSERT_EQ(folder, userData.string() + "/QuietGrid/Board/");
    // Held as the game's start holds it: saves go only to a folder held.
    ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(folder), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
  }
  void TearDown() override {
    RecordedStage::TearDown();
    if (oldDataHome) {
      setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(userData);
  }

  // The player "Tester" as the folder's file holds it.
  const game::PZ_PLAYER* fReadBack(PLAYERS& players) const {
    EXPECT_TRUE(players.fLoad(folder));
    return players.fFind(L"Tester");
  }

  fs::path userData;
  std::optional<std::string> oldDataHome;
  std::string folder;
};

}  // namespace

TEST_F(SavedWin, AWonLevelRewritesThePlayersFileWithStarsBestTimeAndTheNextLevelOpen) {
  game::PZ_GAME_MANAGER::fGetGameManager()->fSave();
  PLAYERS before;
  const game::PZ_PLAYER* saved = fReadBack(before);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->fFindLevel(0, 0)->fGetStars(), 0);
  EXPECT_FALSE(saved->fFindLevel(0, 1)->fIsUnlocked());

  ASSERT_NO_FATAL_FAILURE(fStartLevel(0));
  fClickCell(3, 0);  // one mistake: two stars
  fFrames(30);
  ASSERT_NO_FATAL_FAILURE(fWinTheSmallLevel());
  const float bestTime = player->fFindLevel(0, 0)->fGetBestTime();
  ASSERT_GT(bestTime, 0.5f);

  PLAYERS after;
  saved = fReadBack(after);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(after.fGetCurrent(), saved);
  EXPECT_EQ(saved->fFindLevel(0, 0)->fGetStars(), 2);
  EXPECT_FLOAT_EQ(saved->fFindLevel(0, 0)->fGetBestTime(), bestTime);
  EXPECT_TRUE(saved->fFindLevel(0, 1)->fIsUnlocked()) << "the next level opened";
  EXPECT_FALSE(saved->fFindLevel(1, 0)->fIsUnlocked());
  EXPECT_EQ(saved->fGetStatistics().score, 10u);
  EXPECT_FLOAT_EQ(saved->fGetStatistics().min_level_time, bestTime);
}

// The tutorial's last step marks the current player, and the mark is in the
// players file the next run reads.
TEST_F(SavedWin, APassedTutorialIsSavedWithThePlayer) {
  ASSERT_FALSE(player->fGetPassedTutorial());
  manager()->fOnTutorialPassed();
  EXPECT_TRUE(player->fGetPassedTutorial());
  PLAYERS restarted;
  const game::PZ_PLAYER* saved = fReadBack(restarted);
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->fGetPassedTutorial());
}
