// The application controller with a spy scene, a spy tutorial and windows of
// its own: the order in which the scene, the tutorial and the windows hear of
// input, the scene operations without a scene, the trophy pop-up queue, the
// close-then continuation of the level-select frame, the pack texts, the
// level catalogue, the cursor a player chooses and the all-trophy award.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/MC_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_BINARY_FILE.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/cTrophyPopup.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "tests/framework/WindowTestKit.h"

using namespace MRV_GF;
using game::PZ_GAME_MANAGER;

namespace {

using Log = std::vector<std::string>;

class SpyScene : public G_GAMEPLAY {
 public:
  explicit SpyScene(Log& log) : log(log) {}
  bool fLoadLevel(const std::string& name) override {
    log.push_back("load " + name);
    mLoaded = loads;
    return loads;
  }
  bool fUnloadLevel() override { return mLoaded = false, true; }
  int fUpdate() override { return 0; }
  int fDraw() override { return 0; }
  int fButtonUp(int) override {
    log.push_back("scene up");
    if (onButtonUp) onButtonUp();
    return 0;
  }
  int fButtonDown(int) override { return log.push_back("scene down"), 0; }
  int fPointerMove() override { return log.push_back("scene move"), 0; }
  void fOnEvent(const std::string& event, const std::string& id) override { log.push_back(event + " " + id); }
  void fReserved() override {}
  void fLetGoOfPresses() override { log.push_back("scene let go"); }
  void fPause() override { mPaused = true, log.push_back("pause"); }
  void fResume() override { mPaused = false, log.push_back("resume"); }
  void fRestartLevel() override { log.push_back("restart"); }
  void fShow() override { log.push_back("scene show"); }
  void fHide() override { log.push_back("scene hide"); }

  Log& log;
  bool loads = true;
  // What taking a release does besides (a button of the scene opening a window).
  std::function<void()> onButtonUp;
};

class SpyTutorial : public game::cLevelTutorial {
 public:
  explicit SpyTutorial(Log& log) : log(log) {}
  void fLoad(pugi::xml_node) override {}
  bool fStartLevel(int levelId) override {
    return log.push_back("tutorial level " + std::to_string(levelId)), true;
  }
  void fShow() override { log.push_back("tutorial show"); }
  void fHide() override { log.push_back("tutorial hide"); }
  void fUpdate() override {}
  void fDraw() override {}
  void fPointerMove() override { log.push_back("tutorial move"); }
  void fButtonDown(int) override { log.push_back("tutorial down"); }
  void fButtonUp(int) override { log.push_back("tutorial up"); }
  void fCancelPress() override { log.push_back("tutorial cancel"); }

  Log& log;
};

// A window that reports the input it is given and keeps it from the windows below.
class SpyWindow : public G_WINDOW_SIMPLE {
 public:
  SpyWindow(const pugi::xml_node& node, Log& log) : G_WINDOW_SIMPLE(node), log(log) {}
  int fButtonDown(int) override { return log.push_back("windows down"), 0; }
  int fButtonUp(int) override { return log.push_back("windows up"), 0; }
  int fPointerMove() override { return log.push_back("windows move"), 0; }
  void fCancelPresses() override { log.push_back("cancel " + fGetName()); }
  Log& log;
};

class TrophyWindow : public G_WINDOW_SIMPLE, public game::cTrophyPopup {
 public:
  TrophyWindow(const pugi::xml_node& node, Log& log) : G_WINDOW_SIMPLE(node), log(log) {}
  void fSetTrophy(gTrophy* trophy) override { log.push_back("pop-up " + trophy->fGetName()); }
  Log& log;
};

// "Modal" is a spy window that keeps input from everything below it;
// "GP_Finish" waits half a second before it opens, as the result holds the
// finished picture in view.
std::string fWindowFile(const std::string& name, const std::string& type) {
  const std::string extra = name == "Modal"       ? " _modal=\"true\""
                            : name == "GP_Finish" ? " _delayShow=\"0.5\""
                                                  : "";
  return "<w _type=\"" + type + "\" _name=\"" + name +
         "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.25\"" + extra + "/>";
}

class ControllerTest : public windowtest::WindowTest {
 protected:
  // Opens the repository and the windows named, all of them fading in and
  // out in a quarter of a second.
  void fOpen(const std::vector<std::string>& names) {
    std::string scenes = "<scenes>";
    for (const std::string& name : names) {
      const std::string type = name == "Trophy_Get"               ? "TROPHY"
                               : name == "Spy" || name == "Modal" ? "SPY"
                                                                  : "G_WINDOW_SIMPLE";
      files.fAdd("w_" + name + ".xml", fWindowFile(name, type));
      scenes += "<w file=\"w_" + name + ".xml\"/>";
    }
    files.fAdd("scenes.xml", scenes + "</scenes>");
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
    windows = std::make_unique<G_WINDOW_MANAGER>([this](const pugi::xml_document& document) -> G_WINDOW* {
      const pugi::xml_node root = document.document_element();
      const std::string type = root.attribute("_type").value();
      if (type == "TROPHY") return new TrophyWindow(root, log);
      if (type == "SPY") return new SpyWindow(root, log);
      return new G_WINDOW_SIMPLE(root);
    });
    ASSERT_TRUE(windows->fLoad("scenes.xml"));
    manager = std::make_unique<PZ_GAME_MANAGER>(windows.get());
  }
  void fUpdates(int count) {
    for (int i = 0; i < count; ++i) manager->fUpdate();
  }
  void TearDown() override {
    manager.reset();
    windows.reset();
    WindowTest::TearDown();
  }

  Log log;
  SpyScene scene{log};
  std::unique_ptr<G_WINDOW_MANAGER> windows;
  std::unique_ptr<PZ_GAME_MANAGER> manager;
};

TEST_F(ControllerTest, ThePressReachesTheTutorialFirstAndTheReleaseReachesTheSceneFirst) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Spy"}));
  ASSERT_TRUE(windows->fShow("Spy", true));
  manager->fSetScene(&scene);
  manager->fSetTutorial(std::make_unique<SpyTutorial>(log));
  scene.mLoaded = true;
  manager->fOnMouseDown(1);
  manager->fOnMouseMove();
  manager->fOnMouseUp(1);
  // A mouse button's press lets everything follow the pointer first.
  EXPECT_EQ(log,
            (Log{"scene move", "tutorial move", "windows move", "tutorial down", "scene down", "windows down",
                 "scene move", "tutorial move", "windows move", "scene up", "tutorial up", "windows up"}));
  // Without a level the tutorial hears nothing; the scene guards itself.
  log.clear();
  scene.mLoaded = false;
  manager->fOnMouseDown(2);
  manager->fOnMouseUp(2);
  EXPECT_EQ(log, (Log{"scene move", "windows move", "scene down", "windows down", "scene up", "windows up"}));
  // A key's press moves nothing.
  log.clear();
  manager->fOnMouseDown(27);
  EXPECT_EQ(log, (Log{"scene down", "windows down"}));
}

// Presses, releases and keys go to a modal window alone, also when the
// release the scene took is what opened it (its pause button); pointer moves
// still reach the scene and the tutorial.
TEST_F(ControllerTest, WhileAModalWindowIsUpItsButtonsAndKeysAreItsAlone) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Modal"}));
  manager->fSetScene(&scene);
  manager->fSetTutorial(std::make_unique<SpyTutorial>(log));
  scene.mLoaded = true;
  scene.onButtonUp = [this] { windows->fShow("Modal", true); };
  manager->fOnMouseUp(1);
  // Shown, the modal window is activated and its hover follows the pointer.
  EXPECT_EQ(log, (Log{"scene up", "windows move", "windows up"}))
      << "the tutorial heard the release that opened the window";
  scene.onButtonUp = nullptr;
  log.clear();
  manager->fOnMouseDown(27);
  manager->fOnMouseUp(27);
  manager->fOnMouseDown(1);
  manager->fOnMouseUp(1);
  EXPECT_EQ(log, (Log{"windows down", "windows up", "scene move", "tutorial move", "windows move",
                      "windows down", "windows up"}));
  // Still closing, it keeps them; gone, the scene and the tutorial hear again.
  windows->fHide("Modal", false);
  fUpdates(1);
  log.clear();
  manager->fOnMouseUp(27);
  EXPECT_EQ(log, (Log{"windows up"}));
  fUpdates(30);
  ASSERT_FALSE(windows->fIsShown("Modal"));
  log.clear();
  manager->fOnMouseUp(27);
  EXPECT_EQ(log, (Log{"scene up", "tutorial up"}));
}

// A window coming up over the board takes the releases: the tutorial's press
// ends with the scene's pause.
TEST_F(ControllerTest, PausingTheSceneEndsTheTutorialsHeldPress) {
  ASSERT_NO_FATAL_FAILURE(fOpen({}));
  manager->fSetScene(&scene);
  manager->fSetTutorial(std::make_unique<SpyTutorial>(log));
  scene.mLoaded = true;
  manager->fPauseScene();
  manager->fResumeScene();
  EXPECT_EQ(log, (Log{"pause", "tutorial cancel", "resume"}));
}

// A release the game never heard (it went to another window, or to another
// program while the game was away): every window, shown or not, the scene
// and the tutorial end what they hold.
TEST_F(ControllerTest, ALostReleaseEndsThePressesOfEveryWindowTheSceneAndTheTutorial) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Spy", "Modal"}));
  ASSERT_TRUE(windows->fShow("Spy", true));
  manager->fSetScene(&scene);
  manager->fSetTutorial(std::make_unique<SpyTutorial>(log));
  manager->fLetGoOfPresses();
  EXPECT_EQ(log, (Log{"cancel Spy", "cancel Modal", "scene let go", "tutorial cancel"}));
}

TEST_F(ControllerTest, WithoutASceneTheSceneOperationsDoNothing) {
  ASSERT_NO_FATAL_FAILURE(fOpen({}));
  manager->fSetTutorial(std::make_unique<SpyTutorial>(log));
  manager->fPauseScene();
  manager->fResumeScene();
  manager->fSendSceneEvent("buy", "start_hint");
  manager->fUnloadLevel();
  manager->fRestartLevel();
  EXPECT_TRUE(manager->fShowScene());
  EXPECT_TRUE(manager->fHideScene());
  EXPECT_FALSE(manager->fStartLevel(0, 0));
  EXPECT_EQ(manager->fGetCurrentLevel(), nullptr);
  EXPECT_TRUE(log.empty()) << log.front();  // the tutorial was not hidden either
  manager->fSetScene(&scene);
  manager->fSendSceneEvent("buy", "start_hint");
  EXPECT_TRUE(manager->fHideScene());
  EXPECT_EQ(log, (Log{"buy start_hint", "scene hide", "tutorial hide"}));
}

TEST_F(ControllerTest, TrophiesPopUpAfterTheDelayInTheOrderEarnedAndPauseTheLevelWhileOpen) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Trophy_Get"}));
  pugi::xml_document trophies;
  trophies.load_string(R"(<t name="first" bonus="5"/><t name="second" bonus="7"/>)");
  gTrophy first(trophies.first_child());
  gTrophy second(trophies.last_child());
  manager->fSetScene(&scene);
  manager->fSetPopupDelay(0.5f);
  manager->fAwardTrophy(&first);
  manager->fAwardTrophy(&second);
  fUpdates(4);  // half a second of delay
  EXPECT_TRUE(log.empty());
  fUpdates(1);
  EXPECT_EQ(log, (Log{"pause", "pop-up first"}));
  fUpdates(4);
  ASSERT_TRUE(windows->fHide("Trophy_Get", false));
  fUpdates(1);
  EXPECT_EQ(log.size(), 2u);  // still closing: the next one waits
  fUpdates(4);
  EXPECT_EQ(log, (Log{"pause", "pop-up first", "resume", "pause", "pop-up second"}));
  EXPECT_TRUE(manager->fGetPopupQueue().empty());
}

// The trophies a win earns wait for its result to be due, then for the hold
// of the finished picture (the result's own wait before it opens); the
// result comes once the last has closed. Without trophies it comes at once.
TEST_F(ControllerTest, AWinsTrophiesWaitForTheHeldPictureAndTheResultForThem) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Trophy_Get", "GP_Finish"}));
  pugi::xml_document trophies;
  trophies.load_string(R"(<t name="first"/><t name="second"/>)");
  gTrophy first(trophies.first_child());
  gTrophy second(trophies.last_child());
  manager->fSetScene(&scene);
  scene.mLoaded = true;
  const game::PZ_LEVEL_RESULT result{};
  manager->fOnLevelWon(result, 0.1f);
  manager->fAwardTrophy(&first);
  manager->fAwardTrophy(&second);
  fUpdates(20);  // the sweep runs on
  EXPECT_TRUE(log.empty());
  manager->fShowWinResult();
  EXPECT_FALSE(windows->fIsShown("GP_Finish"));
  fUpdates(4);  // the picture held half a second
  EXPECT_TRUE(log.empty());
  fUpdates(1);
  EXPECT_EQ(log, (Log{"pause", "pop-up first"}));
  windows->fHide("Trophy_Get", false);
  fUpdates(5);
  EXPECT_EQ(log, (Log{"pause", "pop-up first", "resume", "pause", "pop-up second"}));
  windows->fHide("Trophy_Get", false);
  fUpdates(1);
  EXPECT_FALSE(windows->fIsShown("GP_Finish")) << "not while the last pop-up closes";
  fUpdates(5);
  EXPECT_TRUE(windows->fIsShown("GP_Finish")) << "the result after the last pop-up";

  // The next win without trophies: the result when it is due.
  windows->fHide("GP_Finish", true);
  fUpdates(2);
  ASSERT_FALSE(windows->fIsShown("GP_Finish"));
  manager->fOnLevelWon(result, 0.1f);
  manager->fShowWinResult();
  EXPECT_TRUE(windows->fIsShown("GP_Finish"));
}

// A won level left before its result came: its trophies pop up where the
// player is, and no result follows them.
TEST_F(ControllerTest, AWonLevelLeftBeforeItsResultLetsItsTrophiesPopUpWithoutAResult) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Trophy_Get", "GP_Finish"}));
  pugi::xml_document trophies;
  trophies.load_string(R"(<t name="first"/>)");
  gTrophy first(trophies.first_child());
  manager->fSetScene(&scene);
  scene.mLoaded = true;
  manager->fOnLevelWon(game::PZ_LEVEL_RESULT{}, 0.1f);
  manager->fAwardTrophy(&first);
  fUpdates(3);
  EXPECT_TRUE(log.empty());
  manager->fUnloadLevel();
  fUpdates(1);
  EXPECT_EQ(log, (Log{"pause", "pop-up first"}));
  windows->fHide("Trophy_Get", false);
  fUpdates(10);
  EXPECT_FALSE(windows->fIsShown("GP_Finish"));
}

TEST_F(ControllerTest, APopUpOverAPausedSceneLeavesTheSceneAsTheOtherWindowWantsIt) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Trophy_Get"}));
  pugi::xml_document trophies;
  trophies.load_string(R"(<t name="first"/><t name="second"/>)");
  gTrophy first(trophies.first_child());
  gTrophy second(trophies.last_child());
  manager->fSetScene(&scene);
  manager->fAwardTrophy(&first);
  fUpdates(1);
  fUpdates(4);
  windows->fHide("Trophy_Get", false);
  fUpdates(6);
  manager->fPauseScene();  // the pause menu
  manager->fAwardTrophy(&second);
  fUpdates(5);
  windows->fHide("Trophy_Get", false);
  fUpdates(6);
  EXPECT_EQ(log, (Log{"pause", "pop-up first", "resume", "pause", "pop-up second"}));
  EXPECT_TRUE(scene.mPaused);
}

// The manager lets one window leave the screen per update: the continuation
// waits for the last frame window, so a continuation that opens the frame
// again (a level that cannot start goes back to its list) finds every one of
// them closed and shows them all.
TEST_F(ControllerTest, TheLevelSelectContinuationRunsOnceEveryShownFrameWindowHasGone) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Back", "Packs_Menu", "Stars", "Levels"}));
  manager->fOpenLevelSelectFrame();
  windows->fShow("Levels", true);
  fUpdates(2);
  struct Reopen {
    PZ_GAME_MANAGER* manager;
    G_WINDOW_MANAGER* windows;
    int runs = 0;
  } reopen{manager.get(), windows.get()};
  manager->fCloseLevelSelectFrameThen(&reopen, [](void* user) {
    auto* self = static_cast<Reopen*>(user);
    ++self->runs;
    self->manager->fOpenLevelSelectFrame();
    self->windows->fShow("Levels", true);
  });
  EXPECT_EQ(reopen.runs, 0);  // not inside the call
  fUpdates(3);
  EXPECT_EQ(reopen.runs, 0) << "one frame window is still closing";
  EXPECT_EQ(windows->fGetShown().size(), 1u);
  fUpdates(1);
  EXPECT_EQ(reopen.runs, 1);
  fUpdates(4);
  for (const char* name : {"Back", "Packs_Menu", "Stars", "Levels"})
    EXPECT_TRUE(windows->fIsShown(name)) << name;
  // Later hides of the same windows do not start it again.
  manager->fCloseLevelSelectFrame();
  fUpdates(6);
  EXPECT_EQ(reopen.runs, 1);
  // With none of the frame windows on screen it runs after the next update.
  int runs = 0;
  manager->fCloseLevelSelectFrameThen(&runs, [](void* count) { ++*static_cast<int*>(count); });
  EXPECT_EQ(runs, 0);
  fUpdates(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(ControllerTest, TheLevelSelectFrameShowsOnlyTheWindowsItHasAndNoHeartWithoutHearts) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Back", "Packs_Menu", "Heart", "Pack_Title", "Packs"}));
  manager->fOpenPacksScreen();
  for (const char* name : {"Back", "Packs_Menu", "Pack_Title", "Packs"})
    EXPECT_TRUE(windows->fIsShown(name)) << name;
  EXPECT_FALSE(windows->fIsShown("Heart"));  // the default edition has no hearts
}

// ---------------------------------------------------------------- catalogue, players and trophies

// Three packs in the catalogue; the template knows packs 0 and 1 only. Pack 1
// is closed and has a level id that pack 0 has too.
const char* kPacks =
    "<packs>"
    " <pack id='0' key='p0' stars2pass='0' price='0' path='data/levels/pack1'/>"
    " <pack id='1' key='p1' stars2pass='12' price='150' path='data/levels/pack2'/>"
    " <pack id='2' key='p2' stars2pass='1234567' price='300' path='data/levels/pack3'/>"
    "</packs>";

const char* kTemplate =
    "<player name='' sound_volume='40' music_volume='60' game_cursor='true'><packs>"
    " <pack id='0'><level id='10' lock='false' file='a.xml'/><level id='11' lock='false' "
    "file='b.xml'/></pack>"
    " <pack id='1'><level id='20' lock='true' file='c.xml'/><level id='10' lock='true' file='d.xml'/></pack>"
    "</packs></player>";

// A player whose pack 0 holds eight levels with five stars, and a level 12
// that the template does not list.
const char* kPlayer =
    "<player name='Ann' game_cursor='false'><packs><pack id='0'>"
    " <level id='10' stars='3' file='a.xml'/><level id='11' stars='2' file='b.xml'/>"
    " <level id='12' file='x.xml'/><level id='13'/><level id='14'/><level id='15'/><level id='16'/><level "
    "id='17'/>"
    "</pack></packs></player>";

class CatalogueTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    files.fAdd("data/share/main/other/packs_description.xml", kPacks);
    ASSERT_NO_FATAL_FAILURE(fOpen({}));
    ASSERT_EQ(files.repository->fLoad("data/share/main/other"), 1);
    ASSERT_TRUE(manager->fLoadPackDescriptions());
    ASSERT_TRUE(templateXml.load_string(kTemplate));
    manager->fGetPlayerTemplate()->fReadXml(templateXml.document_element());
  }
  void TearDown() override {
    if (MRV::mcWINDOW == &window) MRV::mcWINDOW = nullptr;
    ControllerTest::TearDown();
  }
  // A player read whole from its own file, added to the list.
  game::PZ_PLAYER* fAddPlayer(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    auto* player = new game::PZ_PLAYER(document.document_element());
    EXPECT_TRUE(game::fGetPlayerList()->fAdd(player));
    return player;
  }

  pugi::xml_document templateXml;
  MRV::MC_WINDOW window;
};

TEST_F(CatalogueTest, PackTilesShowStarsToPassAndThePlayersStarsOutOfThreePerLevel) {
  EXPECT_EQ(manager->fGetPackDescriptions().size(), 3u);
  EXPECT_EQ(manager->fGetPackStarsToPassText(0), L"0");
  EXPECT_EQ(manager->fGetPackStarsToPassText(1), L"12");
  EXPECT_EQ(manager->fGetPackStarsToPassText(2), L"1234567");  // whole, not 1.23457e+06
  EXPECT_EQ(manager->fGetPackStarsToPassText(7), L"");
  // Without a player there are no stars to show.
  EXPECT_EQ(manager->fGetPackStarsText(0), L"");
  manager->fSelectPlayer(fAddPlayer(kPlayer));
  EXPECT_EQ(manager->fGetPackStarsText(0), L"5/24");
  EXPECT_EQ(manager->fGetPackStarsText(1), L"");  // the player has no record of that pack
  EXPECT_EQ(manager->fGetPackStarsText(7), L"");
}

struct sStartCase {
  const char* what;
  int level;
  short pack;
  bool withPlayer;
  bool started;
  const char* loaded;            // the resource the scene was asked for; "" none
  int currentPack;               // -1: none
  const char* currentLevelFile;  // "" : no current level
};

class StartLevelTest : public CatalogueTest, public ::testing::WithParamInterface<sStartCase> {};

// The template is the level catalogue: the player's own records never start a level.
TEST_P(StartLevelTest, StartsOnlyLevelsTheCatalogueListsInThatPack) {
  const sStartCase& c = GetParam();
  if (c.withPlayer) manager->fSelectPlayer(fAddPlayer(kPlayer));
  manager->fSetScene(&scene);
  EXPECT_EQ(manager->fStartLevel(c.level, c.pack), c.started);
  const Log expected = *c.loaded ? Log{std::string("load ") + c.loaded, "scene show"} : Log{};
  EXPECT_EQ(log, expected);
  if (c.currentPack < 0) {
    EXPECT_EQ(manager->fGetCurrentPack(), nullptr);
  } else {
    ASSERT_NE(manager->fGetCurrentPack(), nullptr);
    EXPECT_EQ(manager->fGetCurrentPack()->fGetId(), c.currentPack);
  }
  if (*c.currentLevelFile) {
    ASSERT_NE(manager->fGetCurrentLevel(), nullptr);
    EXPECT_EQ(manager->fGetCurrentLevel()->fGetFile(), c.currentLevelFile);
    EXPECT_EQ(manager->fGetCurrentLevel(), manager->fGetPlayerTemplate()->fFindLevel(c.pack, c.level));
  } else {
    EXPECT_EQ(manager->fGetCurrentLevel(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, StartLevelTest,
    ::testing::Values(sStartCase{"KnownLevel", 11, 0, true, true, "data/levels/pack1 b.xml", 0, "b.xml"},
                      sStartCase{"NoPlayer", 10, 0, false, true, "data/levels/pack1 a.xml", 0, "a.xml"},
                      sStartCase{"SameIdInAnotherPack", 10, 1, true, true, "data/levels/pack2 d.xml", 1,
                                 "d.xml"},
                      sStartCase{"ClosedPack", 20, 1, true, true, "data/levels/pack2 c.xml", 1, "c.xml"},
                      sStartCase{"LevelOfAnotherPack", 20, 0, true, false, "", 0, ""},
                      sStartCase{"UnknownLevel", 99, 0, true, false, "", 0, ""},
                      sStartCase{"OnlyInThePlayersRecords", 12, 0, true, false, "", 0, ""},
                      sStartCase{"PackNotInTheCatalogue", 10, 7, true, false, "", -1, ""},
                      sStartCase{"PackWithoutTemplateRecord", 10, 2, true, false, "", 2, ""}),
    [](const ::testing::TestParamInfo<sStartCase>& info) { return std::string(info.param.what); });

TEST_F(CatalogueTest, ALevelTheSceneCannotLoadStaysTheCurrentLevelAndNothingShows) {
  manager->fSetScene(&scene);
  scene.loads = false;
  EXPECT_FALSE(manager->fStartLevel(10, 0));
  EXPECT_EQ(log, (Log{"load data/levels/pack1 a.xml"}));
  EXPECT_EQ(manager->fGetCurrentLevel(), manager->fGetPlayerTemplate()->fFindLevel(0, 10));
  // The next failed start forgets it.
  EXPECT_FALSE(manager->fStartLevel(99, 0));
  EXPECT_EQ(manager->fGetCurrentLevel(), nullptr);
}

struct sCursorCase {
  const char* what;
  const char* player;  // null: no player selected
  bool systemCursor;
};

class CursorTest : public CatalogueTest, public ::testing::WithParamInterface<sCursorCase> {};

// The player's game_cursor option decides which cursor shows; the second
// player of the list is selected, so the list's earlier choice cannot decide.
TEST_P(CursorTest, ThePlayersOptionPicksTheSystemOrTheGamesCursor) {
  const sCursorCase& c = GetParam();
  MRV::mcWINDOW = &window;
  fAddPlayer("<player name='First' game_cursor='true'/>");
  game::PZ_PLAYER* player = c.player != nullptr ? fAddPlayer(c.player) : nullptr;
  manager->fSetEnabled(c.systemCursor);  // the opposite of what the selection must give
  window.fShowCursor(!c.systemCursor);
  manager->fSelectPlayer(player);
  EXPECT_EQ(window.fIsCursorShown(), c.systemCursor);
  EXPECT_EQ(manager->fIsEnabled(), !c.systemCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, CursorTest,
    ::testing::Values(sCursorCase{"Off", "<player name='Ann' game_cursor='false'/>", true},
                      sCursorCase{"On", "<player name='Ann' game_cursor='true'/>", false},
                      sCursorCase{"NoPlayer", nullptr, false}),
    [](const ::testing::TestParamInfo<sCursorCase>& info) { return std::string(info.param.what); });

// A player chosen while the game loads (the edition's default player) is
// chosen on the loader's worker: the cursor follows on the next main-thread update.
TEST_F(CatalogueTest, ACursorChosenOnTheWorkerChangesOnTheNextUpdate) {
  MRV::mcWINDOW = &window;
  window.fShowCursor(false);
  game::PZ_PLAYER* player = fAddPlayer("<player name='Ann' game_cursor='false'/>");
  std::thread([&] { manager->fSelectPlayer(player); }).join();
  EXPECT_FALSE(window.fIsCursorShown());
  EXPECT_TRUE(manager->fIsEnabled());
  manager->fUpdate();
  EXPECT_TRUE(window.fIsCursorShown());
  EXPECT_FALSE(manager->fIsEnabled());
}

// The set on the PC with two packs: both pack trophies and six more; the
// coin trophies are not part of it.
const char* kTrophies =
    "<trophies>"
    " <tr name='tr_pack_1' bonus='1'><condition value_type='float' operator='&gt;=' value='1'/></tr>"
    " <tr name='tr_pack_2' bonus='2'><condition value_type='float' operator='&gt;=' value='1'/></tr>"
    " <tr name='pc_tr_without_hint' bonus='4'><condition value_type='uint' operator='&gt;=' value='3'/></tr>"
    " <tr name='tr_without_error' bonus='8'><condition value_type='uint' operator='&gt;=' value='3'/></tr>"
    " <tr name='tr_hint_use' bonus='16'><condition value_type='uint' operator='&gt;=' value='5'/></tr>"
    " <tr name='tr_stars_1' bonus='32'><condition value_type='int' operator='&gt;=' value='1'/></tr>"
    " <tr name='tr_stars_2' bonus='64'><condition value_type='int' operator='&gt;=' value='2'/></tr>"
    " <tr name='tr_stars_3' bonus='128'><condition value_type='int' operator='&gt;=' value='3'/></tr>"
    " <tr name='tr_gold_coin' bonus='256'><condition value_type='uint' operator='&gt;=' value='800'/></tr>"
    " <tr name='tr_all_trophy' bonus='512'><condition value_type='bool' operator='==' value='true'/></tr>"
    "</trophies>";

// Two packs, each fully played, two levels with three stars, and every run
// long enough: every member of the set but the third star trophy.
const char* kAlmostEverything =
    "<player name='Ann'><packs>"
    " <pack id='0'><level id='0' stars='3'/><level id='1' stars='3'/></pack>"
    " <pack id='1'><level id='2' stars='1'/></pack>"
    "</packs><statisctic score='0' hint_use='5' without_hint_max='3' without_error_max='3'/></player>";

class AllTrophyTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    files.fAdd("trophies.xml", kTrophies);
    files.fAdd("data/share/main/other/packs_description.xml",
               "<packs><pack id='0' key='a' stars2pass='0' price='0' path='p'/>"
               "<pack id='1' key='b' stars2pass='0' price='0' path='q'/></packs>");
    ASSERT_NO_FATAL_FAILURE(fOpen({"Trophy_Get"}));
    ASSERT_EQ(files.repository->fLoad("data/share/main/other"), 1);
    ASSERT_TRUE(manager->fLoadPackDescriptions());
    ASSERT_TRUE(game::fGetTrophies()->fLoad("trophies.xml"));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kAlmostEverything));
    player = new game::PZ_PLAYER(document.document_element());
    ASSERT_TRUE(game::fGetPlayerList()->fAdd(player));
  }
  bool fUnlocked(const char* name) const { return game::fGetTrophies()->fIsUnlocked(name); }
  // Unlocks the trophy as the scene's check would, then awards it.
  void fEarn(const char* name, MRV_GF::gTrophyValue value) {
    ASSERT_TRUE(game::fGetTrophies()->fCheck(name, MRV_GF::gTrophyEvent{std::string(), value}));
    manager->fAwardTrophy(game::fGetTrophies()->fFind(name));
  }

  game::PZ_PLAYER* player = nullptr;
};

TEST_F(AllTrophyTest, TheLastMissingMemberAwardsTheAllTrophyTooAndItPopsUpLastAsEarned) {
  manager->fSelectPlayer(player);
  for (const char* name : {"tr_pack_1", "tr_pack_2", "pc_tr_without_hint", "tr_without_error", "tr_hint_use",
                           "tr_stars_1", "tr_stars_2"}) {
    EXPECT_TRUE(fUnlocked(name)) << name;
  }
  EXPECT_FALSE(fUnlocked("tr_stars_3"));
  EXPECT_FALSE(fUnlocked("tr_all_trophy"));
  EXPECT_EQ(player->fGetStatistics().score, 0u);  // a selection pays nothing
  // A coin trophy never completes the set.
  fEarn("tr_gold_coin", MRV_GF::gTrophyValue::fFromUInt(800));
  EXPECT_FALSE(fUnlocked("tr_all_trophy"));
  EXPECT_EQ(player->fGetStatistics().score, 256u);
  fEarn("tr_stars_3", MRV_GF::gTrophyValue::fFromInt(3));
  EXPECT_TRUE(fUnlocked("tr_all_trophy"));
  EXPECT_EQ(player->fGetStatistics().score, 256u + 128u + 512u);
  fUpdates(1);
  fUpdates(4);
  windows->fHide("Trophy_Get", false);
  fUpdates(6);
  windows->fHide("Trophy_Get", false);
  fUpdates(6);
  EXPECT_EQ(log, (Log{"pop-up tr_gold_coin", "pop-up tr_stars_3", "pop-up tr_all_trophy"}));
}

TEST_F(AllTrophyTest, APlayerHoldingEveryOtherTrophyHasTheAllTrophyOnSelectionWithoutPopUpOrBonus) {
  player->fGetStatistics().score = 0;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<player name='Bo'><packs><pack id='0'><level id='0' stars='3'/><level id='1' stars='3'/></pack>"
      "<pack id='1'><level id='2' stars='3'/></pack></packs>"
      "<statisctic hint_use='5' without_hint_max='3' without_error_max='3'/></player>"));
  auto* complete = new game::PZ_PLAYER(document.document_element());
  ASSERT_TRUE(game::fGetPlayerList()->fAdd(complete));
  manager->fSelectPlayer(complete);
  EXPECT_TRUE(fUnlocked("tr_all_trophy"));
  EXPECT_EQ(complete->fGetStatistics().score, 0u);
  EXPECT_TRUE(manager->fGetPopupQueue().empty());
  // Going back to the other player locks it again.
  manager->fSelectPlayer(player);
  EXPECT_FALSE(fUnlocked("tr_all_trophy"));
}

// A coin trophy paid once stays earned after the coins are spent below its
// mark: a later selection (as the options window makes) keeps it, a later
// check neither unlocks nor pays it again, and the players file keeps it for
// the next start.
TEST_F(AllTrophyTest, ACoinTrophyOnceEarnedStaysEarnedAndIsPaidOnce) {
  manager->fSelectPlayer(player);
  player->fGetStatistics().score = 800;
  fEarn("tr_gold_coin", MRV_GF::gTrophyValue::fFromUInt(800));
  ASSERT_EQ(player->fGetStatistics().score, 800u + 256u);
  player->fGetStatistics().score = 100;  // spent in the shop
  manager->fSelectPlayer(player);
  EXPECT_TRUE(fUnlocked("tr_gold_coin")) << "spending took the trophy back";
  EXPECT_FALSE(game::fGetTrophies()->fCheck(
      "tr_gold_coin", MRV_GF::gTrophyEvent{std::string(), MRV_GF::gTrophyValue::fFromUInt(900)}));
  EXPECT_EQ(player->fGetStatistics().score, 100u);

  MRV_GF::G_BINARY_FILE written;
  written.fOpenMemory();
  player->fWriteBinary(written);
  MRV_GF::G_BINARY_FILE read;
  read.fOpenMemory(written.fGetMemory());
  auto* again = new game::PZ_PLAYER();
  ASSERT_TRUE(again->fReadBinary(read));
  again->fSetName(L"Ann again");
  ASSERT_TRUE(game::fGetPlayerList()->fAdd(again));
  manager->fSelectPlayer(again);
  EXPECT_TRUE(fUnlocked("tr_gold_coin")) << "the players file lost the trophy";
  EXPECT_EQ(again->fGetStatistics().score, 100u);
  // Earned by one player, not by another.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<player name='Cy'/>"));
  auto* other = new game::PZ_PLAYER(document.document_element());
  ASSERT_TRUE(game::fGetPlayerList()->fAdd(other));
  manager->fSelectPlayer(other);
  EXPECT_FALSE(fUnlocked("tr_gold_coin"));
}

}  // namespace
