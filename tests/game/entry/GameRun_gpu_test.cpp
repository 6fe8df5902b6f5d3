// The whole game in this process on the offscreen driver and the null sound
// backend: started from a start folder holding a copy of the game's data, run
// frame by frame until the title screen takes input, then closed; and the two
// ways a start can fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "engine/platform/MR_GL_OBJECTS.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/SdlEventPush.h"
#include "tests/support/GameStartFolder.h"
#include "tests/support/RealGameTest.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

// The game in a start folder of the test's own.
class GameRunTest : public ::testing::Test {
 protected:
  fs::path fUserFolder() const { return start.fUserFolder(); }

  // Passes of the frame loop until the condition holds; false after two
  // minutes of wall time (the loop keeps the game's own pace, loaded machine or not).
  template <typename Until>
  bool fRunFrames(Until until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
      if (mcGAME->fFrame() != 1) return until();
      if (until()) return true;
    }
    return false;
  }

  GameStartFolder start{"nonogram-run"};
  const fs::path folder = start.fRoot();
  GameInThisProcess run;
};

bool fTitleTakesInput() {
  if (!game::fIsLoadingFinished()) return false;
  MRV_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
  const MRV_GF::G_WINDOW* title = windows->fFind("Title");
  return title != nullptr && title->fIsShown() && !title->fIsBusy() && !windows->fIsShown("Fade_Transition");
}

TEST_F(GameRunTest, TheGameLoadsToTheTitleScreenAndSavesThePlayersWhenClosed) {
  // The entry's own start: the splash is decoded beside the engine's init.
  ASSERT_EQ(game::fInitGame(), RC_OK);
  mcGAME->running = true;
  ASSERT_NE(game::fGetLoaderScreen(), nullptr);
  EXPECT_TRUE(fRunFrames(fTitleTakesInput)) << "the title screen never took input; running "
                                            << mcGAME->running << ", loaded " << game::fIsLoadingFinished();
  EXPECT_EQ(game::fGetLoaderScreen(), nullptr);
  EXPECT_TRUE(mcGAME->running);
  // Closing the window ends the loop after this pass, then the exit handler runs.
  fInvokeDelegate(DLG_ON_CLOSE);
  EXPECT_NE(mcGAME->fFrame(), 1);
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  for (const fs::directory_entry& entry : fs::directory_iterator(fUserFolder())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();  // written whole, then renamed
  }
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "game.xml"));
  EXPECT_EQ(DLG_DRAW, nullptr);
  EXPECT_NE(DLG_ON_ACTIVATE, nullptr);
  // A focus change after the exit reaches nothing of the game: nothing is saved.
  fs::remove(fUserFolder() / "players.save");
  fInvokeDelegate(DLG_ON_DEACTIVATE);
  fInvokeDelegate(DLG_ON_ACTIVATE);
  EXPECT_FALSE(fs::exists(fUserFolder() / "players.save"));
}

// The game's first picture waits for nothing the player cannot see: the
// loading screen's first frame is blank, its second shows the splash, and only
// once that one has been presented do the pictures hidden under the splash
// load and the loading task (which decodes sounds on another core) start.
TEST_F(GameRunTest, TheLoadingWorkBeginsOnlyOnceTheSplashHasBeenPresented) {
  ASSERT_EQ(game::fInitGame(), RC_OK);
  mcGAME->running = true;
  game::G_LOADER_SCREEN* loader = game::fGetLoaderScreen();
  ASSERT_NE(loader, nullptr);
  MC_DEVICE* device = mcRENDERER->fGetDevice();
  const long drawsBefore = device->fGetCounts().draws;
  ASSERT_TRUE(fRunFrames([&] { return device->fGetCounts().draws != drawsBefore; }));
  EXPECT_FALSE(loader->fArePicturesLoaded()) << "loaded before the splash was presented";
  EXPECT_FALSE(loader->fIsTaskStarted()) << "started before the splash was presented";
  EXPECT_TRUE(fRunFrames([loader] { return loader->fIsTaskStarted(); }));
  EXPECT_TRUE(loader->fArePicturesLoaded());
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
}

// Losing the focus in a level pauses it under the pause menu, silences both
// sound groups and saves; getting it back gives the volumes back.
TEST_F(GameRunTest, LosingTheFocusDuringALevelPausesSilencesAndSaves) {
  mcGAME = MC_GAME::fGetGame();
  game::fReadGameConfig("game.xml");
  ASSERT_TRUE(game::fHoldUserFolder());  // as the entry's start holds it: saves go only there
  game::fRegisterHandlers();
  ASSERT_EQ(mcGAME->fInit(""), RC_OK);
  mcGAME->running = true;
  ASSERT_TRUE(fRunFrames(fTitleTakesInput));
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));  // levels are played by a player
  const game::PZ_PLAYER* catalogue = manager->fGetPlayerTemplate();
  ASSERT_FALSE(catalogue->fGetPacks().empty());
  const game::PZ_PACK_PROGRESS& pack = *catalogue->fGetPacks().front();
  ASSERT_TRUE(manager->fStartLevel(pack.fGetLevel(0)->fGetId(), static_cast<short>(pack.fGetId())));
  ASSERT_FALSE(fs::exists(fUserFolder() / "players.save"));
  MRV_GF::G_SOUND_GROUPS* sounds = game::fGetSoundGroups();
  const float music = sounds->fFindGroup("music")->fGetVolume();

  fInvokeDelegate(DLG_ON_DEACTIVATE);
  EXPECT_TRUE(game::fGetScene()->mPaused);
  MRV_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
  EXPECT_EQ(windows->fIsShown("GP_Menu"), windows->fFind("GP_Menu") != nullptr);
  EXPECT_FLOAT_EQ(sounds->fFindGroup("music")->fGetVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sounds->fFindGroup("sounds")->fGetVolume(), 0.0f);
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));

  fInvokeDelegate(DLG_ON_ACTIVATE);
  EXPECT_FLOAT_EQ(sounds->fFindGroup("music")->fGetVolume(), music);
  EXPECT_GT(music, 0.0f);
  fInvokeDelegate(DLG_ON_CLOSE);
  mcGAME->fFrame();
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
}

// The game from its start through a level to its end, as main ends it: once the
// service is released, no OpenGL object of ours is left (textures, buffers,
// programs, shaders, vertex arrays, samplers, frame and render buffers). The
// GL driver's own leaks are suppressed by name for the leak checker; this
// counts ours, which the suppressions would otherwise hide.
TEST_F(GameRunTest, NoGlObjectOutlivesTheGame) {
  ASSERT_EQ(game::fInitGame(), RC_OK);
  mcGAME->running = true;
  ASSERT_TRUE(fRunFrames(fTitleTakesInput));
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  const game::PZ_PACK_PROGRESS& pack = *manager->fGetPlayerTemplate()->fGetPacks().front();
  ASSERT_TRUE(manager->fStartLevel(pack.fGetLevel(0)->fGetId(), static_cast<short>(pack.fGetId())));
  int frames = 0;
  ASSERT_TRUE(fRunFrames([&frames] { return ++frames > 30; }));  // the level is drawn
  EXPECT_GT(fGetLiveGlObjects(GLO_TEXTURE), 0);
  EXPECT_GT(fGetLiveGlObjects(GLO_PROGRAM), 0);
  fInvokeDelegate(DLG_ON_CLOSE);
  mcGAME->fFrame();
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
  EXPECT_EQ(MC_GAME::fGetGame()->fRelease(), RC_OK);
  for (int kind = 0; kind < GLO_KIND_COUNT; ++kind) EXPECT_EQ(fGetLiveGlObjects(kind), 0) << "kind " << kind;
}

// The window closed at once: the exit handler waits for the loader's worker
// before it shuts the game down, and the players are saved.
TEST_F(GameRunTest, ClosedWhileLoadingTheGameWaitsForTheLoaderAndSaves) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  sdltest::fPushQuit();
  EXPECT_EQ(game::fGameEntry(nullptr, nullptr), RC_EXIT_OK);
  EXPECT_FALSE(mcGAME->running);
  EXPECT_EQ(mcGAME->targetUpdateRate, 60);
  EXPECT_EQ(mcGAME->targetDrawRate, 60);
  EXPECT_FLOAT_EQ(mcTIMER->largestStep, 1.0f / 30.0f);
  EXPECT_EQ(game::fGetLoaderScreen(), nullptr);
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  // Exit gave back the handlers the engine no longer calls; activation stays.
  EXPECT_EQ(DLG_DRAW, nullptr);
  EXPECT_EQ(DLG_ON_CLOSE, nullptr);
  EXPECT_EQ(DLG_LET_GO, nullptr);
  EXPECT_NE(DLG_ON_ACTIVATE, nullptr);
  // A frame begun now shows the game's clear colour.
  ASSERT_EQ(mcRENDERER->fBeginFrame(), 1);
  mcRENDERER->fEndFrame();
  const GlPixels pixels = GlPixels::fRead(mcRENDERER->fGetDevice());
  ASSERT_GT(pixels.width, 0);
  EXPECT_EQ(pixels.fRgb(512, 384), 0x444444u);
}

TEST_F(GameRunTest, AFailedLoadEndsTheRunAfterTheLoadingScreen) {
  fs::remove(folder / "Resources/data/share/font/fonts.xml");
  mcGAME = MC_GAME::fGetGame();
  game::fReadGameConfig("game.xml");
  ASSERT_TRUE(game::fHoldUserFolder());  // as the entry's start holds it: saves go only there
  game::fRegisterHandlers();
  ASSERT_EQ(mcGAME->fInit(""), RC_OK);
  mcGAME->running = true;
  EXPECT_TRUE(fRunFrames([] { return !mcGAME->running; }));
  EXPECT_TRUE(game::fIsLoadingFinished());
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
}

TEST_F(GameRunTest, ABrokenConfigurationEndsTheStartWithoutALoop) {
  std::ofstream(folder / "Resources/game.xml") << "<config><company value=\"QuietGrid\"/>";
  EXPECT_EQ(game::fGameEntry(nullptr, nullptr), RC_EXIT_FAILED);
  EXPECT_EQ(game::fGetLoaderScreen(), nullptr);
  EXPECT_FALSE(fs::exists(fUserFolder()));
}

// "game.xml" is read once, before the engine. Changed after the players'
// folder was held (here between the hold and the engine's start, the steps
// of the entry's own start), it names another folder; yet the game runs on
// the configuration it read, saves into the folder it holds and writes
// nothing into the other.
TEST_F(GameRunTest, TheFolderSavedToIsTheFolderHeldThoughGameXmlChangesAfterTheHold) {
  game::fReadGameConfig("game.xml");
  ASSERT_TRUE(game::fHoldUserFolder());
  const fs::path config = folder / "Resources/game.xml";
  std::ifstream in(config);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t product = text.find("PixelCross");
  ASSERT_NE(product, std::string::npos);
  std::ofstream(config, std::ios::trunc) << text.replace(product, 10, "OtherGrid");
  mcGAME = MC_GAME::fGetGame();
  game::fRegisterHandlers();
  ASSERT_EQ(mcGAME->fInit(""), RC_OK);
  mcGAME->running = true;
  ASSERT_TRUE(fRunFrames(fTitleTakesInput));
  EXPECT_EQ(game::fGetProductName(), "PixelCross");
  fInvokeDelegate(DLG_ON_CLOSE);
  mcGAME->fFrame();
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  EXPECT_FALSE(fs::exists(fUserFolder().parent_path() / "OtherGrid"));
}

// A data file that is there but refused ends the start naming the file and
// the reason: before the loop (a pipe as "game.xml") and after the loading
// screen (fonts that are not well-formed XML).
TEST_F(GameRunTest, ARefusedDataFileEndingTheStartIsNamedWithTheReason) {
  fs::remove(folder / "Resources/game.xml");
  ASSERT_EQ(mkfifo((folder / "Resources/game.xml").c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game::fGameEntry(nullptr, nullptr), RC_EXIT_FAILED);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("start-up stopped by game.xml: not a regular file"), std::string::npos) << said;
}

TEST_F(GameRunTest, ARefusedFileEndingTheLoadIsNamedWithTheReason) {
  std::ofstream(folder / "Resources/data/share/font/fonts.xml") << "<fonts><font name='sans'";
  mcGAME = MC_GAME::fGetGame();
  game::fReadGameConfig("game.xml");
  ASSERT_TRUE(game::fHoldUserFolder());  // as the entry's start holds it: saves go only there
  game::fRegisterHandlers();
  ASSERT_EQ(mcGAME->fInit(""), RC_OK);
  mcGAME->running = true;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(fRunFrames([] { return !mcGAME->running; }));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("start-up stopped by data/share/font fonts.xml: not well-formed XML ("),
            std::string::npos)
      << said;
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
}

// A start that fails once the side bars are loaded (here: no language
// folder) gives their textures back before the entry returns, so no object of
// the game holds a texture past the engine, which goes right after.
TEST_F(GameRunTest, AStartFailingAfterTheSideBarsLeavesNoTextureBehind) {
  fs::remove_all(folder / "Resources/data/en");
  EXPECT_EQ(game::fGameEntry(nullptr, nullptr), RC_EXIT_FAILED);
  ASSERT_NE(mcRENDERER, nullptr);
  EXPECT_EQ(mcRENDERER->fGetTextureCount(), 0u);
  // The players were never reached: their folder holds the running lock alone.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fUserFolder(), error))
    EXPECT_EQ(entry.path().filename(), "running.lock");
}

// The probe of a damaged "players.save" that still parses, through the
// game's own start and exit: the file is set aside, the players come from the
// backup, and after the exit both files hold every player.
using PLAYERS = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

std::vector<std::wstring> fNamesIn(const fs::path& file) {
  std::string bytes;
  EXPECT_EQ(MRV_GF::G_PLAYERS_FILE::fRead(file.string(), bytes), MRV_GF::G_PLAYERS_FILE::READ_WHOLE) << file;
  const PLAYERS::sImage image = PLAYERS::fParse(bytes);
  EXPECT_TRUE(image.whole) << file;
  std::vector<std::wstring> names;
  for (const auto& player : image.players) names.push_back(player->fGetName());
  return names;
}

class DamagedPlayersFileTest : public GameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPlayersFileTest, EveryPlayerStaysInBothFilesAfterAStartAndExit) {
  const std::string user = fUserFolder().string() + "/";
  PLAYERS saved;
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cid"}) {
    auto player = std::make_unique<game::PZ_PLAYER>();
    player->fSetName(name);
    ASSERT_TRUE(saved.fAdd(player.release()));
  }
  // Held as the game holds it (its start then finds it held already).
  ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(user), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
  ASSERT_TRUE(saved.fSave(user));
  ASSERT_TRUE(saved.fSave(user));  // the first file is now the backup
  const std::string kind = GetParam();
  std::ofstream(fUserFolder() / "players.save", std::ios::binary | std::ios::trunc)
      << (kind == "zeros" ? std::string(64 * 1024, '\0') : saved.fSerialize() + "trailing garbage");

  ASSERT_EQ(game::fInitGame(), RC_OK);
  mcGAME->running = true;
  ASSERT_TRUE(fRunFrames(fTitleTakesInput));
  EXPECT_EQ(game::fGetPlayerList()->fGetCount(), 3);
  fInvokeDelegate(DLG_ON_CLOSE);
  mcGAME->fFrame();
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);

  const std::vector<std::wstring> names = saved.fGetNames();
  EXPECT_EQ(fNamesIn(fUserFolder() / "players.save"), names);
  EXPECT_EQ(fNamesIn(fUserFolder() / "players.save.bak"), names);
}

INSTANTIATE_TEST_SUITE_P(Probe, DamagedPlayersFileTest, ::testing::Values("zeros", "trailing"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
