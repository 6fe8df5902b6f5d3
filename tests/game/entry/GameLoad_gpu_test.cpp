// What the loading task makes of the game's own data with one file taken
// away: each file the controller requires ends the load with a failure (and
// what was read before it stays), the optional ones leave their defaults.
// The game starts as it does for real, in this process, on the offscreen
// driver; the configuration archive is replaced by its plain files so that
// one of them can be left out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "tests/support/GameStartFolder.h"
#include "tests/support/RealGameTest.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

constexpr const char* kOther = "Resources/data/share/main/other";

struct sLoadCase {
  const char* what;
  const char* removed;  // below "Resources"; "" removes nothing
  bool loads;
  bool templateRead;  // the player template, read at the fourth step
};

class GameLoadTest : public ::testing::TestWithParam<sLoadCase> {
 protected:
  void SetUp() override {
    fs::remove(folder / kOther);
    fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "archive-staging/data/share/main/other", folder / kOther);
    // The language folder keeps a file, so that it still registers without its text table.
    std::ofstream(folder / "Resources/data/en/readme.txt") << "texts of the game";
    // The player folder held as the entry's start holds it: the exit saves only there.
    game::fReadGameConfig("game.xml");
    ASSERT_TRUE(game::fHoldUserFolder());
  }

  GameStartFolder start{"nonogram-load"};
  const fs::path folder = start.fRoot();
  GameInThisProcess run;
};

TEST_P(GameLoadTest, ARequiredFileMissingEndsTheLoadAndAnOptionalOneKeepsItsDefault) {
  const sLoadCase& c = GetParam();
  if (*c.removed) {
    ASSERT_TRUE(fs::remove(folder / "Resources" / c.removed)) << c.removed;
  }
  mcGAME = MC_GAME::fGetGame();
  game::fRegisterHandlers();
  ASSERT_EQ(mcGAME->fInit(""), RC_OK);
  game::G_LOADER_SCREEN* loader = game::fGetLoaderScreen();
  ASSERT_NE(loader, nullptr);
  // The task starts once the loading screen's first frame is on the window,
  // which the frame schedule draws after up to a frame's wait of real time:
  // passes are counted against the clock, not by number.
  mcGAME->running = true;
  ::testing::internal::CaptureStderr();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!loader->fIsTaskStarted() && std::chrono::steady_clock::now() < deadline) mcGAME->fFrame();
  ASSERT_TRUE(loader->fIsTaskStarted());
  EXPECT_EQ(loader->fWaitThread(), c.loads ? RC_OK : RC_STARTUP_FAILED);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // A failed load names the file that stopped it (by its resource name, which
  // ends in the file's name), and why.
  const std::string file = fs::path(c.removed).filename().string();
  EXPECT_EQ(said.find(file + ": no such file in the game's data") != std::string::npos &&
                said.find("start-up stopped by ") != std::string::npos,
            !c.loads)
      << said;
  // The windows come last: a failed load never has them.
  EXPECT_EQ(game::fGetWindowManager()->fFind("Title") != nullptr, c.loads);
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetPlayerTemplate()->fGetPacks().empty(),
            !c.templateRead);
  EXPECT_EQ(game::fGetPlayerList()->fGetCount(), 0);  // no players.save: no players
  // Without its own file the loading screen has no splash to show.
  EXPECT_EQ(loader->fGetSplashCount() == 0, std::string(c.what) == "LoadingScreen");
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameLoadTest,
    ::testing::Values(sLoadCase{"Everything", "", true, true},
                      sLoadCase{"Fonts", "data/share/font/fonts.xml", false, false},
                      sLoadCase{"Texts", "data/en/strings.xml", false, false},
                      sLoadCase{"PlayerTemplate", "data/share/main/other/player.xml", false, false},
                      sLoadCase{"Tutorial", "data/share/main/other/tutorial.xml", false, true},
                      sLoadCase{"Sounds", "data/share/main/other/sound.xml", false, true},
                      sLoadCase{"Store", "data/share/main/other/store.xml", false, true},
                      sLoadCase{"Trophies", "data/share/main/other/trophies.xml", false, true},
                      sLoadCase{"Packs", "data/share/main/other/packs_description.xml", false, true},
                      sLoadCase{"Cursor", "data/share/main/other/gCursor.xml", false, true},
                      sLoadCase{"Windows", "data/share/main/other/scenes.xml", false, true},
                      sLoadCase{"Leaderboards", "data/share/main/other/leaderboard.xml", true, true},
                      sLoadCase{"LoadingScreen", "data/share/main/other/screen_loading.xml", true, true}),
    [](const ::testing::TestParamInfo<sLoadCase>& info) { return std::string(info.param.what); });

}  // namespace
