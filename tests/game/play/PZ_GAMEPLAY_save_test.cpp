// A won level reaches the player's file on disk: the level is played to its
// win through the message pump, the scene records it and has the controller
// save, and a fresh player list reads the folder's "players.save" back.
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
#include "game/play/GameplayStage.h"
#include "support/ServiceTestFiles.h"

namespace fs = std::filesystem;

namespace {

using PLAYERS = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

// The stage with the game's configuration read, so the controller knows the
// per-user folder; that folder lies in a temporary folder of the test's own.
class SavedWin : public play_test::GameplayStage {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameplayStage::SetUp());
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
    for (const char* group : {"", "data", "data/share/main/other"}) look.repository->fLoad(group);
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    folder = game::fGetUserFolder();
    ASSERT_EQ(folder, userData.string() + "/QuietGrid/Board/");
  }
  void TearDown() override {
    GameplayStage::TearDown();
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

  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickCell(3, 0);  // one mistake: two stars
  fFrames(30);
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
  ASSERT_TRUE(scene->fIsFinished());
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
