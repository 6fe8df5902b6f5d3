#include "game/app/GameServices.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
