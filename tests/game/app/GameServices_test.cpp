#include "game/app/GameServices.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/WindowTestKit.h"

namespace {

struct Services {
  void* objects[7];
  static Services fTake() {
    return {{game::fGetSoundGroups(), game::fGetFontLibrary(), game::fGetShopItems(), game::fGetTrophies(),
             game::fGetLeaderboards(), game::fGetStringTable(), game::fGetPlayerList()}};
  }
};

// The loader's worker and the main thread may ask first at the same moment: both
// get the one object of each service, which starts empty.
TEST(GameServices, EachAccessorMakesOneEmptyObjectForEveryThread) {
  Services fromWorker{};
  std::thread worker([&fromWorker] { fromWorker = Services::fTake(); });
  const Services fromMain = Services::fTake();
  worker.join();
  const Services again = Services::fTake();
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(fromMain.objects[i], nullptr) << i;
    EXPECT_EQ(fromWorker.objects[i], fromMain.objects[i]) << i;
    EXPECT_EQ(again.objects[i], fromMain.objects[i]) << i;
  }
  EXPECT_EQ(game::fGetSoundGroups()->fFindGroup("music"), nullptr);
  EXPECT_EQ(game::fGetFontLibrary()->fGetCount(), 0);
  EXPECT_TRUE(game::fGetShopItems()->fGetRoots().empty());
  EXPECT_TRUE(game::fGetTrophies()->fGetAll().empty());
  EXPECT_EQ(game::fGetLeaderboards()->fGetId("Score"), "");
  EXPECT_EQ(game::fGetStringTable()->fGetCount(), 0);
  EXPECT_EQ(game::fGetPlayerList()->fGetCount(), 0);
  EXPECT_EQ(game::fGetPlayerList()->fGetCurrent(), nullptr);
}

// The manager is made before anyone hands in a factory (the services are
// made on first use); it builds each window file with the factory handed in
// by the time the scenes file is read, and without one it builds none.
class WindowFactoryHandOver : public windowtest::WindowTest {};

TEST_F(WindowFactoryHandOver, TheManagerBuildsWithTheFactoryTheEntryHandsIn) {
  files.fAdd("a.xml", R"(<w _name="A"/>)").fAdd("scenes.xml", R"(<scenes><w file="a.xml"/></scenes>)");
  ASSERT_NO_FATAL_FAILURE(files.fOpen());
  MRV_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
  game::fSetWindowFactory(nullptr);
  ASSERT_TRUE(windows->fLoad("scenes.xml"));
  EXPECT_TRUE(windows->fGetAll().empty()) << "no factory: no window";

  std::vector<std::string> built;
  game::fSetWindowFactory([&built](const pugi::xml_document& document) -> MRV_GF::G_WINDOW* {
    built.push_back(document.document_element().attribute("_name").value());
    return new G_WINDOW_SIMPLE(document.document_element());
  });
  ASSERT_TRUE(windows->fLoad("scenes.xml"));
  EXPECT_EQ(built, std::vector<std::string>{"A"});
  EXPECT_NE(windows->fFind("A"), nullptr);
  game::fSetWindowFactory(nullptr);
}

}  // namespace
