// The application controller with a spy scene, a spy tutorial and windows of
// its own: the order in which the scene, the tutorial and the windows hear of
// input, the scene operations without a scene, the trophy pop-up queue, the
// close-then continuation of the level-select frame, the pack catalogue and
// the level catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/cTrophyPopup.h"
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
  int fButtonUp(int) override { return log.push_back("scene up"), 0; }
  int fButtonDown(int) override { return log.push_back("scene down"), 0; }
  int fPointerMove() override { return log.push_back("scene move"), 0; }
  void fOnEvent(const std::string& event, const std::string& id) override { log.push_back(event + " " + id); }
  void fReserved() override {}
  void fPause() override { mPaused = true, log.push_back("pause"); }
  void fResume() override { mPaused = false, log.push_back("resume"); }
  void fRestartLevel() override { log.push_back("restart"); }
  void fShow() override { log.push_back("scene show"); }
  void fHide() override { log.push_back("scene hide"); }

  Log& log;
  bool loads = true;
};

class SpyTutorial : public game::cLevelTutorial {
 public:
  explicit SpyTutorial(Log& log) : log(log) {}
  void fLoad(pugi::xml_node) override {}
  bool fStartLevel(int levelId) override { return log.push_back("tutorial level " + std::to_string(levelId)), true; }
  void fShow() override { log.push_back("tutorial show"); }
  void fHide() override { log.push_back("tutorial hide"); }
  void fUpdate() override {}
  void fDraw() override {}
  void fPointerMove() override { log.push_back("tutorial move"); }
  void fButtonDown(int) override { log.push_back("tutorial down"); }
  void fButtonUp(int) override { log.push_back("tutorial up"); }

  Log& log;
};

// A window that reports the input it is given and keeps it from the windows below.
class SpyWindow : public G_WINDOW_SIMPLE {
 public:
  SpyWindow(const pugi::xml_node& node, Log& log) : G_WINDOW_SIMPLE(node), log(log) {}
  int fButtonDown(int) override { return log.push_back("windows down"), 0; }
  int fButtonUp(int) override { return log.push_back("windows up"), 0; }
  int fPointerMove() override { return log.push_back("windows move"), 0; }
  Log& log;
};

class TrophyWindow : public G_WINDOW_SIMPLE, public game::cTrophyPopup {
 public:
  TrophyWindow(const pugi::xml_node& node, Log& log) : G_WINDOW_SIMPLE(node), log(log) {}
  void fSetTrophy(gTrophy* trophy) override { log.push_back("pop-up " + trophy->fGetName()); }
  Log& log;
};

std::string fWindowFile(const std::string& name, const std::string& type) {
  return "<w _type=\"" + type + "\" _name=\"" + name +
         "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.25\"/>";
}

class ControllerTest : public windowtest::WindowTest {
 protected:
  // Opens the repository and the windows named, all of them fading in and
  // out in a quarter of a second.
  void fOpen(const std::vector<std::string>& names) {
    std::string scenes = "<scenes>";
    for (const std::string& name : names) {
      const std::string type = name == "Trophy_Get" ? "TROPHY" : name == "Spy" ? "SPY" : "G_WINDOW_SIMPLE";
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
  EXPECT_EQ(log, (Log{"tutorial down", "scene down", "windows down", "scene move", "tutorial move", "windows move",
                      "scene up", "tutorial up", "windows up"}));
  // Without a level the tutorial hears nothing; the scene guards itself.
  log.clear();
  scene.mLoaded = false;
  manager->fOnMouseDown(2);
  manager->fOnMouseUp(2);
  EXPECT_EQ(log, (Log{"scene down", "windows down", "scene up", "windows up"}));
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

TEST_F(ControllerTest, TrophiesPopUpAfterTheDelayLastFirstAndPauseTheLevelWhileOpen) {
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
  EXPECT_EQ(log, (Log{"pause", "pop-up second"}));
  fUpdates(4);
  ASSERT_TRUE(windows->fHide("Trophy_Get", false));
  fUpdates(1);
  EXPECT_EQ(log.size(), 2u);  // still closing: the next one waits
  fUpdates(4);
  EXPECT_EQ(log, (Log{"pause", "pop-up second", "resume", "pause", "pop-up first"}));
  EXPECT_TRUE(manager->fGetPopupQueue().empty());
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

TEST_F(ControllerTest, TheLevelSelectContinuationRunsOnceWhenTheFirstShownFrameWindowHasGone) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Back", "Packs_Menu", "Stars", "Levels"}));
  manager->fOpenLevelSelectFrame();
  int runs = 0;
  manager->fCloseLevelSelectFrameThen(&runs, [](void* count) { ++*static_cast<int*>(count); });
  EXPECT_EQ(runs, 0);  // not inside the call
  fUpdates(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(windows->fIsShown("Stars"));
  // A later hide of the same window does not start it again.
  windows->fShow("Stars", true);
  fUpdates(1);
  windows->fHide("Stars", true);
  fUpdates(2);
  EXPECT_EQ(runs, 1);
  // With none of the frame windows on screen it runs on the next update.
  manager->fCloseLevelSelectFrameThen(&runs, [](void* count) { ++*static_cast<int*>(count); });
  EXPECT_EQ(runs, 1);
  fUpdates(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(ControllerTest, TheLevelSelectFrameShowsOnlyTheWindowsItHasAndNoHeartWithoutHearts) {
  ASSERT_NO_FATAL_FAILURE(fOpen({"Back", "Packs_Menu", "Heart", "Pack_Title", "Packs"}));
  manager->fOpenPacksScreen();
  for (const char* name : {"Back", "Packs_Menu", "Pack_Title", "Packs"}) EXPECT_TRUE(windows->fIsShown(name)) << name;
  EXPECT_FALSE(windows->fIsShown("Heart"));  // the default edition has no hearts
}

}  // namespace
